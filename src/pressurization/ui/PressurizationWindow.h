#pragma once
// The pressurization calculation window: the building on step 1, the scheme of air supply on step
// 2, and the duct sections of one to three supply fans on the steps the scheme adds; then the
// numbered equations of the calculation and the flow and pressure of every fan, from which a fan
// selection starts. Every rule lives in the model (pressurization/); this window reads its
// controls, calls it and shows what it returns.
#include "common/InputEcho.h"
#include "common/ui/ProjectWindow.h"
#include "pressurization/PressurizationFormulas.h"
#include "pressurization/PressurizationInput.h"

#include <QWidget>

#include <array>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace zarnik {

class CalcOutputTabs;
class SectionGrid;
class SpinEdit;
class StepWizard;

class PressurizationWindow : public QWidget, public ProjectWindow
{
    Q_OBJECT
public:
    explicit PressurizationWindow(QWidget *parent = nullptr);

    // The field texts and choices as the controls hold them, and back (a project load).
    PressurizationInput input() const;
    void setInput(const PressurizationInput &in);

    StepWizard *wizard() const { return m_wizard; }
    CalcOutputTabs *outputTabs() const { return m_output; }
    SectionGrid *sectionGrid(int fan) const { return m_grids[size_t(fan - 1)]; }
    QTableWidget *dutyGrid() const { return m_duty; }
    QStringList echoLines() const { return m_echo.lines(); }
    QStringList reportLines() const { return m_report; }
    bool resultCurrent() const { return m_hasResult; }

    // "Описание": the method of the calculation in the document viewer.
    void showDescription();
    // Project file and exports.
    void saveProject() override;
    void loadProject();
    void exportText();
    void exportWord();
    // "Подбор вентилятора" (also a double click on the fan duty grid): a new selection window of
    // pressurization fans with the duty of the current row; returns it (null without a result).
    QWidget *selectFan();

protected:
    RecordValues currentProject() const override;

private:
    QWidget *buildStep1();
    QWidget *buildStep2();
    QWidget *buildSectionStep(int fan);
    QWidget *buildOutput();

    bool acceptStep(int step);
    void calculate();
    int checkedScheme() const;
    void refreshStep2Layout();
    void resetHeadings();
    void showEcho();
    void onDutyRowChanged(int row);

    // Step 1
    QLineEdit *m_projectName = nullptr;
    SpinEdit *m_tn = nullptr, *m_wind = nullptr, *m_floors = nullptr, *m_floorHeight = nullptr;
    SpinEdit *m_doors = nullptr, *m_doorWidth = nullptr, *m_lifts = nullptr, *m_entranceArea = nullptr;
    SpinEdit *m_smokeFlow = nullptr;
    QButtonGroup *m_tambur = nullptr;
    // Step 2
    std::array<QRadioButton *, 4> m_schemes{};
    SpinEdit *m_zoneFloors = nullptr;
    QList<QWidget *> m_zoneWidgets;
    // Steps 3..5
    std::array<QLabel *, kPressurizationFans> m_headings{};
    std::array<SectionGrid *, kPressurizationFans> m_grids{};

    StepWizard *m_wizard = nullptr;
    CalcOutputTabs *m_output = nullptr;
    QTableWidget *m_duty = nullptr;
    QPushButton *m_selectFan = nullptr;

    PressurizationAccepted m_accepted;
    InputEcho m_echo;
    PressurizationResult m_result;
    QStringList m_report;
    bool m_hasResult = false;
};

} // namespace zarnik
