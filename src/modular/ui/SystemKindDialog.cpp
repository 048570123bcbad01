/*
 * Offers one radio button for each entry of SystemKindChoices and maps the checked button's
 * position to a system kind through SystemKindOfChoice, so button ids are choice positions, not
 * kinds. A double click on a button checks it and accepts the dialog, like "ОК". chooseKind
 * returns the checked kind unless the dialog is rejected, and answers without showing while
 * messages go to a MessageRecorder.
 */
#include "modular/ui/SystemKindDialog.h"

#include "modular/ModularInput.h"
#include "platform/Messages.h"
#include "platform/ui/SharedWindow.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zarnik {

namespace {
// A radio button whose double click confirms the dialog.
class ConfirmingRadioButton : public QRadioButton
{
public:
    // Keeps the dialog so that a double click can accept it directly.
    ConfirmingRadioButton(const QString &text, QDialog *dialog, QWidget *parent)
        : QRadioButton(text, parent), m_dialog(dialog)
    {}

protected:
    void mouseDoubleClickEvent(QMouseEvent *) override
    {
        // Checking before accepting makes the double-clicked button the one checkedKind reads once
        // exec returns.
        setChecked(true);
        m_dialog->accept();
    }

private:
    QDialog *m_dialog;
};
} // namespace

SystemKindDialog::SystemKindDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm_Nagrev_Dialog"));
    setWindowTitle(QStringLiteral("Отметьте вид приточной системы"));
    auto *layout = new QVBoxLayout(this);
    auto *box = new QGroupBox(QStringLiteral("Вид приточной системы:"), this);
    auto *boxLayout = new QVBoxLayout(box);
    m_buttons = new QButtonGroup(this);
    const QStringList choices = SystemKindChoices();
    for (int i = 0; i < choices.size(); ++i) {
        auto *button = new ConfirmingRadioButton(choices[i], this, box);
        button->setObjectName(QStringLiteral("RB_Kind%1").arg(i));
        // The id is the position in choices, which checkedKind and checkKind pass to
        // SystemKindOfChoice.
        m_buttons->addButton(button, i);
        boxLayout->addWidget(button);
    }
    // Button 0 starts checked, so checkedId never returns -1 before the user chooses.
    m_buttons->button(0)->setChecked(true);
    layout->addWidget(box);
    auto *ok = new QPushButton(QStringLiteral("ОК"), this);
    ok->setObjectName(QStringLiteral("Button_OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}

SystemKindDialog *SystemKindDialog::instance()
{
    return SharedWindow<SystemKindDialog>(QStringLiteral("TForm_Nagrev_Dialog"));
}

int SystemKindDialog::checkedKind() const
{
    return SystemKindOfChoice(m_buttons->checkedId());
}

void SystemKindDialog::checkKind(int kind)
{
    // Searches the positions for the one that maps to kind; a kind that no position maps to leaves
    // the current check unchanged.
    for (int i = 0; i < kSystemKinds; ++i) {
        if (SystemKindOfChoice(i) == kind)
            m_buttons->button(i)->setChecked(true);
    }
}

std::optional<int> SystemKindDialog::chooseKind()
{
    // The question is a modal message like any other: where the messages are recorded instead of
    // shown (tests, scripted runs) nobody can answer, and the current choice holds.
    if (dynamic_cast<MessageRecorder *>(Messages::handler()))
        return checkedKind();
    // Closing the window or pressing Escape rejects the dialog and gives no kind; only accept
    // returns the checked one.
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return checkedKind();
}

} // namespace zarnik
