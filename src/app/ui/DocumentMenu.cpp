/*
 * Thin hooks from the main menu to the viewers: documents by item name, one saved-report viewer
 * and the help window.
 */
#include "app/ui/DocumentMenu.h"

#include "platform/Messages.h"
#include "viewers/ui/DocumentWindow.h"
#include "viewers/ui/HelpWindow.h"
#include "viewers/ui/SavedReportViewer.h"

#include <QApplication>
#include <QPointer>
#include <iterator>

namespace zarnik {

QString DocumentItemName(DocumentItem item)
{
    // Listed in enum order, so the enumerator value indexes it; an out-of-range value falls back
    // to "N3".
    static const char *const kNames[] = {"N3", "N10", "N15", "N16", "N25", "N18", "N23", "N21", "N17"};
    const int i = static_cast<int>(item);
    return QString::fromLatin1(i >= 0 && i < int(std::size(kNames)) ? kNames[i] : kNames[0]);
}

void ShowMenuDocument(DocumentItem item)
{
    ShowDocument(DocumentItemName(item));
}

void ShowSavedReports()
{
    // One viewer for the whole run, owned by the main window; it keeps the last opened form.
    static QPointer<SavedReportViewer> viewer;
    // The QPointer goes null if the viewer is deleted, and a new one is made.
    if (!viewer)
        viewer = new SavedReportViewer(QApplication::activeWindow());
    viewer->exec();
}

void ShowProgramHelp()
{
    HelpWindow *help = HelpWindow::instance();
    help->show();
    help->raise();
    help->activateWindow();
}

} // namespace zarnik
