#pragma once
// The shift of a curve label along the flow axis, chosen in the label-shift dialog and read by the
// series browsers, which move the label of the selected curve by it.
#include <QString>
#include <optional>

namespace zarnik {

enum class LabelShiftResult { Left, Right, Ok };

// The stored signed shift, m3/h.
int LabelShift();
void SetLabelShift(int shift);

// The shift for a typed step: the number (system decimal separator, blanks trimmed) rounded to an
// integer (ties to even), negative for a shift to the left. Empty when the text is not a number.
// Steps beyond the integer range are clamped to it.
std::optional<int> LabelShiftFor(const QString &typed, LabelShiftResult direction);

// The dialog's own explanation after "Ошибочная запись числа: ".
QString LabelShiftHint();

} // namespace zarnik
