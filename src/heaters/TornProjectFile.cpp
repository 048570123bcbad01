/*
 * Converts the TORN window's inputs to and from a fixed 236-byte record for .tornprj files, and to
 * and from the per-user settings group. TornProjectLayout places each field in the record.
 * TornProjectValues and TornInputFromValues map between TornInput and the keyed record values, and
 * the save and load functions hand both to the shared record helpers. The settings pair writes
 * every field and reads them back over a starting TornInput. A field survives a round trip only
 * when its key is spelled the same in the layout, the values and the settings.
 */
#include "heaters/TornProjectFile.h"

#include "platform/Settings.h"

namespace zarnik {

namespace {

const QString kSettingsGroup = QStringLiteral("ChildwinVozdAgregatTORN");

QString text(const RecordValues &v, const char *key)
{
    // A missing key gives an invalid QVariant, so the field comes back as an empty string rather
    // than as a failure.
    return v.value(QLatin1String(key)).toString();
}

bool isItem(int index, int count)
{
    // Checks item indexes of the radio lists: isItem(1, 2) is true, while isItem(2, 2) and
    // isItem(-1, 2) are false.
    return index >= 0 && index < count;
}

} // namespace

const RecordLayout &TornProjectLayout()
{
    // Built once on first use and shared by saving and loading, so both read the same offsets.
    static const RecordLayout layout = [] {
        RecordLayout l;
        // The padding byte at 235 brings the described bytes up to this size; moving a field means
        // checking that the offsets still fit inside it.
        l.size = kTornProjectSize;
        l.text(0, 100, "Input_ProjectName");
        l.padding(101, 3);
        l.integer(104, "RadioGroupTip");
        l.number(108, 16, "Input_tv");
        l.number(125, 16, "Input_tn");
        l.number(142, 16, "Input_tw1");
        l.number(159, 16, "Input_tw2");
        l.integer(176, "RG_Y");
        l.integer(180, "RG_Rasch");
        l.number(184, 16, "Input_V");
        l.number(201, 16, "Input_Q");
        l.number(218, 16, "Input_Qp");
        l.padding(235, 1);
        return l;
    }();
    return layout;
}

RecordValues TornProjectValues(const TornInput &in)
{
    // Each key here must be a name from TornProjectLayout, or the value has no place in the
    // record.
    RecordValues v;
    auto put = [&v](const char *key, const QVariant &value) { v.insert(QLatin1String(key), value); };
    put("Input_ProjectName", in.projectName);
    put("RadioGroupTip", in.buildingType);
    put("Input_tv", in.tv);
    put("Input_tn", in.tn);
    put("Input_tw1", in.tw1);
    put("Input_tw2", in.tw2);
    put("RG_Y", in.angle);
    put("RG_Rasch", in.powerChoice);
    put("Input_V", in.V);
    put("Input_Q", in.Q);
    put("Input_Qp", in.Qp);
    return v;
}

std::optional<TornInput> TornInputFromValues(const RecordValues &v)
{
    TornInput in;
    // A missing index key reads as 0, which passes the range check below and selects the first
    // item.
    in.buildingType = v.value(QStringLiteral("RadioGroupTip")).toInt();
    in.angle = v.value(QStringLiteral("RG_Y")).toInt();
    in.powerChoice = v.value(QStringLiteral("RG_Rasch")).toInt();
    // The indexes are checked before any text is read, so a record with one bad index yields
    // nullopt: for example, RG_Rasch = 2 fails because only 0 and 1 are items.
    if (!isItem(in.buildingType, kTornBuildingTypes) || !isItem(in.angle, int(TornJetAngleNames().size())) ||
        !isItem(in.powerChoice, 2))
        return std::nullopt;
    in.projectName = text(v, "Input_ProjectName");
    in.tv = text(v, "Input_tv");
    in.tn = text(v, "Input_tn");
    in.tw1 = text(v, "Input_tw1");
    in.tw2 = text(v, "Input_tw2");
    in.V = text(v, "Input_V");
    in.Q = text(v, "Input_Q");
    in.Qp = text(v, "Input_Qp");
    return in;
}

bool SaveTornProject(const QString &path, const TornInput &in, QString *error)
{
    return WriteRecordFile(path, TornProjectLayout(), TornProjectValues(in), error);
}

TornProjectLoad LoadTornProject(const QString &path)
{
    return LoadProjectRecord<TornInput>(path, TornProjectLayout(), QStringLiteral("tornprj"),
                                        TornInputFromValues);
}

void WriteTornSettings(const TornInput &in)
{
    // The index keys carry an _ItemIndex suffix here and in ReadTornSettings but not in the
    // record, so the two key sets are separate.
    SettingsWriter w(kSettingsGroup);
    w.writeInt(QStringLiteral("RadioGroupTip_ItemIndex"), in.buildingType);
    w.writeString(QStringLiteral("Input_tv"), in.tv);
    w.writeString(QStringLiteral("Input_tn"), in.tn);
    w.writeString(QStringLiteral("Input_tw1"), in.tw1);
    w.writeString(QStringLiteral("Input_tw2"), in.tw2);
    w.writeInt(QStringLiteral("RG_Y_ItemIndex"), in.angle);
    w.writeInt(QStringLiteral("RG_Rasch_ItemIndex"), in.powerChoice);
    w.writeString(QStringLiteral("Input_V"), in.V);
    w.writeString(QStringLiteral("Input_Q"), in.Q);
    w.writeString(QStringLiteral("Input_Qp"), in.Qp);
}

TornInput ReadTornSettings(const TornInput &start)
{
    // A field keeps its start value unless a successful read replaces it; with no stored group the
    // start value comes back unchanged.
    TornInput in = start;
    SettingsReader r(kSettingsGroup);
    if (!r.exists())
        return in;
    // Each step reads one value; a failed step ends the reading with what was applied so far.
    auto textField = [&r](const char *name, QString &field) {
        QString value;
        if (!r.readString(QLatin1String(name), value))
            return false;
        if (!value.isEmpty())
            field = value;
        return true;
    };
    // The chain below runs the four temperatures, then the three indexes, then V, Q and Qp. A bad
    // RG_Y_ItemIndex therefore also leaves the power choice, V, Q and Qp at their start values,
    // even when those are stored correctly.
    auto item = [&r](const char *name, int count, int &field) {
        int value = 0;
        if (!r.readInt(QLatin1String(name), value) || !isItem(value, count))
            return false;
        field = value;
        return true;
    };
    (void)(textField("Input_tv", in.tv) && textField("Input_tn", in.tn) && textField("Input_tw1", in.tw1) &&
           textField("Input_tw2", in.tw2) &&
           item("RadioGroupTip_ItemIndex", kTornBuildingTypes, in.buildingType) &&
           item("RG_Y_ItemIndex", int(TornJetAngleNames().size()), in.angle) &&
           item("RG_Rasch_ItemIndex", 2, in.powerChoice) && textField("Input_V", in.V) &&
           textField("Input_Q", in.Q) && textField("Input_Qp", in.Qp));
    return in;
}

} // namespace zarnik
