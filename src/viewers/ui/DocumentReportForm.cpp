#include "viewers/ui/DocumentReportForm.h"

#include "platform/ui/SharedWindow.h"
#include "viewers/DataFileLookup.h"

#include <QPainter>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace zarnik {

namespace {
// The sheet in design units (A4 794 x 1123): 10 mm side margins, the header band at the top.
constexpr double kSide = 38.0;
constexpr double kTop = 30.0;
constexpr double kBottom = 40.0;
constexpr double kLogoHeight = 48.0;
constexpr double kRuleY = kTop + kLogoHeight + 8.0;
constexpr double kBodyTop = kRuleY + 12.0;
constexpr double kPictureGap = 14.0;
constexpr double kPageNumberWidth = 90.0;

QSizeF pageSize()
{
    return Report::designSize(QPageSize::A4);
}

QSizeF fittedPicture(const QImage &picture)
{
    if (picture.isNull())
        return {};
    const QRectF body = DocumentReportForm::bodyRect();
    const double fit = qMin(1.0, qMin(body.width() / picture.width(),
                                      DocumentReportForm::pictureBandHeight() / picture.height()));
    return QSizeF(picture.width() * fit, picture.height() * fit);
}
} // namespace

DocumentReportForm::DocumentReportForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QRep_Manual"));
    setWindowTitle(QStringLiteral("Описание серий вентиляторов"));
    m_title = QStringLiteral("Описание серий противодымной вентиляции:");
    hide();
}

DocumentReportForm *DocumentReportForm::instance()
{
    return SharedWindow<DocumentReportForm>(QStringLiteral("TQRep_Manual"));
}

QRectF DocumentReportForm::logoRect()
{
    return QRectF(kSide, kTop, 160, kLogoHeight);
}

QRectF DocumentReportForm::bodyRect()
{
    const QSizeF page = pageSize();
    return QRectF(kSide, kBodyTop, page.width() - 2 * kSide, page.height() - kBodyTop - kBottom);
}

double DocumentReportForm::pictureBandHeight()
{
    return bodyRect().height() / 3.0;
}

void DocumentReportForm::setContent(const QTextDocument &document, const QString &title,
                                    const QImage &picture)
{
    m_title = title;
    m_picture = picture;
    if (m_logo.isNull())
        LoadPictureWithFallback(m_logo, QStringLiteral("zarnik.bmp"));
    m_document.reset(document.clone());
    // Lay the text out with the font's own advances rather than the screen's hinted ones, so the
    // lines broken here are the lines the printer or PDF draws at its much higher resolution.
    m_document->setUseDesignMetrics(true);
    m_document->setPageSize(bodyRect().size());
    if (!picture.isNull()) {
        // The title band: an empty first line whose height keeps the picture's place free on
        // the first page, so the text below still breaks into pages like the rest.
        QTextCursor c(m_document.get());
        c.movePosition(QTextCursor::Start);
        c.insertBlock();
        c.movePosition(QTextCursor::Start);
        QTextBlockFormat band;
        band.setTopMargin(0);
        band.setBottomMargin(0);
        band.setLineHeight(fittedPicture(picture).height() + kPictureGap, QTextBlockFormat::FixedHeight);
        c.setBlockFormat(band);
    }
}

Report DocumentReportForm::report() const
{
    Report report(QPageSize::A4);
    report.setTitle(QStringLiteral("Описание серий вентиляторов"));
    report.setSuggestedFileName(m_title);
    const QSizeF page = pageSize();
    const QRectF body = bodyRect();
    const int pages = m_document ? qMax(1, m_document->pageCount()) : 1;
    for (int i = 0; i < pages; ++i) {
        ReportPage &p = report.addPage();
        p.picture(logoRect(), m_logo, PictureFit::Stretch);
        const double titleLeft = m_logo.isNull() ? kSide : logoRect().right() + 12;
        const double right = page.width() - kSide;
        p.text(QRectF(titleLeft, kTop, right - kPageNumberWidth - titleLeft - 8, kLogoHeight), m_title,
               ReportFont(12, true), Qt::AlignLeft | Qt::AlignBottom);
        p.pageNumber(QRectF(right - kPageNumberWidth, kTop, kPageNumberWidth, kLogoHeight), ReportFont(9),
                     Qt::AlignRight | Qt::AlignBottom);
        p.rule(QPointF(kSide, kRuleY), QPointF(right, kRuleY), 1.5);
        if (i == 0 && !m_picture.isNull()) {
            const QSizeF size = fittedPicture(m_picture);
            p.picture(QRectF(body.left(), body.top(), body.width(), size.height()), m_picture,
                      PictureFit::Centre);
        }
        if (!m_document)
            continue;
        const std::shared_ptr<QTextDocument> document = m_document;
        p.custom(
            [document, i](QPainter &painter, const QRectF &rect) {
                // The document is laid out in pages of the body's size; page i is the slice
                // starting i body heights down.
                const QRectF slice(0, i * rect.height(), rect.width(), rect.height());
                painter.translate(rect.left(), rect.top() - slice.top());
                painter.setClipRect(slice);
                document->drawContents(&painter, slice);
            },
            body);
    }
    return report;
}

void DocumentReportForm::preview(QWidget *parent)
{
    const Report pages = report();
    PreviewReport(pages, parent);
}

} // namespace zarnik
