/*
 * Builds the A4 printout of a modular unit and shows it in a preview. collect reads the scheme
 * table and refuses a unit that has no fan record. It reads the compressor-condenser unit when a
 * ККБ record exists, and bundles this with the scheme window's order, duct, length, texts and
 * summary rows. report lays the page out from top to bottom with a Cursor, which tracks the
 * vertical position and opens a new page when a band would run past the foot. The letterhead, duty
 * lines and strip go on the first page only; preview builds that report and hands it to
 * PreviewReport.
 */
#include "modular/ui/UnitReportForm.h"

#include "common/Letterhead.h"
#include "modular/ElementPicture.h"
#include "viewers/DataFileLookup.h"

#include <algorithm>

namespace zarnik {

namespace {

// Page geometry in report points: content runs from x 30 to 764, so kWidth is 734, which the strip
// divides into 16 places and which the table's column widths add up to; nothing is drawn below y
// 1090.
constexpr double kLeft = 30, kRight = 764, kWidth = kRight - kLeft, kPageBottom = 1090;
const QColor kRuleColour(40, 80, 160);

// The running write position: page is the page being filled and y the next free height on it.
// Bands call need before drawing and advance y after, so a band no taller than a page is not split
// across two.
struct Cursor
{
    Report &report;
    ReportPage *page;
    double y;
    // A band that would run past the foot of the page starts a new one.
    void need(double height)
    {
        // For example, y 1080 with a 17-high record line gives 1097 > 1090, so that line goes to a
        // new page at y 30.
        if (y + height > kPageBottom) {
            page = &report.addPage();
            y = 30;
        }
    }
};

// One 18-high line: the label in regular 9-point text across the first labelWidth points, and the
// value in bold across the rest, which is 434 points with the default 300.
void labelValue(ReportPage &page, double y, const QString &label, const QString &value,
                double labelWidth = 300)
{
    page.text(QRectF(kLeft, y, labelWidth, 18), label, ReportFont(9));
    page.text(QRectF(kLeft + labelWidth, y, kWidth - labelWidth, 18), value, ReportFont(9, true));
}

} // namespace

const QString UnitReportForm::NoFanMessage = QStringLiteral(
    "В модульной системе нет вентилятора: печать невозможна. Подберите вентилятор к модульной системе и "
    "откройте схему заново.");

std::optional<UnitReportData> UnitReportForm::collect(const QStringList &items, const QString &duct,
                                                      long long totalLength, const UnitPrintTexts &texts,
                                                      const QVector<QPair<QString, QString>> &summary,
                                                      QString *error)
{
    UnitReportData d;
    // The scheme table is read first. A non-empty *error after the read stops collection, so an
    // unreadable table yields no data and the reader's message is passed back unchanged.
    d.records = ReadSchemeTable(error);
    if (error && !error->isEmpty())
        return std::nullopt;
    // A fan record is matched by its trimmed name; without one the printout is refused with
    // NoFanMessage.
    const bool hasFan = std::any_of(d.records.begin(), d.records.end(), [](const SchemeRecord &r) {
        return r.name.trimmed() == ElementName::Fan;
    });
    if (!hasFan) {
        if (error)
            *error = NoFanMessage;
        return std::nullopt;
    }
    // Each ККБ record reads its unit by model, so with several records the data of the last one
    // read stays. A read failure ends collection and returns that failure message.
    for (const SchemeRecord &r : d.records) {
        if (r.name.trimmed() != ElementName::CondenserUnit)
            continue;
        QString failure;
        d.condenser = ReadCondenserUnit(r.model, &failure);
        if (!failure.isEmpty()) {
            if (error)
                *error = failure;
            return std::nullopt;
        }
        // A unit the table lacks still prints its band, with empty values.
        if (!d.condenser)
            d.condenser = CondenserUnitData();
    }
    // The scheme window's order, duct, length, texts and summary rows are copied in unchanged.
    d.items = items;
    d.duct = duct;
    d.totalLength = totalLength;
    d.texts = texts;
    d.summary = summary;
    return d;
}

Report UnitReportForm::report(const UnitReportData &d)
{
    Report report(QPageSize::A4);
    const QString project = d.texts.projectName.trimmed();
    report.setTitle(QStringLiteral("Модульная система: ") + project);
    // An empty project name gives a fixed file name rather than an empty one; the title keeps the
    // empty name.
    report.setSuggestedFileName(project.isEmpty() ? QStringLiteral("Модульная система") : project);
    // The first page starts at y 20, but the letterhead and duty lines below are drawn at fixed
    // heights, and c.y is only set once they are done.
    Cursor c{report, &report.addPage(), 20};
    ReportPage &first = *c.page;

    // Letterhead.
    const Letterhead head = CurrentLetterhead();
    QImage logo;
    LoadLetterheadLogo(head, logo);
    first.picture(QRectF(kLeft, 16, 150, 56), logo, PictureFit::Stretch);
    first.text(QRectF(kLeft + 160, 16, kWidth - 160, 32), head.name, ReportFont(16, true),
               Qt::AlignRight | Qt::AlignVCenter);
    first.text(QRectF(kLeft + 160, 48, kWidth - 160, 20), head.activity, ReportFont(8.5),
               Qt::AlignRight | Qt::AlignVCenter);
    first.rule(QPointF(kLeft, 78), QPointF(kRight, 78), 2.0, kRuleColour);

    // Page header: the unit's duty. Units with a ККБ have a winter and a summer temperature each.
    const bool hasCondenser = d.condenser.has_value();
    first.text(QRectF(kLeft, 86, kWidth, 26), QStringLiteral("Модульная система: ") + project,
               ReportFont(13, true), Qt::AlignCenter);
    // Duty lines are 18 apart. From 118 they reach 226 for the last hot-water line, so c.y becomes
    // 252.
    double y = 118;
    labelValue(first, y, QStringLiteral("Расход воздуха:"), d.texts.flow);
    labelValue(first, y += 18, QStringLiteral("Свободное давление:"), d.texts.freePressure);
    labelValue(first, y += 18, QStringLiteral("Максимальная скорость воздуха в канале:"),
               d.texts.maxVelocity);
    const QString degrees = QStringLiteral(" град. Ц.");
    if (hasCondenser) {
        labelValue(first, y += 18, QStringLiteral("Темп-ра воздуха на входе (зима/лето):"),
                   d.texts.heaterAirIn + QLatin1Char('/') + d.texts.coolerAirIn + degrees);
        labelValue(first, y += 18, QStringLiteral("Темп-ра воздуха на выходе (зима/лето):"),
                   d.texts.heaterAirOut + QLatin1Char('/') + d.texts.coolerAirOut + degrees);
    } else {
        labelValue(first, y += 18, QStringLiteral("Температура воздуха на входе:"),
                   d.texts.heaterAirIn + degrees);
        labelValue(first, y += 18, QStringLiteral("Температура воздуха на выходе:"),
                   d.texts.heaterAirOut + degrees);
    }
    // Hot water only for a water heater.
    const bool water = d.texts.heaterKind == 1;
    // For a heater that is not water-heated, these two lines are drawn empty. They still take
    // their 36 points, so everything below stays in the same place.
    labelValue(first, y += 18, water ? QStringLiteral("Температура горячей воды на входе:") : QString(),
               water ? d.texts.waterIn : QString());
    labelValue(first, y += 18, water ? QStringLiteral("Температура горячей воды на выходе:") : QString(),
               water ? d.texts.waterOut : QString());
    c.y = y + 26;

    // Title band: the strip in two rows of 16 places, the total, and the ККБ beside the title.
    first.text(QRectF(kLeft, c.y, kWidth * 0.7, 22),
               QStringLiteral("Схема расположения элементов в модульной системе:"), ReportFont(11, true));
    // The ККБ picture and its dimensions fill the right 200 points of the title band, 56 high,
    // which is why c.y then advances by 56.
    if (hasCondenser) {
        QImage picture;
        LoadPictureWithFallback(picture, QStringLiteral("ККБ.bmp"));
        const double x = kRight - 200;
        first.picture(QRectF(x, c.y - 4, 56, 56), picture, PictureFit::Centre);
        first.text(QRectF(x + 60, c.y - 4, 140, 14), QStringLiteral("Компрессорно-"), ReportFont(8));
        first.text(QRectF(x + 60, c.y + 10, 140, 14), QStringLiteral("конденсат. блок"), ReportFont(8));
        first.text(QRectF(x + 60, c.y + 24, 140, 14), QStringLiteral("Габариты:"), ReportFont(8));
        first.text(QRectF(x + 60, c.y + 38, 140, 14), d.condenser->dimensions + QStringLiteral(" мм"),
                   ReportFont(8, true));
    }
    c.y += 56;
    // Passes -1 where the scheme window passes its selected index, and true where it passes false
    // for its on-screen pictures.
    const std::vector<SchemePlace> places = SchemePlaces(d.items, -1, d.duct, true);
    // Each place is 734/16 = 45.875 wide and 1.5 times that, about 68.8, high. Place i sits in
    // column i % 16 and row i / 16, so place 17 is the second of the second row, 72.8 lower than
    // the first row.
    const double placeWidth = kWidth / 16.0, placeHeight = placeWidth * 1.5;
    for (int i = 0; i < int(places.size()); ++i) {
        const double x = kLeft + (i % 16) * placeWidth, top = c.y + (i / 16) * (placeHeight + 4);
        first.picture(QRectF(x, top, placeWidth, placeHeight), SchemePlaceImage(places[i], true),
                      PictureFit::Stretch);
    }
    // The second row holds pieces only for units of more than 15; otherwise it stays white paper.
    c.y += (d.items.size() >= 16 ? 2 * placeHeight + 4 : placeHeight) + 10;
    first.text(QRectF(kLeft, c.y, kWidth, 20), SchemeTotalLengthText(d.totalLength), ReportFont(10, true));
    c.y += 30;

    // One line per scheme record.
    const QStringList headers = {QStringLiteral("Наименование"), QStringLiteral("Тип"),
                                 QStringLiteral("Модель"),       QStringLiteral("Длина, мм"),
                                 QStringLiteral("Сечение"),      QStringLiteral("Цена шт/руб."),
                                 QStringLiteral("Кол-во")};
    // There are eight widths, one more than the headers, because the first column holds the
    // record's position and gets an empty header. They add up to 734, the printable width; columns
    // draws no cell past the eighth.
    const QList<double> widths = {26, 120, 100, 170, 70, 70, 100, 78};
    auto columns = [&](ReportPage &page, double top, const QStringList &cells, bool bold) {
        double x = kLeft;
        for (int i = 0; i < cells.size() && i < widths.size(); ++i) {
            page.text(QRectF(x + 2, top, widths[i] - 4, 16), cells[i], ReportFont(8, bold));
            x += widths[i];
        }
    };
    // Asking for 40 keeps the header together with at least its first record line: 20 for the
    // header plus 17 for the line.
    c.need(40);
    columns(*c.page, c.y, QStringList{QString()} + headers, true);
    c.page->rule(QPointF(kLeft, c.y + 17), QPointF(kRight, c.y + 17), 1.0, kRuleColour);
    c.y += 20;
    // Each 17-high record line checks the page for itself, so a long table continues on new pages;
    // the header is not repeated there.
    for (const SchemeRecord &r : d.records) {
        c.need(17);
        columns(*c.page, c.y,
                {QString::number(r.position), r.name, r.type, r.model, r.length, r.duct, r.price, r.count},
                false);
        c.y += 17;
    }
    c.y += 10;

    // Summary band.
    QVector<ReportRow> rows;
    for (const auto &v : d.summary)
        rows.append({v.first, v.second});
    // Summary rows take 15 points each, so the 13 summary rows take 195. need asks for 10 more, so
    // the band and its gap stay on one page; labels get 180 points.
    const double summaryHeight = rows.size() * 15.0;
    c.need(summaryHeight + 10);
    c.page->rows(QRectF(kLeft, c.y, kWidth, summaryHeight), rows, ReportFont(8.5), ReportFont(8.5, true),
                 180);
    c.y += summaryHeight + 14;

    // Heater band.
    const QStringList &h = d.texts.heaterColumn;
    // heaterCell(row) maps row n to entry n − 2 of the heater column, so rows 2 to 7 read entries
    // 0 to 5. An entry the list lacks prints empty.
    auto heaterCell = [&h](int row) { return row - 2 < h.size() ? h[row - 2] : QString(); };
    // Kind 1 (water) and kind 2 (electric) print this band; any other kind prints none.
    if (d.texts.heaterKind == 1 || d.texts.heaterKind == 2) {
        const bool waterHeater = d.texts.heaterKind == 1;
        // These fixed heights cover the rows: water has six rows, 22 + 90 = 112 within 140, and
        // electric has three, 22 + 45 = 67 within 100. The same fixed height is then added to c.y,
        // whatever the rows took.
        c.need(waterHeater ? 140 : 100);
        c.page->text(QRectF(kLeft, c.y, kWidth, 20),
                     waterHeater ? QStringLiteral("Параметры водяного теплообменного элемента:")
                                 : QStringLiteral("Параметры электрического теплообменного элемента:"),
                     ReportFont(10, true));
        QVector<ReportRow> heater;
        if (waterHeater)
            heater.append({QStringLiteral("Расход воды (расчетный), Gж:"), heaterCell(2)});
        heater.append({QStringLiteral("Температура воздуха на выходе (расчетная), tвх:"),
                       heaterCell(3) + QStringLiteral(" град.Ц")});
        if (waterHeater)
            heater.append({QStringLiteral("Температура горячей воды на выходе (расчетная), tж. вых:"),
                           heaterCell(4) + QStringLiteral(" град.Ц")});
        heater.append({QStringLiteral("Сопротивление воздуху, Pв:"), heaterCell(5)});
        if (waterHeater)
            heater.append({QStringLiteral("Сопротивление воде, Pж:"), heaterCell(6)});
        heater.append({QStringLiteral("Тепловая мощность, Q:"), heaterCell(7)});
        c.page->rows(QRectF(kLeft, c.y + 22, kWidth, heater.size() * 15.0), heater, ReportFont(8.5),
                     ReportFont(8.5, true), 180);
        c.y += (waterHeater ? 140 : 100);
    }

    // Compressor-condenser band.
    if (hasCondenser) {
        const CondenserUnitData &k = *d.condenser;
        // 130 covers the 88 points of the title and the four unit rows, plus the 40 of the cooler
        // block when it is printed.
        c.need(130);
        c.page->text(QRectF(kLeft, c.y, kWidth, 20),
                     QStringLiteral("Параметры компрессорно-конденсаторного блока:"), ReportFont(10, true));
        const QVector<ReportRow> unit = {
            {QStringLiteral("Потребляемая мощность:"), k.power + QStringLiteral(" кВт")},
            {QStringLiteral("Холодопроизводительность:"), k.coolingPower + QStringLiteral(" кВт")},
            {QStringLiteral("Корректированный уровень звуковой мощности:"),
             k.soundLevel + QStringLiteral(" LdBA")},
            {QStringLiteral("Масса:"), k.mass + QStringLiteral(" кг")}};
        c.page->rows(QRectF(kLeft, c.y + 22, kWidth, 4 * 15.0), unit, ReportFont(8.5), ReportFont(8.5, true),
                     180);
        c.y += 22 + 4 * 15 + 6;
        // The cooler block appears only when the cooler power text is not blank.
        if (!d.texts.coolerPower.trimmed().isEmpty()) {
            c.page->text(QRectF(kLeft, c.y, kWidth, 18), QStringLiteral("Параметры воздухоохладителя:"),
                         ReportFont(9, true));
            labelValue(*c.page, c.y + 18, QStringLiteral("Холодопроизводительность:"), d.texts.coolerPower);
            c.y += 40;
        }
    }
    return report;
}

void UnitReportForm::preview(const UnitReportData &data, QWidget *parent)
{
    // The page is built anew on each call from the given data, then shown over parent.
    const Report page = report(data);
    PreviewReport(page, parent);
}

} // namespace zarnik
