/*
 * Builds a fixed-size characteristics window in two variants picked by SelectionKind, the smoke
 * one without an octave table, and keeps one lazily created window per variant. showFan stores the
 * chooser's handoff, the chosen fan and the full-pressure flag, writes the handoff rows into the
 * data grid, and then derives octave levels from one of those cells. The chart and print buttons
 * first read the curve by fan name, warning and stopping when it cannot be read. By default the
 * chart goes to the window TResult_Form or TResult_FormSMK returns from instance(), by kind.
 */
#include "fanviews/ui/TForm_ResImage.h"

#include "fanviews/ChartCurves.h"
#include "fanviews/OctaveBands.h"
#include "fanviews/ui/SheetPrint.h"
#include "fanviews/ui/TResult_Form.h"
#include "platform/Messages.h"
#include "viewers/DimensionPicture.h"
#include "viewers/PhotoName.h"
#include "viewers/ui/TForm_Foto.h"
#include "viewers/ui/TForm_Razmer.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zarnik {

namespace {
// QPointer resets to null when its window is destroyed, so instance() builds a new window after
// the old one is deleted instead of returning a dangling pointer.
QPointer<TForm_ResImage> g_general;
QPointer<TForm_ResImageSMK> g_smoke;

// Makes a read-only, header-less grid with an item already in every cell, so item(r, c) is
// non-null on any in-range cell, which the constructor relies on. The fixed width is the sum of
// the column widths plus the frame, for example 683 plus the frame for {499, 184}.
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
    // Rows are the font height plus 10 pixels, so a 16-pixel font gives 26-pixel rows and 14 rows
    // take 364 pixels before the frame. The minimum keeps rows from shrinking below that.
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    grid->verticalHeader()->setMinimumSectionSize(rowHeight);
    const int frame = 2 * grid->frameWidth();
    grid->setFixedSize(width + frame, rows * rowHeight + frame);
    return grid;
}

// Writes outside the grid are dropped instead of growing it, and a missing item is created first.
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

// A cell without an item, including any position outside the grid where Qt's item() gives null,
// reads as an empty string.
QString cellText(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QString();
}
} // namespace

// Smoke sheets get 11 data rows and no octave group, and general ones get 14 rows and a three-row
// octave grid. The system number field and all five buttons exist in both.
FanSheet::FanSheet(SelectionKind kind, QWidget *parent) : QWidget(parent, Qt::Window), m_kind(kind)
{
    const bool smoke = kind == SelectionKind::Smoke;
    setObjectName(smoke ? QStringLiteral("Form_ResImageSMK") : QStringLiteral("Form_ResImage"));
    setWindowTitle(smoke ? QStringLiteral("Зарник: Характеристики вентилятора дымоудаления")
                         : QStringLiteral("Зарник: Характеристики вентилятора"));

    GroupBox_Res = new QGroupBox(smoke ? QStringLiteral("Характеристики выбранного вентилятора дымоудаления:")
                                       : QStringLiteral("Характеристики выбранного вентилятора:"),
                                 this);
    GroupBox_Res->setObjectName(QStringLiteral("GroupBox_Res"));
    StringGrid_Res = makeGrid(GroupBox_Res, QStringLiteral("StringGrid_Res"), smoke ? 11 : 14, {499, 184});
    auto *resLayout = new QVBoxLayout(GroupBox_Res);
    resLayout->addWidget(StringGrid_Res);

    if (!smoke) {
        GroupBox1 = new QGroupBox(QStringLiteral("Уровень звуковой мощности в октавных полосах: "), this);
        GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
        StringGrid_Lpi =
            makeGrid(GroupBox1, QStringLiteral("StringGrid_Lpi"), 3, {161, 64, 64, 64, 64, 64, 64, 64, 64});
        StringGrid_Lpi->setSelectionBehavior(QAbstractItemView::SelectRows);
        StringGrid_Lpi->setSelectionMode(QAbstractItemView::SingleSelection);
        // Row 0 holds the band headings and stays fixed like a header.
        setCell(StringGrid_Lpi, 0, 0, QStringLiteral("Октавная частота, Гц:"));
        setCell(StringGrid_Lpi, 1, 0, QStringLiteral("Lpi, дБ (на выходе):"));
        const QStringList headings = OctaveBandHeadings();
        for (int b = 0; b < headings.size(); ++b)
            setCell(StringGrid_Lpi, 0, b + 1, headings[b]);
        for (int c = 0; c < StringGrid_Lpi->columnCount(); ++c) {
            QTableWidgetItem *item = StringGrid_Lpi->item(0, c);
            item->setFlags(Qt::ItemIsEnabled);
            item->setBackground(palette().button());
            if (c > 0)
                item->setTextAlignment(Qt::AlignCenter);
        }
        // The bound 3 matches the row count the octave grid was made with, and level cells start
        // after the label column.
        for (int r = 1; r < 3; ++r) {
            for (int c = 1; c < StringGrid_Lpi->columnCount(); ++c)
                StringGrid_Lpi->item(r, c)->setTextAlignment(Qt::AlignCenter);
        }
        auto *lpiLayout = new QVBoxLayout(GroupBox1);
        lpiLayout->addWidget(StringGrid_Lpi);
    }

    GroupBox2 = new QGroupBox(QStringLiteral("Номер системы: "), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    ed_Num_system = new QLineEdit(GroupBox2);
    ed_Num_system->setObjectName(QStringLiteral("ed_Num_system"));
    auto *numLayout = new QHBoxLayout(GroupBox2);
    numLayout->addWidget(ed_Num_system);

    Button1 = new QPushButton(QStringLiteral("Закрыть"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Печать"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = new QPushButton(QStringLiteral("> Чертежи <"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button4 = new QPushButton(QStringLiteral("> Графики характеристик <"), this);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button5 = new QPushButton(QStringLiteral("Фото"), this);
    Button5->setObjectName(QStringLiteral("Button5"));
    // Button4 is left out of this loop and keeps its natural width.
    for (QPushButton *b : {Button1, Button2, Button3, Button5})
        b->setMinimumWidth(100);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Button4);
    buttons->addWidget(Button3);
    buttons->addWidget(Button5);
    buttons->addStretch(1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox_Res);
    if (GroupBox1)
        layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addStretch(1);
    layout->addLayout(buttons);
    // The window is pinned to its layout's size hint, so it cannot be resized and follows the
    // fixed grid sizes.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Button1, &QPushButton::clicked, this, &QWidget::close);
    connect(Button2, &QPushButton::clicked, this, &FanSheet::print);
    connect(Button3, &QPushButton::clicked, this, &FanSheet::openDrawings);
    connect(Button4, &QPushButton::clicked, this, &FanSheet::openChart);
    connect(Button5, &QPushButton::clicked, this, &FanSheet::openPhoto);
}

void FanSheet::showFan(const SheetHandoff &handoff, const ChosenFan &fan, bool fullPressure)
{
    // The handoff, fan and flag are kept for reportInput, and the fan alone is also what the
    // chart, drawing and photo buttons use.
    m_handoff = handoff;
    m_fan = fan;
    m_fullPressure = fullPressure;
    GroupBox_Res->setTitle(handoff.groupCaption);
    // Rows are written by index from row 0, and any past the grid's row count are dropped by
    // setCell.
    for (int r = 0; r < handoff.rows.size(); ++r) {
        setCell(StringGrid_Res, r, 0, handoff.rows[r].first);
        setCell(StringGrid_Res, r, 1, handoff.rows[r].second);
    }
    // No cell stands out as picked on a freshly filled sheet.
    StringGrid_Res->setCurrentItem(nullptr);
    // Every fill recomputes the levels, also when the sheet is already open for another fan.
    updateOctaves();
    // Centring happens only when the sheet was hidden, so a sheet the user moved stays put when
    // refilled.
    const bool wasVisible = isVisible();
    show();
    if (!wasVisible)
        centreOnScreen();
    raise();
    activateWindow();
}

void FanSheet::updateOctaves()
{
    // Smoke sheets have no octave grid. The input is the text in column 1 of data row 7 together
    // with the chosen fan's name, and only the returned row's band cells are written, from column
    // 1 on.
    if (!StringGrid_Lpi)
        return;
    const std::optional<OctaveRow> row = OctaveLevels(cellText(StringGrid_Res, 7, 1), m_fan.Name);
    if (!row)
        return;
    for (int b = 0; b < row->levels.size(); ++b)
        setCell(StringGrid_Lpi, row->row, b + 1, row->levels[b]);
}

// The frame is centred on the available area and its top-left corner is clamped. A frame taller
// than the area thus keeps its title bar on screen: a 1200-pixel frame on an area 1040 pixels tall
// from 0 is moved from y = -80 to y = 0.
void FanSheet::centreOnScreen()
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

// A window set through setChartWindow wins. Otherwise the kind picks the smoke or general result
// form.
FanChart *FanSheet::chartWindow() const
{
    if (m_chartWindow)
        return m_chartWindow;
    if (m_kind == SelectionKind::Smoke)
        return TResult_FormSMK::instance();
    return TResult_Form::instance();
}

std::optional<FanCurve> FanSheet::loadCurve()
{
    // The curve is looked up by the fan name alone, and on failure the loader's message is shown
    // as a warning.
    const SheetCurveLoad load = LoadSheetCurve(m_fan.Name);
    if (!load.found) {
        Messages::show(load.message, MessageKind::Warning);
        return std::nullopt;
    }
    return load.curve;
}

void FanSheet::openChart()
{
    const std::optional<FanCurve> curve = loadCurve();
    if (!curve)
        return;
    const bool smoke = m_kind == SelectionKind::Smoke;
    const QString caption =
        (smoke ? QStringLiteral("Зарник: Графики характеристик вентилятора дымоудаления:  ")
               : QStringLiteral("Зарник: Графики характеристик вентилятора:  ")) +
        m_fan.Name;
    FanChart *chart = chartWindow();
    // The chart starts at the chosen fan's flow m_fan.Q, and the third argument of FromFanCurve is
    // on except for smoke sheets.
    chart->fill(ChartCurves::FromFanCurve(*curve, m_fan.Q, !smoke), caption);
    chart->showChart();
}

void FanSheet::openDrawings()
{
    // The dimension picture is chosen by at most the first 25 characters of the fan name.
    SetDimensionPictureName(m_fan.Name.left(25));
    TForm_Razmer *drawing = TForm_Razmer::instance();
    drawing->setWindowTitle((m_kind == SelectionKind::Smoke
                                 ? QStringLiteral("Зарник: Основные размеры вентилятора дымоудаления:  ")
                                 : QStringLiteral("Зарник: Основные размеры вентилятора:  ")) +
                            m_fan.Name);
    // An open drawing window is not shown anew; it must still change to this fan's drawing.
    if (drawing->isVisible())
        drawing->loadPicture();
    drawing->show();
    drawing->raise();
    drawing->activateWindow();
}

void FanSheet::openPhoto()
{
    const bool smoke = m_kind == SelectionKind::Smoke;
    TForm_Foto *photo = TForm_Foto::instance();
    // The caption shows the series derived from the fan name, and the smoke flag takes part in
    // building the file name.
    photo->showPhoto(QStringLiteral("Зарник: Фотография серии: ") + PhotoSeries(m_fan.Name),
                     PhotoFileName(m_fan.Name, smoke));
    photo->activateWindow();
}

std::optional<FanSheetReportInput> FanSheet::reportInput()
{
    const std::optional<FanCurve> curve = loadCurve();
    if (!curve)
        return std::nullopt;
    // ed_Num_system exists on both variants, so its text is always passed, together with the
    // stored handoff, fan and full-pressure flag.
    return MakeSheetReportInput(m_kind, m_handoff, m_fan, m_fullPressure, *curve, ed_Num_system->text());
}

void FanSheet::print()
{
    // When the curve cannot be read, nothing is printed beyond loadCurve's warning.
    if (const std::optional<FanSheetReportInput> input = reportInput())
        PrintFanReport(*input);
}

// Creates the general sheet with no parent, so it is a top-level window, on the first call or
// again after the previous one was destroyed.
TForm_ResImage *TForm_ResImage::instance()
{
    if (!g_general)
        g_general = new TForm_ResImage;
    return g_general;
}

void TForm_ResImage::setInstance(TForm_ResImage *window)
{
    // Replaces the window instance() returns. Passing null makes the next instance() call build a
    // new one.
    g_general = window;
}

// Creates the smoke sheet with no parent on the first call, or again after the previous one was
// destroyed.
TForm_ResImageSMK *TForm_ResImageSMK::instance()
{
    if (!g_smoke)
        g_smoke = new TForm_ResImageSMK;
    return g_smoke;
}

void TForm_ResImageSMK::setInstance(TForm_ResImageSMK *window)
{
    // Replaces the window instance() returns. Passing null makes the next call build a new one.
    g_smoke = window;
}

} // namespace zarnik
