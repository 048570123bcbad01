#pragma once
// The windows that exist once for the whole run are made hidden at start-up, after the main window
// (a report form fills its letterhead when made, so the company records must already be loaded),
// and belong to the main window. Each window class has its own accessor over the one registry
// (platform/ui/SharedWindow.h); this file only fixes the start-up order and joins the choosers to
// the sheets, which live in subsystems that do not know each other.
class QWidget;

namespace zarnik {

// Makes every shared window that does not exist yet, in start-up order, owned by `owner`.
void CreateSharedWindows(QWidget *owner);

} // namespace zarnik
