#include "app/ui/CalcFrame.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>

namespace zarnik {

CalcFrame::CalcFrame(QWidget *window, QWidget *parent) : QMdiSubWindow(parent), m_window(window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(window);
    window->installEventFilter(this);
    // The child's own close key is Ctrl+W on this platform, which the ORM curtain command owns;
    // children close with Ctrl+F4 as in any multi-document program.
    if (QMenu *menu = systemMenu()) {
        for (QAction *action : menu->actions()) {
            if (action->shortcut() == QKeySequence(QKeySequence::Close))
                action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
        }
    }
}

void CalcFrame::closeEvent(QCloseEvent *event)
{
    // The base class asks the window to close; the flag tells the filter that this close is ours.
    m_closing = true;
    QMdiSubWindow::closeEvent(event);
    m_closing = false;
}

bool CalcFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Close && !m_closing && !m_asking) {
        // The window closes itself: it answers as to any close, and when it agrees the frame goes
        // with it. Left to itself the window would vanish and leave an empty frame that still
        // counts as open. (The frame's own close does not ask the window again: it is closing.)
        m_asking = true;
        QCoreApplication::sendEvent(m_window, event);
        m_asking = false;
        if (event->isAccepted())
            close();
        return true;
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

} // namespace zarnik
