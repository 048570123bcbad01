#pragma once
// The label-shift dialog of the series charts: how far, in m3/h, to move the selected curve's label
// along the flow axis, and which way.
#include "viewers/LabelShift.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace zarnik {

class SpinEdit;

class LabelShiftDialog : public QDialog
{
    Q_OBJECT
public:
    explicit LabelShiftDialog(QWidget *parent = nullptr);

    static LabelShiftDialog *instance();

    // Runs the dialog modally. Left and Right store the signed shift (LabelShift()); Ok leaves it.
    LabelShiftResult ask();
    // The result of the last closing.
    LabelShiftResult shiftResult() const { return m_result; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void shift(LabelShiftResult direction);
    void placeOverActiveWindow();

    SpinEdit *Input_Increment;
    QPushButton *Button_OK;
    QPushButton *Button_Left;
    QPushButton *Button_Right;
    QLabel *m_caption;
    LabelShiftResult m_result = LabelShiftResult::Ok;
    bool m_placed = false;
    bool m_dragging = false; // dragged by hand by its caption
    QPoint m_dragFrom;       // where the caption was grabbed, relative to the dialog
};

} // namespace zarnik
