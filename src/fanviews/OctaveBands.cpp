/*
 * Fills the octave-band table of the characteristics sheet. OutletLevel reads the A-weighted level
 * text, IsLowNoiseRoofFan chooses between the two offset sets, and OctaveLevels adds each offset
 * to the level; e.g. 78 for an ordinary fan gives 70, 72, 67, 74, 72, 73, 68, 62.
 */
#include "fanviews/OctaveBands.h"

#include "common/NumberEntry.h"
#include "common/NumberFormat.h"
#include "common/Str.h"

namespace zarnik {

QStringList OctaveBandHeadings()
{
    return {QStringLiteral("63"),   QStringLiteral("125"),  QStringLiteral("250"),  QStringLiteral("500"),
            QStringLiteral("1000"), QStringLiteral("2000"), QStringLiteral("4000"), QStringLiteral("8000")};
}

const std::array<double, kOctaveBands> &OctaveOffsets(bool lowNoiseRoofFan)
{
    static const std::array<double, kOctaveBands> ordinary{-8, -6, -11, -4, -6, -5, -10, -16};
    static const std::array<double, kOctaveBands> roof{-3, +2, -2, -5, -3, -10.5, -15.5, -19};
    return lowNoiseRoofFan ? roof : ordinary;
}

double OutletLevel(const QString &levelText)
{
    QString text = levelText;
    ReplaceAll(text, QStringLiteral(" "), QString());
    ReplaceAll(text, QStringLiteral("dB(A)"), QString());
    // Text that is still not a number reads as 0, which OctaveLevels refuses.
    return ParseNumber(text).value_or(0.0);
}

bool IsLowNoiseRoofFan(const QString &fanName)
{
    return fanName.contains(QStringLiteral("ПЛОН"));
}

std::optional<OctaveRow> OctaveLevels(const QString &levelText, const QString &fanName)
{
    const double level = OutletLevel(levelText);
    if (!(level > 0))
        return std::nullopt;
    const bool roof = IsLowNoiseRoofFan(fanName);
    OctaveRow row;
    // The row index picks the table row for the ordinary or the ПЛОН spectrum.
    row.row = roof ? 2 : 1;
    for (double offset : OctaveOffsets(roof))
        row.levels << FormatShortest(level + offset);
    return row;
}

} // namespace zarnik
