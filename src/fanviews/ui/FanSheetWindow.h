#pragma once
// The characteristics sheet of the fan chosen in a result chooser: the fan's data as the chooser
// hands them over, the octave-band sound power levels, the designer's system number, and the
// buttons to its curve chart, dimension drawing, series photograph and printed report. One class
// serves the general sheet and the smoke-exhaust one, which has no octave table, no power curve
// and no photograph suffix rule.
#include "fanviews/SheetCurve.h"
#include "fanviews/SheetReportInput.h"
#include "selection/FanHandoff.h"
#include "selection/SelectionRun.h"

#include <QWidget>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zarnik {

class FanChartWindow;

class FanSheetWindow : public QWidget
{
    Q_OBJECT
public:
    explicit FanSheetWindow(FanFamily family, QWidget *parent = nullptr);
    // The browser sheets show the seven values a series browser writes, the general one with the
    // octave levels of ordinary fans; they have no photograph button and no system number, read the
    // fan's curves from the catalogue and start its chart at 85 % of the curve's last flow.
    FanSheetWindow(FanFamily family, FanSource source, QWidget *parent = nullptr);

    // The program's sheet of a family (general and pressurization fans share one) and source.
    static FanSheetWindow *of(FanFamily family, FanSource source = FanSource::Selection);
    static QString objectNameFor(FanFamily family, FanSource source);
    FanSource source() const { return m_source; }

    // Fills the sheet with the fan a chooser hands over, computes the octave levels and shows
    // the sheet centred on the screen.
    void showFan(const FanHandoff &fan);

    // The buttons.
    void openChart();    // "> Графики характеристик <"
    void openDrawings(); // "> Чертежи <"
    void openPhoto();    // "Фото"
    void print();        // "Печать"

    // What "Печать" hands to the report; empty (after the message) when the curve cannot be read.
    std::optional<FanReportRequest> reportRequest();

    // The chart window this sheet fills (default: the program's one for its kind).
    void setChartWindow(FanChartWindow *chart) { m_chartWindow = chart; }
    FanChartWindow *chartWindow() const;

    const FanHandoff &fan() const { return m_fan; }
    QTableWidget *dataGrid() const { return m_dataGrid; }
    QTableWidget *octaveGrid() const { return m_octaveGrid; }
    QLineEdit *systemNumber() const { return m_systemNumber; }
    QLabel *figuresLabel() const { return m_figures; }

protected:
    // The curve of the chosen fan, or empty after telling the user why it cannot be read.
    std::optional<FanCurve> loadCurve(bool forPrint = false);

private:
    void updateOctaves();
    void centreOnScreen();

    FanFamily m_family;
    FanSource m_source;
    QGroupBox *m_dataGroup;
    QTableWidget *m_dataGrid;
    QLabel *m_figures = nullptr;
    QGroupBox *m_systemGroup = nullptr;
    QLineEdit *m_systemNumber = nullptr;
    QGroupBox *m_octaveGroup = nullptr;
    QTableWidget *m_octaveGrid = nullptr;
    QPushButton *m_closeButton;
    QPushButton *m_printButton;
    QPushButton *m_drawingsButton;
    QPushButton *m_chartButton;
    QPushButton *m_photoButton = nullptr;

    FanHandoff m_fan;
    FanChartWindow *m_chartWindow = nullptr;
};

} // namespace zarnik
