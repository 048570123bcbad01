/*
 * Reopens saved print forms as PDF documents in a dialog with a toolbar over a stack holding a
 * prompt label and a QPdfView. openFile loads each file into a new QPdfDocument and swaps it in
 * only when it has pages, then turns the stack to the view. Every step that moves the page or
 * changes the zoom ends in updateControls, which derives the enabled buttons, the page spin box,
 * the page count and the zoom label from the document and the view's zoom mode. Printing renders
 * each chosen page to an image and draws it on the printer.
 */
#include "viewers/ui/SavedReportViewer.h"

#include "platform/Messages.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/ScreenFit.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace zarnik {

namespace {
// Custom zoom is kept between a quarter and four times; each step multiplies or divides by 1.25,
// so from 1.0 zooming in gives 1.25, then 1.5625, and zooming out gives 0.8, then 0.64.
constexpr double kMinZoom = 0.25;
constexpr double kMaxZoom = 4.0;
constexpr double kZoomStep = 1.25;

// The folder of the last opened form, so the next dialog starts where the user keeps them.
QString &lastFolder()
{
    // Empty until a file opens successfully, and shared by every viewer for the rest of the run.
    static QString folder;
    return folder;
}
} // namespace

SavedReportViewer::SavedReportViewer(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TQROpenForm"));
    setWindowTitle(QStringLiteral("Предварительный просмотр:"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    m_open = new QPushButton(QStringLiteral("Открыть..."), this);
    m_open->setObjectName(QStringLiteral("bOpen"));
    m_open->setToolTip(QStringLiteral("Открыть сохраненную печатную форму"));
    m_previous = new QPushButton(QStringLiteral("<"), this);
    m_previous->setObjectName(QStringLiteral("bPrevPage"));
    m_previous->setToolTip(QStringLiteral("Предыдущая страница"));
    m_page = new QSpinBox(this);
    m_page->setObjectName(QStringLiteral("Input_Page"));
    // One page until a document is loaded; updateControls widens the range to the page count.
    m_page->setRange(1, 1);
    m_page->setPrefix(QStringLiteral("Стр. "));
    m_pageCount = new QLabel(this);
    m_next = new QPushButton(QStringLiteral(">"), this);
    m_next->setObjectName(QStringLiteral("bNextPage"));
    m_next->setToolTip(QStringLiteral("Следующая страница"));
    m_zoomOut = new QPushButton(QStringLiteral("–"), this);
    m_zoomOut->setObjectName(QStringLiteral("bZoomOut"));
    m_zoomOut->setToolTip(QStringLiteral("Уменьшить"));
    m_zoomIn = new QPushButton(QStringLiteral("+"), this);
    m_zoomIn->setObjectName(QStringLiteral("bZoomIn"));
    m_zoomIn->setToolTip(QStringLiteral("Увеличить"));
    m_zoomText = new QLabel(this);
    m_zoomText->setMinimumWidth(48);
    m_zoomText->setAlignment(Qt::AlignCenter);
    m_fitWidth = new QPushButton(QStringLiteral("По ширине"), this);
    m_fitWidth->setObjectName(QStringLiteral("bFitWidth"));
    m_fitPage = new QPushButton(QStringLiteral("Страница целиком"), this);
    m_fitPage->setObjectName(QStringLiteral("bFitPage"));
    // Checkable so that they show the active fit mode; clicking a checked one unchecks it, but its
    // handler calls updateControls, which checks it again.
    m_fitWidth->setCheckable(true);
    m_fitPage->setCheckable(true);
    m_print = new QPushButton(QStringLiteral("Печать..."), this);
    m_print->setObjectName(QStringLiteral("bPrint"));
    m_print->setToolTip(QStringLiteral("Напечатать печатную форму"));
    auto *close = new QPushButton(QStringLiteral("Закрыть"), this);
    close->setObjectName(QStringLiteral("bClose"));
    for (QPushButton *b : {m_previous, m_next, m_zoomOut, m_zoomIn})
        b->setFixedWidth(32);

    auto *bar = new QHBoxLayout;
    bar->addWidget(m_open);
    bar->addSpacing(16);
    bar->addWidget(m_previous);
    bar->addWidget(m_page);
    bar->addWidget(m_pageCount);
    bar->addWidget(m_next);
    bar->addSpacing(16);
    bar->addWidget(m_zoomOut);
    bar->addWidget(m_zoomText);
    bar->addWidget(m_zoomIn);
    bar->addWidget(m_fitWidth);
    bar->addWidget(m_fitPage);
    bar->addStretch(1);
    bar->addWidget(m_print);
    bar->addWidget(close);

    m_prompt =
        new QLabel(QStringLiteral("Загрузите предварительно сохраненные печатные формы (*.QRP)"), this);
    m_prompt->setObjectName(QStringLiteral("LabelPrompt"));
    m_prompt->setAlignment(Qt::AlignCenter);
    m_prompt->setWordWrap(true);
    m_prompt->setAutoFillBackground(true);
    m_prompt->setStyleSheet(QStringLiteral("QLabel { background: white; color: #404040; font-size: 12pt; }"));

    m_view = new QPdfView(this);
    m_view->setObjectName(QStringLiteral("PdfView"));
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    // Starting in FitInView makes updateControls check "Страница целиком" before any file is open.
    m_view->setZoomMode(QPdfView::ZoomMode::FitInView);
    m_view->setPageSpacing(12);

    m_stack = new QStackedWidget(this);
    m_stack->addWidget(m_prompt);
    m_stack->addWidget(m_view);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_stack, 1);

    connect(m_open, &QPushButton::clicked, this, [this] { openWithDialog(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_previous, &QPushButton::clicked, this, [this] { goToPage(currentPage() - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { goToPage(currentPage() + 1); });
    // The spin box counts from 1 and the navigator from 0; the comparison keeps a value that
    // already matches the current page from jumping again.
    connect(m_page, &QSpinBox::valueChanged, this, [this](int page) {
        if (page - 1 != currentPage())
            goToPage(page - 1);
    });
    connect(m_zoomIn, &QPushButton::clicked, this, &SavedReportViewer::zoomIn);
    connect(m_zoomOut, &QPushButton::clicked, this, &SavedReportViewer::zoomOut);
    connect(m_fitWidth, &QPushButton::clicked, this, &SavedReportViewer::fitWidth);
    connect(m_fitPage, &QPushButton::clicked, this, &SavedReportViewer::fitPage);
    connect(m_print, &QPushButton::clicked, this, &SavedReportViewer::print);
    // Scrolling through the multi-page view changes the current page too, and this keeps the spin
    // box and arrows in step with it.
    connect(m_view->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this,
            [this] { updateControls(); });
    m_open->setDefault(true);
    updateControls();
    // A page and a half of height on a large monitor; on a laptop screen whatever fits, centred,
    // with the buttons in reach.
    FitWindowToScreen(this, QSize(900, 980));
}

QPdfDocument *SavedReportViewer::document() const
{
    return m_document;
}

int SavedReportViewer::currentPage() const
{
    // Without a document the navigator is not consulted and page 0 is reported.
    return m_document ? m_view->pageNavigator()->currentPage() : 0;
}

bool SavedReportViewer::openWithDialog()
{
    QString folder = lastFolder();
    // Falls back to the Documents folder on the first call, or when the remembered folder no
    // longer exists.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = FileDialogs::openFileName(
        this, QStringLiteral("Открыть сохраненную печатную форму"), folder,
        QStringLiteral("Печатные формы (*.pdf *.QRP *.qrp);;Документы PDF (*.pdf);;Все файлы (*)"));
    // An empty path opens nothing and leaves the window as it was.
    if (path.isEmpty())
        return false;
    return openFile(path);
}

bool SavedReportViewer::openFile(const QString &path)
{
    // Load into a fresh document, so that a file that cannot be read leaves the form on show.
    auto *document = new QPdfDocument(this);
    const QPdfDocument::Error error = document->load(path);
    // A file that loads but has no pages is refused as well, since the page controls and printing
    // need at least one page.
    if (error != QPdfDocument::Error::None || document->pageCount() < 1) {
        delete document;
        Messages::show(
            QStringLiteral("Не удается открыть файл печатной формы: ") + QFileInfo(path).fileName() +
                QStringLiteral("\nФайл поврежден или не является сохраненной печатной формой (PDF)."),
            MessageKind::Warning);
        return false;
    }
    // The view is given the new document before the old one is deleted, so it never holds a
    // deleted document; lastFolder changes only here, after success.
    QPdfDocument *previous = m_document;
    m_document = document;
    m_fileName = path;
    lastFolder() = QFileInfo(path).absolutePath();
    m_view->setDocument(m_document);
    delete previous;
    m_stack->setCurrentWidget(m_view);
    setWindowTitle(QStringLiteral("Предварительный просмотр: ") + QFileInfo(path).fileName());
    // Each newly opened file starts at its first page.
    m_view->pageNavigator()->jump(0, QPointF(), 0);
    updateControls();
    return true;
}

void SavedReportViewer::goToPage(int page)
{
    if (!m_document)
        return;
    // Out-of-range pages are clamped: with 5 pages, 7 becomes 4 and -1 becomes 0.
    page = qBound(0, page, m_document->pageCount() - 1);
    m_view->pageNavigator()->jump(page, QPointF(), 0);
    updateControls();
}

void SavedReportViewer::setCustomZoom(double factor)
{
    m_view->setZoomMode(QPdfView::ZoomMode::Custom);
    m_view->setZoomFactor(qBound(kMinZoom, factor, kMaxZoom));
    updateControls();
}

void SavedReportViewer::zoomIn()
{
    // From a fit mode the zoom starts at 100% rather than scaling the fitted factor; in custom
    // mode it multiplies by the step and setCustomZoom clamps at 4.0.
    setCustomZoom(m_view->zoomMode() == QPdfView::ZoomMode::Custom ? m_view->zoomFactor() * kZoomStep : 1.0);
}

void SavedReportViewer::zoomOut()
{
    // From a fit mode this starts at 75%; in custom mode 1.0 becomes 0.8, down to the 0.25 floor.
    setCustomZoom(m_view->zoomMode() == QPdfView::ZoomMode::Custom ? m_view->zoomFactor() / kZoomStep : 0.75);
}

void SavedReportViewer::fitWidth()
{
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    updateControls();
}

void SavedReportViewer::fitPage()
{
    m_view->setZoomMode(QPdfView::ZoomMode::FitInView);
    updateControls();
}

void SavedReportViewer::print()
{
    if (!m_document || m_document->pageCount() < 1)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QFileInfo(m_fileName).fileName());
    QPrintDialog dialog(&printer, this);
    // The dialog offers page numbers from 1 to the page count; printTo turns them back into
    // 0-based pages.
    dialog.setMinMax(1, m_document->pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!printTo(printer))
        Messages::show(QStringLiteral("Не удается напечатать печатную форму: ") + m_fileName,
                       MessageKind::Warning);
}

bool SavedReportViewer::printTo(QPrinter &printer)
{
    if (!m_document || m_document->pageCount() < 1)
        return false;
    const int pages = m_document->pageCount();
    int first = 0, last = pages - 1;
    // A fromPage of 0 means no range, so every page prints. With 5 pages and a range 3 to 10,
    // first is 2 and last is 4; a toPage below fromPage prints only the first page of the range.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = qBound(0, printer.fromPage() - 1, pages - 1);
        last = qBound(first, printer.toPage() - 1, pages - 1);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int page = first; page <= last; ++page) {
        // A new sheet is started between pages, never before the first.
        if (page > first)
            printer.newPage();
        // Each page as a picture at the printer's resolution, fitted into the printable area with
        // its proportions kept.
        const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
        const QSizeF points = m_document->pagePointSize(page);
        // The smaller ratio keeps the page whole: an A4 page of 595 by 842 points in a 4800 by
        // 6800 pixel area gives min(8.07, 8.08), so the width decides.
        const double scale = std::min(area.width() / points.width(), area.height() / points.height());
        const QSize pixels = (points * scale).toSize();
        const QImage image = m_document->render(page, pixels);
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(pixels)), image);
    }
    return painter.end();
}

void SavedReportViewer::updateControls()
{
    // Zero pages before the first file disables every control but the open and close buttons.
    const int pages = m_document ? m_document->pageCount() : 0;
    const int current = currentPage();
    for (QWidget *w : {static_cast<QWidget *>(m_page), static_cast<QWidget *>(m_zoomIn),
                       static_cast<QWidget *>(m_zoomOut), static_cast<QWidget *>(m_fitWidth),
                       static_cast<QWidget *>(m_fitPage), static_cast<QWidget *>(m_print)})
        w->setEnabled(pages > 0);
    m_previous->setEnabled(pages > 0 && current > 0);
    m_next->setEnabled(pages > 0 && current < pages - 1);
    {
        // Blocking the spin box's signals keeps the range and value changes below from calling
        // goToPage again.
        const QSignalBlocker block(m_page);
        // The range stays at least 1 to 1, so with no document the box shows 1.
        m_page->setRange(1, qMax(1, pages));
        m_page->setValue(current + 1);
    }
    m_pageCount->setText(pages > 0 ? QStringLiteral("из ") + QString::number(pages) : QString());
    // The percentage appears only in custom mode: a factor of 1.5625 shows as "156 %".
    m_zoomText->setText(m_view->zoomMode() == QPdfView::ZoomMode::Custom
                            ? QString::number(qRound(m_view->zoomFactor() * 100)) + QStringLiteral(" %")
                            : QString());
    m_fitWidth->setChecked(m_view->zoomMode() == QPdfView::ZoomMode::FitToWidth);
    m_fitPage->setChecked(m_view->zoomMode() == QPdfView::ZoomMode::FitInView);
}

} // namespace zarnik
