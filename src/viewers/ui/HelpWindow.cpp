#include "viewers/ui/HelpWindow.h"

#include "platform/DataFolder.h"
#include "platform/Messages.h"
#include "platform/RichText.h"
#include "platform/ui/SharedWindow.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace zarnik {

HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Form_help"));
    setWindowTitle(QStringLiteral("Зарник: Помощь по программе"));
    resize(820, 640);

    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    RichEdit1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(11);
    RichEdit1->document()->setDefaultFont(font);

    Button_OK = new QPushButton(QStringLiteral("Оk"), this);
    Button_OK->setObjectName(QStringLiteral("Button_OK"));
    Button_OK->setMinimumWidth(110);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button_OK);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(RichEdit1, 1);
    layout->addLayout(buttons);
    connect(Button_OK, &QPushButton::clicked, this, &QWidget::close);
}

HelpWindow *HelpWindow::instance()
{
    return SharedWindow<HelpWindow>(QStringLiteral("TForm_help"));
}

bool HelpWindow::reload()
{
    // The reader keeps their place: a guide that did not change reads on where it was.
    const int position = RichEdit1->verticalScrollBar()->value();
    if (LoadRichTextFile(DataFolder::filePath(QStringLiteral("help.txt")), RichEdit1->document())) {
        m_failureShown = false;
        RichEdit1->verticalScrollBar()->setValue(position);
        // The layout of a long text may finish later and clamp the bar; set it again then.
        QTimer::singleShot(0, this, [this, position] { RichEdit1->verticalScrollBar()->setValue(position); });
        return true;
    }
    if (!m_failureShown) {
        m_failureShown = true;
        Messages::show(QStringLiteral("Не удается найти файл help.txt?!"), MessageKind::Warning);
    }
    return false;
}

bool HelpWindow::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        reload();
    return QWidget::event(e);
}

void HelpWindow::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Shown without becoming active (no window manager) the window still gets its text.
    reload();
}

void HelpWindow::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    m_failureShown = false;
}

} // namespace zarnik
