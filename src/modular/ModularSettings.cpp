/*
 * Stores the modular unit's input texts as whole numbers under one settings group and reads them
 * back as texts. Each text is first rounded and limited to its spin edit's range by SpinEditValue.
 * Reading fills the fields in a fixed order and stops at the first value it cannot read.
 */
#include "modular/ModularSettings.h"

#include "common/NumberEntry.h"
#include "common/NumberFormat.h"
#include "platform/Settings.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace zarnik {

const QString kModularSettingsGroup = QStringLiteral("ChildwinPritoch");

// Example with limits 0..15: "12.6" rounds to 13, "20" is clamped to 15, and "abc" gives 0. With
// min == max only the int range applies, so "1e12" gives INT_MAX.
int SpinEditValue(const QString &text, int minimum, int maximum)
{
    const std::optional<double> v = ParseNumber(text);
    // An infinite or NaN parse would make the int conversion undefined, so it is treated like a
    // text that is no number.
    if (!v || !std::isfinite(*v))
        return minimum;
    double value = std::nearbyint(*v);
    // Equal limits mean "no limits", which is how the 0, 0 pairs below are meant.
    if (minimum != maximum)
        value = std::clamp(value, double(minimum), double(maximum));
    // Keeps the double inside int range, so the cast below is always defined, even for unlimited
    // edits.
    value = std::clamp(value, double(INT_MIN), double(INT_MAX));
    return int(value);
}

void WriteModularSettings(const ModularInput &in)
{
    SettingsWriter w(kModularSettingsGroup);
    w.writeInt(QStringLiteral("Input_Psvob"), SpinEditValue(in.freePressure, 0, 10000));
    w.writeInt(QStringLiteral("Input_Vmax"), SpinEditValue(in.vmax, 0, 15));
    w.writeInt(QStringLiteral("Input_Gv"), SpinEditValue(in.flow, 0, 0));
    w.writeInt(QStringLiteral("Input_tv1"), SpinEditValue(in.tv1, 0, 0));
    w.writeInt(QStringLiteral("Input_tv2"), SpinEditValue(in.tv2, 0, 0));
    w.writeInt(QStringLiteral("Input_tj1"), SpinEditValue(in.tj1, 0, 0));
    w.writeInt(QStringLiteral("Input_tj2"), SpinEditValue(in.tj2, 0, 0));
    w.writeInt(QStringLiteral("Input_Gv_oxl"), SpinEditValue(in.coolerFlow, 0, 0));
    w.writeInt(QStringLiteral("Input_tv1_oxl"), SpinEditValue(in.coolerTv1, 0, 0));
    w.writeInt(QStringLiteral("Input_tv2_oxl"), SpinEditValue(in.coolerTv2, 0, 0));
    w.writeInt(QStringLiteral("Input_vl"), SpinEditValue(in.humidity, 0, 100));
    // The cooler type is already an index, so it is stored without conversion.
    w.writeInt(QStringLiteral("RG_Tip_oxl"), in.coolerType);
}

bool ReadModularSettings(ModularInput &in)
{
    SettingsReader r(kModularSettingsGroup);
    // A missing group leaves every field of `in` as it was.
    if (!r.exists())
        return false;
    struct Entry
    {
        const char *name;
        QString *text;
    };
    // The order here decides which fields are still filled when a read fails part way. It differs
    // from the write order, and the cooler type is not part of it.
    const Entry entries[] = {
        {"Input_Gv", &in.flow},           {"Input_Psvob", &in.freePressure}, {"Input_tv1", &in.tv1},
        {"Input_tv2", &in.tv2},           {"Input_Vmax", &in.vmax},          {"Input_tj1", &in.tj1},
        {"Input_tj2", &in.tj2},           {"Input_Gv_oxl", &in.coolerFlow},  {"Input_tv1_oxl", &in.coolerTv1},
        {"Input_tv2_oxl", &in.coolerTv2}, {"Input_vl", &in.humidity}};
    for (const Entry &e : entries) {
        int value = 0;
        // Fields after the failing one keep their current texts; the ones already read stay read.
        if (!r.readInt(QLatin1String(e.name), value))
            break;
        *e.text = QString::number(value);
    }
    // Also true when the loop stopped early, so true means only that the group exists.
    return true;
}

} // namespace zarnik
