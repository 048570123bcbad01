#pragma once
// The curve chart of the chosen fan: its pressure curve (and, for general fans, its shaft-power
// curve on the right axis) with a movable duty point whose marks show the values there. One class
// serves the general chart (TResult_Form) and the smoke-exhaust one (TResult_FormSMK), which
// draws the pressure curve only.
#include "fanviews/ChartCurves.h"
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

class FanChart : public QWidget
{
    Q_OBJECT
public:
    explicit FanChart(SelectionKind kind, QWidget *parent = nullptr);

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
    Chart *chart() const { return Chart1; }
    int pressureSeries() const { return m_series1; }
    int powerSeries() const { return m_series2; }
    int pressurePointSeries() const { return m_series4; }
    int powerPointSeries() const { return m_series5; }
    // The entry as the program reads it: mask blanks count as blanks.
    QString entryText() const;

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    std::optional<double> readNumber(QWidget *field, const QString &text);

    SelectionKind m_kind;
    Chart *Chart1;
    QLabel *Label1;
    QLabel *Label2;
    QLineEdit *Input_RT;
    QPushButton *Butt_LEFT;
    QPushButton *Butt_RAITH;
    QPushButton *Button3;
    QGroupBox *GroupBox1;
    QLabel *Label3;
    SpinEdit *Input_INC_DEC;
    QPushButton *Button1;
    int m_series1 = -1, m_series2 = -1, m_series4 = -1, m_series5 = -1;
    ChartCurves m_curves;
    bool m_skipActivation = false; // the reactivation after our own message keeps the typed entry
};

class TResult_Form : public FanChart
{
    Q_OBJECT
public:
    explicit TResult_Form(QWidget *parent = nullptr) : FanChart(SelectionKind::General, parent) {}
    static TResult_Form *instance();
    static void setInstance(TResult_Form *window);
};

class TResult_FormSMK : public FanChart
{
    Q_OBJECT
public:
    explicit TResult_FormSMK(QWidget *parent = nullptr) : FanChart(SelectionKind::Smoke, parent) {}
    static TResult_FormSMK *instance();
    static void setInstance(TResult_FormSMK *window);
};

} // namespace zarnik
