/*
 * Loads the fan curve a characteristics sheet or report draws, as a SheetCurveLoad: found is set
 * only when a curve with at least one point was read; otherwise message holds the text to show.
 * Selection fans are read from the working table RAZMDIAP.db in the work folder, which a selection
 * run fills, so its messages ask for the selection to be repeated. Browser fans are matched in the
 * catalogue by name, speed and diameter or designation. LoadHandoffCurve picks the source, and
 * BrowserStartFlow sets where a browser fan's duty point starts.
 */
#include "fanviews/SheetCurve.h"

#include "catalogue/CatalogueDb.h"
#include "catalogue/WorkingTables.h"
#include "common/NumberFormat.h"
#include "platform/WorkFolder.h"

#include <QDir>

namespace zarnik {

namespace {
const QString kRepeat = QStringLiteral("Повторите подбор вентиляторов.");
}

SheetCurveLoad LoadSheetCurve(const QString &fanName)
{
    SheetCurveLoad load;
    const QString path = WorkFolder::filePath(QStringLiteral("RAZMDIAP.db"));
    QString error;
    const std::optional<FanRecord> row = FindAcceptedFan(path, WorkingLayout::General, fanName, &error);
    // A read error is reported before the missing-row check, so a failed read never shows as "not
    // found".
    if (!error.isEmpty()) {
        load.message = error + QLatin1Char('\n') + kRepeat;
        return load;
    }
    if (!row) {
        load.message = QStringLiteral("Вентилятор \"%1\" не найден в рабочей таблице подбора:\n%2\n"
                                      "Рабочая папка очищена или таблица заменена другим подбором. %3")
                           .arg(fanName, QDir::toNativeSeparators(path), kRepeat);
        return load;
    }
    load.curve = row->curve();
    // A row found without curve points is refused too, since the chart needs at least one point.
    if (load.curve.n < 1) {
        load.message =
            QStringLiteral("В рабочей таблице подбора нет точек характеристики вентилятора \"%1\". %2")
                .arg(fanName, kRepeat);
        return load;
    }
    load.found = true;
    return load;
}

namespace {

bool sameText(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The catalogue name as the browser hands it on: its first 25 characters, trimmed.
QString nameKey(const QString &name)
{
    // Catalogue names are compared on this key and case-insensitively, so a longer name matches
    // the browser's shortened one.
    return name.left(25).trimmed();
}

} // namespace

SheetCurveLoad LoadCatalogueSheetCurve(const FanHandoff &fan, bool forPrint)
{
    SheetCurveLoad load;
    QString error;
    const QSqlDatabase db = OpenCatalogue(&error);
    std::vector<FanRecord> rows;
    // Without a valid database the row list stays empty and the search ends in the not-found
    // message.
    if (db.isValid())
        rows = ReadCatalogue(db, fan.family, &error);
    if (!error.isEmpty()) {
        load.message = error;
        return load;
    }
    const bool smoke = IsSmoke(fan.family);
    // Smoke fans match by designation when one is given and not printing; general fans match by
    // designation when their diameter is below 1, else by diameter among automatically named rows.
    const bool byManualName = smoke ? !forPrint && !fan.manualName.trimmed().isEmpty() : fan.D < 1;
    const FanRecord *found = nullptr;
    for (const FanRecord &row : rows) {
        // Name and speed must match in every mode before the mode's own test.
        if (!sameText(nameKey(row.Name), fan.catalogueName) || row.N != fan.N)
            continue;
        bool match = false;
        if (byManualName)
            match = !row.AutoName && sameText(row.ManualName, fan.manualName);
        else if (smoke)
            match = row.D == fan.D;
        else
            match = row.AutoName && row.D == fan.D;
        if (!match)
            continue;
        // Several rows share name, diameter and speed only for the print look-up of a smoke fan:
        // the one with the fan's own designation wins.
        if (!found ||
            (sameText(row.ManualName, fan.manualName) && !sameText(found->ManualName, fan.manualName)))
            found = &row;
    }
    if (!found) {
        load.message = QStringLiteral("Вентилятор \"%1\" не найден в каталоге вентиляторов (таблица %2).")
                           .arg(fan.name, CatalogueTableName(fan.family));
        return load;
    }
    load.curve = found->curve();
    if (load.curve.n < 1) {
        load.message =
            QStringLiteral("В каталоге нет точек характеристики вентилятора \"%1\".").arg(fan.name);
        return load;
    }
    load.found = true;
    return load;
}

SheetCurveLoad LoadHandoffCurve(const FanHandoff &fan, bool forPrint)
{
    return fan.source == FanSource::Browser ? LoadCatalogueSheetCurve(fan, forPrint)
                                            : LoadSheetCurve(fan.name);
}

double BrowserStartFlow(double lastFlow)
{
    // The start is 85 % of the last flow, in whole hundreds: 12000 gives 10200, and 10059 gives
    // 85.5 hundreds, rounded to 86, so 8600.
    return double(RoundEven(lastFlow / 100.0 * 0.85)) * 100.0;
}

} // namespace zarnik
