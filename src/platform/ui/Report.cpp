/*
 * Builds print forms as per-page lists of drawing closures recorded in 96 dpi design units, and
 * replays them later on a paged device. Each ReportPage call captures its arguments by value into
 * m_ops and adds the strings a reader sees to m_texts; nothing is painted until paint.
 * Report::paint opens a painter on the device, scales each page uniformly to the sheet, centres it
 * and calls the page with its 1-based number. WriteReportPdf renders into a memory buffer through
 * QPdfWriter and passes the bytes to SaveBytes. SaveReportAsPdf adds a file dialog, and
 * PreviewReport adds a print preview whose paintRequested replays the same report.
 */
#include "platform/ui/Report.h"

#include "platform/SaveFile.h"
#include "platform/ui/ScreenFit.h"

#include "platform/Messages.h"
#include "platform/ui/Chart.h"
#include "platform/ui/FileDialogs.h"

#include <QAction>
#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QTextLayout>
#include <QToolBar>

namespace zarnik {

namespace {

// Design pixels per inch. ReportFont turns points (1/72 inch) into design pixels with it: 10 pt is
// 10 * 96 / 72 = 13.3, set as 13 px.
constexpr double kDesignDpi = 96.0;

// Glyph advances on a printer differ slightly from the hinted screen metrics the layout is
// measured with; a little room keeps a text that just fits from touching its neighbour.
constexpr double kFitSlack = 1.04;

// The font is expected to carry a pixel size, as ReportFont gives. The size steps down one pixel
// at a time to two thirds of the original, and the first that fits wins: from 15 px it tries 15
// down to 10. When none fits, the smallest is returned and the caller elides.
QFont fittedFont(const QFont &font, const QString &text, double width)
{
    QFont f = font;
    const int original = qMax(1, font.pixelSize());
    const int smallest = qMax(1, original * 2 / 3);
    for (int px = original; px >= smallest; --px) {
        f.setPixelSize(px);
        if (QFontMetricsF(f).horizontalAdvance(text) * kFitSlack <= width)
            return f;
    }
    f.setPixelSize(smallest);
    return f;
}

void drawFittedText(QPainter &p, const QRectF &rect, const QString &text, const QFont &font,
                    Qt::Alignment alignment, const QColor &color)
{
    // Nothing is drawn for an empty text or a place with no width.
    if (text.isEmpty() || rect.width() <= 0)
        return;
    const QFont f = fittedFont(font, text, rect.width());
    const QFontMetricsF metrics(f);
    QString shown = text;
    // Eliding to width / kFitSlack keeps the shortened text within the same slack the font was
    // fitted with.
    if (metrics.horizontalAdvance(text) * kFitSlack > rect.width())
        shown = metrics.elidedText(text, Qt::ElideRight, rect.width() / kFitSlack);
    // save and restore keep this font and pen from leaking into the operations painted after it.
    p.save();
    p.setFont(f);
    p.setPen(color);
    p.drawText(rect, int(alignment) | Qt::TextSingleLine, shown);
    p.restore();
}

// Lays `text` out in lines of `width`; the height taken, or paints it at `origin` too.
double layOutWrapped(const QString &text, const QFont &font, double width, Qt::Alignment alignment,
                     QPainter *painter = nullptr, const QPointF &origin = {})
{
    // wrappedHeight uses this same function, so the height it reports matches what wrappedText
    // paints.
    if (text.isEmpty() || width <= 0)
        return 0;
    QTextLayout layout(text, font);
    QTextOption option(alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    // The same slack as for single lines: a printer's wider glyphs must still fit the line.
    const double lineWidth = width / kFitSlack;
    // Lines are narrower than the place by the slack, so the spare room goes in front of them to
    // keep right or centred text aligned to the full width: width 104 gives lines of 100, indented
    // 4 on the right or 2 when centred.
    const double indent = (alignment & Qt::AlignRight)     ? width - lineWidth
                          : (alignment & Qt::AlignHCenter) ? (width - lineWidth) / 2
                                                           : 0;
    double y = 0;
    layout.beginLayout();
    // Each line sits directly below the one before it, and the sum of their heights is the height
    // taken.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(indent, y));
        y += line.height();
    }
    layout.endLayout();
    if (painter)
        layout.draw(painter, origin);
    return y;
}

QRectF pictureTarget(const QRectF &rect, const QSizeF &natural, PictureFit fit)
{
    if (natural.isEmpty() || rect.isEmpty())
        return {};
    // The smaller of the two ratios keeps the proportions. Centre caps the scale at 1, so a
    // picture is shrunk but never enlarged: 400 x 200 into 200 x 200 gives 0.5, so 200 x 100
    // centred 50 from the top.
    double scale = qMin(rect.width() / natural.width(), rect.height() / natural.height());
    if (fit == PictureFit::Centre)
        scale = qMin(1.0, scale);
    const QSizeF size = natural * scale;
    return QRectF(rect.center().x() - size.width() / 2, rect.center().y() - size.height() / 2, size.width(),
                  size.height());
}

} // namespace

QFont ReportFont(double points, bool bold)
{
    // The sans-serif hint gives a similar face where Arial is missing. The pixel size is at least
    // 1 and is what fittedFont later steps down from.
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(qMax(1, qRound(points * kDesignDpi / 72.0)));
    font.setBold(bold);
    return font;
}

void ReportPage::text(const QRectF &rect, const QString &text, const QFont &font, Qt::Alignment alignment,
                      const QColor &color)
{
    // An empty text still records an operation, but it draws nothing and adds nothing to texts().
    if (!text.isEmpty())
        m_texts << text;
    // Everything is captured by value, so the caller's rect, text and font may go out of scope
    // before the page is painted.
    m_ops << [=](QPainter &p, int) { drawFittedText(p, rect, text, font, alignment, color); };
}

void ReportPage::wrappedText(const QRectF &rect, const QString &text, const QFont &font,
                             Qt::Alignment alignment)
{
    if (text.isEmpty())
        return;
    m_texts << text;
    m_ops << [=](QPainter &p, int) {
        p.save();
        // QTextLayout draws with the painter's pen, so it is set to black here.
        p.setPen(Qt::black);
        layOutWrapped(text, font, rect.width(), alignment, &p, rect.topLeft());
        p.restore();
    };
}

double ReportPage::wrappedWidth(const QString &text, const QFont &font)
{
    if (text.isEmpty())
        return 0;
    QTextLayout layout(text, font);
    layout.beginLayout();
    // A single line a million units wide never breaks, which gives the text's natural width. The
    // slack and one extra unit make the line width layOutWrapped derives at least that natural
    // width: 100 becomes 105, and 105 / 1.04 is about 101.
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    const double natural = line.naturalTextWidth();
    layout.endLayout();
    return natural * kFitSlack + 1;
}

double ReportPage::wrappedHeight(const QString &text, const QFont &font, double width)
{
    // Alignment only moves lines sideways and never changes where they break, so a left-aligned
    // measure holds for any alignment.
    return layOutWrapped(text, font, width, Qt::AlignLeft);
}

void ReportPage::rows(const QRectF &rect, const QVector<ReportRow> &rows, const QFont &labelFont,
                      const QFont &valueFont, double valueWidth)
{
    // texts() lists each row's label and then its value, in row order.
    for (const ReportRow &row : rows)
        m_texts << row.label << row.value;
    m_ops << [=](QPainter &p, int) {
        p.save();
        constexpr double pad = 5.0;
        // Rows share the height equally. With no rows, only the frame and the column divider are
        // drawn.
        const double rowHeight = rows.isEmpty() ? rect.height() : rect.height() / rows.size();
        double labelsNeed = 0, valuesNeed = 0;
        for (const ReportRow &row : rows) {
            labelsNeed = qMax(labelsNeed, QFontMetricsF(labelFont).horizontalAdvance(row.label) * kFitSlack);
            valuesNeed = qMax(valuesNeed, QFontMetricsF(valueFont).horizontalAdvance(row.value) * kFitSlack);
        }
        // A value wider than its column takes room from the labels; when the two do not fit side by
        // side, both give way in proportion, so neither is set far smaller than the other.
        const double labelsColumn = labelsNeed + 2 * pad, valuesColumn = valuesNeed + 2 * pad;
        double valueColumn = valueWidth;
        if (valuesColumn > valueWidth) {
            // For example, in a rect 400 wide with valueWidth 100, labels needing 200 and values
            // 150, the columns are 210 and 160. They fit side by side (370), so the values get
            // 160. If labels need 300, the total of 470 is too wide, so values get 400 * 160 /
            // 470, about 136, and never less than valueWidth.
            valueColumn = labelsColumn + valuesColumn <= rect.width()
                              ? valuesColumn
                              : rect.width() * valuesColumn / (labelsColumn + valuesColumn);
            valueColumn = qMax(valueColumn, valueWidth);
        }
        const double valueLeft = rect.right() - valueColumn;
        p.setPen(QPen(QColor(96, 96, 96), 0.5));
        // The inner rules start at the second row. The black outer frame is drawn after them, over
        // their ends.
        for (int i = 1; i < rows.size(); ++i) {
            const double y = rect.top() + i * rowHeight;
            p.drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
        }
        p.drawLine(QPointF(valueLeft, rect.top()), QPointF(valueLeft, rect.bottom()));
        p.setPen(QPen(Qt::black, 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect);
        const double labelWidth = valueLeft - rect.left() - 2 * pad;
        const double valueTextWidth = valueColumn - 2 * pad;
        // One size for the whole column: a list whose rows change size reads as untidy.
        QFont labels = labelFont, values = valueFont;
        // Each row is fitted from the original font, and the column takes the smallest result. A
        // text still too wide at that size is elided by drawFittedText.
        for (const ReportRow &row : rows) {
            labels.setPixelSize(
                qMin(labels.pixelSize(), fittedFont(labelFont, row.label, labelWidth).pixelSize()));
            values.setPixelSize(
                qMin(values.pixelSize(), fittedFont(valueFont, row.value, valueTextWidth).pixelSize()));
        }
        for (int i = 0; i < rows.size(); ++i) {
            const double y = rect.top() + i * rowHeight;
            drawFittedText(p, QRectF(rect.left() + pad, y, labelWidth, rowHeight), rows[i].label, labels,
                           Qt::AlignLeft | Qt::AlignVCenter, Qt::black);
            drawFittedText(p, QRectF(valueLeft + pad, y, valueTextWidth, rowHeight), rows[i].value, values,
                           Qt::AlignCenter, Qt::black);
        }
        p.restore();
    };
}

void ReportPage::picture(const QRectF &rect, const QImage &image, PictureFit fit)
{
    // A null image records nothing.
    if (image.isNull())
        return;
    // A picture's pixels are design pixels, whatever resolution the file claims.
    const QRectF target = pictureTarget(rect, QSizeF(image.size()), fit);
    m_ops << [=](QPainter &p, int) {
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, image);
        p.restore();
    };
}

void ReportPage::rule(const QPointF &from, const QPointF &to, double width, const QColor &color)
{
    // Pen widths are in design units, so lines thicken with the page's scale on the device.
    m_ops << [=](QPainter &p, int) {
        p.save();
        p.setPen(QPen(color, width));
        p.drawLine(from, to);
        p.restore();
    };
}

void ReportPage::frame(const QRectF &rect, double width, const QColor &color)
{
    m_ops << [=](QPainter &p, int) {
        p.save();
        p.setPen(QPen(color, width));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect);
        p.restore();
    };
}

void ReportPage::chart(const QRectF &rect, Chart *chart)
{
    // QPointer lets a chart deleted after recording be skipped instead of used. Rendering happens
    // at paint time, so the chart's current state is printed.
    const QPointer<Chart> guarded(chart);
    m_ops << [=](QPainter &p, int) {
        if (!guarded || !p.device())
            return;
        // The chart is recorded as a picture at the screen's resolution, and a picture played on
        // a printer or PDF writer grows by the device's resolution over the screen's. The page is
        // already scaled to the device, so that growth is taken back here.
        const QPicture screen;
        // For example, a picture at 96 dpi played on the 600 dpi PDF writer gives 0.16. qMax
        // guards against a device that reports 0.
        const double kx = double(screen.logicalDpiX()) / qMax(1, p.device()->logicalDpiX());
        const double ky = double(screen.logicalDpiY()) / qMax(1, p.device()->logicalDpiY());
        p.save();
        p.translate(rect.topLeft());
        p.scale(kx, ky);
        guarded->render(&p, QRectF(QPointF(0, 0), rect.size()));
        p.restore();
    };
}

void ReportPage::pageNumber(const QRectF &rect, const QFont &font, Qt::Alignment alignment)
{
    // The number is the page's position passed in by Report::paint, known only at paint time, so
    // it is not added to texts().
    m_ops << [=](QPainter &p, int number) {
        drawFittedText(p, rect, QStringLiteral("Стр. ") + QString::number(number), font, alignment,
                       Qt::black);
    };
}

void ReportPage::custom(std::function<void(QPainter &, const QRectF &)> paint, const QRectF &rect)
{
    // save and restore isolate whatever state the custom painter changes.
    m_ops << [=](QPainter &p, int) {
        p.save();
        paint(p, rect);
        p.restore();
    };
}

void ReportPage::paint(QPainter &painter, int pageNumber) const
{
    // Operations replay in the order they were recorded, so later ones paint over earlier ones.
    for (const auto &op : m_ops)
        op(painter, pageNumber);
}

Report::Report(QPageSize::PageSizeId size) : m_size(size) {}

QSizeF Report::designSize(QPageSize::PageSizeId size)
{
    // The sheet at 96 design pixels per inch (A4: 210 x 297 mm = 794 x 1123).
    const QSizeF mm = QPageSize(size).size(QPageSize::Millimeter);
    // Millimetres become inches (/25.4) and then design pixels, rounded to whole pixels.
    return QSizeF(qRound(mm.width() * kDesignDpi / 25.4), qRound(mm.height() * kDesignDpi / 25.4));
}

QString Report::suggestedFileName() const
{
    // An explicit file name wins over the title. For example, the title "A/B: C" becomes "A B
    // C.pdf": forbidden and control characters turn into spaces, and simplified collapses and
    // trims them.
    QString name = m_fileName.isEmpty() ? m_title : m_fileName;
    // Characters that no file system takes; the name is only a proposal.
    static const QString bad = QStringLiteral("\\/:*?\"<>|");
    for (QChar &c : name) {
        if (bad.contains(c) || c.unicode() < 32)
            c = QLatin1Char(' ');
    }
    name = name.simplified();
    if (name.isEmpty())
        name = QStringLiteral("report");
    if (!name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        name += QStringLiteral(".pdf");
    return name;
}

ReportPage &Report::addPage()
{
    m_pages.append(ReportPage());
    // The reference stays valid only until the next addPage, because appending may reallocate the
    // vector.
    return m_pages.last();
}

bool Report::paint(QPagedPaintDevice *device) const
{
    QPainter painter(device);
    // A device that cannot be painted on gives false before any page is started.
    if (!painter.isActive())
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QSizeF design = designSize();
    // One scale for both axes keeps the design page's proportions. The leftover room is split
    // evenly to centre it: on A4 at 600 dpi the scale is about 6.25.
    const double scale = qMin(device->width() / design.width(), device->height() / design.height());
    const double dx = (device->width() - design.width() * scale) / 2;
    const double dy = (device->height() - design.height() * scale) / 2;
    for (int i = 0; i < m_pages.size(); ++i) {
        // Every page after the first needs a new sheet, and a failure stops painting and returns
        // false.
        if (i > 0 && !device->newPage())
            return false;
        // The transform is reset for each page so the scaling does not build up.
        painter.save();
        painter.translate(dx, dy);
        painter.scale(scale, scale);
        m_pages[i].paint(painter, i + 1);
        painter.restore();
    }
    // The result of end() is returned, so a device that fails while finishing also reports false.
    return painter.end();
}

bool WriteReportPdf(const Report &report, const QString &path, QString *error)
{
    // Stores the reason only when the caller asked for it, and always gives false.
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("Не задано имя файла."));
    // The document is made in memory first: the PDF writer does not look at what its writes
    // return, so only a whole document written in one checked piece can safely replace a file.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(report.pageSize()));
        writer.setPageOrientation(QPageLayout::Portrait);
        // Zero margins and portrait make the writer's page the whole sheet, which Report::paint
        // fills with the design page.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // 600 device units per inch; Report::paint scales design units up to these.
        writer.setResolution(600);
        writer.setTitle(report.title());
        writer.setCreator(QStringLiteral("Зарник"));
        if (!report.paint(&writer))
            return fail(QStringLiteral("Не удалось сформировать страницы отчета."));
    }
    QString why;
    if (!SaveBytes(path, buffer.data(), &why))
        return fail(QStringLiteral("Не удается записать печатную форму в файл: ") + path +
                    QStringLiteral(" (") + why + QLatin1Char(')'));
    return true;
}

bool SaveReportAsPdf(const Report &report, QWidget *parent)
{
    QString path =
        FileDialogs::saveFileOfKind(parent, QStringLiteral("Сохранить в PDF"), QStringLiteral("pdf"),
                                    report.suggestedFileName(), QStringLiteral("Документ PDF (*.pdf)"));
    // An empty path means the dialog was cancelled; false is returned with no message.
    if (path.isEmpty())
        return false;
    // A suffix is added only when there is none: "report" becomes "report.pdf", while "report.v2"
    // stays as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    QString error;
    if (!WriteReportPdf(report, path, &error)) {
        Messages::show(QStringLiteral("Не удается сохранить печатную форму в файл: ") + path +
                           QStringLiteral("\n") + error,
                       MessageKind::Warning);
        return false;
    }
    return true;
}

void PreviewReport(const Report &report, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    // A full page makes the printer's paint area the whole sheet, as in the PDF writer, so the
    // preview and the print place the page alike.
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(report.pageSize()));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(report.title());
    printer.setCreator(QStringLiteral("Зарник"));

    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("ReportPreview"));
    preview.setWindowTitle(report.title().isEmpty() ? QStringLiteral("Предварительный просмотр")
                                                    : report.title());
    // The report is captured by reference. This holds because exec below runs the dialog modally
    // inside this function.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&report](QPrinter *p) { report.paint(p); });
    // The action is added to the preview's first toolbar. If it has none, the preview opens
    // without the save button.
    if (auto *toolbar = preview.findChild<QToolBar *>()) {
        toolbar->addSeparator();
        QAction *save = toolbar->addAction(QStringLiteral("Сохранить в PDF"));
        save->setObjectName(QStringLiteral("actionSavePdf"));
        save->setToolTip(QStringLiteral("Сохранить печатную форму в файл PDF"));
        QObject::connect(save, &QAction::triggered, &preview,
                         [&report, &preview] { SaveReportAsPdf(report, &preview); });
    }
    // Sized and centred before exec, so the dialog opens within the screen's usable area.
    FitWindowToScreen(&preview, QSize(960, 1000));
    preview.exec();
}

} // namespace zarnik
