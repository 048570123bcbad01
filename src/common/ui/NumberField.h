#pragma once
// The number-entry rule applied to an input field: on a failed conversion the three messages
// are shown, the focus goes back to the field and the caller abandons its action.
#include "common/Calculation.h"

#include <QString>
#include <optional>

class QWidget;

namespace zarnik {

// The text of a line edit or spin box (empty for other widgets).
QString FieldText(const QWidget *field);
void SetFieldText(QWidget *field, const QString &text);

// The number in the field, or empty after the messages were shown and the focus was put back.
std::optional<double> ReadNumberField(QWidget *field);

// A refused input as a form shows it: the messages one after another, then the focus on the named
// field of `form`, with the page or tab holding it brought to the front first.
void ShowInputFailure(QWidget *form, const InputFailure &failure);

} // namespace zarnik
