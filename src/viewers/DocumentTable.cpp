/*
 * Builds the fixed table of descriptive documents once and finds rows in it by menu item name.
 * DocumentTable returns the same static list on every call. FindDocumentRow walks that list in
 * menu order and returns a copy of the first row whose item matches, so callers never hold a
 * reference into a single row.
 */
#include "viewers/DocumentTable.h"

namespace zarnik {

namespace {
// Shortens the rows below: the item name is given as a Latin-1 literal and converted here, and the
// other fields pass through unchanged.
DocumentRow row(const char *item, std::optional<QString> caption, const QString &document,
                const QString &failure, const QString &printTitle, const QString &printPicture)
{
    return {QString::fromLatin1(item), std::move(caption), document, failure, printTitle, printPicture};
}
} // namespace

const QList<DocumentRow> &DocumentTable()
{
    // The lambda runs once, on the first call, and the list lives until program exit, so the
    // returned reference stays valid for every caller.
    static const QList<DocumentRow> table = [] {
        const QString smk = QStringLiteral("Описание вентиляторов систем противодымной вентиляции:");
        const QString modul = QStringLiteral("Методика подбора агрегатов вентиляционных сборных:");
        const QString smkCalk = QStringLiteral("Методика расчета системы дымоудаления:");
        // The four air-curtain rows carry no caption, so showing one of them keeps whatever
        // caption the viewer had before; the other rows set their own.
        return QList<DocumentRow>{
            row("N3", QStringLiteral("О компании:"), QStringLiteral("Manual.rtf"),
                QStringLiteral("Не удается найти файл Manual.rtf?!"), QStringLiteral("О компании:"),
                QStringLiteral("Manual.jpg")),
            row("N10", smk, QStringLiteral("Manualsmk.rtf"),
                QStringLiteral("Не удается найти файл Manualsmk.rtf?!"), smk,
                QStringLiteral("Manualsmk.bmp")),
            row("N15", modul, QStringLiteral("ModulSystem.rtf"),
                QStringLiteral("Не удается найти файл ModulSystem.rtf?!"), modul,
                QStringLiteral("ТЕРСw.bmp")),
            row("N16", smkCalk, QStringLiteral("SmkCalk.rtf"),
                QStringLiteral("Не удается найти файл SmkCalk.rtf?!"), smkCalk,
                QStringLiteral("Manualsmk.bmp")),
            row("N25", std::nullopt, QStringLiteral("VozdZavesa.rtf"),
                QStringLiteral("Не удается найти файл:VozdZavesa.rtf  ?!"),
                QStringLiteral("Воздушные завесы:"), QStringLiteral("ОРМw.bmp")),
            row("N18", std::nullopt, QStringLiteral("VozdZavesaORM.rtf"),
                QStringLiteral("Не удается найти файл:VozdZavesaORM.rtf  ?!"),
                QStringLiteral("Воздушные завесы ОРМ:"), QStringLiteral("ОРМw.bmp")),
            row("N23", std::nullopt, QStringLiteral("VozdZavesaTEL.rtf"),
                QStringLiteral("Не удается найти файл:VozdZavesaTEL.rtf  ?!"),
                QStringLiteral("Воздушные завесы ТЕЛ:"), QStringLiteral("ТЕЛw.bmp")),
            row("N21", std::nullopt, QStringLiteral("VozdZavesaMAGR.rtf"),
                QStringLiteral("Не удается найти файл:VozdZavesaMAGR.rtf  ?!"),
                QStringLiteral("Воздушные завесы серии ВИЛАР:"), QStringLiteral("МАГРw.bmp")),
            row("N17", QStringLiteral("Методика расчета приточной противодымной вентиляции:"),
                QStringLiteral("Podpor.rtf"), QStringLiteral("Не удается найти файл Podpor.rtf?!"),
                QStringLiteral("Расчет приточной противодымной вентиляции:"), QStringLiteral("Manual.bmp")),
        };
    }();
    return table;
}

std::optional<DocumentRow> FindDocumentRow(const QString &item)
{
    // Linear search over nine rows whose item names are all distinct, so the first match is the
    // only one.
    for (const DocumentRow &r : DocumentTable()) {
        if (r.item == item)
            return r;
    }
    // An empty result lets ShowDocument ignore unknown menu items.
    return std::nullopt;
}

} // namespace zarnik
