#pragma once
// The viewer commands of the main menu: the descriptive documents of the "О системах ПДВ" menu,
// the saved print forms and the help text. The main window calls these hooks only; the viewers
// behind them live with the other viewers.
#include <QString>

namespace zarnik {

// One row of the "О системах ПДВ" menu, named as its menu item.
enum class DocumentItem { N3, N10, N15, N16, N25, N18, N23, N21, N17 };

// The menu item name of a row ("N3", "N10", ...), the key of the document viewer's table.
QString DocumentItemName(DocumentItem item);

// Shows the document of a row in the document viewer.
void ShowMenuDocument(DocumentItem item);

// "Сохраненные печатные формы (*.QRP)": the viewer of saved print forms.
void ShowSavedReports();

// "По программе": the help text window.
void ShowProgramHelp();

} // namespace zarnik
