/*
 * Maps the smoke window's inputs to and from the fixed 2820-byte project record.
 * SmokeProjectLayout places every field at its byte offset. SmokeProjectValues and
 * SmokeInputFromValues convert between SmokeCalcInput and the keyed RecordValues that the layout
 * writes and reads, and save and load pass these to the shared record-file helpers. The keys are
 * the window's object names, so the layout, both converters and the widgets must use the same
 * strings.
 */
#include "smokecalc/SmokeProjectFile.h"

#include "common/CalcExport.h"
#include "common/SectionGridFile.h"

namespace zarnik {

namespace {

// Must match the grid key used by the window and by step 4.
const QString kGrid = QStringLiteral("StringGrid_Ychastki");

QString text(const RecordValues &v, const char *key)
{
    // A missing key gives an empty text, since an empty QVariant converts to an empty string.
    return v.value(QLatin1String(key)).toString();
}

bool flag(const RecordValues &v, const char *key)
{
    return v.value(QLatin1String(key)).toBool();
}

// A pair of radio buttons: the first holds unless only the second is checked.
bool firstOfPair(const RecordValues &v, const char *first, const char *second)
{
    // Examples: both flags unset gives true, only the second set gives false, and both set gives
    // true.
    return flag(v, first) || !flag(v, second);
}

} // namespace

const RecordLayout &SmokeProjectLayout()
{
    // Built once, on the first call, and shared by every later save and load.
    static const RecordLayout layout = [] {
        RecordLayout l;
        // The numbers before offset 262 have room for 50 characters, the later ones for 16.
        auto number = [&l](int offset, const char *field) {
            // Each field starts width + 1 bytes after the one before it: 109 + 51 = 160 for
            // numbers below 262, and 262 + 17 = 279 above it. Texts are spaced the same way (0 +
            // 101 = 101).
            l.number(offset, offset < 262 ? 50 : 16, field);
        };
        l.size = kSmokeProjectSize;
        l.text(0, 100, "Input_ProjectName");
        l.flag(101, "RB_G");
        l.flag(102, "RB_D");
        l.flag(103, "RB_X");
        l.flag(104, "RB_P");
        l.flag(105, "RB_R");
        l.flag(106, "RB_C");
        l.flag(107, "RB_SNIP");
        l.flag(108, "RB_NoSnip");
        number(109, "Input_H");
        number(160, "Input_B");
        number(211, "Input_A");
        number(262, "Input_Ke");
        number(279, "Input_Yz");
        number(296, "Input_Tn");
        number(313, "Input_V");
        number(330, "Input_Kd");
        number(347, "Input_Ad1");
        number(364, "Input_Ad2");
        number(381, "Input_Ad3");
        // Two unused bytes bring the substance index to offset 400. Integers take four bytes, 400
        // to 404.
        l.padding(398, 2);
        l.integer(400, "RB_2_4");
        number(404, "Input_Pf");
        number(421, "Input_dH");
        number(438, "Input_hh");
        number(455, "Input_Nk");
        l.flag(472, "RB_3_Otv");
        l.flag(473, "RB_3_Otv_without");
        number(474, "Input_Lo");
        number(491, "Input_Fo");
        l.text(508, 128, "Input_Name_Klapan");
        number(637, "Input_Fk");
        number(654, "Input_N");
        l.padding(671, 17); // reserved, never read
        l.integer(688, "RG_3_1");
        l.integer(692, "RG_3_2");
        number(696, "Input_hv");
        // Fills the bytes between the end of hv's slot (696 + 17 = 713) and the fan-type index at
        // 716.
        l.padding(713, 3);
        l.integer(716, "RG_5_1");
        number(720, "Input_Lv");
        number(737, "Input_dv");
        number(754, "Input_Gamma_Sopr");
        // The section grid runs from 771 up to 2819. One pad byte then makes the record
        // kSmokeProjectSize (2820) long.
        AppendSectionGridSlots(l, 771, kGrid);
        l.padding(2819, 1);
        return l;
    }();
    return layout;
}

RecordValues SmokeProjectValues(const SmokeCalcInput &in)
{
    RecordValues v;
    auto put = [&v](const char *key, const QVariant &value) { v.insert(QLatin1String(key), value); };
    put("Input_ProjectName", in.projectName);
    // Each radio pair is written as both of its buttons, the second the negation of the first, so
    // a written record has exactly one button of each pair set.
    put("RB_G", in.residential);
    put("RB_D", !in.residential);
    put("RB_X", in.corridor);
    put("RB_P", !in.corridor);
    put("RB_R", in.reservoir);
    put("RB_C", !in.reservoir);
    put("RB_SNIP", in.byStandard);
    put("RB_NoSnip", !in.byStandard);
    put("Input_H", in.H);
    put("Input_B", in.B);
    put("Input_A", in.A);
    put("Input_Ke", in.Ke);
    put("Input_Yz", in.Yz);
    put("Input_Tn", in.Tn);
    put("Input_V", in.V);
    put("Input_Kd", in.Kd);
    put("Input_Ad1", in.Ad1);
    put("Input_Ad2", in.Ad2);
    put("Input_Ad3", in.Ad3);
    put("RB_2_4", in.substance);
    put("Input_Pf", in.Pf);
    put("Input_dH", in.dH);
    put("Input_hh", in.hh);
    put("Input_Nk", in.Nk);
    put("RB_3_Otv", in.branches);
    put("RB_3_Otv_without", !in.branches);
    put("Input_Lo", in.Lo);
    put("Input_Fo", in.Fo);
    put("Input_Name_Klapan", in.valveName);
    put("Input_Fk", in.Fk);
    put("Input_N", in.N);
    put("RG_3_1", in.valveEntry);
    put("RG_3_2", in.valveGrille);
    put("Input_hv", in.hv);
    put("RG_5_1", in.fanType);
    put("Input_Lv", in.Lv);
    put("Input_dv", in.dv);
    put("Input_Gamma_Sopr", in.outlet);
    PutSectionGrid(v, kGrid, in.sections);
    return v;
}

std::optional<SmokeCalcInput> SmokeInputFromValues(const RecordValues &v)
{
    // Accepts 0..count-1: the four substances for RB_2_4 and the two items of each other group. A
    // missing key reads as 0 and passes.
    auto index = [&v](const char *key, int count) -> std::optional<int> {
        const int i = v.value(QLatin1String(key)).toInt();
        if (i < 0 || i >= count)
            return std::nullopt;
        return i;
    };
    const auto substance = index("RB_2_4", 4);
    const auto entry = index("RG_3_1", 2);
    const auto grille = index("RG_3_2", 2);
    const auto fan = index("RG_5_1", 2);
    // One index out of range refuses the whole record, before any field is copied.
    if (!substance || !entry || !grille || !fan)
        return std::nullopt;
    SmokeCalcInput in;
    in.projectName = text(v, "Input_ProjectName");
    // Example: a record with both RB_G and RB_D cleared still loads as residential.
    in.residential = firstOfPair(v, "RB_G", "RB_D");
    in.corridor = firstOfPair(v, "RB_X", "RB_P");
    in.reservoir = firstOfPair(v, "RB_R", "RB_C");
    in.byStandard = firstOfPair(v, "RB_SNIP", "RB_NoSnip");
    in.H = text(v, "Input_H");
    in.B = text(v, "Input_B");
    in.A = text(v, "Input_A");
    in.Ke = text(v, "Input_Ke");
    in.Yz = text(v, "Input_Yz");
    in.Tn = text(v, "Input_Tn");
    in.V = text(v, "Input_V");
    in.Kd = text(v, "Input_Kd");
    in.Ad1 = text(v, "Input_Ad1");
    in.Ad2 = text(v, "Input_Ad2");
    in.Ad3 = text(v, "Input_Ad3");
    in.substance = *substance;
    in.Pf = text(v, "Input_Pf");
    in.dH = text(v, "Input_dH");
    in.hh = text(v, "Input_hh");
    in.Nk = text(v, "Input_Nk");
    in.branches = firstOfPair(v, "RB_3_Otv", "RB_3_Otv_without");
    in.Lo = text(v, "Input_Lo");
    in.Fo = text(v, "Input_Fo");
    in.valveName = text(v, "Input_Name_Klapan");
    in.Fk = text(v, "Input_Fk");
    in.N = text(v, "Input_N");
    in.valveEntry = *entry;
    in.valveGrille = *grille;
    in.hv = text(v, "Input_hv");
    in.fanType = *fan;
    in.Lv = text(v, "Input_Lv");
    in.dv = text(v, "Input_dv");
    in.outlet = text(v, "Input_Gamma_Sopr");
    // Grid rows are read back under the same key they were written under.
    in.sections = SectionGridFromValues(v, kGrid);
    return in;
}

bool SaveSmokeProject(const QString &path, const SmokeCalcInput &in, QString *error)
{
    return WriteRecordFile(path, SmokeProjectLayout(), SmokeProjectValues(in), error);
}

SmokeProjectLoad LoadSmokeProject(const QString &path)
{
    // The shared loader receives the layout, the file extension and SmokeInputFromValues to turn
    // the record into inputs.
    return LoadProjectRecord<SmokeCalcInput>(path, SmokeProjectLayout(), QStringLiteral("smkprj"),
                                             SmokeInputFromValues);
}

QStringList SmokeTextExport(const QStringList &echo, const QStringList &report)
{
    // Both the window's text export and its Word export build their lines here, so they share one
    // line order.
    return TextExportLines(echo, report);
}

} // namespace zarnik
