/*
 * One shared results window per curtain family shows a run as a grid of titled values and a chart
 * of the jet's axis and boundaries. showResult stores the run in m_result, refills the slot index
 * box, then calls fill(), which rebuilds the grid and chart from m_result alone. Picking another
 * index re-runs from the stored choice and replaces m_result only when that run succeeds. report()
 * and print() build the page from m_result.report together with the live chart.
 */
#include "curtains/ui/CurtainResultWindow.h"

#include "curtains/ui/CurtainReportForm.h"
#include "platform/Messages.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Report.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/SharedWindow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zarnik {

namespace {

// Line colours for the three jet series; the outer and inner colours are reused for their marks.
const QColor kAxisColour(225, 185, 0); // yellow that still reads on white paper
const QColor kOuterColour(Qt::blue);
const QColor kInnerColour(Qt::red);

} // namespace

// A separate top-level window that stays above the others.
CurtainResultWindow::CurtainResultWindow(CurtainFamily family, QWidget *owner)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint), m_family(family)
{
    // The object name is the family's result class, the same key instance() passes to
    // SharedWindow.
    setObjectName(FamilyTexts(family).resultClass);
    setWindowTitle(QStringLiteral("Результаты расчета: "));

    m_grid = new QTableWidget(0, 2, this);
    m_grid->setObjectName(QStringLiteral("StringGrid_Res"));
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Scroll bars are off because fill() fixes the grid's height to fit every row.
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_chart = new Chart(this);
    m_chart->setObjectName(QStringLiteral("Chart_Jet"));
    m_chart->setMinimumSize(560, 320);

    m_indexLabel = new QLabel(QStringLiteral("Индекс завесы:"), this);
    m_indexBox = new QComboBox(this);
    m_indexBox->setObjectName(QStringLiteral("ComboBox_Index"));
    m_indexBox->setMinimumWidth(70);
    // MAGR has no slot index, so the box and its label are hidden and showResult leaves the box
    // empty.
    const bool hasIndex = family != CurtainFamily::MAGR;
    m_indexLabel->setVisible(hasIndex);
    m_indexBox->setVisible(hasIndex);
    // clear(), addItems() and setCurrentText() in showResult all emit this signal; m_filling makes
    // those changes skip the re-run, so only a user's choice re-runs.
    connect(m_indexBox, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        if (!m_filling)
            chooseSlotIndex(text);
    });

    m_backButton = new QPushButton(QStringLiteral("<< Назад"), this);
    m_printButton = new QPushButton(QStringLiteral("Печать"), this);
    connect(m_backButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_printButton, &QPushButton::clicked, this, &CurtainResultWindow::print);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_indexLabel);
    buttons->addWidget(m_indexBox);
    buttons->addStretch(1);
    buttons->addWidget(m_backButton);
    buttons->addWidget(m_printButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 0);
    layout->addWidget(m_chart, 1);
    layout->addLayout(buttons);
}

CurtainResultWindow *CurtainResultWindow::instance(CurtainFamily family)
{
    // Returns the window SharedWindow keeps under the family's result class; the family is passed
    // on for the constructor.
    return SharedWindow<CurtainResultWindow>(FamilyTexts(family).resultClass, family);
}

void CurtainResultWindow::showResult(const CurtainResult &result, QWidget *owner)
{
    m_result = result;
    m_filling = true;
    m_indexBox->clear();
    if (m_family != CurtainFamily::MAGR) {
        // Only the first lastIndex slot texts are offered: a lastIndex of 3 lists the first three.
        m_indexBox->addItems(SlotIndexTexts().mid(0, result.choice.lastIndex));
        m_indexBox->setCurrentText(result.choice.slotIndex);
    }
    m_filling = false;
    fill();
    // Size and placement are set only when the window is not yet shown; an open window keeps where
    // it is.
    if (!isVisible()) {
        FitWindowToScreen(this, QSize(760, 640));
        if (owner) {
            const QRect ownerRect(owner->mapToGlobal(QPoint(0, 0)), owner->size());
            // Centres the window on its owner's rectangle, then pulls it back inside the screen if
            // centring pushed it off.
            move(ownerRect.center() - rect().center());
            KeepWindowOnScreen(this);
        }
    }
    show();
    raise();
    activateWindow();
}

void CurtainResultWindow::chooseSlotIndex(const QString &index)
{
    // The re-run starts from the choice stored with the current result. On refusal the messages
    // are shown and the grid and chart keep the previous result.
    const CurtainOutcome run = RerunWithSlotIndex(m_result.choice, index);
    if (!run.ok()) {
        Messages::showAll(run.failure.messages, MessageKind::Warning);
        return;
    }
    m_result = run.result;
    fill();
}

void CurtainResultWindow::fill()
{
    // Rows beyond the new count are dropped and every cell gets a fresh item.
    m_grid->setRowCount(int(m_result.grid.size()));
    for (int row = 0; row < m_result.grid.size(); ++row) {
        m_grid->setItem(row, 0, new QTableWidgetItem(m_result.grid[row].title));
        m_grid->setItem(row, 1, new QTableWidgetItem(m_result.grid[row].value));
    }
    m_grid->resizeRowsToContents();
    // The grid's height is set to the sum of its rows plus both frame edges, so every row shows
    // and the chart takes the remaining height.
    m_grid->setFixedHeight(m_grid->verticalHeader()->length() + 2 * m_grid->frameWidth());

    const JetPath &p = m_result.path;
    // Old series and labels are removed first so that a re-run does not stack new lines on top of
    // old ones.
    m_chart->removeAllSeries();
    m_chart->clearLabels();
    const int axis = m_chart->addLine(QStringLiteral("Ось струи"), kAxisColour, 2);
    const int outer = m_chart->addLine(QStringLiteral("Внешняя граница струи"), kOuterColour, 2);
    const int inner = m_chart->addLine(QStringLiteral("Внутренняя граница струи"), kInnerColour, 2);
    m_chart->setData(axis, p.axis);
    m_chart->setData(outer, p.outer);
    m_chart->setData(inner, p.inner);
    // The last step often lies a step or two past step 40: two temperature marks side by side. The
    // earlier of such a pair stands to the left of its point, the later to the right of its own.
    constexpr int kCrowdedSteps = 6;
    // An axis mark counts as crowded when another axis mark lies 1 to 6 steps after it. With axis
    // marks at steps 40 and 42, the mark at 40 is crowded (42 − 40 = 2) and the mark at 42 is not.
    const auto crowdedBefore = [&p](const JetMark &mark) {
        for (const JetMark &other : p.marks) {
            if (other.series == JetMark::Axis && other.step > mark.step &&
                other.step - mark.step <= kCrowdedSteps)
                return true;
        }
        return false;
    };
    for (const JetMark &mark : p.marks) {
        const QVector<QPointF> &points = mark.series == JetMark::Axis    ? p.axis
                                         : mark.series == JetMark::Outer ? p.outer
                                                                         : p.inner;
        const QColor colour = mark.series == JetMark::Axis    ? QColor(150, 110, 0)
                              : mark.series == JetMark::Outer ? kOuterColour
                                                              : kInnerColour;
        // The label sits on the mark's step of its own series; a step outside the series yields
        // the point (0, 0). Axis marks use a darker yellow than the axis line.
        const int label = m_chart->addLabel(points.value(mark.step), mark.text, Qt::black, colour, 1,
                                            QColor(255, 255, 225));
        // The outer boundary's name stands below its point, clear of the axis marks above it.
        if (mark.series == JetMark::Outer)
            m_chart->setLabelAlignment(label, Qt::AlignLeft | Qt::AlignTop);
        else if (mark.series == JetMark::Axis && crowdedBefore(mark))
            m_chart->setLabelAlignment(label, Qt::AlignRight | Qt::AlignBottom);
    }
    m_chart->setAxisTitles(m_result.bottomTitle, m_result.leftTitle);
    // Room around the path for the marks at its last point and at both boundaries.
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    for (const QVector<QPointF> *series : {&p.axis, &p.outer, &p.inner}) {
        for (const QPointF &point : *series) {
            xMin = std::min(xMin, point.x());
            xMax = std::max(xMax, point.x());
            yMin = std::min(yMin, point.y());
            yMax = std::max(yMax, point.y());
        }
    }
    // Spans are at least 1 so that a flat or empty path still gets a range. For x from 0 to 20 the
    // bottom axis runs from −0.6 to 22.4, leaving room at the right for the end marks.
    const double dx = std::max(1.0, xMax - xMin), dy = std::max(1.0, yMax - yMin);
    m_chart->setBottomRange(xMin - 0.03 * dx, xMax + 0.12 * dx);
    m_chart->setLeftRange(yMin - 0.06 * dy, yMax + 0.1 * dy);
    m_chart->refresh();
}

Report CurtainResultWindow::report() const
{
    // The chart is passed by pointer, so the page shows it as it stands when painted.
    return MakeCurtainReport(m_family, m_result.report, m_chart);
}

void CurtainResultWindow::print()
{
    // The page is built before close(), from the current result and chart.
    const Report page = report();
    close();
    PreviewReport(page, parentWidget());
}

} // namespace zarnik
