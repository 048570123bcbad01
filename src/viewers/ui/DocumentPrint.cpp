/*
 * Paints the viewer's print form on a paged device and offers it in a print preview.
 * PaintDocumentPages lays out a copy of the document in 96-dpi units scaled to the device and puts
 * the picture in a centred first block. It then draws each page's header and its slice of the
 * body. PrintDocument sets up an A4 portrait printer and repaints through PaintDocumentPages
 * whenever the preview asks for pages.
 */
#include "viewers/ui/DocumentPrint.h"

#include "viewers/DataFileLookup.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <memory>

namespace zarnik {

namespace {
// The page is laid out in screen pixels (96 per inch) and scaled to the device, as the viewer shows
// the document; the header band takes the top of every page.
constexpr double kHeaderHeight = 70.0;
constexpr double kFooterGap = 10.0;
constexpr double kLogoHeight = 48.0;

// Draws the header band. The logo is scaled to 48 high with its aspect kept, so a 200 x 100 logo
// becomes 96 x 48 and the title starts at x = 108. The page number is right-aligned in its
// measured width plus 4, the title is elided into the space left between them, and a rule is drawn
// at y = 56.
void paintHeader(QPainter &p, double width, const QImage &logo, const QString &title, int pageNumber)
{
    double x = 0;
    if (!logo.isNull()) {
        const double w = logo.width() * kLogoHeight / qMax(1, logo.height());
        p.drawImage(QRectF(0, 0, w, kLogoHeight), logo);
        x = w + 12;
    }
    // Sizes in pixels of the 96-dpi page: point sizes would be scaled twice on a printer.
    QFont pageFont(QStringLiteral("Arial"));
    pageFont.setPixelSize(12);
    p.setFont(pageFont);
    const QString pageText = QStringLiteral("Стр. ") + QString::number(pageNumber);
    const double pageWidth = p.fontMetrics().horizontalAdvance(pageText) + 4;
    p.drawText(QRectF(width - pageWidth, 0, pageWidth, kLogoHeight), Qt::AlignRight | Qt::AlignBottom,
               pageText);

    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPixelSize(16);
    titleFont.setBold(true);
    p.setFont(titleFont);
    const double titleWidth = width - x - pageWidth - 8;
    p.drawText(QRectF(x, 0, titleWidth, kLogoHeight), Qt::AlignLeft | Qt::AlignBottom,
               p.fontMetrics().elidedText(title, Qt::ElideRight, int(titleWidth)));

    p.setPen(QPen(Qt::black, 1.5));
    p.drawLine(QPointF(0, kLogoHeight + 8), QPointF(width, kLogoHeight + 8));
}
} // namespace

int PaintDocumentPages(QPagedPaintDevice *device, const QTextDocument &document, const QString &title,
                       const QImage &picture)
{
    QPainter painter(device);
    if (!painter.isActive())
        return 0;
    // A 600-dpi device gives a scale of 6.25, so a page 4800 device pixels wide is laid out 768
    // units wide.
    const double sx = device->logicalDpiX() / 96.0;
    const double sy = device->logicalDpiY() / 96.0;
    painter.scale(sx, sy);
    const double width = device->width() / sx;
    const double height = device->height() / sy;
    const double bodyHeight = qMax(100.0, height - kHeaderHeight - kFooterGap);

    std::unique_ptr<QTextDocument> body(document.clone());
    if (!picture.isNull()) {
        // The title band: the picture centred above the text, no wider than the page and no taller
        // than a third of it.
        const QUrl url(QStringLiteral("zarnik-print-picture"));
        body->addResource(QTextDocument::ImageResource, url, picture);
        double w = picture.width();
        double h = picture.height();
        // Example: a 1000 x 300 picture on a 768-wide page with a 900-high body gives fit = min(1,
        // 0.768, 1.0) = 0.768, so it prints at 768 x 230.
        const double fit = qMin(1.0, qMin(width / w, bodyHeight / 3.0 / h));
        QTextCursor c(body.get());
        c.movePosition(QTextCursor::Start);
        c.insertBlock();
        // Back to the start, which is now the new empty block, so the image goes above the
        // document's first paragraph.
        c.movePosition(QTextCursor::Start);
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        centred.setBottomMargin(12);
        c.setBlockFormat(centred);
        QTextImageFormat image;
        image.setName(url.toString());
        image.setWidth(w * fit);
        image.setHeight(h * fit);
        c.insertImage(image);
    }
    body->setPageSize(QSizeF(width, bodyHeight));
    // At least one page, so an empty document still prints a header.
    const int pages = qMax(1, body->pageCount());

    QImage logo;
    LoadPictureWithFallback(logo, QStringLiteral("zarnik.bmp"));

    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            device->newPage();
        paintHeader(painter, width, logo, title, i + 1);
        painter.save();
        // Moves page i's slice, which starts i body heights down the document, to just below the
        // header band.
        painter.translate(0, kHeaderHeight - i * bodyHeight);
        body->drawContents(&painter, QRectF(0, i * bodyHeight, width, bodyHeight));
        painter.restore();
    }
    return pages;
}

void PrintDocument(QWidget *parent, const QTextDocument &document, const QString &title,
                   const QImage &picture)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(QStringLiteral("Описание серий вентиляторов"));
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(QStringLiteral("Описание серий вентиляторов"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&](QPrinter *p) { PaintDocumentPages(p, document, title, picture); });
    preview.resize(900, 1000);
    preview.exec();
}

} // namespace zarnik
