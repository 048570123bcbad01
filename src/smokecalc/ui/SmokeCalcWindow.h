#pragma once
// The smoke-exhaust calculation window: five steps of inputs, each accepted into the numbered
// input list, then the numbered equations of the calculation, the exports, the project file and the
// hand-over of the fan duty to a smoke-exhaust fan selection. Every rule lives in the model
// (smokecalc/); this window reads its controls, calls it and shows what it returns.
#include "common/InputEcho.h"
#include "common/ui/ProjectWindow.h"
#include "common/ui/WizardForm.h"
#include "smokecalc/SmokeCalcFormulas.h"
#include "smokecalc/SmokeCalcInput.h"

#include <QWidget>

class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QTextEdit;

namespace zarnik {

class CalcOutputTabs;
class SectionGrid;
class SpinEdit;
class StepWizard;

class SmokeCalcWindow : public QWidget, public ProjectWindow
{
    Q_OBJECT
public:
    explicit SmokeCalcWindow(QWidget *parent = nullptr);

    // The field texts and choices as the controls hold them, and back (a project load).
    SmokeCalcInput input() const;
    void setInput(const SmokeCalcInput &in);

    StepWizard *wizard() const { return m_wizard; }
    QTabWidget *outputTabs() const { return m_output; }
    QStringList echoLines() const { return m_echo.lines(); }
    QStringList reportLines() const { return m_report; }
    bool resultCurrent() const { return m_resultCurrent; }

    // Section grid: "Добавить", "Изменить" (also a double click), "Удалить".
    void addSection();
    void editSection();
    void removeSection();
    // "Расчитать": the fire perimeter from the room area.
    void computePerimeter();
    // "Описание": the method of the calculation in the document viewer.
    void showDescription();
    // Project file and exports.
    void saveProject() override;
    void loadProject();
    void exportText();
    void exportWord();
    // "Подбор вентилятора": a new smoke-exhaust selection window with the fan duty filled in;
    // returns it (null without a current result).
    QWidget *selectFan();

protected:
    RecordValues currentProject() const override;

private:
    QWidget *buildStep1();
    QWidget *buildStep2();
    QWidget *buildStep3();
    QWidget *buildStep4();
    QWidget *buildStep5();
    QWidget *buildOutput();

    bool acceptStep(int step);
    void calculate();
    void refreshStep1Layout();
    void refreshStep2Layout();
    void placeDoorHeight(QGridLayout *grid);
    void refreshStep3Layout();
    void refreshStep5Layout();
    void updateDoorAreas();
    void showEcho();
    void setResultCurrent(bool current);

    // Step 1
    QLineEdit *m_projectName = nullptr;
    QRadioButton *m_residential = nullptr, *m_otherBuilding = nullptr;
    QRadioButton *m_corridor = nullptr, *m_otherRoom = nullptr;
    QRadioButton *m_byStandard = nullptr, *m_byRecommendation = nullptr;
    QRadioButton *m_reservoir = nullptr, *m_sprinklered = nullptr;
    QGroupBox *m_roomTypeGroup = nullptr, *m_standardGroup = nullptr, *m_reservoirGroup = nullptr;
    QGroupBox *m_doorGroup = nullptr, *m_areaGroup = nullptr, *m_roomHeightGroup = nullptr;
    QGroupBox *m_curtainGroup = nullptr, *m_perimeterGroup = nullptr;
    SpinEdit *m_doorHeight = nullptr, *m_doorWidth = nullptr, *m_area = nullptr, *m_roomHeight = nullptr;
    SpinEdit *m_curtainHeight = nullptr, *m_perimeter = nullptr;
    QList<QWidget *> m_doorHeightRow; // caption, field and unit: shown on step 1 or in step 2's outdoor group
    // Step 2
    QGroupBox *m_evacueesGroup = nullptr, *m_outdoorGroup = nullptr, *m_substanceGroup = nullptr;
    SpinEdit *m_heightDifference = nullptr, *m_evacuees = nullptr, *m_outdoorTemperature = nullptr;
    SpinEdit *m_wind = nullptr, *m_doorCount = nullptr;
    SpinEdit *m_doorArea1 = nullptr, *m_doorArea2 = nullptr, *m_doorArea3 = nullptr;
    QList<QWidget *> m_doorArea2Widgets, m_doorArea3Widgets;
    QButtonGroup *m_substance = nullptr;
    // Step 3
    SpinEdit *m_valvesPerFloor = nullptr, *m_branchLength = nullptr, *m_branchArea = nullptr;
    QRadioButton *m_branches = nullptr, *m_noBranches = nullptr;
    QList<QWidget *> m_branchWidgets;
    QLineEdit *m_valveName = nullptr;
    SpinEdit *m_valveArea = nullptr, *m_floors = nullptr;
    QButtonGroup *m_valveEntry = nullptr, *m_valveGrille = nullptr;
    // Step 4
    SectionGrid *m_sections = nullptr;
    // Step 5
    QButtonGroup *m_fanType = nullptr;
    QGroupBox *m_fanHeightGroup = nullptr, *m_outletGroup = nullptr;
    SpinEdit *m_fanHeight = nullptr, *m_outletLength = nullptr, *m_outletDiameter = nullptr;
    SpinEdit *m_outletCoefficient = nullptr;

    StepWizard *m_wizard = nullptr;
    CalcOutputTabs *m_output = nullptr;

    SmokeCalcAccepted m_accepted;
    InputEcho m_echo;
    SmokeCalcResult m_result;
    QStringList m_report;
    bool m_hasResult = false;
    bool m_resultCurrent = false;
    bool m_filling = false; // a project is being put into the controls
};

} // namespace zarnik
