/*
 * Shows a fan's characteristic curves in its own top-level window with a duty point the user can
 * type, step left or right, or fix. fill() keeps the ChartCurves in m_curves, draws the pressure
 * curve (and for general fans the power curve), then places the duty point at the curves' own duty
 * flow. Each placement goes through placeDutyPoint(), which redraws both mark series from
 * m_curves. Every activation or show of the window resets the point to the curves' duty flow,
 * except the one that follows a warning raised by readNumber(). Two guarded pointers hold the one
 * lazily created window of each kind.
 */
#include "fanviews/ui/TResult_Form.h"

#include "common/NumberEntry.h"
#include "common/ui/SpinEdit.h"
#include "platform/Messages.h"
#include "platform/ui/Chart.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <qcustomplot.h>

namespace zarnik {

namespace {
const QColor kChartBackground(64, 64, 64);
const QColor kPressureColor(Qt::red);
// Blue light enough to read on the dark chart.
const QColor kPowerColor(80, 150, 255);
const QColor kDutyColor(Qt::red);

// QPointer becomes null when its window is destroyed, so instance() builds a fresh window after
// the old one has been deleted.
QPointer<TResult_Form> g_general;
QPointer<TResult_FormSMK> g_smoke;

// Draws axis lines, ticks and labels in white and dotted grey grid lines on the dark background,
// and hides the grid's zero line.
void styleAxis(QCPAxis *axis)
{
    const QPen white(Qt::white);
    axis->setBasePen(white);
    axis->setTickPen(white);
    axis->setSubTickPen(white);
    axis->setTickLabelColor(Qt::white);
    axis->setLabelColor(Qt::white);
    axis->grid()->setPen(QPen(QColor(110, 110, 110), 0, Qt::DotLine));
    axis->grid()->setZeroLinePen(Qt::NoPen);
}
} // namespace

// Qt::Window makes the chart a top-level window even when a parent is given. For the smoke kind
// the power curve and power mark series are never created, so m_series2 and m_series5 stay -1, and
// fill() and placeDutyPoint() test that value.
FanChart::FanChart(SelectionKind kind, QWidget *parent) : QWidget(parent, Qt::Window), m_kind(kind)
{
    const bool smoke = kind == SelectionKind::Smoke;
    setObjectName(smoke ? QStringLiteral("Result_FormSMK") : QStringLiteral("Result_Form"));
    setWindowTitle(smoke ? QStringLiteral("Зарник: Графики характеристик вентилятора:")
                         : QStringLiteral("Зарник: Графики характеристик канального вентилятора:"));

    Chart1 = new Chart(this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setCursor(Qt::CrossCursor);
    Chart1->setToolTip(
        QStringLiteral("Размерные характеристики вентиляторов \nДля увелич. масштаба удерживая "
                       "левую кн. мыши выделите прямоуг. область с левого верх. угла, для "
                       "уменьшения - с правого верхнего угла-в левый нижний"));
    QCustomPlot *plot = Chart1->plot();
    plot->setBackground(kChartBackground);
    Chart1->setPlotBackground(kChartBackground);
    for (QCPAxis *axis : {plot->xAxis, plot->yAxis, plot->yAxis2})
        styleAxis(axis);
    Chart1->setAxisTitles(QStringLiteral("Расход воздуха (м3/час)"), QStringLiteral("Давление, Па"),
                          QStringLiteral("Мощность,N кВт"));
    Chart1->setRightAxisVisible(true);
    if (smoke) // the title stays, but no scale for a curve that is not drawn
        plot->yAxis2->setTickLabels(false);

    // Each series index is what Chart returns and is kept for later clearing and refilling; the
    // trailing true is passed only with the two power series, which the header puts on the right
    // axis.
    m_series1 = Chart1->addLine(QStringLiteral("H"), kPressureColor, 2);
    if (!smoke)
        m_series2 = Chart1->addLine(QStringLiteral("кпд"), kPowerColor, 2, true);
    m_series4 = Chart1->addPoints(QString(), PointShape::Circle, 9, Qt::white, kDutyColor);
    if (!smoke)
        m_series5 = Chart1->addPoints(QString(), PointShape::Circle, 9, Qt::white, kDutyColor, true);

    Label1 = new QLabel(QStringLiteral("Рабочая точка:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("Расход воздуха (м3/час)"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Input_RT = new QLineEdit(this);
    Input_RT->setObjectName(QStringLiteral("Input_RT"));
    // Eight digit positions with '_' shown for each empty one; entryText() turns those marks back
    // into blanks before parsing.
    Input_RT->setInputMask(QStringLiteral("00000000;_"));
    Input_RT->setMaxLength(8);
    // Wide enough for eight digits plus 20 pixels of frame and margin.
    Input_RT->setFixedWidth(Input_RT->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 20);
    Butt_LEFT = new QPushButton(QStringLiteral("<<"), this);
    Butt_LEFT->setObjectName(QStringLiteral("Butt_LEFT"));
    Butt_LEFT->setToolTip(QStringLiteral("Переместить рабочую точку ВЛЕВО"));
    Button3 = new QPushButton(QStringLiteral("( | )"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setToolTip(QStringLiteral("Зафиксировать рабочую точку"));
    Butt_RAITH = new QPushButton(QStringLiteral(">>"), this);
    Butt_RAITH->setObjectName(QStringLiteral("Butt_RAITH"));
    Butt_RAITH->setToolTip(QStringLiteral("Переместить рабочую точку ВПРАВО"));
    for (QPushButton *b : {Butt_LEFT, Button3, Butt_RAITH})
        b->setMinimumWidth(56);

    GroupBox1 = new QGroupBox(QStringLiteral("Шаг перемещения, (м3/час)"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Label3 = new QLabel(QStringLiteral("+/-"), GroupBox1);
    Label3->setObjectName(QStringLiteral("Label3"));
    Input_INC_DEC = new SpinEdit(GroupBox1);
    Input_INC_DEC->setObjectName(QStringLiteral("Input_INC_DEC"));
    // Default step of 50 m3/h for the << and >> buttons.
    Input_INC_DEC->setText(QStringLiteral("50"));
    Input_INC_DEC->setMinimumWidth(90);
    auto *stepLayout = new QHBoxLayout(GroupBox1);
    stepLayout->addWidget(Label3);
    stepLayout->addWidget(Input_INC_DEC);

    Button1 = new QPushButton(QStringLiteral("Закрыть"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setMinimumWidth(110);

    auto *pointBox = new QVBoxLayout;
    pointBox->addWidget(Label1);
    auto *entryRow = new QHBoxLayout;
    entryRow->addWidget(Input_RT);
    entryRow->addWidget(Label2);
    pointBox->addLayout(entryRow);
    auto *bottom = new QHBoxLayout;
    bottom->addLayout(pointBox);
    bottom->addSpacing(12);
    bottom->addWidget(Butt_LEFT, 0, Qt::AlignBottom);
    bottom->addWidget(Button3, 0, Qt::AlignBottom);
    bottom->addWidget(Butt_RAITH, 0, Qt::AlignBottom);
    bottom->addSpacing(12);
    bottom->addWidget(GroupBox1);
    bottom->addStretch(1);
    bottom->addWidget(Button1, 0, Qt::AlignBottom);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Chart1, 1);
    layout->addLayout(bottom);
    resize(1100, 760);

    connect(Button1, &QPushButton::clicked, this, &QWidget::close);
    connect(Button3, &QPushButton::clicked, this, &FanChart::fixDutyPoint);
    // Both arrow buttons share stepDutyPoint(); only the direction flag differs.
    connect(Butt_RAITH, &QPushButton::clicked, this, [this] { stepDutyPoint(true); });
    connect(Butt_LEFT, &QPushButton::clicked, this, [this] { stepDutyPoint(false); });
}

// m_curves must be set before resetDutyPoint(), because placeDutyPoint() reads the curves from it
// and not from the argument.
void FanChart::fill(const ChartCurves &curves, const QString &caption)
{
    m_curves = curves;
    Chart1->clearSeries(m_series1);
    Chart1->setData(m_series1,
                    DensifyCurve(curves.PressureFlow.data(), curves.Pressure.data(), curves.PressureCount));
    // Stays empty for the smoke chart, which has no power series, so the right axis is never fixed
    // there.
    std::optional<double> flatMaximum;
    if (m_series2 >= 0) {
        const QVector<QPointF> power =
            DensifyCurve(curves.PowerFlow.data(), curves.Power.data(), curves.PowerCount);
        Chart1->setData(m_series2, power);
        flatMaximum = FlatPowerAxisMaximum(power);
    }
    // Place the point first so that the axes make room for its marks.
    resetDutyPoint();
    // The right range is set after autoRange so that the fixed 0..maximum range of a flat power
    // curve replaces the automatic one.
    Chart1->autoRange(true);
    if (flatMaximum)
        Chart1->setRightRange(0.0, *flatMaximum);
    Chart1->refresh();
    setWindowTitle(caption);
}

void FanChart::showChart()
{
    showMaximized();
    raise();
    activateWindow();
}

// Both mark series are cleared first, so a flow for which PlaceDutyPoint() gives no point leaves
// the chart with no marks at all. The power mark is added only when the chart has a power mark
// series and the point carries a power value.
void FanChart::placeDutyPoint(double flow)
{
    Chart1->clearSeries(m_series4);
    if (m_series5 >= 0)
        Chart1->clearSeries(m_series5);
    if (const std::optional<DutyPoint> point = PlaceDutyPoint(m_curves, flow)) {
        Chart1->addPoint(m_series4, QPointF(point->flow, point->pressure), kDutyColor,
                         PressureMarkText(point->pressure));
        if (m_series5 >= 0 && point->power)
            Chart1->addPoint(m_series5, QPointF(point->flow, *point->power), kDutyColor,
                             PowerMarkText(*point->power));
    }
    Chart1->refresh();
}

// Used on every activation and show, so any point the user moved or fixed goes back to the curves'
// duty flow when the window is activated again.
void FanChart::resetDutyPoint()
{
    placeDutyPoint(m_curves.DutyFlow);
    Input_RT->setText(FlowEntryText(m_curves.DutyFlow));
}

QString FanChart::entryText() const
{
    // The mask shows unfilled positions as "_": to the program they are blanks.
    QString text = Input_RT->displayText();
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    return text;
}

// Returns the parsed value of the trimmed text. On failure it warns, focuses the field that
// failed, and sets m_skipActivation so that the activation caused by closing the message keeps the
// typed entry. The 300 ms timer clears the flag if no activation arrives to use it up.
std::optional<double> FanChart::readNumber(QWidget *field, const QString &text)
{
    if (auto value = ParseNumber(text.trimmed()))
        return value;
    // Closing the message activates the window again; that activation must not reset the point
    // and overwrite the entry the user is about to correct.
    m_skipActivation = true;
    Messages::show(NumberEntryFirstMessage(text), MessageKind::Warning);
    QTimer::singleShot(300, this, [this] { m_skipActivation = false; });
    field->setFocus(Qt::OtherFocusReason);
    return std::nullopt;
}

// Moves the marks but leaves the entry text as typed.
void FanChart::fixDutyPoint()
{
    if (auto flow = readNumber(Input_RT, entryText()))
        placeDutyPoint(*flow);
}

// The flow is read before the step, so a bad flow is reported and the step field is never checked.
// Only when both parse does the entry get rewritten with the new flow and the marks move there.
void FanChart::stepDutyPoint(bool right)
{
    const auto flow = readNumber(Input_RT, entryText());
    if (!flow)
        return;
    const auto step = readNumber(Input_INC_DEC, Input_INC_DEC->text());
    if (!step)
        return;
    const double x = SteppedFlow(*flow, *step, right);
    Input_RT->setText(FlowEntryText(x));
    placeDutyPoint(x);
}

// The first activation after a warning only clears the flag; every other activation resets the
// duty point.
bool FanChart::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate) {
        if (m_skipActivation)
            m_skipActivation = false;
        else
            resetDutyPoint();
    }
    return QWidget::event(e);
}

// When m_skipActivation is set the typed entry is kept here as well.
void FanChart::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Shown without becoming active (no window manager) the window still starts at the operating
    // point.
    if (!m_skipActivation)
        resetDutyPoint();
}

// Creates the window without a parent on first use; setInstance() lets the caller put in a window
// of its own, or null so that the next call creates a new one.
TResult_Form *TResult_Form::instance()
{
    if (!g_general)
        g_general = new TResult_Form;
    return g_general;
}

void TResult_Form::setInstance(TResult_Form *window)
{
    g_general = window;
}

TResult_FormSMK *TResult_FormSMK::instance()
{
    if (!g_smoke)
        g_smoke = new TResult_FormSMK;
    return g_smoke;
}

void TResult_FormSMK::setInstance(TResult_FormSMK *window)
{
    g_smoke = window;
}

} // namespace zarnik
