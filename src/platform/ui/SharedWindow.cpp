#include "platform/ui/SharedWindow.h"

#include "platform/ui/KeyboardFocus.h"

#include <QDialog>
#include <QHash>

namespace zarnik {

namespace {
QPointer<QWidget> g_owner;

QHash<QString, QPointer<QWidget>> &registry()
{
    static QHash<QString, QPointer<QWidget>> windows;
    return windows;
}
} // namespace

void SetSharedWindowOwner(QWidget *owner)
{
    g_owner = owner;
}

void DeleteSharedWindows()
{
    for (const QPointer<QWidget> &window : std::as_const(registry()))
        delete window.data();
    registry().clear();
}

QWidget *SharedWindowFor(const QString &key, const std::function<QWidget *(QWidget *owner)> &make)
{
    QPointer<QWidget> &slot = registry()[key];
    if (!slot) {
        QWidget *window = make(g_owner);
        // A shared window is a top-level window of its own even though the main window owns it.
        if (!window->isWindow())
            window->setWindowFlags(window->windowFlags() | Qt::Window);
        window->hide();
        PrepareForKeyboard(window);
        // A shared window is looked at and left: Escape leaves it (dialogs do that themselves).
        if (!qobject_cast<QDialog *>(window))
            CloseWithEscape(window);
        slot = window;
    }
    return slot;
}

} // namespace zarnik
