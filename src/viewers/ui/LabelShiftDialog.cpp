#include "viewers/ui/LabelShiftDialog.h"

#include "common/NumberEntry.h"
#include "common/ui/SpinEdit.h"
#include "platform/Messages.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/SharedWindow.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace zarnik {

// The dialog has a border and a caption but no system buttons. Window managers draw buttons on a
// title bar whatever the window asks for, and place a window differently on its first showing
// than later (the frame is not known yet), so the dialog draws its own frame and caption and
// is placed by the program: the same spot every time it comes back.
LabelShiftDialog::LabelShiftDialog(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Form_YarlykChange"));
    setWindowTitle(QStringLiteral("Перемещение ярлычка"));
    setModal(true);

    m_caption = new QLabel(windowTitle(), this);
    m_caption->setObjectName(QStringLiteral("Caption"));
    m_caption->setAutoFillBackground(true);
    m_caption->setBackgroundRole(QPalette::Highlight);
    m_caption->setForegroundRole(QPalette::HighlightedText);
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    m_caption->setContentsMargins(8, 4, 8, 4);
    m_caption->setCursor(Qt::SizeAllCursor);
    m_caption->installEventFilter(this);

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
    auto *border = new QFrame(this);
    border->setObjectName(QStringLiteral("Border"));
    border->setFrameShape(QFrame::Panel);
    border->setFrameShadow(QFrame::Raised);
    border->setLineWidth(2);
    // The frame's own layout packs the caption tight; the controls keep the usual spacing.
    for (QBoxLayout *row : {static_cast<QBoxLayout *>(entry), static_cast<QBoxLayout *>(buttons)})
        row->setSpacing(6);
    auto *content = new QVBoxLayout;
    content->setSpacing(6);
    content->setContentsMargins(10, 10, 10, 10);
    content->addLayout(entry);
    content->addSpacing(8);
    content->addLayout(buttons);
    auto *inside = new QVBoxLayout(border);
    inside->setContentsMargins(2, 2, 2, 2);
    inside->setSpacing(0);
    inside->addWidget(m_caption);
    inside->addLayout(content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(border);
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
    // Placed once; later it comes back where it was, or where the user dragged it.
    if (!m_placed) {
        placeOverActiveWindow();
        m_placed = true;
    }
    exec();
    return m_result;
}

void LabelShiftDialog::placeOverActiveWindow()
{
    const QWidget *over = QApplication::activeWindow();
    if (!over || over == this)
        over = parentWidget() ? parentWidget()->window() : nullptr;
    QRect area = over ? over->frameGeometry() : QRect();
    const QScreen *shownOn = over ? over->screen() : QGuiApplication::primaryScreen();
    const QRect screenArea = shownOn ? shownOn->availableGeometry() : QRect();
    if (area.isEmpty())
        area = screenArea;
    QRect placed(QPoint(), size());
    placed.moveCenter(area.center());
    if (!screenArea.isEmpty()) {
        placed.moveRight(qMin(placed.right(), screenArea.right()));
        placed.moveBottom(qMin(placed.bottom(), screenArea.bottom()));
        placed.moveLeft(qMax(placed.left(), screenArea.left()));
        placed.moveTop(qMax(placed.top(), screenArea.top()));
    }
    move(placed.topLeft());
}

bool LabelShiftDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The caption moves the dialog: through the window system where it can, else by hand.
    const QEvent::Type type = event->type();
    if (watched == m_caption && (type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
                                 type == QEvent::MouseButtonRelease)) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        switch (type) {
        case QEvent::MouseButtonPress:
            if (mouse->button() == Qt::LeftButton) {
                if (windowHandle() && windowHandle()->startSystemMove())
                    return true;
                m_dragging = true;
                m_dragFrom = mouse->globalPosition().toPoint() - pos();
                return true;
            }
            break;
        case QEvent::MouseMove:
            if (m_dragging && (mouse->buttons() & Qt::LeftButton)) {
                move(mouse->globalPosition().toPoint() - m_dragFrom);
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            m_dragging = false;
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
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
