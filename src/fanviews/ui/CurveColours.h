#pragma once
// One colour per curve wherever a fan's curves are drawn, on screen and on paper, so the curve on
// the printed sheet is the one the designer looked at: pressure red, power blue.
#include <QColor>

namespace zarnik {

inline const QColor kPressureCurveColour{255, 0, 0};
// Full blue on white charts and paper; a lighter blue on the dark charts, where full blue is
// hard to read.
inline const QColor kPowerCurveColour{0, 0, 200};
inline const QColor kPowerCurveOnDarkColour{80, 150, 255};

} // namespace zarnik
