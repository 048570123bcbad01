#pragma once
// The windows that exist once for the whole run are made hidden at start-up, after the main window
// (a report form fills its letterhead when made, so the company records must already be loaded),
// and belong to the main window. Each window class has its own accessor over the one registry
// (platform/ui/SharedWindow.h); this file only fixes the start-up order and joins the choosers to
// the sheets, which live in subsystems that do not know each other.
class QWidget;

namespace zarnik {

// Shared windows made from now on belong to `owner`, and a chooser's "Подробно" opens the sheet of
// its family. Enough for every window to work: each is made on its first use.
void ConnectSharedWindows(QWidget *owner);

// Connects them as above and makes every shared window that does not exist yet, in start-up order.
void CreateSharedWindows(QWidget *owner);

} // namespace zarnik
