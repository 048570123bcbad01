/*
 * Reads the modular unit catalogue from the catalogue database into plain vectors and answers
 * lookups over them. LoadModularCatalogue reads the tables in a fixed order and stops at the first
 * failure: ducts, water heaters, electric heaters, coolers, condensing units, then the five
 * component tables. It returns either the filled catalogue or the first error text. The lookups
 * are linear scans that return pointers into the vectors, valid only while the catalogue is alive
 * and unchanged. The heater type lists are derived from the loaded heater rows.
 */
#include "modular/ModularCatalogue.h"

#include "catalogue/CatalogueDb.h"
#include "catalogue/SqlValues.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>
#include <functional>

namespace zarnik {

using namespace sqlvalues;

namespace {

// The type lists are sorted lists: their positions (kept in project files) and the order of the
// candidates follow the sorted order, whatever the table order.
QStringList distinctTypes(const QStringList &tips)
{
    QStringList types;
    for (const QString &tip : tips) {
        // Tips are cut to 15 characters before deduplication, so tips that differ only after the
        // 15th character become one type.
        const QString type = tip.left(15);
        if (!types.contains(type))
            types << type;
    }
    // contains() above is case-sensitive, so "Ab" and "AB" are both kept. The stable,
    // case-insensitive sort then keeps them in first-seen order.
    std::stable_sort(types.begin(), types.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return types;
}

// Reads every row of a table in table order; `read` gets the field index and the query on a row.
// A missing table, a missing column the reader needs, or a value that is not a number where one is
// required is reported with the table's name.
bool readTable(const QSqlDatabase &db, const QString &table, const QStringList &required,
               const std::function<void(const FieldIndex &, const QSqlQuery &)> &read, QString *error)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // The table name is double-quoted as an SQL identifier. Ordering by rowid gives the table's
    // stored row order.
    const QString quotedName = QLatin1Char('"') + table + QLatin1Char('"');
    if (!query.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(quotedName))) {
        *error = QStringLiteral("Не удается прочитать таблицу %1 каталога:\n%2")
                     .arg(table, query.lastError().text());
        return false;
    }
    const FieldIndex index(query.record());
    for (const QString &column : required) {
        // Every required column is checked before any row is read, so a table missing a column
        // adds no rows.
        if (index.position(column) < 0) {
            *error = QStringLiteral("В таблице %1 каталога нет столбца %2").arg(table, column);
            return false;
        }
    }
    // The row reader cannot fail. Values that are not numbers become 0 through the helpers below,
    // and reading continues.
    while (query.next())
        read(index, query);
    return true;
}

double number(const FieldIndex &index, const QSqlQuery &query, const char *field)
{
    // An empty or non-numeric value reads as 0.
    return Number(query.value(index.position(QLatin1String(field)))).value_or(0.0);
}

std::optional<double> optionalNumber(const FieldIndex &index, const QSqlQuery &query, const char *field)
{
    // B and n are not required columns, so a component table may lack them entirely. Then both
    // stay empty instead of reading 0.
    const int pos = index.position(QLatin1String(field));
    if (pos < 0)
        return std::nullopt;
    return Number(query.value(pos));
}

QString text(const FieldIndex &index, const QSqlQuery &query, const char *field)
{
    return Text(query.value(index.position(QLatin1String(field))));
}

long long whole(const FieldIndex &index, const QSqlQuery &query, const char *field)
{
    // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3.
    return (long long)std::llround(number(index, query, field));
}

} // namespace

const DuctRow *ModularCatalogue::duct(int num) const
{
    // When several rows share a number, the first one in table order is returned.
    for (const DuctRow &row : ducts) {
        if (row.num == num)
            return &row;
    }
    return nullptr;
}

const CoolerRow *ModularCatalogue::cooler(const QString &tip, int kanalIndex) const
{
    for (const CoolerRow &row : coolers) {
        if (row.tip == tip && row.kanalIndex == kanalIndex)
            return &row;
    }
    return nullptr;
}

const CondensingUnitRow *ModularCatalogue::condensingUnit(const QString &name) const
{
    for (const CondensingUnitRow &row : condensingUnits) {
        // Names match regardless of case, so a model name from CondensingUnitModel finds its KKB
        // row even if the table writes it in another case.
        if (row.name.compare(name, Qt::CaseInsensitive) == 0)
            return &row;
    }
    return nullptr;
}

QStringList ModularCatalogue::waterTypes() const
{
    QStringList tips;
    for (const WaterHeaterRow &row : waterHeaters)
        tips << row.tip;
    return distinctTypes(tips);
}

QStringList ModularCatalogue::electricTypes() const
{
    QStringList tips;
    for (const ElectricHeaterRow &row : electricHeaters)
        tips << row.tip;
    return distinctTypes(tips);
}

QString ComponentTable(ComponentKind kind)
{
    // The array order maps each ComponentKind value to its table name.
    static const char *const names[kComponentKinds] = {"Klapana", "Filter_s", "Glush", "Reshetki", "Vstavki"};
    return QLatin1String(names[int(kind)]);
}

ModularCatalogueLoad LoadModularCatalogue()
{
    ModularCatalogueLoad load;
    QString error;
    QSqlDatabase db = OpenCatalogue(&error);
    // Both tests are needed: an invalid connection has no driver, and a valid one may still have
    // failed to open.
    if (!db.isValid() || !db.isOpen()) {
        load.error = error;
        return load;
    }
    ModularCatalogue cat;
    const QStringList ductColumns = {"NUM", "A", "B", "Sechenie"};
    const QStringList waterColumns = {"Tip", "Model", "KanalIndex", "A", "M",     "H",
                                      "B",   "n",     "K",          "C", "Dlina", "Stoimost"};
    const QStringList electricColumns = {"Tip", "Model", "KanalIndex", "Moshnost",
                                         "B",   "n",     "Dlina",      "Stoimost"};
    const QStringList componentColumns = {"KanalIndex", "Tip", "Model", "Dlina", "Stoimost"};
    bool ok = readTable(
        db, QStringLiteral("PryamotKanal"), ductColumns,
        [&cat](const FieldIndex &i, const QSqlQuery &q) {
            // The brace order follows DuctRow's fields: number, side A, side B and the section
            // text.
            cat.ducts.push_back({int(whole(i, q, "NUM")), int(whole(i, q, "A")), int(whole(i, q, "B")),
                                 text(i, q, "Sechenie")});
        },
        &error);
    // The `ok &&` chain skips every later table after a failure, so `error` keeps the first
    // message.
    ok = ok && readTable(
                   db, QStringLiteral("Teploob"), waterColumns,
                   [&cat](const FieldIndex &i, const QSqlQuery &q) {
                       WaterHeaterRow r;
                       r.tip = text(i, q, "Tip");
                       r.model = text(i, q, "Model");
                       r.kanalIndex = int(whole(i, q, "KanalIndex"));
                       r.A = number(i, q, "A");
                       r.M = number(i, q, "M");
                       r.H = number(i, q, "H");
                       r.B = number(i, q, "B");
                       r.n = number(i, q, "n");
                       r.K = number(i, q, "K");
                       r.C = number(i, q, "C");
                       r.length = number(i, q, "Dlina");
                       r.cost = whole(i, q, "Stoimost");
                       cat.waterHeaters.push_back(r);
                   },
                   &error);
    ok = ok && readTable(
                   db, QStringLiteral("TeplElektr"), electricColumns,
                   [&cat](const FieldIndex &i, const QSqlQuery &q) {
                       ElectricHeaterRow r;
                       r.tip = text(i, q, "Tip");
                       r.model = text(i, q, "Model");
                       r.kanalIndex = int(whole(i, q, "KanalIndex"));
                       r.power = number(i, q, "Moshnost");
                       r.B = number(i, q, "B");
                       r.n = number(i, q, "n");
                       r.length = number(i, q, "Dlina");
                       r.cost = whole(i, q, "Stoimost");
                       cat.electricHeaters.push_back(r);
                   },
                   &error);
    ok = ok && readTable(
                   db, QStringLiteral("LANV_LANF"), {"Tip", "KanalIndex", "Dlina", "Stoimost"},
                   [&cat](const FieldIndex &i, const QSqlQuery &q) {
                       cat.coolers.push_back({text(i, q, "Tip"), int(whole(i, q, "KanalIndex")),
                                              number(i, q, "Dlina"), whole(i, q, "Stoimost")});
                   },
                   &error);
    ok = ok && readTable(
                   db, QStringLiteral("KKB"), {"NAME", "Price"},
                   [&cat](const FieldIndex &i, const QSqlQuery &q) {
                       cat.condensingUnits.push_back({text(i, q, "NAME"), number(i, q, "Price")});
                   },
                   &error);
    for (int k = 0; ok && k < kComponentKinds; ++k) {
        auto &rows = cat.components[size_t(k)];
        // The loop runs only while ok holds, so plain assignment still stops at the first failing
        // component table.
        ok = readTable(
            db, ComponentTable(ComponentKind(k)), componentColumns,
            [&rows](const FieldIndex &i, const QSqlQuery &q) {
                ComponentRow r;
                r.kanalIndex = int(whole(i, q, "KanalIndex"));
                r.tip = text(i, q, "Tip");
                r.model = text(i, q, "Model");
                r.length = number(i, q, "Dlina");
                r.B = optionalNumber(i, q, "B");
                r.n = optionalNumber(i, q, "n");
                r.cost = whole(i, q, "Stoimost");
                rows.push_back(r);
            },
            &error);
    }
    // On failure the partly filled catalogue is discarded and only the error is returned.
    if (!ok) {
        load.error = error;
        return load;
    }
    load.catalogue = std::move(cat);
    return load;
}

} // namespace zarnik
