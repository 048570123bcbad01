#pragma once
// The registry of the windows that exist once for the whole run: result choosers, sheets, charts,
// print forms, dialogs and viewers. Every caller refills and shows the same window, which keeps
// its content until the next fill. A window is made on first use, hidden, as a top-level window of
// the registry's owner (the main window, once it exists); if the owner deletes it, the next use
// makes a fresh one. A new shared window is one accessor calling SharedWindow<>.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace zarnik {

// Windows made from now on belong to `owner` (null: to nobody).
void SetSharedWindowOwner(QWidget *owner);

// Deletes every shared window that still exists (before the application goes, when no owner took
// them: tests and tools).
void DeleteSharedWindows();

// The window registered under `key`, made by `make(owner)` when there is none.
QWidget *SharedWindowFor(const QString &key, const std::function<QWidget *(QWidget *owner)> &make);

// The one window of class Window under `key` (its objectName), made as Window(args..., owner).
template<class Window, class... Args> Window *SharedWindow(const QString &key, Args... args)
{
    return static_cast<Window *>(
        SharedWindowFor(key, [&](QWidget *owner) -> QWidget * { return new Window(args..., owner); }));
}

} // namespace zarnik
