/*
 * Turns one row of a series listing into the hand-off record that the browser sheet shows. It
 * copies the series-wide values from the listing and reads the speed and diameter from the row's
 * grid cells. It then builds the labelled rows for that family. Every column number here matches
 * the cell order that BrowserGridCells builds, and that order differs between general and
 * smoke-exhaust fans.
 */
#include "browser/BrowserHandoff.h"

namespace zarnik {

namespace {
// A row with fewer cells gives empty text for the missing column instead of indexing past the
// list.
QString cell(const QStringList &cells, int column)
{
    return column < cells.size() ? cells[column] : QString();
}
} // namespace

FanHandoff MakeBrowserHandoff(const SeriesListing &listing, int index)
{
    FanHandoff h;
    // An index outside the listing returns a default FanHandoff with none of the fan's fields
    // filled.
    if (index < 0 || index >= int(listing.fans.size()))
        return h;
    const SeriesFan &fan = listing.fans[size_t(index)];
    const BrowserProfile &profile = BrowserProfileOf(listing.family);
    const QStringList &c = fan.cells;
    h.family = listing.family;
    h.source = FanSource::Browser;
    h.catalogueName = BrowserNameKey(listing.name);
    h.name = fan.displayName;
    // QStringList::value also gives empty text for a missing column, and toInt turns empty or
    // non-numeric text into 0.
    h.N = c.value(profile.speedColumn).toInt();
    h.fullPressure = listing.fullPressure;
    h.chartLeftAxisTitle = listing.leftAxisTitle;
    h.groupCaption = profile.sheetCaptionPrefix + fan.displayName;
    if (IsSmoke(listing.family)) {
        h.D = cell(c, 2).toInt();
        // The manual designation is trimmed and cut to its first 15 characters.
        h.manualName = cell(c, 11).trimmed().left(15);
        h.fireText = cell(c, 9).trimmed();
        h.rows = {
            {QStringLiteral("Диаметр рабочего колеса вентилятора, D:"), cell(c, 2) + QStringLiteral("   мм")},
            {QStringLiteral("Частота вращения колеса вентилятора, n:"),
             cell(c, 3) + QStringLiteral("   об/мин")},
            {QStringLiteral("Полюсность электродвигателя:"), cell(c, 5)},
            {QStringLiteral("Количество фаз электродвигателя:"), cell(c, 6)},
            {QStringLiteral("Огнестойкость"), h.fireText},
            {QStringLiteral("Мощность установочная, Ny:"), cell(c, 7) + QStringLiteral("   кВт")},
            {QStringLiteral("Масса:"), cell(c, 8) + QStringLiteral("   кг")}};
    } else {
        // BrowserGridCells leaves the diameter cell empty for a manually named fan. In that case D
        // becomes 0 and the sheet gets the manual designation from column 12 instead.
        if (cell(c, 2).trimmed().isEmpty()) {
            h.D = 0;
            h.manualName = cell(c, 12).trimmed().left(15);
        } else {
            h.D = cell(c, 2).toInt();
        }
        h.rows = {{QStringLiteral("Частота вращения колеса вентилятора, n:"),
                   cell(c, 3) + QStringLiteral("   об/мин")},
                  {QStringLiteral("Полюсность электродвигателя:"), cell(c, 6)},
                  {QStringLiteral("Количество фаз электродвигателя:"), cell(c, 7)},
                  {QStringLiteral("Mощность максимальная, Nмакс.:"),
                   cell(c, 5) + QStringLiteral(" (на валу)") + QStringLiteral(" кВт")},
                  {QStringLiteral("Шум к выходу, Lw:"), cell(c, 9) + QStringLiteral("   dB(A)")},
                  {QStringLiteral("Мощность установочная, Nу:"), cell(c, 13) + QStringLiteral("   кВт")},
                  {QStringLiteral("Масса:"), cell(c, 14) + QStringLiteral("   кг")}};
    }
    return h;
}

} // namespace zarnik
