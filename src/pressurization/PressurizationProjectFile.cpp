/*
 * Converts the pressurization inputs to and from the fixed-length project record.
 * PressurizationProjectLayout fixes where each keyed value sits in the record.
 * PressurizationProjectValues and PressurizationInputFromValues move the values between
 * PressurizationInput and the keyed map, and the save and load functions pass them through the
 * record codec. The keys are the window's widget names, so the layout, both conversions and the
 * window must use the same strings.
 */
#include "pressurization/PressurizationProjectFile.h"

#include "common/SectionGridFile.h"
#include "common/Str.h"

namespace zarnik {

namespace {

// Index i is scheme i + 1. The window names its radio buttons with the same strings in the same
// order.
const char *const kSchemeButtons[4] = {"RB_Vozduh_SH", "RB_Vozduh_L", "RB_Vozduh_L1", "RB_Vozduh_L2"};

QString text(const RecordValues &v, const char *key)
{
    return v.value(QLatin1String(key)).toString();
}

} // namespace

const RecordLayout &PressurizationProjectLayout()
{
    // The layout is built once, on the first call, and then shared by saving and loading.
    static const RecordLayout layout = [] {
        RecordLayout l;
        l.size = kPressurizationProjectSize;
        // Each offset and width is part of the stored file. Moving or resizing any entry changes
        // where every existing project reads that value.
        l.text(0, 100, "Input_ProjectName");
        l.number(101, 16, "Input_tn");
        l.number(118, 16, "Input_V");
        l.number(135, 16, "Input_h");
        l.number(152, 16, "Input_b");
        l.number(169, 16, "Input_A");
        l.number(186, 16, "Input_G");
        // The one-byte gap puts the four integers at 204, 208, 212 and 216, four bytes apart.
        l.padding(203, 1);
        l.integer(204, "RB_Tambur");
        l.integer(208, "Input_N");
        l.integer(212, "Input_nn");
        l.integer(216, "Input_m");
        // The four scheme flags take one byte each, from 220 to 223.
        for (int i = 0; i < 4; ++i)
            l.flag(220 + i, kSchemeButtons[i]);
        l.integer(224, "Input_Nz");
        // The grid of fan k starts at 228 + kSectionGridBytes * (k - 1). All three grids are
        // stored, whatever the scheme.
        for (int fan = 1; fan <= kPressurizationFans; ++fan)
            AppendSectionGridSlots(l, 228 + kSectionGridBytes * (fan - 1), SectionGridName(fan));
        return l;
    }();
    return layout;
}

// For example, "12" stores 12, while "1.5" or an empty text stores `lowest`, because toInt accepts
// whole numbers only.
int StoredInteger(const QString &text, int lowest)
{
    bool ok = false;
    const int value = TrimBlanks(text).toInt(&ok);
    return ok ? value : lowest;
}

RecordValues PressurizationProjectValues(const PressurizationInput &in)
{
    RecordValues v;
    auto put = [&v](const char *key, const QVariant &value) { v.insert(QLatin1String(key), value); };
    put("Input_ProjectName", in.projectName);
    put("Input_tn", in.tn);
    put("Input_V", in.V);
    put("Input_h", in.h);
    put("Input_b", in.b);
    put("Input_A", in.A);
    put("Input_G", in.G);
    put("RB_Tambur", in.tambur);
    // The fallbacks for n (4) and m (2) are the lowest values that their spin editors and step 1
    // allow.
    put("Input_N", StoredInteger(in.N, 0));
    put("Input_nn", StoredInteger(in.n, 4));
    put("Input_m", StoredInteger(in.m, 2));
    // A scheme from 1 to 4 sets exactly one flag. Any other value sets none, and such a record
    // loads back as scheme 1.
    for (int i = 0; i < 4; ++i)
        put(kSchemeButtons[i], in.scheme == i + 1);
    put("Input_Nz", StoredInteger(in.Nz, 0));
    for (int fan = 1; fan <= kPressurizationFans; ++fan)
        PutSectionGrid(v, SectionGridName(fan), in.sections[size_t(fan - 1)]);
    return v;
}

PressurizationInput PressurizationInputFromValues(const RecordValues &v)
{
    PressurizationInput in;
    in.projectName = text(v, "Input_ProjectName");
    in.tn = text(v, "Input_tn");
    in.V = text(v, "Input_V");
    in.h = text(v, "Input_h");
    in.b = text(v, "Input_b");
    in.A = text(v, "Input_A");
    in.G = text(v, "Input_G");
    // An item index that is not an item of the two-button group leaves the first one chosen.
    in.tambur = v.value(QStringLiteral("RB_Tambur")).toInt() == 1 ? 1 : 0;
    // The integers come back as text. A missing key converts to 0 and so loads as "0".
    in.N = QString::number(v.value(QStringLiteral("Input_N")).toInt());
    in.n = QString::number(v.value(QStringLiteral("Input_nn")).toInt());
    in.m = QString::number(v.value(QStringLiteral("Input_m")).toInt());
    // The buttons are checked in turn, so the last one set wins; with none set the first holds.
    in.scheme = 1;
    for (int i = 0; i < 4; ++i) {
        if (v.value(QLatin1String(kSchemeButtons[i])).toBool())
            in.scheme = i + 1;
    }
    in.Nz = QString::number(v.value(QStringLiteral("Input_Nz")).toInt());
    for (int fan = 1; fan <= kPressurizationFans; ++fan)
        in.sections[size_t(fan - 1)] = SectionGridFromValues(v, SectionGridName(fan));
    return in;
}

bool SavePressurizationProject(const QString &path, const PressurizationInput &in, QString *error)
{
    return WriteRecordFile(path, PressurizationProjectLayout(), PressurizationProjectValues(in), error);
}

PressurizationProjectLoad LoadPressurizationProject(const QString &path)
{
    return LoadProjectRecord<PressurizationInput>(path, PressurizationProjectLayout(),
                                                  QStringLiteral("podporprj"), PressurizationInputFromValues);
}

} // namespace zarnik
