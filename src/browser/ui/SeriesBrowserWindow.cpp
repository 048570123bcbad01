/*
 * Hosts one browser window: a tab bar of series words over a list of catalogue names, a chart with
 * 35 curve slots and 35 label slots, and a grid of the chosen name's fans. Picking a name rereads
 * the catalogue, builds m_listing, rewrites ventutil.db, fills the grid and draws the first 35
 * curves. Picking a fan swaps its curve into the last drawn slot so it lies on top, and a timer
 * makes it blink while the window is active. Clicking a label opens the shift dialog, moves the
 * label along its curve and stores the flow in the catalogue, or keeps it in m_overrides for later
 * selections when the catalogue refuses it. The buttons pass the current listing on to the sheet,
 * description, photo and report windows.
 */
#include "browser/ui/SeriesBrowserWindow.h"

#include "browser/BrowserHandoff.h"
#include "browser/SeriesTable.h"
#include "browser/ui/SeriesReportForm.h"
#include "catalogue/CatalogueDb.h"
#include "common/ui/SeriesPicture.h"
#include "fanviews/ui/FanSheetWindow.h"
#include "platform/Messages.h"
#include "platform/ui/Chart.h"
#include "viewers/LabelShift.h"
#include "viewers/PhotoName.h"
#include "viewers/ui/DocumentWindow.h"
#include "viewers/ui/LabelShiftDialog.h"
#include "viewers/ui/PhotoWindow.h"

#include <QApplication>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <qcustomplot.h>

#include <algorithm>
#include <limits>

namespace zarnik {

namespace {

const QColor kChartBackground(64, 64, 64);
const QColor kHighlight(255, 255, 207);
// Tab text meaning "no filter"; the tab handler compares tab texts against it.
const QString kAllTab = QStringLiteral("Все");
constexpr int kListIconSize = 24;
constexpr int kTabIconSize = 40;

} // namespace

// m_family is folded to Smoke or General so the rest of the window sees only those two, while the
// profile is looked up with the family as given.
SeriesBrowserWindow::SeriesBrowserWindow(FanFamily family, QWidget *parent)
    : QWidget(parent), m_family(IsSmoke(family) ? FanFamily::Smoke : FanFamily::General),
      m_profile(BrowserProfileOf(family))
{
    // Closing frees the window, so its listing and the label overrides last only as long as it is
    // open.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(m_profile.objectName);
    setWindowTitle(m_profile.designCaption);

    m_group = new QGroupBox(m_profile.groupTitle, this);
    m_group->setObjectName(QStringLiteral("GroupBox1"));
    m_tabs = new QTabBar(m_group);
    m_tabs->setObjectName(QStringLiteral("tb_filter"));
    m_tabs->setIconSize(QSize(kTabIconSize, kTabIconSize));
    m_tabs->setExpanding(false);
    m_tabs->setDocumentMode(true);
    m_tabs->setUsesScrollButtons(true);
    m_names = new QListWidget(m_group);
    m_names->setObjectName(QStringLiteral("Open_ListView"));
    m_names->setViewMode(QListView::ListMode);
    m_names->setFlow(QListView::TopToBottom);
    m_names->setWrapping(true);
    m_names->setResizeMode(QListView::Adjust);
    m_names->setIconSize(QSize(kListIconSize, kListIconSize));
    m_names->setSpacing(2);
    // Room for three rows of pictures: 3 * (24 + 8) = 96 px.
    m_names->setMinimumHeight(3 * (kListIconSize + 8));
    m_names->setMouseTracking(true);
    m_names->viewport()->setCursor(Qt::PointingHandCursor);
    m_names->setToolTip(QStringLiteral("Выделите серию вентиляторов для просмотра групповых характеристик"));
    auto *groupLayout = new QVBoxLayout(m_group);
    groupLayout->setContentsMargins(6, 4, 6, 6);
    groupLayout->setSpacing(0);
    groupLayout->addWidget(m_tabs);
    groupLayout->addWidget(m_names, 1);

    m_chart = new Chart(this);
    m_chart->setObjectName(QStringLiteral("Chart1"));
    m_chart->setToolTip(QStringLiteral(
        "Размерные характеристики вентиляторов \nУвеличте масштаб, удерживая левую кн. мыши и выделяя "
        "прямоуг. область с левого верх. угла, для уменьшения - с правого верхнего угла-в левый нижний"));
    m_chart->setDarkScheme(kChartBackground);
    m_chart->setAxisTitles(m_profile.bottomAxisTitle, m_profile.designLeftAxisTitle);
    // Slot s starts in colour s+1; styleSlot later recolours each slot by the fan it holds.
    for (int s = 0; s < kSeriesSlots; ++s)
        m_curveSeries[size_t(s)] =
            m_chart->addLine(QStringLiteral("Series%1").arg(s + 1), SeriesCurveColour(s + 1), 1);
    // The label points are series Series36..Series70, each holding at most one point;
    // onSeriesClicked tells them from curves by that point count.
    for (int s = 0; s < kSeriesSlots; ++s)
        m_labelSeries[size_t(s)] =
            m_chart->addPoints(QStringLiteral("Series%1").arg(s + 36), PointShape::Circle, 5,
                               QColor(0, 160, 0), QColor(0, 200, 0));
    // -1 marks a slot without a label text item; styleSlot and labelSlotAt skip those.
    m_labelItems.fill(-1);
    // Slot s shows fan s until selectFan swaps one pair.
    for (int s = 0; s < kSeriesSlots; ++s)
        m_slotFan[size_t(s)] = s;
    // The filter watches presses and releases on the plot to catch short clicks on label texts.
    m_chart->plot()->installEventFilter(this);
    connect(m_chart, &Chart::seriesClicked, this, &SeriesBrowserWindow::onSeriesClicked);

    const int columns = int(m_profile.columns.size());
    m_grid = new QTableWidget(m_profile.minimumRows, columns, this);
    m_grid->setObjectName(QStringLiteral("StringGrid_vent"));
    // Only the text after the last '|' of the hint becomes the tooltip; a hint without '|' is used
    // whole.
    m_grid->setToolTip(m_profile.gridHint.section(QLatin1Char('|'), -1).trimmed());
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 8);
    m_grid->setWordWrap(false);
    QStringList headings;
    for (int c = 0; c < columns; ++c) {
        const BrowserGridColumn &col = m_profile.columns[c];
        headings << col.top.trimmed() + QLatin1Char('\n') + col.bottom.trimmed();
    }
    m_grid->setHorizontalHeaderLabels(headings);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_grid->horizontalHeader()->setStretchLastSection(false);
    for (int c = 0; c < columns; ++c) {
        const int width = m_profile.columns[c].width;
        // Hidden columns carry the values the other operations read back.
        m_grid->setColumnHidden(c, width == 0);
        if (width > 0)
            m_grid->setColumnWidth(c, qMax(width, m_grid->horizontalHeader()->sectionSizeHint(c)));
    }
    // Column 0 holds running numbers: at least three digits plus 10 px wide, whatever width the
    // profile gives.
    m_grid->setColumnWidth(0, qMax(m_profile.columns[0].width,
                                   m_grid->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 10));
    // The name column gets at least 190 px.
    m_grid->setColumnWidth(1, qMax(m_grid->columnWidth(1), 190));

    m_descriptionButton = new QPushButton(QStringLiteral("Описание серии"), this);
    m_descriptionButton->setObjectName(QStringLiteral("Button3"));
    m_photoButton = new QPushButton(QStringLiteral("Фото"), this);
    m_photoButton->setObjectName(QStringLiteral("Button5"));
    m_detailsButton = new QPushButton(QStringLiteral("Подробно"), this);
    m_detailsButton->setObjectName(QStringLiteral("Button4"));
    m_printButton = new QPushButton(QStringLiteral("Печать"), this);
    m_printButton->setObjectName(QStringLiteral("Button2"));
    m_closeButton = new QPushButton(QStringLiteral("Закрыть"), this);
    m_closeButton->setObjectName(QStringLiteral("Button1"));
    for (QPushButton *b : {m_descriptionButton, m_photoButton, m_detailsButton, m_printButton, m_closeButton})
        b->setMinimumWidth(110);
    // These act on a chosen name; selectName enables them.
    for (QPushButton *b : {m_descriptionButton, m_photoButton, m_detailsButton})
        b->setEnabled(false);

    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setSizeGripEnabled(false);

    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->addWidget(m_group);
    m_splitter->addWidget(m_chart);
    m_splitter->addWidget(m_grid);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setStretchFactor(2, 0);
    m_splitter->setChildrenCollapsible(false);
    // Starting sizes only; resizeEvent refits them through fitSplitter until the user drags a
    // handle.
    m_splitter->setSizes({240, 420, 170});
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] { m_splitByUser = true; });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_descriptionButton);
    buttons->addWidget(m_photoButton);
    buttons->addWidget(m_detailsButton);
    buttons->addStretch(1);
    buttons->addWidget(m_printButton);
    buttons->addWidget(m_closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_splitter, 1);
    layout->addLayout(buttons);
    layout->addWidget(m_status);

    m_blinkTimer = new QTimer(this);
    m_blinkTimer->setInterval(250);
    // With 250 ms ticks and the highlight tied to an even current second, the selected curve flips
    // about once a second; blink ignores ticks that change nothing, and ticks do nothing while
    // another window is active.
    connect(m_blinkTimer, &QTimer::timeout, this, [this] {
        if (isActive())
            blink(QDateTime::currentDateTime().time().second() % 2 == 0);
    });

    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        const QString text = m_tabs->tabText(index);
        listNames(text == kAllTab ? QString() : text);
    });
    // A name is loaded when the user highlights it, never when the list merely gets the focus (the
    // list then makes its first item current without highlighting it).
    connect(m_names, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem *> picked = m_names->selectedItems();
        if (!picked.isEmpty())
            selectName(picked.constFirst()->data(Qt::UserRole).toString());
    });
    // selectFan moves the current cell itself under a signal blocker, and the row != m_selected
    // test keeps a repeat from redrawing; numbered empty rows select nothing.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0 && row < int(m_listing.fans.size()) && row != m_selected)
            selectFan(row);
    });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        if (row >= 0 && row < int(m_listing.fans.size()))
            openDetails();
    });
    connect(m_descriptionButton, &QPushButton::clicked, this, &SeriesBrowserWindow::openDescription);
    connect(m_photoButton, &QPushButton::clicked, this, &SeriesBrowserWindow::openPhoto);
    connect(m_detailsButton, &QPushButton::clicked, this, &SeriesBrowserWindow::openDetails);
    connect(m_printButton, &QPushButton::clicked, this, &SeriesBrowserWindow::print);
    // Inside an MDI area the sub-window is closed, which also closes this widget with it.
    connect(m_closeButton, &QPushButton::clicked, this, [this] {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
    });

    // Without a readable catalogue the window opens empty after one message.
    if (buildTabs())
        listNames(QString());
}

// Each call opens and reads the catalogue anew, so tabs, names and listings follow its current
// content. Any error text shows one message and returns no rows at all, which every caller takes
// as "do nothing".
std::optional<std::vector<FanRecord>> SeriesBrowserWindow::readCatalogue() const
{
    QString error;
    const QSqlDatabase db = OpenCatalogue(&error);
    std::vector<FanRecord> rows;
    if (db.isValid())
        rows = ReadCatalogue(db, m_family, &error);
    if (!error.isEmpty()) {
        Messages::show(error, MessageKind::Error);
        return std::nullopt;
    }
    return rows;
}

bool SeriesBrowserWindow::buildTabs()
{
    const std::optional<std::vector<FanRecord>> rows = readCatalogue();
    if (!rows)
        return false;
    // Blocked so that adding tabs and making index 0 current does not run listNames before the
    // constructor's own call.
    const QSignalBlocker block(m_tabs);
    m_tabs->addTab(kAllTab);
    QString previous;
    // Only the previous word is compared, so each run of consecutive names sharing a series word
    // gives one tab. The word is taken from the name cut to 25 characters, as the list shows it.
    for (const QString &name : ListCatalogueNames(*rows)) {
        const QString word = BrowserSeriesWord(name.left(kBrowserNameLength));
        if (word == previous)
            continue;
        previous = word;
        m_tabs->addTab(SeriesPicture(word, kTabIconSize), word);
    }
    m_tabs->setCurrentIndex(0);
    // The tabs keep their height however small the splitter makes the name area.
    m_tabs->setFixedHeight(m_tabs->sizeHint().height());
    return true;
}

// Refills the list from a fresh catalogue read, keeping only names whose series word equals
// filterWord; an empty filter keeps them all.
void SeriesBrowserWindow::listNames(const QString &filterWord)
{
    const std::optional<std::vector<FanRecord>> rows = readCatalogue();
    if (!rows)
        return;
    // Blocked so that clearing and refilling the list does not count as a selection and load a
    // name.
    const QSignalBlocker block(m_names);
    m_names->clear();
    for (const QString &name : ListCatalogueNames(*rows)) {
        const QString word = BrowserSeriesWord(name.left(kBrowserNameLength));
        if (!filterWord.isEmpty() && filterWord != word)
            continue;
        auto *item = new QListWidgetItem(name.left(kBrowserNameLength), m_names);
        // selectName receives the full name kept here, not the cut display text.
        item->setData(Qt::UserRole, name);
        // The tab of a series lists its names without pictures; "Все" shows each series' picture.
        if (filterWord.isEmpty())
            item->setIcon(SeriesPicture(word, kListIconSize));
    }
    // Columns as wide as the longest name, so that no name is cut.
    const QFontMetrics metrics = m_names->fontMetrics();
    int widest = 0;
    for (int i = 0; i < m_names->count(); ++i)
        widest = qMax(widest, metrics.horizontalAdvance(m_names->item(i)->text()));
    const int picture = filterWord.isEmpty() ? kListIconSize + 8 : 0;
    // For example, a widest name of 150 px with pictures gives cells 150 + 32 + 20 = 202 px wide
    // and max(24, font height) + 6 px high.
    m_names->setGridSize(QSize(widest + picture + 20, qMax(kListIconSize, metrics.height()) + 6));
}

bool SeriesBrowserWindow::selectName(const QString &name)
{
    const std::optional<std::vector<FanRecord>> rows = readCatalogue();
    if (!rows)
        return false;
    for (QPushButton *b : {m_descriptionButton, m_photoButton, m_detailsButton})
        b->setEnabled(true);
    // The overrides reapply label flows the catalogue could not keep, so a reselected name shows
    // them where the designer left them.
    m_listing = MakeSeriesListing(m_family, *rows, name, m_overrides);
    // The table is the series as the browsers last showed it; the report is printed from this
    // window's own listing, so another browser that rewrites the table changes nothing here.
    QString error;
    // A table that cannot be written costs one message; the window still shows the series.
    if (!WriteSeriesTable(m_listing, &error))
        Messages::show(error, MessageKind::Error);

    const int total = int(m_listing.fans.size());
    // For 40 fans the status reports 40 and says the chart shows the first 35; the grid still
    // lists all 40.
    if (total > kSeriesSlots)
        m_status->showMessage(QStringLiteral("Вентиляторов серии \"%1\": %2. На графике показаны первые %3.")
                                  .arg(m_listing.name)
                                  .arg(total)
                                  .arg(kSeriesSlots));
    else
        m_status->clearMessage();
    fillGrid();
    m_chart->setAxisTitles(m_profile.bottomAxisTitle, m_listing.leftAxisTitle);
    // Reset before drawSlots so no highlight is drawn for a fan of the previous name.
    m_selected = -1;
    for (int s = 0; s < kSeriesSlots; ++s)
        m_slotFan[size_t(s)] = s;
    drawSlots();
    m_chart->autoRange(AxisStart::Data, AxisStart::Zero);
    // selectFan refreshes the chart itself, so only a name without fans needs the explicit
    // refresh.
    if (total > 0) {
        selectFan(0);
    } else {
        m_chart->refresh();
    }
    return true;
}

void SeriesBrowserWindow::fillGrid()
{
    // Blocked so that rebuilding the cells does not fire currentCellChanged and select a fan.
    const QSignalBlocker block(m_grid);
    const int count = int(m_listing.fans.size());
    // With minimumRows 8 and 3 fans, rows 4..8 show only their numbers.
    const int rows = qMax(count, m_profile.minimumRows);
    m_grid->clearContents();
    m_grid->setRowCount(rows);
    const BrowserGridColumn &power = m_profile.columns[m_profile.powerColumn];
    // The largest-power heading keeps the profile's top row and takes its second row from the
    // listing.
    m_grid->horizontalHeaderItem(m_profile.powerColumn)
        ->setText(power.top.trimmed() + QLatin1Char('\n') + m_listing.powerHeading.trimmed());
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < m_grid->columnCount(); ++c) {
            // Rows the name does not fill stay empty but numbered, as the grid always shows them.
            QString text;
            if (r < count)
                text = m_listing.fans[size_t(r)].cells.value(c);
            else if (c == 0)
                text = QString::number(r + 1);
            auto *item = new QTableWidgetItem(text);
            if (c != 1)
                item->setTextAlignment(Qt::AlignCenter);
            // An empty row is picked whole like any other, though it has no fan to show.
            if (r >= count)
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            m_grid->setItem(r, c, item);
        }
    }
    // The designed widths, widened where a value would otherwise be cut.
    for (int c = 0; c < m_grid->columnCount(); ++c) {
        if (m_grid->isColumnHidden(c))
            continue;
        // The current width enters the maximum, so a column widened for one name never narrows
        // again for the next.
        const int designed = qMax(m_grid->columnWidth(c), m_profile.columns[c].width);
        m_grid->resizeColumnToContents(c);
        m_grid->setColumnWidth(c, qMax(designed, m_grid->columnWidth(c)));
    }
}

int SeriesBrowserWindow::drawnCount() const
{
    return qMin(int(m_listing.fans.size()), kSeriesSlots);
}

void SeriesBrowserWindow::drawSlots()
{
    m_chart->clearLabels();
    m_labelItems.fill(-1);
    const int drawn = drawnCount();
    // Labels in the right half of the flows stand to the left of their points, so that a label at
    // a curve's end stays inside the chart.
    double lowest = std::numeric_limits<double>::infinity(), highest = -lowest;
    for (int f = 0; f < drawn; ++f) {
        for (const QPointF &p : m_listing.fans[size_t(f)].drawn) {
            lowest = qMin(lowest, p.x());
            highest = qMax(highest, p.x());
        }
    }
    const double middle = (lowest + highest) / 2;
    for (int s = 0; s < kSeriesSlots; ++s) {
        const int curve = m_curveSeries[size_t(s)];
        const int label = m_labelSeries[size_t(s)];
        const int f = m_slotFan[size_t(s)];
        // Slots beyond the drawn count, or holding a fan index outside the listing, are emptied,
        // so curves of a previous, longer name vanish.
        if (s >= drawn || f < 0 || f >= int(m_listing.fans.size())) {
            m_chart->clearSeries(curve);
            m_chart->clearSeries(label);
            continue;
        }
        const SeriesFan &fan = m_listing.fans[size_t(f)];
        m_chart->setData(curve, fan.drawn);
        m_chart->clearSeries(label);
        if (fan.label) {
            m_chart->addPoint(label, fan.label->at);
            // Colours follow the fan index, not the slot, so a swapped fan keeps its colour.
            const int item = m_chart->addLabel(fan.label->at, fan.displayName, Qt::black,
                                               SeriesCurveColour(f + 1), 1, Qt::white);
            // For flows from 0 to 10000 the middle is 5000, so a label at 8700 m3/h stands to the
            // left of its point.
            if (fan.label->at.x() > middle)
                m_chart->setLabelAlignment(item, Qt::AlignRight | Qt::AlignBottom);
            m_labelItems[size_t(s)] = item;
        }
        styleSlot(s, false);
    }
    // After selectFan the selected fan sits in the last drawn slot, which takes the current blink
    // state; a selected fan past the 35th has no slot and no highlight.
    if (m_selected >= 0 && m_selected < drawn)
        styleSlot(drawn - 1, m_highlighted);
}

// The highlight is a pen of 2 instead of 1 and a label border of 3 on the pale background, raised
// over the other labels.
void SeriesBrowserWindow::styleSlot(int slot, bool highlighted)
{
    const int f = m_slotFan[size_t(slot)];
    m_chart->setSeriesPen(m_curveSeries[size_t(slot)], SeriesCurveColour(f + 1), highlighted ? 2 : 1);
    const int label = m_labelItems[size_t(slot)];
    if (label >= 0) {
        m_chart->setLabelStyle(label, SeriesCurveColour(f + 1), highlighted ? 3 : 1,
                               highlighted ? kHighlight : QColor(Qt::white));
        m_chart->setLabelRaised(label, highlighted);
    }
}

void SeriesBrowserWindow::selectFan(int index)
{
    if (index < 0 || index >= int(m_listing.fans.size()))
        return;
    m_selected = index;
    // The selected fan's curve and label are drawn last, over the others: its slots change places
    // with the last fan's.
    for (int s = 0; s < kSeriesSlots; ++s)
        m_slotFan[size_t(s)] = s;
    const int drawn = drawnCount();
    // For fan 3 of 10 drawn, slots 3 and 9 swap, so fan 3 is drawn last and fan 9 moves to slot 3.
    // The last drawn fan needs no swap, and a fan past the drawn ones has no slot to swap.
    if (index < drawn - 1)
        std::swap(m_slotFan[size_t(index)], m_slotFan[size_t(drawn - 1)]);
    // The selection starts highlighted so it shows at once; the timer's blink takes over from
    // there.
    m_highlighted = true;
    drawSlots();
    m_chart->refresh();
    if (m_grid->currentRow() != index) {
        const QSignalBlocker block(m_grid);
        // The current cell goes to column 1, the name column.
        m_grid->setCurrentCell(index, 1);
        m_grid->selectRow(index);
    }
}

void SeriesBrowserWindow::blink(bool highlighted)
{
    const int drawn = drawnCount();
    // A tick that leaves the state unchanged is skipped, so the chart is not redrawn four times a
    // second.
    if (m_selected < 0 || m_selected >= drawn || highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    styleSlot(drawn - 1, highlighted);
    m_chart->refresh();
}

bool SeriesBrowserWindow::isActive() const
{
    if (!isVisible())
        return false;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        QMdiArea *area = sub->mdiArea();
        // Inside an MDI area the window blinks only while its sub-window is the active one and the
        // application window has the focus.
        return area && area->activeSubWindow() == sub && sub->isActiveWindow();
    }
    return isActiveWindow();
}

void SeriesBrowserWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_blinkTimer->start();
}

void SeriesBrowserWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_splitByUser)
        fitSplitter();
}

void SeriesBrowserWindow::fitSplitter()
{
    // The list and the grid keep their preferred heights while the chart still gets half of the
    // room; on a lower screen all three give up height, the list and the grid down to their
    // least, so the chart stays tall enough for its curves and its axis titles.
    constexpr int kListPreferred = 240, kGridPreferred = 170;
    // Two handles between the three parts take their width off the room.
    const int room = m_splitter->height() - 2 * m_splitter->handleWidth();
    if (room <= 0)
        return;
    int list = kListPreferred, grid = kGridPreferred;
    // List and grid together may take the larger half: for room 600 that is 300, so 240 and 170
    // scale by 300/410 to 175 and 124 (no less than their minimum hints) and the chart gets 301.
    // For room 1000 they keep 240 and 170, and the chart gets 590.
    const int spare = room - room / 2;
    if (list + grid > spare) {
        const double scale = double(spare) / (list + grid);
        list = std::max(m_group->minimumSizeHint().height(), int(list * scale));
        grid = std::max(m_grid->minimumSizeHint().height(), int(grid * scale));
    }
    m_splitter->setSizes({list, std::max(0, room - list - grid), grid});
}

void SeriesBrowserWindow::onSeriesClicked(int series, int visiblePoints)
{
    if (m_pendingLabelSlot >= 0)
        return; // the click was on a label's text; that label is being handled
    int slot = -1;
    for (int s = 0; s < kSeriesSlots; ++s) {
        // The curve and label series of one slot both lead to that slot.
        if (m_curveSeries[size_t(s)] == series || m_labelSeries[size_t(s)] == series)
            slot = s;
    }
    if (slot < 0 || slot >= drawnCount())
        return;
    // A series with at most two points in view is a label (or a curve zoomed in that far).
    if (visiblePoints <= 2) {
        // Deferred so the dialog opens after the chart has finished handling the click.
        QTimer::singleShot(0, this, [this, slot] { moveLabel(slot); });
        return;
    }
    // The fan held by the slot is selected, not the fan numbered like the slot, since slots may be
    // swapped.
    selectFan(m_slotFan[size_t(slot)]);
}

int SeriesBrowserWindow::labelSlotAt(const QPointF &pixel) const
{
    // The raised label (the selected fan's, in the last slot) lies over the others.
    for (int s = drawnCount() - 1; s >= 0; --s) {
        const int label = m_labelItems[size_t(s)];
        if (label >= 0 && m_chart->labelRect(label).contains(pixel))
            return s;
    }
    // -1 when no label text contains the pixel.
    return -1;
}

bool SeriesBrowserWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_chart->plot()) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_pressPos = static_cast<QMouseEvent *>(event)->position().toPoint();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
            const QPoint delta = pos - m_pressPos;
            // A release within 5 px of the press counts as a click; a longer drag is left to the
            // chart's zoom.
            if (qAbs(delta.x()) < 5 && qAbs(delta.y()) < 5) {
                const int slot = labelSlotAt(pos);
                if (slot >= 0) {
                    // The chart reports the click on a series after this; the label takes it.
                    m_pendingLabelSlot = slot;
                    // The pending slot is cleared only in the deferred call, after the chart's
                    // report of the same release has been turned away by onSeriesClicked.
                    QTimer::singleShot(0, this, [this, slot] {
                        m_pendingLabelSlot = -1;
                        moveLabel(slot);
                    });
                }
            }
        }
    }
    // The event is passed on, so the chart still handles the press and release itself.
    return QWidget::eventFilter(watched, event);
}

void SeriesBrowserWindow::moveLabel(int slot)
{
    const int f = fanInSlot(slot);
    if (f < 0 || f >= int(m_listing.fans.size()))
        return;
    SeriesFan &fan = m_listing.fans[size_t(f)];
    if (!fan.label)
        return;
    LabelShiftDialog *dialog = LabelShiftDialog::instance();
    // Each answer other than Ok moves the label by LabelShift() and redraws it; Ok ends the loop
    // and keeps the last position.
    for (;;) {
        const LabelShiftResult result = dialog->ask();
        if (result == LabelShiftResult::Ok)
            break;
        const double x = ShiftedLabelFlow(fan.curve, fan.label->at.x(), LabelShift());
        // A flow where the curve has no pressure leaves the label at its previous point.
        if (const std::optional<double> y = SeriesPressureAt(fan.curve, x))
            fan.label->at = QPointF(x, *y);
        drawSlots();
        m_chart->refresh();
    }
    const double x = fan.label->at.x();
    // Marked stored even if the write below fails, since the override then holds the flow for this
    // window.
    fan.label->stored = true;
    QString error;
    const QSqlDatabase db = OpenCatalogue(&error);
    if (db.isValid() && StoreLabelPosition(db, m_family, fan.row, x, &error)) {
        // The in-memory row is updated to match the catalogue, and a now-redundant override is
        // dropped.
        fan.row.LogMarks = true;
        fan.row.MarksPosition = x;
        m_overrides.remove(fan.row.rowId);
        return;
    }
    // The catalogue cannot keep it (installed read-only, locked): the label stays where the
    // designer put it for as long as this window is open.
    m_overrides.insert(fan.row.rowId, x);
    Messages::show(error, MessageKind::Warning);
}

void SeriesBrowserWindow::openDetails()
{
    // The grid's current row comes first; the selected fan serves when the grid has none.
    const int row = m_grid->currentRow() >= 0 ? m_grid->currentRow() : m_selected;
    // Numbered empty rows past the fans open nothing.
    if (row < 0 || row >= int(m_listing.fans.size()))
        return;
    FanSheetWindow::of(m_family, FanSource::Browser)->showFan(MakeBrowserHandoff(m_listing, row));
}

void SeriesBrowserWindow::openDescription()
{
    if (m_listing.fans.empty())
        return;
    // The series word comes from the first fan's display name; a name without fans opens nothing.
    const QString word = PhotoSeries(m_listing.fans.front().displayName);
    DocumentRequest request;
    request.caption = QStringLiteral("Зарник: Описание серии вентиляторов: ") + word;
    request.document = word + QStringLiteral(".rtf");
    request.failureMessage = QStringLiteral("Не удается найти файл:") + word + QStringLiteral(".rtf  ?!");
    request.printTitle = m_profile.descriptionHeading;
    // The printed picture is the series word, the profile's suffix and ".bmp".
    request.printPicture = word + m_profile.descriptionPictureSuffix + QStringLiteral(".bmp");
    DocumentWindow::instance()->showDocument(request);
}

void SeriesBrowserWindow::openPhoto()
{
    if (m_listing.fans.empty())
        return;
    const QString word = PhotoSeries(m_listing.fans.front().displayName);
    PhotoWindow *photo = PhotoWindow::instance();
    photo->showPhoto(QStringLiteral("Зарник: Фотография серии: ") + word, word + QStringLiteral(".bmp"));
    // Brings the photo window forward even when it was already open.
    photo->activateWindow();
}

void SeriesBrowserWindow::print()
{
    // Printing needs a chosen name; until then only a hint is shown.
    if (m_listing.name.isEmpty()) {
        Messages::show(QStringLiteral("Выделите серию вентиляторов для печати групповых характеристик."),
                       MessageKind::Information);
        return;
    }
    SeriesReportForm *form = SeriesReportForm::of(m_family);
    // The report is built from this window's listing, so moved labels and overrides print as the
    // chart shows them.
    form->setData(MakeSeriesReportData(m_listing));
    form->preview(this);
}

} // namespace zarnik
