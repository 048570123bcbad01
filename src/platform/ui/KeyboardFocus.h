#pragma once
// Working from the keyboard: a window opens with the focus in the field its work starts in, Tab
// follows the fields as the eye reads them (top to bottom, left to right, groups as drawn) and
// never stops on something the user cannot see, and a grid or list is one stop that Tab leaves
// (the arrows move inside it).
#include <QList>

class QAbstractButton;
class QAbstractItemView;
class QWidget;

namespace zarnik {

// Tab goes from each widget to the next one as listed. Widgets hidden or disabled at the moment
// are skipped by Tab as usual, so one order serves every state of a window. A widget that takes no
// focus (a group box, a label) cannot be listed; a tab widget stands for its tab bar.
void SetTabOrder(const QList<QWidget *> &order);

// The field a window's work starts in: it takes the focus every time the window is shown. A group
// given as the field hands the focus to its first stop (a choice of radio buttons: the checked one).
void SetFirstField(QWidget *window, QWidget *field);

// Puts the focus on the first widget inside `container` that Tab would stop at (a wizard's new
// step, a page brought to the front); radio buttons are entered at the checked one. Returns false
// when there is none.
bool FocusFirstField(QWidget *container);

// A grid or list that Tab and Shift+Tab leave; the arrows still move inside it.
void LeaveWithTab(QAbstractItemView *view);
// The same for every grid and list inside `window`.
void LeaveWithTabEverywhere(QWidget *window);

// Every entry field of `window` laid out right of a caption label (in a grid row or a row of
// widgets) is named by that caption: the label becomes its buddy, so a screen reader and UI
// automation read the caption for the field. A field alone in a group box is named by the group's
// title already; a field whose caption is drawn apart (a radio button) needs setAccessibleName.
void NameFieldsByCaptions(QWidget *window);

// What every window of the program gets once it is built: grids and lists that Tab leaves, fields
// named by their captions, and (outside dialogs, which do it already) buttons that Enter presses
// when they have the focus and Enter elsewhere pressing the window's default button.
void PrepareForKeyboard(QWidget *window);

// Escape in `window` presses `closing` (its "Закрыть" or "<< Назад"), or closes the window when
// no button is given. A second call for the same window changes nothing.
void CloseWithEscape(QWidget *window, QAbstractButton *closing = nullptr);

} // namespace zarnik
