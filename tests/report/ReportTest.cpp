// The page composer on its own: several pages, page numbers and the page size of the output.
#include "platform/ui/Report.h"
#include "platform/ui/Chart.h"

#include <QFontMetricsF>
#include <QPainter>

#include <QPdfDocument>
#include <QPdfSelection>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zarnik;

namespace {

TEST(ReportTest, PagesAreNumberedAndKeepTheirPaperSize)
{
    Report report(QPageSize::Letter);
    EXPECT_EQ(report.designSize(), QSizeF(816, 1056));
    EXPECT_EQ(Report::designSize(QPageSize::A4), QSizeF(794, 1123));
    for (const QString &title : {QStringLiteral("Первая"), QStringLiteral("Вторая")}) {
        ReportPage &page = report.addPage();
        page.text(QRectF(40, 40, 400, 30), title, ReportFont(14, true));
        page.rule(QPointF(40, 80), QPointF(776, 80));
        page.picture(QRectF(40, 100, 200, 100), QImage(), PictureFit::Centre); // nothing to draw: no error
        page.pageNumber(QRectF(600, 1000, 176, 20), ReportFont(9));
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("two.pdf"));
    QString error;
    ASSERT_TRUE(WriteReportPdf(report, path, &error)) << error.toStdString();

    QPdfDocument doc;
    ASSERT_EQ(doc.load(path), QPdfDocument::Error::None);
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_NEAR(doc.pagePointSize(0).width(), 612, 2);
    EXPECT_NEAR(doc.pagePointSize(0).height(), 792, 2);
    EXPECT_TRUE(doc.getAllText(0).text().contains(QStringLiteral("Стр. 1")));
    EXPECT_TRUE(doc.getAllText(1).text().contains(QStringLiteral("Вторая")));
    EXPECT_TRUE(doc.getAllText(1).text().contains(QStringLiteral("Стр. 2")));
}

TEST(ReportTest, SuggestedFileNameIsUsableOnAnyFileSystem)
{
    Report report;
    report.setTitle(QStringLiteral("Зарник: Печать характеристик вентилятора:  ВКП 3/4-2"));
    EXPECT_EQ(report.suggestedFileName(),
              QStringLiteral("Зарник Печать характеристик вентилятора ВКП 3 4-2.pdf"));
    report.setSuggestedFileName(QStringLiteral("ВКП 60-30"));
    EXPECT_EQ(report.suggestedFileName(), QStringLiteral("ВКП 60-30.pdf"));
}

TEST(ReportTest, ChartStaysInItsPlaceOnHighResolutionDevices)
{
    // A chart drawn on a printer grows with the printer's resolution unless the page takes that
    // back; paint on a 288 dpi image (three times the design page) and look for ink outside the
    // chart's place.
    Chart chart;
    const int line = chart.addLine(QStringLiteral("curve"), Qt::blue, 2);
    chart.setData(line, {{0, 800}, {4000, 700}, {8000, 300}});
    chart.setAxisTitles(QStringLiteral("Расход"), QStringLiteral("Давление"));
    chart.autoRange();
    ReportPage page;
    const QRectF place(50, 60, 330, 334);
    page.chart(place, &chart);

    constexpr int scale = 3;
    QImage image(500 * scale, 500 * scale, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(96.0 * scale / 0.0254));
    image.setDotsPerMeterY(qRound(96.0 * scale / 0.0254));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.scale(scale, scale);
        page.paint(painter, 1);
    }
    const QRect inside =
        QRectF(place.topLeft() * scale, place.size() * scale).toAlignedRect().adjusted(-2, -2, 2, 2);
    int ink = 0, stray = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(255, 255, 255))
                continue;
            (inside.contains(x, y) ? ink : stray)++;
        }
    }
    EXPECT_GT(ink, 1000);
    EXPECT_EQ(stray, 0);
}

} // namespace

namespace {

// How wide `text` (its first occurrence on page 0) is set, against its width in `font` at full size:
// 1 when set at its size, less when shrunk to fit. The page is A4, so design pixels are 3/4 point.
double setScale(QPdfDocument &doc, const QString &text, const QFont &font)
{
    const QString all = doc.getAllText(0).text();
    const qsizetype at = all.indexOf(text);
    if (at < 0)
        return 0;
    const QPdfSelection found = doc.getSelectionAtIndex(0, int(at), int(text.size()));
    return found.boundingRectangle().width() / (QFontMetricsF(font).horizontalAdvance(text) * 0.75);
}

TEST(ReportTest, RowValuesKeepTheSizeOfTheirLabelsWhileThereIsRoom)
{
    // The data list of a fan's sheet: a narrow value column and a value longer than it.
    Report report;
    ReportPage &page = report.addPage();
    const QVector<ReportRow> rows{
        {QStringLiteral("Частота вращения колеса вент-ра, n:"), QStringLiteral("1410   об/мин")},
        {QStringLiteral("Мощность максимальная, Nмакс.:"), QStringLiteral("0.6179 (на валу) кВт")},
        {QStringLiteral("Масса, кг:"), QStringLiteral("53.6   кг")}};
    page.rows(QRectF(380, 250, 378, 334), rows, ReportFont(8.5), ReportFont(9, true), 92);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rows.pdf"));
    ASSERT_TRUE(WriteReportPdf(report, path));
    QPdfDocument doc;
    ASSERT_EQ(doc.load(path), QPdfDocument::Error::None);
    const double label = setScale(doc, QStringLiteral("Мощность максимальная, Nмакс.:"), ReportFont(8.5));
    const double value = setScale(doc, QStringLiteral("0.6179 (на валу) кВт"), ReportFont(9, true));
    EXPECT_GT(label, 0.85);
    EXPECT_GT(value, 0.85 * label);
    EXPECT_EQ(doc.getAllText(0).text().count(QStringLiteral("0.6179 (на валу) кВт")), 1); // whole, not cut
}

} // namespace
