#include "selection/ui/FanChooserWindow.h"

#include "platform/ui/Chart.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/SharedWindow.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <qcustomplot.h>

namespace zarnik {

namespace {
std::function<void(const FanHandoff &)> g_generalSheet;
std::function<void(const FanHandoff &)> g_smokeSheet;
std::function<void(int)> g_modular;

const QColor kChartBackground(64, 64, 64);

const QColor kLightYellow(0xFF, 0xFF, 0xCF);
// The size the window would like; a smaller screen gets a smaller window.
const QSize kPreferredSize(1200, 820);
// Fan rows the table shows without scrolling.
constexpr int kVisibleRows = 5;

// The narrowest each column starts. Every column is shown: those without a start width
// (diameter, powers, poles, phases, noise through the casing, price, code) take what their header
// and values need, like all the others.
QList<int> columnWidths(FanFamily kind)
{
    if (kind == FanFamily::Smoke)
        return {20, 140, 85, 104, 59, 75, 134, 0, 0, 172, 98, 0, 72, 46};
    return {20, 144, 85, 104, 0, 74, 88, 0, 0, 0, 0, 73, 73, 0, 126, 0, 0, 95, 47};
}
} // namespace

void FanChooserWindow::setSheetHandler(FanFamily family, std::function<void(const FanHandoff &)> handler)
{
    (IsSmoke(family) ? g_smokeSheet : g_generalSheet) = std::move(handler);
}

void FanChooserWindow::setModularHandler(std::function<void(int fan)> handler)
{
    g_modular = std::move(handler);
}

FanChooserWindow *FanChooserWindow::of(FanFamily family)
{
    const FanFamilyProfile &p = Profile(Profile(family).viewFamily);
    return SharedWindow<FanChooserWindow>(p.chooserObjectName, p.family);
}

FanChooserWindow::FanChooserWindow(FanFamily family, QWidget *parent)
    : QWidget(parent, Qt::Window), m_kind(Profile(family).viewFamily)
{
    const FanFamily kind = m_kind;
    const bool smoke = IsSmoke(kind);
    setObjectName(Profile(kind).chooserObjectName);
    setWindowTitle(smoke ? QStringLiteral("Зарник: Выбирите вентилятор дымоудаления")
                         : QStringLiteral("Зарник: Выберите вентилятор"));

    m_listGroup = new QGroupBox(QStringLiteral("Подобранные вентиляторы:"), this);
    m_list = new QListWidget(m_listGroup);
    m_list->setObjectName(QStringLiteral("ListBoxPODBOR"));
    m_list->setToolTip(QStringLiteral("Для выбора вентилятора перемещайтесь по списку спомощью \"мыши\" или "
                                      "клавиш ВВЕРХ, ВНИЗ на клавиатуре"));
    auto *listLayout = new QVBoxLayout(m_listGroup);
    listLayout->addWidget(m_list);

    m_chart = new Chart(this);
    m_chart->setObjectName(QStringLiteral("Chart"));
    m_chart->setPlotBackground(kChartBackground);
    m_chart->setAxisTitles(smoke ? QStringLiteral("Расход, (м3/час)")
                                 : QStringLiteral("Расход воздуха (м3/час)"),
                           QStringLiteral("Полное давление, Па"));

    // The two header rows stand in the table's own header, which stays in view while the fan
    // rows scroll; row r of the table is fan r+1.
    m_minimumWidths = columnWidths(kind);
    m_table = new QTableWidget(0, int(m_minimumWidths.size()), this);
    m_table->setObjectName(QStringLiteral("StringPODBOR"));
    setHeaders(false);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 8);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    m_table->setMinimumHeight(tableHeightFor(kVisibleRows));
    for (int c = 0; c < m_table->columnCount(); ++c)
        m_table->setColumnWidth(c, m_minimumWidths[c]);
    fitColumns();
    m_back = new QPushButton(smoke ? QStringLiteral("Закрыть") : QStringLiteral("<< Назад"), this);
    m_details = new QPushButton(QStringLiteral("Подробно"), this);
    m_details->setObjectName(QStringLiteral("Button_Podrobno"));
    auto *buttons = new QHBoxLayout;
    if (!smoke) {
        m_memo = new QPlainTextEdit(this);
        m_memo->setReadOnly(true);
        m_memo->setPlainText(QStringLiteral(
            "Для выбора вентилятора перемещайтесь по списку спомощью \"мыши\" или клавиш ВЕРХ, "
            "ВНИЗ на \nклавиатуре. "));
        // Its two lines, no more: the room goes to the chart and the table.
        m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_memo->setFixedHeight(2 * m_memo->fontMetrics().lineSpacing() + 2 * m_memo->frameWidth() +
                               2 * int(m_memo->document()->documentMargin()) + 4);
        m_modular = new QPushButton(QStringLiteral("Модульная система"), this);
        m_modular->setObjectName(QStringLiteral("Button_Modul"));
        m_modular->hide();
        buttons->addWidget(m_memo, 1);
    } else {
        buttons->addStretch(1);
    }
    buttons->addWidget(m_back);
    buttons->addWidget(m_details);
    if (m_modular)
        buttons->addWidget(m_modular);

    m_chart->setMinimumSize(320, 220);
    auto *upper = new QSplitter(Qt::Horizontal);
    upper->addWidget(m_listGroup);
    upper->addWidget(m_chart);
    upper->setStretchFactor(0, 0);
    upper->setStretchFactor(1, 1);
    upper->setSizes({220, 980});
    upper->setChildrenCollapsible(false);
    // The chart takes what the window gains or loses; the table keeps its rows.
    auto *vertical = new QSplitter(Qt::Vertical);
    vertical->addWidget(upper);
    vertical->addWidget(m_table);
    vertical->setStretchFactor(0, 1);
    vertical->setStretchFactor(1, 0);
    vertical->setChildrenCollapsible(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(vertical, 1);
    layout->addLayout(buttons);
    resize(kPreferredSize);

    connect(m_back, &QPushButton::clicked, this, &QWidget::close);
    connect(m_details, &QPushButton::clicked, this, &FanChooserWindow::showDetails);
    if (m_modular) {
        connect(m_modular, &QPushButton::clicked, this, [this] {
            if (g_modular && currentFan() > 0)
                g_modular(currentFan());
        });
    }
    connect(m_list, &QListWidget::currentRowChanged, this, &FanChooserWindow::onListRowChanged);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &FanChooserWindow::showDetails);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &FanChooserWindow::onTableRowChanged);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (row >= 0)
            showDetails();
    });
    connect(m_chart, &Chart::seriesClicked, this, &FanChooserWindow::onSeriesClicked);
}

void FanChooserWindow::setHeaders(bool unitFan)
{
    const QStringList top = ChooserHeaderTop(m_kind, unitFan), bottom = ChooserHeaderBottom(m_kind, unitFan);
    QStringList headers{QString()};
    for (int c = 0; c < top.size(); ++c)
        headers << top[c] + QLatin1Char('\n') + bottom[c];
    m_table->setHorizontalHeaderLabels(headers);
}

void FanChooserWindow::fill(const SelectionOutcome &o, const SelectionRequest &request)
{
    m_updating = true;
    // The modular unit's run names its size column after the duct; every other run the size.
    setHeaders(request.unitFan);
    m_fans.clear();
    m_selected = 0;
    m_list->clear();
    m_chart->removeAllSeries();
    m_chart->clearLabels();
    m_chart->setAxisTitles(m_chart->plot()->xAxis->label(), o.leftAxisTitle);

    m_systemSeries = m_chart->addLine(QStringLiteral("Крив.давл."), Qt::white, 2);
    m_chart->setData(m_systemSeries, o.systemCurve);
    m_dutySeries =
        m_chart->addPoints(QStringLiteral("Раб.точка"), PointShape::Diamond, 11, QColor(0, 200, 0), Qt::red);
    m_chart->addPoint(m_dutySeries, o.dutyPoint);
    m_markerSeries =
        m_chart->addPoints(QStringLiteral("Ист.раб.точка"), PointShape::Circle, 10, Qt::red, Qt::red);
    m_guideH = m_chart->addLine(QString(), Qt::yellow, 1);
    m_guideV = m_chart->addLine(QString(), Qt::yellow, 1);

    const int columns = m_table->columnCount();
    m_table->clearSelection();
    m_table->setRowCount(int(o.fans.size()));
    int i = 0;
    for (const AcceptedFan &f : o.fans) {
        ++i;
        m_list->addItem(f.name);
        FanOnChart fc;
        fc.name = f.name;
        fc.handoff = MakeFanHandoff(f, request);
        fc.operatingPoint = QPointF(f.qop, double(f.pop));
        fc.color = f.color;
        fc.series = m_chart->addLine(f.name, f.color, 1);
        m_chart->setData(fc.series, f.drawn.points);
        if (f.drawn.hasLabel) {
            fc.label = m_chart->addLabel(f.drawn.label, f.name, Qt::black, f.color, 1, Qt::white);
            // The chart stands the label on the fan's curve, clear of the other names.
            m_chart->setLabelSeries(fc.label, fc.series);
        }
        for (int c = 1; c < columns; ++c) {
            auto *item = new QTableWidgetItem(c - 1 < f.cells.size() ? f.cells[c - 1] : QString());
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            m_table->setItem(i - 1, c, item);
        }
        m_fans.push_back(fc);
    }
    numberRows();
    fitColumns();
    m_chart->autoRange(AxisStart::Data, AxisStart::Data);
    m_chart->refresh();

    // A new run starts with no fan chosen, its first row under the table's cursor (what
    // "Подробно" takes then) and both lists scrolled back to their start.
    m_table->clearSelection();
    if (!m_fans.empty())
        m_table->selectionModel()->setCurrentIndex(m_table->model()->index(0, 1),
                                                   QItemSelectionModel::NoUpdate);
    m_table->scrollToTop();
    m_table->horizontalScrollBar()->setValue(0);
    // An explicit "no current entry": otherwise the list takes its first entry, and with it the
    // first fan, as soon as it gets the focus.
    m_list->setCurrentIndex(QModelIndex());
    m_list->scrollToTop();
    m_updating = false;
}

void FanChooserWindow::numberRows()
{
    m_table->setRowCount(int(m_fans.size()));
    for (int r = 0; r < m_table->rowCount(); ++r) {
        auto *item = new QTableWidgetItem(QString::number(r + 1));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_table->setItem(r, 0, item);
    }
}

void FanChooserWindow::fitColumns()
{
    // Wide enough for the header's two lines and every value; a column the user widened stays so.
    for (int c = 0; c < m_table->columnCount(); ++c) {
        const int before = m_table->columnWidth(c);
        m_table->resizeColumnToContents(c);
        m_table->setColumnWidth(c, std::max({m_minimumWidths.value(c), before, m_table->columnWidth(c)}));
    }
}

int FanChooserWindow::tableHeightFor(int rows) const
{
    const int scrollBar = m_table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_table);
    return 2 * m_table->frameWidth() + m_table->horizontalHeader()->sizeHint().height() +
           rows * m_table->verticalHeader()->defaultSectionSize() + scrollBar;
}

void FanChooserWindow::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        // The first opening centres the window on the screen it fits; later ones leave it where the
        // user put it, as long as that is still wholly on a screen.
        if (m_placed) {
            KeepWindowOnScreen(this);
        } else {
            FitWindowToScreen(this, kPreferredSize);
            m_placed = true;
        }
    }
    QWidget::setVisible(visible);
}

void FanChooserWindow::showEvent(QShowEvent *event)
{
    numberRows();
    QWidget::showEvent(event);
}

int FanChooserWindow::currentFan() const
{
    if (m_selected > 0)
        return m_selected;
    // Nothing picked yet: the table's cursor stands on the first fan row after a run.
    const int row = m_table->currentRow();
    if (row >= 0 && row < int(m_fans.size()))
        return row + 1;
    return m_fans.empty() ? 0 : 1;
}

QPointF FanChooserWindow::curvePointOf(int i) const
{
    if (i < 1 || i > int(m_fans.size()))
        return {};
    const QVector<QPointF> pts = m_chart->seriesData(m_fans[i - 1].series);
    return pts.isEmpty() ? QPointF() : pts[pts.size() / 2];
}

void FanChooserWindow::applySelectedState(int i)
{
    for (const FanOnChart &f : m_fans) {
        m_chart->setSeriesPen(f.series, f.color, 1);
        if (f.label >= 0) {
            m_chart->setLabelStyle(f.label, f.color, 1, Qt::white);
            m_chart->setLabelRaised(f.label, false);
        }
    }
    if (i < 1 || i > int(m_fans.size()))
        return;
    const FanOnChart &f = m_fans[i - 1];
    m_chart->setSeriesPen(f.series, f.color, 2);
    if (f.label >= 0) {
        m_chart->setLabelStyle(f.label, f.color, 3, kLightYellow);
        m_chart->setLabelRaised(f.label, true);
    }
    const double qop = f.operatingPoint.x(), pop = f.operatingPoint.y();
    m_chart->clearSeries(m_markerSeries);
    m_chart->addPoint(m_markerSeries, f.operatingPoint, Qt::red, QString::number(qRound64(pop)));
    // Guides run from the axes and stop just short of the marker: 1 % left of it and 5 % below
    // it. They start at the axes of the chart's own view, so that they still reach the axes when
    // the user zooms out after choosing in a zoomed view.
    const double left = qMin(m_chart->homeBottomLower(), m_chart->bottomLower());
    const double bottom = qMin(m_chart->homeLeftLower(), m_chart->leftLower());
    m_chart->setData(m_guideH, {QPointF(left, pop), QPointF(0.99 * qop, pop)});
    m_chart->setData(m_guideV, {QPointF(qop, bottom), QPointF(qop, 0.95 * pop)});
    m_chart->refresh();
}

void FanChooserWindow::selectFan(int i)
{
    if (i < 1 || i > int(m_fans.size()))
        return;
    m_updating = true;
    m_selected = i;
    m_list->setCurrentRow(i - 1);
    m_table->selectRow(i - 1);
    m_table->setCurrentCell(i - 1, 1);
    m_updating = false;
    applySelectedState(i);
    emit fanSelected(i);
}

void FanChooserWindow::onListRowChanged(int row)
{
    if (!m_updating && row >= 0)
        selectFan(row + 1);
}

void FanChooserWindow::onTableRowChanged()
{
    if (m_updating)
        return;
    const QList<QTableWidgetItem *> items = m_table->selectedItems();
    if (items.isEmpty())
        return;
    const int row = items.first()->row();
    if (row >= 0)
        selectFan(row + 1);
}

void FanChooserWindow::onSeriesClicked(int series, int visiblePoints)
{
    // Only fan curves have that many points in view; the system curve and the markers are ignored
    // by their titles anyway.
    if (visiblePoints < 3)
        return;
    const QString title = m_chart->seriesTitle(series).trimmed();
    for (int i = int(m_fans.size()); i >= 1; --i) {
        if (m_fans[i - 1].name.trimmed() == title) {
            selectFan(i);
            return;
        }
    }
}

void FanChooserWindow::showDetails()
{
    const int i = currentFan();
    if (i < 1)
        return;
    const auto &handler = IsSmoke(m_kind) ? g_smokeSheet : g_generalSheet;
    if (handler)
        handler(m_fans[i - 1].handoff);
}

const FanHandoff &FanChooserWindow::handoff(int i) const
{
    return m_fans.at(i - 1).handoff;
}

} // namespace zarnik
