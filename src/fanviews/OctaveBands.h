#pragma once
// The octave-band table of the characteristics sheet. The catalogue gives a fan only its
// A-weighted sound power level at the outlet; the band levels are that level plus a fixed
// spectrum shape, one for ordinary fans and one for the low-noise roof fans (series word ПЛОН),
// whose spectrum peaks at 125 Hz.
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace zarnik {

constexpr int kOctaveBands = 8;

// "63" ... "8000", the band headings of row 0.
QStringList OctaveBandHeadings();
// Offsets added to the A-weighted level, in band order.
const std::array<double, kOctaveBands> &OctaveOffsets(bool lowNoiseRoofFan);

// The A-weighted outlet level written on the sheet ("78 dB(A)", "80,5", ...): blanks and "dB(A)"
// removed, read with the system decimal separator; 0 when it is not a number.
double OutletLevel(const QString &levelText);

// A low-noise roof fan carries the series word ПЛОН anywhere in its name.
bool IsLowNoiseRoofFan(const QString &fanName);

struct OctaveRow
{
    int row = 1;        // 1: ordinary fans, 2: ПЛОН fans
    QStringList levels; // eight band levels, shortest general form
};

// The row to write for a fan and its outlet level text; empty when the level is not above 0
// (the table then stays as it is).
std::optional<OctaveRow> OctaveLevels(const QString &levelText, const QString &fanName);

} // namespace zarnik
