/*
 * Builds and runs a fixed-size window of fan characteristics, with variants chosen by family and
 * source. Smoke sheets have no octave table, and browser sheets have no system number or photo
 * button and may use fewer data rows. showFan copies the fan it is handed into m_fan and writes
 * its rows into the data grid. It then derives the octave levels from one cell of that grid, so
 * the grid must be filled before updateOctaves runs. The chart and print buttons first read the
 * fan's curve through loadCurve, which warns and stops on failure. objectNameFor's name is what of
 * passes on to find the shared window.
 */
#include "fanviews/ui/FanSheetWindow.h"

#include "fanviews/ChartCurves.h"
#include "fanviews/OctaveBands.h"
#include "fanviews/ui/FanChartWindow.h"
#include "fanviews/ui/SheetPrint.h"
#include "platform/Messages.h"
#include "platform/ui/SharedWindow.h"
#include "viewers/DimensionPicture.h"
#include "viewers/PhotoName.h"
#include "viewers/ui/DrawingWindow.h"
#include "viewers/ui/PhotoWindow.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zarnik {

namespace {
// Makes a read-only grid with no headers or scroll bars and an item already in every cell, so
// later code may call item(r, c) on any in-range cell without a null check, as the constructor
// does on the heading row. Its size is fixed to fit the content exactly: for widths {499, 184} the
// width is 683 plus both frame edges, and the height is rows times the row height plus the frame.
QTableWidget *makeGrid(QWidget *parent, const QString &name, int rows, const QList<int> &widths)
{
    auto *grid = new QTableWidget(rows, int(widths.size()), parent);
    grid->setObjectName(name);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setWordWrap(false);
    int width = 0;
    for (int c = 0; c < widths.size(); ++c) {
        grid->setColumnWidth(c, widths[c]);
        width += widths[c];
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < widths.size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem);
    }
    // Every row and column in view: the sheet is read at a glance, never scrolled.
    const int rowHeight = grid->fontMetrics().height() + 10;
    // Each row is the font height plus 10 pixels of padding, so a 16-pixel font gives 26-pixel
    // rows and 14 rows take 364 pixels before the frame. Setting the minimum as well keeps rows
    // from shrinking below it.
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    grid->verticalHeader()->setMinimumSectionSize(rowHeight);
    const int frame = 2 * grid->frameWidth();
    grid->setFixedSize(width + frame, rows * rowHeight + frame);
    return grid;
}

// Positions outside the grid are ignored instead of growing it, so a 15-row handoff written into a
// 14-row grid loses its last row. A missing item is created on the way.
void setCell(QTableWidget *grid, int row, int column, const QString &text)
{
    if (row < 0 || row >= grid->rowCount() || column < 0 || column >= grid->columnCount())
        return;
    QTableWidgetItem *item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, column, item);
    }
    item->setText(text);
}

// A cell with no item reads as an empty string, and since Qt's item() returns null outside the
// grid, out-of-range reads come back empty too.
QString cellText(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QString();
}
} // namespace

FanSheetWindow::FanSheetWindow(FanFamily family, QWidget *parent)
    : FanSheetWindow(family, FanSource::Selection, parent)
{}

// The family is normalised through its profile first, so families that share a view family get the
// same name. Browser sheets take one of two fixed names by smoke kind, and selection sheets take
// the name their profile gives.
QString FanSheetWindow::objectNameFor(FanFamily family, FanSource source)
{
    const FanFamily kind = Profile(family).viewFamily;
    if (source == FanSource::Browser)
        return IsSmoke(kind) ? QStringLiteral("TForm_ResImage_UtilitySMK")
                             : QStringLiteral("TForm_ResImage_Utility");
    return Profile(kind).sheetObjectName;
}

// m_family is stored normalised, so every later IsSmoke test and chart lookup sees the view family
// rather than the family passed in.
FanSheetWindow::FanSheetWindow(FanFamily family, FanSource source, QWidget *parent)
    : QWidget(parent, Qt::Window), m_family(Profile(family).viewFamily), m_source(source)
{
    const bool smoke = IsSmoke(m_family);
    const bool browser = source == FanSource::Browser;
    setObjectName(objectNameFor(m_family, source));
    setWindowTitle(smoke ? QStringLiteral("Зарник: Характеристики вентилятора дымоудаления")
                         : QStringLiteral("Зарник: Характеристики вентилятора"));

    m_dataGroup = new QGroupBox(smoke ? QStringLiteral("Характеристики выбранного вентилятора дымоудаления:")
                                      : QStringLiteral("Характеристики выбранного вентилятора:"),
                                this);
    m_dataGroup->setObjectName(QStringLiteral("GroupBox_Res"));
    // Data rows by variant: browser smoke 8, browser general 14, selection smoke 11, selection
    // general 14. setCell drops any handed-over row past this count.
    const int dataRows = browser ? (smoke ? 8 : 14) : (smoke ? 11 : 14);
    m_dataGrid = makeGrid(m_dataGroup, QStringLiteral("StringGrid_Res"), dataRows, {499, 184});
    auto *resLayout = new QVBoxLayout(m_dataGroup);
    resLayout->addWidget(m_dataGrid);

    if (!smoke) {
        m_octaveGroup = new QGroupBox(QStringLiteral("Уровень звуковой мощности в октавных полосах: "), this);
        m_octaveGroup->setObjectName(QStringLiteral("GroupBox1"));
        // The browser sheet has no row of the low-noise roof fans: its levels always use the
        // ordinary offsets.
        m_octaveGrid = makeGrid(m_octaveGroup, QStringLiteral("StringGrid_Lpi"), browser ? 2 : 3,
                                {161, 64, 64, 64, 64, 64, 64, 64, 64});
        m_octaveGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_octaveGrid->setSelectionMode(QAbstractItemView::SingleSelection);
        // Row 0 holds the band headings and stays fixed like a header.
        setCell(m_octaveGrid, 0, 0, QStringLiteral("Октавная частота, Гц:"));
        setCell(m_octaveGrid, 1, 0, QStringLiteral("Lpi, дБ (на выходе):"));
        const QStringList headings = OctaveBandHeadings();
        for (int b = 0; b < headings.size(); ++b)
            setCell(m_octaveGrid, 0, b + 1, headings[b]);
        // The heading row gets only ItemIsEnabled, so its cells can be neither selected nor
        // edited, and they take the palette's button colour. The label column stays left-aligned.
        for (int c = 0; c < m_octaveGrid->columnCount(); ++c) {
            QTableWidgetItem *item = m_octaveGrid->item(0, c);
            item->setFlags(Qt::ItemIsEnabled);
            item->setBackground(palette().button());
            if (c > 0)
                item->setTextAlignment(Qt::AlignCenter);
        }
        // Level cells start at row 1 and column 1 so the label column keeps its default alignment.
        // The loop follows rowCount, which is 2 or 3 by source.
        for (int r = 1; r < m_octaveGrid->rowCount(); ++r) {
            for (int c = 1; c < m_octaveGrid->columnCount(); ++c)
                m_octaveGrid->item(r, c)->setTextAlignment(Qt::AlignCenter);
        }
        auto *lpiLayout = new QVBoxLayout(m_octaveGroup);
        lpiLayout->addWidget(m_octaveGrid);
    }

    // Below the documented data, which keeps its rows: what an energy review asks of the fan.
    m_figures = new QLabel(this);
    m_figures->setObjectName(QStringLiteral("Label_Figures"));
    m_figures->setIndent(12);

    // Only selection sheets get a system number field. On browser sheets m_systemNumber stays null
    // and the report receives an empty number.
    if (!browser) {
        m_systemGroup = new QGroupBox(QStringLiteral("Номер системы: "), this);
        m_systemGroup->setObjectName(QStringLiteral("GroupBox2"));
        m_systemNumber = new QLineEdit(m_systemGroup);
        m_systemNumber->setObjectName(QStringLiteral("ed_Num_system"));
        auto *numLayout = new QHBoxLayout(m_systemGroup);
        numLayout->addWidget(m_systemNumber);
    }

    m_closeButton = new QPushButton(QStringLiteral("Закрыть"), this);
    m_closeButton->setObjectName(QStringLiteral("Button1"));
    m_printButton = new QPushButton(QStringLiteral("Печать"), this);
    m_printButton->setObjectName(QStringLiteral("Button2"));
    m_drawingsButton = new QPushButton(QStringLiteral("> Чертежи <"), this);
    m_drawingsButton->setObjectName(QStringLiteral("Button3"));
    m_chartButton = new QPushButton(QStringLiteral("> Графики характеристик <"), this);
    m_chartButton->setObjectName(QStringLiteral("Button4"));
    if (!browser) {
        m_photoButton = new QPushButton(QStringLiteral("Фото"), this);
        m_photoButton->setObjectName(QStringLiteral("Button5"));
        m_photoButton->setMinimumWidth(100);
    }
    // The chart button is left out and keeps its natural width, and the photo button already got
    // its minimum width when it was created.
    for (QPushButton *b : {m_closeButton, m_printButton, m_drawingsButton})
        b->setMinimumWidth(100);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_chartButton);
    buttons->addWidget(m_drawingsButton);
    if (m_photoButton)
        buttons->addWidget(m_photoButton);
    buttons->addStretch(1);
    buttons->addWidget(m_printButton);
    buttons->addWidget(m_closeButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_dataGroup);
    if (m_octaveGroup)
        layout->addWidget(m_octaveGroup);
    layout->addWidget(m_figures);
    if (m_systemGroup)
        layout->addWidget(m_systemGroup);
    layout->addStretch(1);
    layout->addLayout(buttons);
    // SetFixedSize pins the window to its layout's size hint, so it cannot be resized by the user
    // and follows the fixed grid sizes.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_printButton, &QPushButton::clicked, this, &FanSheetWindow::print);
    connect(m_drawingsButton, &QPushButton::clicked, this, &FanSheetWindow::openDrawings);
    connect(m_chartButton, &QPushButton::clicked, this, &FanSheetWindow::openChart);
    if (m_photoButton)
        connect(m_photoButton, &QPushButton::clicked, this, &FanSheetWindow::openPhoto);
}

// The family is normalised the same way as in objectNameFor, and that name and family are passed
// on. So any two families of one view family and source ask for the window under the same name.
FanSheetWindow *FanSheetWindow::of(FanFamily family, FanSource source)
{
    const FanFamily kind = Profile(family).viewFamily;
    return SharedWindow<FanSheetWindow>(objectNameFor(kind, source), kind, source);
}

void FanSheetWindow::showFan(const FanHandoff &fan)
{
    // The copy in m_fan is what the chart, drawing, photo and print buttons use later, so they act
    // on the fan shown last.
    m_fan = fan;
    m_dataGroup->setTitle(fan.groupCaption);
    // Rows are written by index from row 0, and setCell drops any row past the grid's count.
    for (int r = 0; r < fan.rows.size(); ++r) {
        setCell(m_dataGrid, r, 0, fan.rows[r].first);
        setCell(m_dataGrid, r, 1, fan.rows[r].second);
    }
    // A browsed fan has no duty, so no operating point to speak of.
    m_figures->setVisible(fan.source == FanSource::Selection);
    // When fan.figures tests false, the label reports missing power data instead of formatting the
    // efficiency and SFP.
    m_figures->setText(
        fan.figures ? QStringLiteral("КПД в рабочей точке η = %1;   удельная мощность SFP = %2 "
                                     "кВт/(м3/с)")
                          .arg(EfficiencyText(fan.figures), SfpText(fan.figures))
                    : QStringLiteral("КПД и удельная мощность в рабочей точке: нет данных о мощности"));
    // No cell stands out as picked on a freshly filled sheet.
    m_dataGrid->setCurrentItem(nullptr);
    // Every fill recomputes the levels, also when the sheet is already open for another fan.
    updateOctaves();
    // Centring happens only when the sheet was hidden, so a sheet the user has moved stays where
    // it is when refilled for another fan.
    const bool wasVisible = isVisible();
    show();
    if (!wasVisible)
        centreOnScreen();
    raise();
    activateWindow();
}

// Does nothing on smoke sheets, which have no octave grid. It must run after the data rows are
// written, because its input level is read from the data grid.
void FanSheetWindow::updateOctaves()
{
    if (!m_octaveGrid)
        return;
    // A row the current fan does not fill must not keep the levels of the fan shown before.
    for (int r = 1; r < m_octaveGrid->rowCount(); ++r) {
        for (int c = 1; c < m_octaveGrid->columnCount(); ++c)
            setCell(m_octaveGrid, r, c, QString());
    }
    // The browser writes the outlet level into row 4; its levels take the ordinary offsets whatever
    // the fan's name (no fan name: no ПЛОН row).
    const bool browser = m_source == FanSource::Browser;
    // OctaveLevels turns the level text in column 1 of data row 7 (row 4 on browser sheets) into a
    // target row index and its band levels. These are written from column 1 on, past the label
    // column, and any beyond the last band column are dropped by setCell.
    const std::optional<OctaveRow> row =
        OctaveLevels(cellText(m_dataGrid, browser ? 4 : 7, 1), browser ? QString() : m_fan.name);
    // With no result the level cells stay as just cleared, empty.
    if (!row)
        return;
    for (int b = 0; b < row->levels.size(); ++b)
        setCell(m_octaveGrid, row->row, b + 1, row->levels[b]);
}

// Centres the frame, title bar included, on the screen's available area, then clamps the top-left
// corner so a window larger than the area keeps its title bar in view. A 1200-pixel-tall frame on
// an area 1040 pixels tall from y = 0 would centre at y = -80 and is moved to y = 0. A window with
// no screen stays put.
void FanSheetWindow::centreOnScreen()
{
    QScreen *s = screen();
    if (!s)
        return;
    const QRect area = s->availableGeometry();
    QRect frame = frameGeometry();
    frame.moveCenter(area.center());
    move(frame.topLeft().x() < area.left() ? area.left() : frame.topLeft().x(),
         frame.topLeft().y() < area.top() ? area.top() : frame.topLeft().y());
}

// A chart window set through setChartWindow takes priority. Otherwise the window
// FanChartWindow::of gives for this sheet's family and source is used.
FanChartWindow *FanSheetWindow::chartWindow() const
{
    if (m_chartWindow)
        return m_chartWindow;
    return FanChartWindow::of(m_family, m_source);
}

// forPrint is passed through to LoadHandoffCurve. On failure the loader's own message is shown as
// a warning and the caller gets an empty result.
std::optional<FanCurve> FanSheetWindow::loadCurve(bool forPrint)
{
    const SheetCurveLoad load = LoadHandoffCurve(m_fan, forPrint);
    if (!load.found) {
        Messages::show(load.message, MessageKind::Warning);
        return std::nullopt;
    }
    return load.curve;
}

void FanSheetWindow::openChart()
{
    // Stops after loadCurve's warning when no curve can be read.
    const std::optional<FanCurve> curve = loadCurve();
    if (!curve)
        return;
    const bool smoke = IsSmoke(m_family);
    const bool browser = m_source == FanSource::Browser;
    QString caption = (smoke ? QStringLiteral("Зарник: Графики характеристик вентилятора дымоудаления:  ")
                             : QStringLiteral("Зарник: Графики характеристик вентилятора:  ")) +
                      m_fan.name;
    // Only general browser sheets cut the caption, to its first 73 characters with the fan name
    // included.
    if (browser && !smoke)
        caption.truncate(73);
    // A fan from a browser has no duty point: its chart starts at 85 % of the curve's last flow.
    const double dutyFlow = browser ? (curve->n > 0 ? BrowserStartFlow(curve->Q[curve->n]) : 0.0) : m_fan.Q;
    FanChartWindow *chart = chartWindow();
    chart->fill(ChartCurves::FromFanCurve(*curve, dutyFlow, !smoke), caption);
    chart->showChart();
}

void FanSheetWindow::openDrawings()
{
    // The dimension picture is picked by at most the first 25 characters of the fan name. The
    // title is chosen smoke first, then browser, so a browser smoke sheet gets the smoke title.
    SetDimensionPictureName(m_fan.name.left(25));
    DrawingWindow *drawing = DrawingWindow::instance();
    drawing->setWindowTitle((IsSmoke(m_family)
                                 ? QStringLiteral("Зарник: Основные размеры вентилятора дымоудаления:  ")
                             : m_source == FanSource::Browser
                                 ? QStringLiteral("Зарник: Основные размеры канального вентилятора:  ")
                                 : QStringLiteral("Зарник: Основные размеры вентилятора:  ")) +
                            m_fan.name);
    // An open drawing window is not shown anew; it must still change to this fan's drawing.
    if (drawing->isVisible())
        drawing->loadPicture();
    drawing->show();
    drawing->raise();
    drawing->activateWindow();
}

void FanSheetWindow::openPhoto()
{
    const bool smoke = IsSmoke(m_family);
    PhotoWindow *photo = PhotoWindow::instance();
    // The caption uses the series derived from the fan name, and the smoke flag takes part in
    // building the photo file name.
    photo->showPhoto(QStringLiteral("Зарник: Фотография серии: ") + PhotoSeries(m_fan.name),
                     PhotoFileName(m_fan.name, smoke));
    photo->activateWindow();
}

std::optional<FanReportRequest> FanSheetWindow::reportRequest()
{
    // The curve is read in print mode. Browser sheets, having no number field, send an empty
    // system number.
    const std::optional<FanCurve> curve = loadCurve(true);
    if (!curve)
        return std::nullopt;
    return MakeFanReportRequest(m_fan, *curve, m_systemNumber ? m_systemNumber->text() : QString());
}

void FanSheetWindow::print()
{
    // A failed curve read ends here, with only the warning loadCurve already showed.
    if (const std::optional<FanReportRequest> request = reportRequest())
        PrintFanReport(*request);
}

} // namespace zarnik
