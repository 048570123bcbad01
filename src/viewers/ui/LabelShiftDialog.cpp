#include "viewers/ui/LabelShiftDialog.h"

#include "common/NumberEntry.h"
#include "common/ui/SpinEdit.h"
#include "platform/Messages.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/SharedWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zarnik {

LabelShiftDialog::LabelShiftDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Form_YarlykChange"));
    setWindowTitle(QStringLiteral("Перемещение ярлычка"));
    setModal(true);

    Input_Increment = new SpinEdit(this);
    Input_Increment->setObjectName(QStringLiteral("Input_Increment"));
    Input_Increment->setRange(0, 1000);
    Input_Increment->setStep(10);
    Input_Increment->setText(QStringLiteral("100"));
    Input_Increment->setMinimumWidth(90);

    Button_OK = new QPushButton(QStringLiteral("ОК"), this);
    Button_OK->setObjectName(QStringLiteral("Button_OK"));
    Button_Left = new QPushButton(QStringLiteral("<< Сместить влево"), this);
    Button_Left->setObjectName(QStringLiteral("Button_Left"));
    Button_Left->setToolTip(QStringLiteral("Смещение ярлычка влево"));
    Button_Left->setStatusTip(QStringLiteral("Смещение ярлычка влево"));
    Button_Right = new QPushButton(QStringLiteral("Сместить вправо>>"), this);
    Button_Right->setObjectName(QStringLiteral("Button_Right"));
    Button_Right->setToolTip(QStringLiteral("Смещение ярлычка вправо"));
    Button_Right->setStatusTip(QStringLiteral("Смещение ярлычка вправо"));
    // Enter closes the dialog as "ОК" does, from the field too; a focused shift button presses
    // itself.
    Button_OK->setDefault(true);

    auto *entry = new QHBoxLayout;
    entry->addWidget(new QLabel(QStringLiteral("Сместить на"), this));
    entry->addWidget(Input_Increment);
    entry->addWidget(new QLabel(QStringLiteral("едениц (м3/час)"), this));
    entry->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Button_Left);
    buttons->addWidget(Button_OK);
    buttons->addWidget(Button_Right);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(entry);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setFixedSize(sizeHint());
    SetTabOrder({Input_Increment, Button_Left, Button_OK, Button_Right});
    SetFirstField(this, Input_Increment);

    connect(Button_OK, &QPushButton::clicked, this, [this] {
        m_result = LabelShiftResult::Ok;
        accept();
    });
    connect(Button_Left, &QPushButton::clicked, this, [this] { shift(LabelShiftResult::Left); });
    connect(Button_Right, &QPushButton::clicked, this, [this] { shift(LabelShiftResult::Right); });
    // Escape closes the dialog as "ОК" does: nothing moves.
    connect(this, &QDialog::rejected, this, [this] { m_result = LabelShiftResult::Ok; });
}

LabelShiftDialog *LabelShiftDialog::instance()
{
    return SharedWindow<LabelShiftDialog>(QStringLiteral("TForm_YarlykChange"));
}

LabelShiftResult LabelShiftDialog::ask()
{
    m_result = LabelShiftResult::Ok;
    exec();
    return m_result;
}

void LabelShiftDialog::shift(LabelShiftResult direction)
{
    const QString typed = Input_Increment->text();
    const std::optional<int> value = LabelShiftFor(typed, direction);
    if (!value) {
        Messages::showAll({NumberEntryFirstMessage(typed), LabelShiftHint()}, MessageKind::Warning);
        Input_Increment->setFocus(Qt::OtherFocusReason);
        return;
    }
    SetLabelShift(*value);
    m_result = direction;
    accept();
}

} // namespace zarnik
