#pragma once
// The curve chart of the chosen fan: its pressure curve (and, for general fans, its shaft-power
// curve on the right axis) with a movable duty point whose marks show the values there. One class
// serves the general chart and the smoke-exhaust one, which draws the pressure curve only.
#include "fanviews/ChartCurves.h"
#include "selection/FanHandoff.h"
#include "selection/SelectionRun.h"

#include <QWidget>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zarnik {

class Chart;
class SpinEdit;

class FanChartWindow : public QWidget
{
    Q_OBJECT
public:
    explicit FanChartWindow(FanFamily family, QWidget *parent = nullptr);
    // The browser sheets' charts: the general one on a light chart, the smoke-exhaust one as the
    // selection's.
    FanChartWindow(FanFamily family, FanSource source, QWidget *parent = nullptr);

    // The program's chart of a family (general and pressurization fans share one) and source.
    static FanChartWindow *of(FanFamily family, FanSource source = FanSource::Selection);
    static QString objectNameFor(FanFamily family, FanSource source);

    // Draws the curves (densified; power on the right axis, fixed from 0 when flat), keeps the
    // chart data, places the duty point at its flow and sets the caption. Does not show the window.
    void fill(const ChartCurves &curves, const QString &caption);
    // Shows the window maximised and brings it forward.
    void showChart();

    // The window's operations.
    void placeDutyPoint(double flow);
    void resetDutyPoint(); // on activation: back to the operating flow
    void fixDutyPoint();   // "( | )"
    void stepDutyPoint(bool right);

    const ChartCurves &curves() const { return m_curves; }
    Chart *chart() const { return m_chart; }
    int pressureSeries() const { return m_series1; }
    int powerSeries() const { return m_series2; }
    int pressurePointSeries() const { return m_series4; }
    int powerPointSeries() const { return m_series5; }
    // The entry as the program reads it: mask blanks count as blanks.
    QString entryText() const;

    // Opens fitted into the screen (centred the first time).
    void setVisible(bool visible) override;

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    std::optional<double> readNumber(QWidget *field, const QString &text);
    void placeOnScreen();

    FanFamily m_family;
    Chart *m_chart;
    QLabel *m_pointLabel;
    QLabel *m_flowLabel;
    QLineEdit *m_flowInput;
    QPushButton *m_leftButton;
    QPushButton *m_rightButton;
    QPushButton *m_fixButton;
    QGroupBox *m_stepGroup;
    QLabel *m_stepSignLabel;
    SpinEdit *m_stepInput;
    QPushButton *m_closeButton;
    int m_series1 = -1, m_series2 = -1, m_series4 = -1, m_series5 = -1;
    ChartCurves m_curves;
    bool m_skipActivation = false; // the reactivation after our own message keeps the typed entry
    bool m_placed = false;
};

} // namespace zarnik
