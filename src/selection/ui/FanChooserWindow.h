#pragma once
// The result chooser of a selection run: the accepted fans as a name list, a table and a chart of
// their curves against the system curve. One class serves the general chooser and the
// smoke-exhaust one; they differ in columns, captions and buttons.
#include "selection/FanHandoff.h"
#include "selection/SelectionRun.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QListWidget;
class QTableWidget;
class QPushButton;
class QGroupBox;
class QPlainTextEdit;

namespace zarnik {

class Chart;

class FanChooserWindow : public QWidget
{
    Q_OBJECT
public:
    explicit FanChooserWindow(FanFamily family, QWidget *parent = nullptr);

    // The program's chooser of a family (general and pressurization fans share one).
    static FanChooserWindow *of(FanFamily family);

    // Replaces the content with the fans of a run.
    void fill(const SelectionOutcome &outcome, const SelectionRequest &request);
    // Selects fan i (1-based: table row i-1, list entry i-1) in list, table and chart.
    void selectFan(int i);
    // The selected fan (1-based), or the fan under the table's cursor, 0 when none.
    int currentFan() const;
    int fanCount() const { return int(m_fans.size()); }
    // "Подробно": hands the selected fan to the characteristics sheet.
    void showDetails();
    // What "Подробно" hands on for fan i (1-based).
    const FanHandoff &handoff(int i) const;

    Chart *chart() const { return m_chart; }
    QListWidget *nameList() const { return m_list; }
    QTableWidget *table() const { return m_table; }
    QPushButton *modularButton() const { return m_modular; }
    // The two yellow guide lines to the operating point of the selected fan.
    int horizontalGuide() const { return m_guideH; }
    int verticalGuide() const { return m_guideV; }
    // Screen position of fan i's curve at a flow inside the band (tests click there).
    QPointF curvePointOf(int i) const;

    // Receives what "Подробно" hands to the characteristics sheet.
    static void setSheetHandler(FanFamily family, std::function<void(const FanHandoff &)> handler);
    // Receives "Модульная система" with the fan it was pressed for (1-based, as currentFan()).
    static void setModularHandler(std::function<void(int fan)> handler);

    // Opens fitted into the screen (centred the first time).
    void setVisible(bool visible) override;

signals:
    void fanSelected(int i);

protected:
    void showEvent(QShowEvent *event) override;
    // Enter on a fan (in the list or the table) does what "Подробно" does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void numberRows();
    void fitColumns();
    int tableHeightFor(int rows) const;
    void onTableRowChanged();
    void onListRowChanged(int row);
    void onSeriesClicked(int series, int visiblePoints);
    void applySelectedState(int i);
    void setHeaders(bool unitFan);

    FanFamily m_kind;
    QListWidget *m_list;
    QTableWidget *m_table;
    Chart *m_chart;
    QGroupBox *m_listGroup;
    QPushButton *m_back;
    QPushButton *m_details;
    QPushButton *m_modular = nullptr;
    QPlainTextEdit *m_memo = nullptr;

    struct FanOnChart
    {
        int series = -1;
        int label = -1;
        QString name;
        QPointF operatingPoint;
        QColor color;
        FanHandoff handoff;
    };
    std::vector<FanOnChart> m_fans;
    int m_systemSeries = -1, m_dutySeries = -1, m_markerSeries = -1, m_guideH = -1, m_guideV = -1;
    QList<int> m_minimumWidths;
    int m_selected = 0;
    bool m_updating = false;
    bool m_placed = false;
};

} // namespace zarnik
