#pragma once
// The small viewers exist once for the whole run: every caller refills and shows the same window,
// which keeps its content until the next fill. The window is made on first use; if its owner (the
// main window, when it adopts them) deletes it, the next use makes a fresh one.
#include <QPointer>

namespace zarnik {

template<class Window> Window *SharedInstance()
{
    static QPointer<Window> window;
    if (!window)
        window = new Window();
    return window;
}

} // namespace zarnik
