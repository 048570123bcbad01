#pragma once
// Helpers for the tests that drive the calculator windows as a designer does: the entry fields and
// radio groups found by their object names, and the modal duct section dialog answered.
#include <functional>

class QRadioButton;
class QWidget;

namespace zarnik {
class SectionDialog;
class SpinEdit;
} // namespace zarnik

namespace zarnik::test {

// The entry field of that object name inside `window`; a missing one fails the test.
SpinEdit *Field(QWidget *window, const char *name);
// The radio button at `index` of the group box `group` inside `window`.
QRadioButton *RadioItem(QWidget *window, const char *group, int index);

// Answers the section dialog once it is shown modally: `fill` sets its fields, then "ОК". A dialog
// that does not show, or that refuses its fields, fails the test.
void AnswerSectionDialog(std::function<void(SectionDialog *)> fill);
// Chooses the kind of section (straight duct, local resistance, ...) in the dialog.
void ChooseSectionKind(SectionDialog *dialog, int kind);

} // namespace zarnik::test
