#pragma once
// Where a window opens: inside the part of its screen that windows may use (without panels and
// docks), centred, never larger than that part, so that its buttons can be reached on a small
// laptop screen as well as on a large monitor.
#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace zarnik {

// The client rectangle of a window that would like `preferred` and cannot be smaller than
// `minimum`, centred in `available` with its frame (title bar and borders, `frame`) inside it.
// A window whose minimum does not fit keeps its minimum and shows its top-left corner and title.
QRect CentredInArea(const QSize &preferred, const QSize &minimum, const QRect &available,
                    const QMargins &frame);

// A window already placed stays where the user left it when its frame lies wholly in
// `available`; otherwise it is shrunk to fit and moved in by the least distance.
QRect KeptInArea(const QRect &current, const QSize &minimum, const QRect &available, const QMargins &frame);

// Sizes a top-level window to `preferred` (at most what its screen allows) and centres it on the
// screen of the window it belongs to (or of the active window).
void FitWindowToScreen(QWidget *window, const QSize &preferred);
// Moves and shrinks a window just enough to bring it wholly onto its screen again.
void KeepWindowOnScreen(QWidget *window);

} // namespace zarnik
