#include "platform/ui/ScreenFit.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace zarnik {

namespace {
// The frame a window manager puts around a window, known only once the window has been shown;
// before that, room for a common title bar and thin borders.
QMargins frameOf(const QWidget *window)
{
    if (window->windowHandle() && window->isVisible()) {
        const QMargins m = window->windowHandle()->frameMargins();
        if (!m.isNull())
            return m;
    }
    return QMargins(4, 32, 4, 4);
}

QScreen *screenFor(const QWidget *window, bool placed)
{
    QScreen *screen = nullptr;
    if (placed)
        screen = QGuiApplication::screenAt(window->geometry().center());
    if (!screen) {
        // A new window opens where the user is working: on the screen of its owner or of the
        // window that has the focus.
        const QWidget *anchor =
            window->parentWidget() ? window->parentWidget()->window() : QApplication::activeWindow();
        if (anchor && anchor != window)
            screen = anchor->screen();
    }
    if (!screen)
        screen = window->screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

QSize boundedSize(const QSize &wanted, const QSize &minimum, const QSize &room)
{
    return wanted.boundedTo(room).expandedTo(minimum);
}
} // namespace

QRect CentredInArea(const QSize &preferred, const QSize &minimum, const QRect &available,
                    const QMargins &frame)
{
    const QRect room = available.marginsRemoved(frame);
    const QSize size = boundedSize(preferred, minimum, room.size());
    QRect r(QPoint(0, 0), size);
    r.moveCenter(room.center());
    // Too large even at its minimum: keep the title bar and the top-left corner reachable.
    r.moveLeft(qMax(r.left(), room.left()));
    r.moveTop(qMax(r.top(), room.top()));
    return r;
}

QRect KeptInArea(const QRect &current, const QSize &minimum, const QRect &available, const QMargins &frame)
{
    const QRect room = available.marginsRemoved(frame);
    if (room.contains(current))
        return current;
    QRect r(current.topLeft(), boundedSize(current.size(), minimum, room.size()));
    if (r.right() > room.right())
        r.moveRight(room.right());
    if (r.bottom() > room.bottom())
        r.moveBottom(room.bottom());
    r.moveLeft(qMax(r.left(), room.left()));
    r.moveTop(qMax(r.top(), room.top()));
    return r;
}

void FitWindowToScreen(QWidget *window, const QSize &preferred)
{
    const QScreen *screen = screenFor(window, false);
    if (!screen)
        return;
    window->setGeometry(CentredInArea(preferred, window->minimumSizeHint().expandedTo(window->minimumSize()),
                                      screen->availableGeometry(), frameOf(window)));
}

void KeepWindowOnScreen(QWidget *window)
{
    const QScreen *screen = screenFor(window, true);
    if (!screen)
        return;
    const QRect kept =
        KeptInArea(window->geometry(), window->minimumSizeHint().expandedTo(window->minimumSize()),
                   screen->availableGeometry(), frameOf(window));
    if (kept != window->geometry())
        window->setGeometry(kept);
}

} // namespace zarnik
