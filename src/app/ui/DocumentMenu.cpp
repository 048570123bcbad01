#include "app/ui/DocumentMenu.h"

#include "platform/Messages.h"
#include "viewers/ui/TQROpenForm.h"

#include <QApplication>
#include <QPointer>

namespace zarnik {

namespace {
struct DocumentRow
{
    DocumentItem item;
    const char *name;
    const char16_t *failure; // shown when the document cannot be loaded
};

const DocumentRow kRows[] = {
    {DocumentItem::N3, "N3", u"Не удается найти файл Manual.rtf?!"},
    {DocumentItem::N10, "N10", u"Не удается найти файл Manualsmk.rtf?!"},
    {DocumentItem::N15, "N15", u"Не удается найти файл ModulSystem.rtf?!"},
    {DocumentItem::N16, "N16", u"Не удается найти файл SmkCalk.rtf?!"},
    {DocumentItem::N25, "N25", u"Не удается найти файл:VozdZavesa.rtf  ?!"},
    {DocumentItem::N18, "N18", u"Не удается найти файл:VozdZavesaORM.rtf  ?!"},
    {DocumentItem::N23, "N23", u"Не удается найти файл:VozdZavesaTEL.rtf  ?!"},
    {DocumentItem::N21, "N21", u"Не удается найти файл:VozdZavesaMAGR.rtf  ?!"},
    {DocumentItem::N17, "N17", u"Не удается найти файл Podpor.rtf?!"},
};

const DocumentRow &row(DocumentItem item)
{
    for (const DocumentRow &r : kRows) {
        if (r.item == item)
            return r;
    }
    return kRows[0];
}
} // namespace

QString DocumentItemName(DocumentItem item)
{
    return QString::fromLatin1(row(item).name);
}

void ShowMenuDocument(DocumentItem item)
{
    // Until the document viewer joins the program, a document cannot be shown: say so with the
    // row's own message.
    Messages::show(QString::fromUtf16(row(item).failure), MessageKind::Warning);
}

void ShowSavedReports()
{
    // One viewer for the whole run, owned by the main window; it keeps the last opened form.
    static QPointer<TQROpenForm> viewer;
    if (!viewer)
        viewer = new TQROpenForm(QApplication::activeWindow());
    viewer->exec();
}

void ShowProgramHelp()
{
    Messages::show(QStringLiteral("Не удается найти файл help.txt?!"), MessageKind::Warning);
}

} // namespace zarnik
