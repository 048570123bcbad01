/*
 * Shows a fan's pressure curve and, except for smoke-exhaust fans, its power curve on the right
 * axis, with a duty point the user moves by typing a flow or stepping left and right. fill stores
 * the curves and places the point at their duty flow. placeDutyPoint draws the point's marks from
 * those stored curves, so fill has to come first. Each activation or show of the window puts the
 * point back at the duty flow, except right after the window's own input warning. Windows are
 * shared per object name, which depends on the view family and the source.
 */
#include "fanviews/ui/FanChartWindow.h"

#include "common/NumberEntry.h"
#include "common/ui/SpinEdit.h"
#include "fanviews/ui/CurveColours.h"
#include "platform/Messages.h"
#include "platform/ui/Chart.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/SharedWindow.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <qcustomplot.h>

namespace zarnik {

namespace {
// Dark grey background of every chart that is not light, i.e. selection charts and browser
// smoke-exhaust charts.
const QColor kChartBackground(64, 64, 64);
const QColor kDutyColor(Qt::red);
// The size of the window when it is not maximised; a smaller screen gets a smaller window.
const QSize kPreferredSize(1100, 760);

} // namespace

FanChartWindow::FanChartWindow(FanFamily family, QWidget *parent)
    : FanChartWindow(family, FanSource::Selection, parent)
{}

// Browser windows get one of two fixed names by smoke or not; selection windows take the name from
// the view family's profile. Mapping to the view family first means families sharing a view family
// get the same name, and therefore the same shared window.
QString FanChartWindow::objectNameFor(FanFamily family, FanSource source)
{
    const FanFamily kind = Profile(family).viewFamily;
    if (source == FanSource::Browser)
        return IsSmoke(kind) ? QStringLiteral("TResult_Form_UtilitySMK")
                             : QStringLiteral("TResult_Form_Utility");
    return Profile(kind).chartObjectName;
}

FanChartWindow::FanChartWindow(FanFamily family, FanSource source, QWidget *parent)
    : QWidget(parent, Qt::Window), m_family(Profile(family).viewFamily)
{
    const bool smoke = IsSmoke(m_family);
    // Only a browser chart of a general fan gets the white scheme; a browser smoke-exhaust chart
    // keeps the dark one, like the selection charts.
    const bool light = source == FanSource::Browser && !smoke;
    setObjectName(objectNameFor(m_family, source));
    setWindowTitle(smoke ? QStringLiteral("Зарник: Графики характеристик вентилятора:")
                         : QStringLiteral("Зарник: Графики характеристик канального вентилятора:"));

    m_chart = new Chart(this);
    m_chart->setObjectName(QStringLiteral("Chart1"));
    m_chart->setCursor(Qt::CrossCursor);
    m_chart->setToolTip(
        QStringLiteral("Размерные характеристики вентиляторов \nДля увелич. масштаба удерживая "
                       "левую кн. мыши выделите прямоуг. область с левого верх. угла, для "
                       "уменьшения - с правого верхнего угла-в левый нижний"));
    QCustomPlot *plot = m_chart->plot();
    if (light) {
        plot->setBackground(Qt::white);
        m_chart->setPlotBackground(Qt::white);
        for (QCPAxis *axis : {plot->xAxis, plot->yAxis, plot->yAxis2})
            axis->grid()->setPen(QPen(QColor(200, 200, 200), 0, Qt::DotLine));
    } else {
        m_chart->setDarkScheme(kChartBackground);
    }
    m_chart->setAxisTitles(QStringLiteral("Расход воздуха (м3/час)"), QStringLiteral("Давление, Па"),
                           QStringLiteral("Мощность,N кВт"));
    m_chart->setRightAxisVisible(true);
    if (smoke) // the title stays, but no scale for a curve that is not drawn
        plot->yAxis2->setTickLabels(false);

    m_series1 = m_chart->addLine(QStringLiteral("H"), kPressureCurveColour, 2);
    // For smoke-exhaust fans m_series2 and m_series5 stay -1; fill and placeDutyPoint test them
    // for >= 0 before touching power.
    if (!smoke)
        m_series2 = m_chart->addLine(QStringLiteral("кпд"),
                                     light ? kPowerCurveColour : kPowerCurveOnDarkColour, 2, true);
    m_series4 = m_chart->addPoints(QString(), PointShape::Circle, 9, Qt::white, kDutyColor);
    if (!smoke)
        m_series5 = m_chart->addPoints(QString(), PointShape::Circle, 9, Qt::white, kDutyColor, true);

    m_pointLabel = new QLabel(QStringLiteral("Рабочая точка:"), this);
    m_pointLabel->setObjectName(QStringLiteral("Label1"));
    m_flowLabel = new QLabel(QStringLiteral("Расход воздуха (м3/час)"), this);
    m_flowLabel->setObjectName(QStringLiteral("Label2"));
    m_flowInput = new QLineEdit(this);
    m_flowInput->setObjectName(QStringLiteral("Input_RT"));
    // Eight optional digit positions: the entry takes whole flows of up to eight digits, with no
    // sign or decimal point.
    m_flowInput->setInputMask(QStringLiteral("00000000;_"));
    m_flowInput->setMaxLength(8);
    // Wide enough for eight digits plus 20 pixels for the frame.
    m_flowInput->setFixedWidth(m_flowInput->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 20);
    m_leftButton = new QPushButton(QStringLiteral("<<"), this);
    m_leftButton->setObjectName(QStringLiteral("Butt_LEFT"));
    m_leftButton->setToolTip(QStringLiteral("Переместить рабочую точку ВЛЕВО"));
    m_fixButton = new QPushButton(QStringLiteral("( | )"), this);
    m_fixButton->setObjectName(QStringLiteral("Button3"));
    m_fixButton->setToolTip(QStringLiteral("Зафиксировать рабочую точку"));
    m_rightButton = new QPushButton(QStringLiteral(">>"), this);
    m_rightButton->setObjectName(QStringLiteral("Butt_RAITH"));
    m_rightButton->setToolTip(QStringLiteral("Переместить рабочую точку ВПРАВО"));
    for (QPushButton *b : {m_leftButton, m_fixButton, m_rightButton})
        b->setMinimumWidth(56);

    m_stepGroup = new QGroupBox(QStringLiteral("Шаг перемещения, (м3/час)"), this);
    m_stepGroup->setObjectName(QStringLiteral("GroupBox1"));
    m_stepSignLabel = new QLabel(QStringLiteral("+/-"), m_stepGroup);
    m_stepSignLabel->setObjectName(QStringLiteral("Label3"));
    m_stepInput = new SpinEdit(m_stepGroup);
    m_stepInput->setObjectName(QStringLiteral("Input_INC_DEC"));
    m_stepInput->setText(QStringLiteral("50"));
    m_stepInput->setMinimumWidth(90);
    auto *stepLayout = new QHBoxLayout(m_stepGroup);
    stepLayout->addWidget(m_stepSignLabel);
    stepLayout->addWidget(m_stepInput);

    m_closeButton = new QPushButton(QStringLiteral("Закрыть"), this);
    m_closeButton->setObjectName(QStringLiteral("Button1"));
    m_closeButton->setMinimumWidth(110);

    // The entry between its two labels, one above the other: the row of controls then fits a
    // laptop screen beside the step and the buttons.
    auto *pointBox = new QVBoxLayout;
    pointBox->setSpacing(2);
    pointBox->addWidget(m_pointLabel);
    pointBox->addWidget(m_flowInput);
    pointBox->addWidget(m_flowLabel);
    auto *bottom = new QHBoxLayout;
    bottom->addLayout(pointBox);
    bottom->addSpacing(12);
    bottom->addWidget(m_leftButton, 0, Qt::AlignBottom);
    bottom->addWidget(m_fixButton, 0, Qt::AlignBottom);
    bottom->addWidget(m_rightButton, 0, Qt::AlignBottom);
    bottom->addSpacing(12);
    bottom->addWidget(m_stepGroup);
    bottom->addStretch(1);
    bottom->addWidget(m_closeButton, 0, Qt::AlignBottom);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_chart, 1);
    layout->addLayout(bottom);
    resize(kPreferredSize);

    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_fixButton, &QPushButton::clicked, this, &FanChartWindow::fixDutyPoint);
    connect(m_rightButton, &QPushButton::clicked, this, [this] { stepDutyPoint(true); });
    connect(m_leftButton, &QPushButton::clicked, this, [this] { stepDutyPoint(false); });
}

void FanChartWindow::fill(const ChartCurves &curves, const QString &caption)
{
    // Stored first: resetDutyPoint and placeDutyPoint read the duty flow and the curves from
    // m_curves.
    m_curves = curves;
    m_chart->clearSeries(m_series1);
    m_chart->setData(m_series1,
                     DensifyCurve(curves.PressureFlow.data(), curves.Pressure.data(), curves.PressureCount));
    // Stays empty for smoke-exhaust fans and whenever FlatPowerAxisMaximum gives no value; the
    // right axis then keeps its automatic range.
    std::optional<double> flatMaximum;
    if (m_series2 >= 0) {
        const QVector<QPointF> power =
            DensifyCurve(curves.PowerFlow.data(), curves.Power.data(), curves.PowerCount);
        m_chart->setData(m_series2, power);
        flatMaximum = FlatPowerAxisMaximum(power);
    }
    // Place the point first so that the axes make room for its marks. The flow axis spans the
    // curve (a fan's curve rarely starts near zero flow); pressure and power are read from zero.
    resetDutyPoint();
    m_chart->autoRange(AxisStart::Data, AxisStart::Zero);
    // Set after autoRange so the fixed power range from zero overrides the automatic one.
    if (flatMaximum)
        m_chart->setRightRange(0.0, *flatMaximum);
    m_chart->refresh();
    setWindowTitle(caption);
}

void FanChartWindow::showChart()
{
    // The size it returns to from maximised (and keeps where nothing maximises it) fits the screen.
    if (!isVisible())
        placeOnScreen();
    // showMaximized sets the maximised state before making the window visible, so setVisible skips
    // placement; placing beforehand keeps the restored size fitted to the screen.
    showMaximized();
    raise();
    activateWindow();
}

void FanChartWindow::placeDutyPoint(double flow)
{
    // Both mark series are cleared first, so a flow for which PlaceDutyPoint gives no point leaves
    // the chart without stale marks.
    m_chart->clearSeries(m_series4);
    if (m_series5 >= 0)
        m_chart->clearSeries(m_series5);
    if (const std::optional<DutyPoint> point = PlaceDutyPoint(m_curves, flow)) {
        m_chart->addPoint(m_series4, QPointF(point->flow, point->pressure), kDutyColor,
                          PressureMarkText(point->pressure));
        // The power mark needs both a power series (not smoke) and a power value at that flow.
        if (m_series5 >= 0 && point->power)
            m_chart->addPoint(m_series5, QPointF(point->flow, *point->power), kDutyColor,
                              PowerMarkText(*point->power));
    }
    m_chart->refresh();
}

void FanChartWindow::resetDutyPoint()
{
    // Point and entry are set from the same duty flow, so what the user sees typed matches the
    // marks.
    placeDutyPoint(m_curves.DutyFlow);
    m_flowInput->setText(FlowEntryText(m_curves.DutyFlow));
}

QString FanChartWindow::entryText() const
{
    // The mask shows unfilled positions as "_": to the program they are blanks.
    QString text = m_flowInput->displayText();
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    return text;
}

// The text is trimmed before parsing. On failure the user is warned, focus goes to the offending
// field and nothing is returned, so the caller stops.
std::optional<double> FanChartWindow::readNumber(QWidget *field, const QString &text)
{
    if (auto value = ParseNumber(text.trimmed()))
        return value;
    // Closing the message activates the window again; that activation must not reset the point
    // and overwrite the entry the user is about to correct.
    m_skipActivation = true;
    Messages::show(NumberEntryFirstMessage(text), MessageKind::Warning);
    // The flag is also cleared after 300 ms, so if closing the message brings no activation, a
    // later genuine activation is not swallowed.
    QTimer::singleShot(300, this, [this] { m_skipActivation = false; });
    field->setFocus(Qt::OtherFocusReason);
    return std::nullopt;
}

void FanChartWindow::fixDutyPoint()
{
    // Only the marks move; the entry keeps the text the user typed.
    if (auto flow = readNumber(m_flowInput, entryText()))
        placeDutyPoint(*flow);
}

void FanChartWindow::stepDutyPoint(bool right)
{
    // The flow is read before the step, so a bad flow gives one warning and the step field is not
    // examined.
    const auto flow = readNumber(m_flowInput, entryText());
    if (!flow)
        return;
    const auto step = readNumber(m_stepInput, m_stepInput->text());
    if (!step)
        return;
    const double x = SteppedFlow(*flow, *step, right);
    // The stepped flow is written back to the entry, so the next step starts from it.
    m_flowInput->setText(FlowEntryText(x));
    placeDutyPoint(x);
}

void FanChartWindow::placeOnScreen()
{
    // Only the first showing fits the window to the preferred size; later showings only keep it on
    // the screen, so a size or position the user chose survives closing and reopening.
    if (m_placed) {
        KeepWindowOnScreen(this);
    } else {
        FitWindowToScreen(this, kPreferredSize);
        m_placed = true;
    }
}

void FanChartWindow::setVisible(bool visible)
{
    // Placement only when a hidden, non-maximised window becomes visible; hiding, or showing an
    // already visible window, goes straight to the base class.
    if (visible && !isVisible() && !(windowState() & Qt::WindowMaximized))
        placeOnScreen();
    QWidget::setVisible(visible);
}

bool FanChartWindow::event(QEvent *e)
{
    // Each activation throws away the typed entry and returns the point to the duty flow, except
    // the one consumed here after the window's own warning.
    if (e->type() == QEvent::WindowActivate) {
        if (m_skipActivation)
            m_skipActivation = false;
        else
            resetDutyPoint();
    }
    return QWidget::event(e);
}

void FanChartWindow::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Shown without becoming active (no window manager) the window still starts at the operating
    // point.
    if (!m_skipActivation)
        resetDutyPoint();
}

FanChartWindow *FanChartWindow::of(FanFamily family, FanSource source)
{
    const FanFamily kind = Profile(family).viewFamily;
    // Keyed by objectNameFor, so general and pressurization fans of one source get one window,
    // built with the view family and source.
    return SharedWindow<FanChartWindow>(objectNameFor(kind, source), kind, source);
}

} // namespace zarnik
