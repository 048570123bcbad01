#pragma once
// Print forms: a page is laid out in design units (pixels of a 96 dpi screen page, 794 x 1123 for
// A4 portrait) as a list of drawing operations, and the same operations paint the preview, the
// printer and a PDF file, scaled from design units to the device.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class QPagedPaintDevice;
class QPainter;
class QWidget;

namespace zarnik {

class Chart;

// A font of a print form. The size is given in points of the design page and kept in design
// pixels, so the text scales with the page instead of with the printer's resolution.
QFont ReportFont(double points, bool bold = false);

// Stretch: scaled (up or down, proportions kept) to fill the place, centred.
// Centre: natural size centred in the place, shrunk proportionally when it does not fit.
enum class PictureFit { Stretch, Centre };

struct ReportRow
{
    QString label;
    QString value;
};

class ReportPage
{
public:
    // One line of text in `rect`. A text too wide for its place is set in a smaller font (down to
    // two thirds of the size) and then shortened with an ellipsis, never clipped.
    void text(const QRectF &rect, const QString &text, const QFont &font,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter, const QColor &color = Qt::black);
    // Text broken into as many lines as `rect`'s width needs (at word boundaries, inside a word
    // only when it is longer than a line), from the top of `rect`; nothing shrinks or is cut.
    void wrappedText(const QRectF &rect, const QString &text, const QFont &font,
                     Qt::Alignment alignment = Qt::AlignLeft);
    // The height wrappedText takes for `text` in `width`.
    static double wrappedHeight(const QString &text, const QFont &font, double width);
    // The least width in which wrappedText sets `text` on one line.
    static double wrappedWidth(const QString &text, const QFont &font);
    // Framed label/value rows of equal height separated by thin rules; values sit centred in a
    // column of `valueWidth` at the right, widened into the labels' spare room when a value needs
    // it, so that values are not set far smaller than their labels.
    void rows(const QRectF &rect, const QVector<ReportRow> &rows, const QFont &labelFont,
              const QFont &valueFont, double valueWidth);
    // A picture; a null image leaves the place empty.
    void picture(const QRectF &rect, const QImage &image, PictureFit fit);
    void rule(const QPointF &from, const QPointF &to, double width = 1.0, const QColor &color = Qt::black);
    void frame(const QRectF &rect, double width = 1.0, const QColor &color = Qt::black);
    // The chart as it is when the page is painted; a chart that is gone leaves the place empty.
    void chart(const QRectF &rect, Chart *chart);
    // "Стр. N" with the number of the page being painted.
    void pageNumber(const QRectF &rect, const QFont &font, Qt::Alignment alignment = Qt::AlignRight);
    // Anything else, painted in design units.
    void custom(std::function<void(QPainter &, const QRectF &)> paint, const QRectF &rect);

    // Paints the page; the painter is already in design units.
    void paint(QPainter &painter, int pageNumber) const;
    // The texts of the page in painting order (what a reader of the page sees, without pixels).
    QStringList texts() const { return m_texts; }

private:
    QVector<std::function<void(QPainter &, int)>> m_ops;
    QStringList m_texts;
};

class Report
{
public:
    explicit Report(QPageSize::PageSizeId size = QPageSize::A4);

    // The page in design units: A4 portrait 794 x 1123, Letter portrait 816 x 1056.
    static QSizeF designSize(QPageSize::PageSizeId size);
    QSizeF designSize() const { return designSize(m_size); }
    QPageSize::PageSizeId pageSize() const { return m_size; }

    // The title of the preview window, the print job and the PDF file.
    void setTitle(const QString &title) { m_title = title; }
    QString title() const { return m_title; }
    // The file name the save dialog proposes (without folder).
    void setSuggestedFileName(const QString &name) { m_fileName = name; }
    QString suggestedFileName() const;

    ReportPage &addPage();
    int pageCount() const { return int(m_pages.size()); }
    const ReportPage &page(int index) const { return m_pages.at(index); }

    // Paints every page on a printer or PDF writer: the design page is scaled uniformly to the
    // device's whole sheet and centred on it. False when the device cannot be painted on.
    bool paint(QPagedPaintDevice *device) const;

private:
    QPageSize::PageSizeId m_size;
    QString m_title;
    QString m_fileName;
    QVector<ReportPage> m_pages;
};

// Writes the report to a PDF file without any dialog (the command line runs without a screen).
// The old file stays untouched when writing fails; `error` then holds the reason.
bool WriteReportPdf(const Report &report, const QString &path, QString *error = nullptr);

// Asks for a file name (FileDialogs) and writes the PDF; a failure is reported through Messages.
// False when cancelled or failed.
bool SaveReportAsPdf(const Report &report, QWidget *parent);

// The modal preview: page navigation and zoom, page setup, printing and "Сохранить в PDF".
void PreviewReport(const Report &report, QWidget *parent = nullptr);

} // namespace zarnik
