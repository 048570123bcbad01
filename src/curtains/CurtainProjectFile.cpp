/*
 * Converts a curtain project between CurtainInput and its family's fixed-offset record, and saves
 * or loads that record as a file. makeLayout builds each family's byte layout, and
 * CurtainProjectLayout keeps the three layouts in function statics. CurtainProjectValues and
 * CurtainInputFromValues map between input fields and keyed record values. Saving hands the layout
 * and values to WriteRecordFile. Loading hands the layout, the family's extension and
 * CurtainInputFromValues to LoadProjectRecord. The key strings here are the layout's own keys, so
 * renaming one means changing it in makeLayout and in both value functions.
 */
#include "curtains/CurtainProjectFile.h"

namespace zarnik {

namespace {

// Each call places one keyed field at a byte offset. The offsets show that a text or number of
// width n takes n+1 bytes: Input_B sits at 108 with width 16, and Input_H follows at 125. Integers
// take 4 bytes, as 212 to 216 shows. Padding brings each integer back to a multiple of 4; 210 plus
// 2 gives 212.
RecordLayout makeLayout(CurtainFamily family)
{
    RecordLayout l;
    l.text(0, 100, "Input_ProjectName");
    l.padding(101, 3);
    l.integer(104, "RadioGroupTip");
    l.number(108, 16, "Input_B");
    l.number(125, 16, "Input_H");
    l.number(142, 16, "Input_tv");
    l.number(159, 16, "Input_tn");
    l.number(176, 16, "Input_tc");
    l.number(193, 16, "Input_v");
    l.padding(210, 2);
    l.integer(212, "RadioGroupb_v");
    l.integer(216, "RadioGroupb1_b2");
    // Bytes 0 to 219 are shared by all families. From 220 on they differ, and the sizes follow
    // from the last field: ORM ends at 266+2=268, TEL at 268+4=272, MAGR at 262+2=264.
    switch (family) {
    case CurtainFamily::ORM:
        l.size = 268;
        l.integer(220, "RG_Tip");
        l.integer(224, "RG_2_3");
        l.integer(228, "RG_P1_P2");
        l.number(232, 16, "Input_tw1");
        l.number(249, 16, "Input_tw2");
        l.padding(266, 2);
        break;
    case CurtainFamily::TEL:
        l.size = 272;
        l.integer(220, "RG_Tip");
        l.integer(224, "RG_2_3");
        l.number(228, 16, "Input_tw1");
        l.number(245, 16, "Input_tw2");
        l.padding(262, 2);
        l.integer(264, "RG");
        l.integer(268, "RG_I");
        break;
    case CurtainFamily::MAGR:
        l.size = 264;
        l.flag(220, "RB_YES");
        l.padding(221, 3);
        l.integer(224, "RG_Tip");
        l.number(228, 16, "Input_tw1");
        l.number(245, 16, "Input_tw2");
        l.padding(262, 2);
        break;
    }
    return l;
}

} // namespace

// The statics are built once, on the first call, and later calls return references to the same
// objects. A family value outside the three cases falls through to the ORM layout.
const RecordLayout &CurtainProjectLayout(CurtainFamily family)
{
    static const RecordLayout orm = makeLayout(CurtainFamily::ORM);
    static const RecordLayout tel = makeLayout(CurtainFamily::TEL);
    static const RecordLayout magr = makeLayout(CurtainFamily::MAGR);
    switch (family) {
    case CurtainFamily::ORM:
        return orm;
    case CurtainFamily::TEL:
        return tel;
    case CurtainFamily::MAGR:
        return magr;
    }
    return orm;
}

// Shared keys are always put. A family-specific key is put only for the families whose layout
// declares it, so every value has a place in the record.
RecordValues CurtainProjectValues(CurtainFamily family, const CurtainInput &in)
{
    RecordValues v;
    auto put = [&v](const char *key, const QVariant &value) { v.insert(QLatin1String(key), value); };
    put("Input_ProjectName", in.projectName);
    put("RadioGroupTip", in.buildingType);
    put("Input_B", in.B);
    put("Input_H", in.H);
    put("Input_tv", in.tv);
    put("Input_tn", in.tn);
    put("Input_tc", in.tc);
    put("Input_v", in.v);
    put("RadioGroupb_v", in.placement);
    put("RadioGroupb1_b2", in.posts);
    put("RG_Tip", in.heater);
    put("Input_tw1", in.tw1);
    put("Input_tw2", in.tw2);
    if (family != CurtainFamily::MAGR)
        put("RG_2_3", in.rows);
    if (family == CurtainFamily::ORM)
        put("RG_P1_P2", in.power);
    if (family == CurtainFamily::TEL) {
        put("RG", in.sectionLimited);
        put("RG_I", in.sectionLimit);
    }
    if (family == CurtainFamily::MAGR)
        put("RB_YES", in.mayProtrude);
    return v;
}

// Starts from the family's defaults, so inputs the record does not hold for this family, such as
// rows for MAGR, keep their default values.
std::optional<CurtainInput> CurtainInputFromValues(CurtainFamily family, const RecordValues &v)
{
    bool sound = true;
    // A bad index only marks the result as unsound and reading goes on, so the refusal comes once
    // at the end. Example: RadioGroupTip equal to 3 with count 3 fails the test and the whole
    // input is refused. A key absent from the values reads as 0 through QVariant::toInt and so
    // passes.
    auto index = [&v, &sound](const char *key, int count) {
        const int i = v.value(QLatin1String(key)).toInt();
        if (i < 0 || i >= count)
            sound = false;
        return i;
    };
    auto text = [&v](const char *key) { return v.value(QLatin1String(key)).toString(); };
    CurtainInput in = DefaultCurtainInput(family);
    in.projectName = text("Input_ProjectName");
    in.buildingType = index("RadioGroupTip", 3);
    in.B = text("Input_B");
    in.H = text("Input_H");
    in.tv = text("Input_tv");
    in.tn = text("Input_tn");
    in.tc = text("Input_tc");
    in.v = text("Input_v");
    in.placement = index("RadioGroupb_v", 2);
    in.posts = index("RadioGroupb1_b2", 2);
    in.heater = index("RG_Tip", HeaterCount(family));
    in.tw1 = text("Input_tw1");
    in.tw2 = text("Input_tw2");
    if (family != CurtainFamily::MAGR)
        in.rows = index("RG_2_3", 2);
    if (family == CurtainFamily::ORM)
        in.power = index("RG_P1_P2", 2);
    if (family == CurtainFamily::TEL) {
        in.sectionLimited = index("RG", 2);
        in.sectionLimit = index("RG_I", int(TelSectionLimitTexts().size()));
    }
    if (family == CurtainFamily::MAGR)
        in.mayProtrude = v.value(QStringLiteral("RB_YES")).toBool();
    if (!sound)
        return std::nullopt;
    return in;
}

bool SaveCurtainProject(CurtainFamily family, const QString &path, const CurtainInput &in, QString *error)
{
    return WriteRecordFile(path, CurtainProjectLayout(family), CurtainProjectValues(family, in), error);
}

CurtainProjectLoad LoadCurtainProject(CurtainFamily family, const QString &path)
{
    // The lambda copies family so the converter can be called later by LoadProjectRecord; its
    // nullopt is how an out-of-range index reaches the loader.
    return LoadProjectRecord<CurtainInput>(
        path, CurtainProjectLayout(family), FamilyTexts(family).extension,
        [family](const RecordValues &values) { return CurtainInputFromValues(family, values); });
}

} // namespace zarnik
