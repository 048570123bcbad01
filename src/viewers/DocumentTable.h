#pragma once
// The descriptive documents of the "О системах ПДВ" menu: for each menu item the viewer's caption,
// the document file, the message when it cannot be loaded, and the title and picture of its print
// form.
#include <QList>
#include <QString>
#include <optional>

namespace zarnik {

struct DocumentRow
{
    QString item;                   // menu item name: "N3", "N10", ...
    std::optional<QString> caption; // empty: the viewer keeps the caption it has
    QString document;               // file of the data folder
    QString failureMessage;
    QString printTitle;
    QString printPicture; // file of the data folder
};

// The nine rows in menu order.
const QList<DocumentRow> &DocumentTable();
// The row of a menu item; empty for a name that is not in the table.
std::optional<DocumentRow> FindDocumentRow(const QString &item);

} // namespace zarnik
