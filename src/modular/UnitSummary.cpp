/*
 * Builds the summary of a modular unit with its accepted fan: one composition row per stored
 * element in the given order, then the fan's row, along with the running totals and the
 * label/value rows shown under the table. Element length and resistance are multiplied by the
 * piece count. The compressor-condenser unit adds length and resistance but no cost, and it
 * switches the cost caption to the one without it. The fan adds its rounded length and
 * whole-rouble price but no resistance, and its data rows are read from the chooser row's cells by
 * 1-based column.
 */
#include "modular/UnitSummary.h"

#include "catalogue/FanRecord.h"
#include "common/NumberFormat.h"

#include <cmath>

namespace zarnik {

namespace {

// Columns are 1-based, so column 1 is cells[0]. A column of 0, a negative one or one past the end
// (e.g. 14 with only 12 cells) gives an empty text.
QString cell(const QStringList &cells, int column)
{
    return column >= 1 && column <= cells.size() ? cells[column - 1] : QString();
}

// A price of the catalogue in whole roubles, as the other elements of the unit are priced; a
// missing price counts as none.
long long wholeRoubles(double money)
{
    // NaN or infinity yields 0, so a missing price adds nothing to the total cost.
    return std::isfinite(money) ? RoundEven(money) : 0;
}

} // namespace

QStringList UnitSummaryHeaders()
{
    return {QStringLiteral("Наименование"), QStringLiteral("Тип"),     QStringLiteral("Модель"),
            QStringLiteral("Длина, мм"),    QStringLiteral("Сечение"), QStringLiteral("Цена за шт, руб."),
            QStringLiteral("Количество")};
}

UnitSummaryRow ElementSummaryRow(const UnitElement &e)
{
    return {e.name,
            e.type,
            e.model,
            FormatShortest(e.length),
            e.duct,
            QString::number(e.price),
            QString::number(e.count)};
}

UnitSummaryRow FanSummaryRow(const AcceptedFan &fan)
{
    const QString name = fan.name.trimmed();
    // The text before the first blank is the series and the rest is the model, e.g. "X 1-2 E"
    // gives "X" and "1-2 E". A name without a blank is all series and no model.
    const int blank = int(name.indexOf(QLatin1Char(' ')));
    UnitSummaryRow row;
    row.name = ElementName::Fan;
    row.type = blank < 0 ? name : name.left(blank);
    row.model = blank < 0 ? QString() : name.mid(blank + 1);
    row.length = FormatRounded(fan.row.Dlina.value_or(0.0));
    row.duct = DuctSizeText(fan.row);
    row.price = QString::number(wholeRoubles(fan.row.Money));
    row.count = QStringLiteral("1");
    return row;
}

UnitSummary MakeUnitSummary(const std::vector<StoredElement> &elements, const AcceptedFan &fan)
{
    UnitSummary s;
    s.groupCaption = QStringLiteral("Параметры подбранной модульной системы с канальным вентилятором: ") +
                     fan.name.trimmed();
    for (const StoredElement &stored : elements) {
        const UnitElement &e = stored.element;
        s.rows.push_back(ElementSummaryRow(e));
        // Two pieces of 500 mm add 1000 mm. The condenser-unit test below affects only the cost.
        s.totalLength += e.length * e.count;
        s.totalResistance += e.resistance * e.count;
        // The compressor-condenser unit stands outside the duct and is priced apart.
        if (e.name.trimmed() == ElementName::CondenserUnit)
            s.hasCondenserUnit = true;
        else
            s.totalCost += e.price * e.count;
    }
    s.rows.push_back(FanSummaryRow(fan));
    // A missing fan length counts as 0, and the fan adds nothing to totalResistance.
    s.totalLength += std::nearbyint(fan.row.Dlina.value_or(0.0));
    s.totalCost += wholeRoubles(fan.row.Money);
    s.fanDuct = DuctSizeText(fan.row);

    const QStringList &c = fan.cells;
    // Chooser columns 1, 7 and 10 have no row here. The last two rows read the totals, so they are
    // built only after every element and the fan have been added.
    s.values = {{QStringLiteral("Расход воздуха (расчетный) - Qв, м3/час"), cell(c, 2)},
                {QStringLiteral("Полное давление обеспечиваемое вентилятором - Pв, м3/час"), cell(c, 3)},
                {QStringLiteral("Диаметр рабочего колеса вентилятора - D, мм"), cell(c, 4)},
                {QStringLiteral("Частота вращения колеса вентилятора - n, об/мин"), cell(c, 5)},
                {QStringLiteral("Размеры сторон сечения канала, А*В, мм*мм"), cell(c, 6)},
                {QStringLiteral("Полюсность электродвигателя:"), cell(c, 8)},
                {QStringLiteral("Количество фаз электродвигателя:"), cell(c, 9)},
                // Rows 7 and 9 carry the two other noise levels of the chooser, in its column order.
                {QStringLiteral("Шум к входу - Lw, dB(A)"), cell(c, 11)},
                {QStringLiteral("Шум к выходу - Lw, dB(A)"), cell(c, 12)},
                {QStringLiteral("Шум через стенки - Lw, dB(A)"), cell(c, 13)},
                {QStringLiteral("Скорость воздуха в канале, м/сек"), cell(c, 14)},
                {QStringLiteral("Общая длина приточной системы (с вентилятором):"),
                 FormatRounded(s.totalLength) + QStringLiteral(" мм")},
                {s.hasCondenserUnit ? QStringLiteral("Общая стоимость без ККБ, включая НДС:")
                                    : QStringLiteral("Общая стоимость включая НДС:"),
                 QString::number(s.totalCost) + QStringLiteral(" руб.")}};
    return s;
}

} // namespace zarnik
