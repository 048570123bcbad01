// The document print form: header on every page, the picture band on the first, and the document
// flowing over the pages without losing or repeating a line at a page break.
#include "QtPrinters.h"
#include "TestSupport.h"
#include "platform/Messages.h"
#include "platform/ui/Report.h"
#include "viewers/ui/DocumentReportForm.h"
#include "viewers/ui/DocumentWindow.h"

#include <QAction>
#include <QApplication>
#include <QPdfDocument>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zarnik;

namespace {

// Fills the whole image with one colour, so every red pixel counted on a page comes from the
// picture.
QImage solid(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// `count` lines of plain text, `pattern` with the line's number.
void numberedLines(QTextDocument &document, const QString &pattern, int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << pattern.arg(i);
    document.setPlainText(lines.join(QLatin1Char('\n')));
}

// Drops all white space, so the expected texts are written without spaces, e.g. "Стр.%1" and
// "Окомпании:".
QString squeezed(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

// The text and rendered image of each PDF page, in page order.
struct PrintedPages
{
    QStringList texts;
    QVector<QImage> images;
};

// On any failure it records a test failure and returns no pages, so the callers' page-count checks
// fail as well.
PrintedPages print(const DocumentReportForm &form, const QTemporaryDir &dir)
{
    PrintedPages printed;
    const QString path = dir.filePath(QStringLiteral("manual.pdf"));
    QString error;
    if (!WriteReportPdf(form.report(), path, &error)) {
        ADD_FAILURE() << error.toStdString();
        return printed;
    }
    QPdfDocument pdf;
    if (pdf.load(path) != QPdfDocument::Error::None) {
        ADD_FAILURE() << "the PDF does not load";
        return printed;
    }
    for (int i = 0; i < pdf.pageCount(); ++i) {
        // Qt PDF's text extraction breaks some lines of a page into single letters (other
        // readers get the lines whole); compare texts without their white space.
        printed.texts << squeezed(pdf.getAllText(i).text());
        // 794 x 1123: one image pixel a design unit.
        printed.images << pdf.render(i, QSize(794, 1123));
    }
    return printed;
}

// Counts the opaque pixels in area, bounds included, whose every channel lies within 40 of colour.
// For example, a pixel (230, 20, 20) counts as red (255, 0, 0).
int pixelsOf(const QImage &image, const QRect &area, QColor colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() < 128) // the page's background is left transparent
                continue;
            if (qAbs(c.red() - colour.red()) < 40 && qAbs(c.green() - colour.green()) < 40 &&
                qAbs(c.blue() - colour.blue()) < 40)
                ++count;
        }
    }
    return count;
}

} // namespace

// Each of 300 numbered lines must appear exactly once across the pages. A line cut at a page break
// would be lost or counted twice.
TEST(ManualPrint, LongDocumentFlowsOverPagesWithEveryLineOnce)
{
    QTextDocument document;
    numberedLines(document, QStringLiteral("Строка описания вентилятора номер %1."), 300);

    DocumentReportForm form;
    form.setContent(document, QStringLiteral("О компании:"), solid(300, 200, Qt::red));
    const Report report = form.report();
    EXPECT_EQ(report.title(), QStringLiteral("Описание серий вентиляторов"));
    ASSERT_GE(report.pageCount(), 4);
    ASSERT_LE(report.pageCount(), 20);

    QTemporaryDir dir;
    const PrintedPages printed = print(form, dir);
    ASSERT_EQ(printed.texts.size(), report.pageCount());
    // There is no space before the digits because squeezed removed it, so "номер 12." is matched
    // as "номер12.".
    const QRegularExpression number(QStringLiteral("номер(\\d+)\\."));
    // Counts how often each line number is seen, indexed by the number.
    QVector<int> seen(300, 0);
    for (int page = 0; page < printed.texts.size(); ++page) {
        const QString &text = printed.texts[page];
        EXPECT_TRUE(text.contains(QStringLiteral("Окомпании:"))) << "page " << page + 1;
        EXPECT_TRUE(text.contains(QStringLiteral("Стр.%1").arg(page + 1))) << "page " << page + 1;
        for (auto it = number.globalMatch(text); it.hasNext();)
            ++seen[it.next().captured(1).toInt()];
    }
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(seen[i], 1) << "line " << i;
}

TEST(ManualPrint, PictureOpensTheFirstPageOnlyAndTheTextStartsBelowIt)
{
    QTextDocument document;
    numberedLines(document, QStringLiteral("Текст документа %1"), 120);

    DocumentReportForm form;
    // Taller than the band: shrunk to a third of the body, proportions kept.
    form.setContent(document, QStringLiteral("Воздушные завесы:"), solid(200, 1200, Qt::red));
    QTemporaryDir dir;
    const PrintedPages printed = print(form, dir);
    ASSERT_GE(printed.images.size(), 2);

    const QRectF body = DocumentReportForm::bodyRect();
    const double band = DocumentReportForm::pictureBandHeight();
    const QRect bandArea = QRectF(body.left(), body.top(), body.width(), band).toRect();
    // The picture is scaled to the band's height with its 200:1200 proportions kept, so its width
    // is band/6 and its area band*band/6. A band of 300 would give 50 x 300 = 15000 red pixels,
    // accepted within a tenth.
    const int expected = qRound(band * band / 6.0); // 200 x 1200 shrunk to a height of `band`
    EXPECT_NEAR(pixelsOf(printed.images[0], bandArea, Qt::red), expected, expected / 10);
    // Only the first page carries the picture.
    EXPECT_EQ(pixelsOf(printed.images[1], printed.images[1].rect(), Qt::red), 0);
    // The picture sits centred across the body.
    const QRect red = [&] {
        QRect r;
        for (int x = bandArea.left(); x <= bandArea.right(); ++x)
            if (printed.images[0].pixelColor(x, bandArea.center().y()).red() > 200 &&
                printed.images[0].pixelColor(x, bandArea.center().y()).green() < 60)
                r |= QRect(x, bandArea.center().y(), 1, 1);
        return r;
    }();
    EXPECT_NEAR(red.center().x(), body.center().x(), 3);

    // No ink of the text inside the picture's band beside the picture.
    const QRect leftOfPicture(bandArea.left(), bandArea.top(), red.left() - bandArea.left() - 4,
                              bandArea.height());
    EXPECT_EQ(pixelsOf(printed.images[0], leftOfPicture, Qt::black), 0);
    // The document's first line still prints on page one, below the band.
    EXPECT_TRUE(printed.texts[0].contains(QStringLiteral("Текстдокумента0")));
}

TEST(ManualPrint, EmptyFormAndMissingPictureStillPrintOnePage)
{
    DocumentReportForm form;
    // Even with no content set, the report has one page.
    EXPECT_EQ(form.report().pageCount(), 1);
    QTextDocument document(QStringLiteral("Короткий текст"));
    // A null QImage as the picture must not stop the page from printing.
    form.setContent(document, QStringLiteral("О компании:"), QImage());
    QTemporaryDir dir;
    const PrintedPages printed = print(form, dir);
    ASSERT_EQ(printed.texts.size(), 1);
    EXPECT_TRUE(printed.texts[0].contains(QStringLiteral("Короткийтекст")));
    EXPECT_TRUE(printed.texts[0].contains(QStringLiteral("Стр.1")));
}

TEST(ManualPrint, ViewerPrintButtonOpensThePreviewOfTheShownDocument)
{
    test::ScopedDataFolder data;
    MessageRecorder messages;
    DocumentWindow *viewer = DocumentWindow::instance();
    viewer->show();
    viewer->view()->setPlainText(QStringLiteral("Описание серии ЛР"));
    viewer->setPrintTitle(QStringLiteral("Методика расчета системы дымоудаления:"));

    QString title;
    // The zero-delay timer fires inside the modal preview's event loop, which the click starts. It
    // reads the dialog's title and rejects it so the click returns.
    QTimer::singleShot(0, [&] {
        if (auto *preview = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget())) {
            title = preview->windowTitle();
            preview->reject();
        }
    });
    viewer->findChild<QPushButton *>(QStringLiteral("Button_Print"))->click();
    // The preview keeps the fixed report title, while the viewer's print title becomes the form's
    // title.
    EXPECT_EQ(title, QStringLiteral("Описание серий вентиляторов"));
    EXPECT_EQ(DocumentReportForm::instance()->title(),
              QStringLiteral("Методика расчета системы дымоудаления:"));
    // Printing from the viewer shows no message.
    EXPECT_TRUE(messages.texts.isEmpty());
    viewer->close();
}
