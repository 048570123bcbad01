#pragma once
// The characteristics sheet of the fan chosen in a result chooser: the fan's data as the chooser
// hands them over, the octave-band sound power levels, the designer's system number, and the
// buttons to its curve chart, dimension drawing, series photograph and printed report. One class
// serves the general sheet (TForm_ResImage) and the smoke-exhaust one (TForm_ResImageSMK), which
// has no octave table, no power curve and no photograph suffix rule.
#include "fanviews/SheetCurve.h"
#include "fanviews/SheetReportInput.h"
#include "selection/ChosenFan.h"
#include "selection/SelectionRun.h"

#include <QWidget>
#include <optional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zarnik {

class FanChart;

class FanSheet : public QWidget
{
    Q_OBJECT
public:
    explicit FanSheet(SelectionKind kind, QWidget *parent = nullptr);

    // Fills the sheet with a chooser's handoff and its chosen fan, computes the octave levels
    // and shows the sheet centred on the screen.
    void showFan(const SheetHandoff &handoff, const ChosenFan &fan, bool fullPressure);

    // The buttons.
    void openChart();    // "> Графики характеристик <"
    void openDrawings(); // "> Чертежи <"
    void openPhoto();    // "Фото"
    void print();        // "Печать"

    // What "Печать" hands to the report; empty (after the message) when the curve cannot be read.
    std::optional<FanSheetReportInput> reportInput();

    // The chart window this sheet fills (default: the program's one for its kind).
    void setChartWindow(FanChart *chart) { m_chartWindow = chart; }
    FanChart *chartWindow() const;

    const ChosenFan &fan() const { return m_fan; }
    QTableWidget *dataGrid() const { return StringGrid_Res; }
    QTableWidget *octaveGrid() const { return StringGrid_Lpi; }
    QLineEdit *systemNumber() const { return ed_Num_system; }

protected:
    // The curve of the chosen fan, or empty after telling the user why it cannot be read.
    std::optional<FanCurve> loadCurve();

private:
    void updateOctaves();
    void centreOnScreen();

    SelectionKind m_kind;
    QGroupBox *GroupBox_Res;
    QTableWidget *StringGrid_Res;
    QGroupBox *GroupBox2;
    QLineEdit *ed_Num_system;
    QGroupBox *GroupBox1 = nullptr;
    QTableWidget *StringGrid_Lpi = nullptr;
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *Button3;
    QPushButton *Button4;
    QPushButton *Button5;

    SheetHandoff m_handoff;
    ChosenFan m_fan;
    bool m_fullPressure = false;
    FanChart *m_chartWindow = nullptr;
};

class TForm_ResImage : public FanSheet
{
    Q_OBJECT
public:
    explicit TForm_ResImage(QWidget *parent = nullptr) : FanSheet(SelectionKind::General, parent) {}
    static TForm_ResImage *instance();
    static void setInstance(TForm_ResImage *window);
};

class TForm_ResImageSMK : public FanSheet
{
    Q_OBJECT
public:
    explicit TForm_ResImageSMK(QWidget *parent = nullptr) : FanSheet(SelectionKind::Smoke, parent) {}
    static TForm_ResImageSMK *instance();
    static void setInstance(TForm_ResImageSMK *window);
};

} // namespace zarnik
