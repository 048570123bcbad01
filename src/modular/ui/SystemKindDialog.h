#pragma once
// The dialog asking which kind of supply unit to select (TForm_Nagrev_Dialog). It exists once for
// the program, so it opens with the previous choice.
#include <QDialog>
#include <optional>

class QButtonGroup;

namespace zarnik {

class SystemKindDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SystemKindDialog(QWidget *parent = nullptr);
    static SystemKindDialog *instance();

    // Shows the dialog modally; the system kind (0..3) of the checked button, or nothing when the
    // dialog was closed without "ОК". While messages are recorded (tests) it is not shown and the
    // current choice is the answer.
    std::optional<int> chooseKind();
    // The kind of the checked button.
    int checkedKind() const;
    void checkKind(int kind);

private:
    QButtonGroup *m_buttons;
};

} // namespace zarnik
