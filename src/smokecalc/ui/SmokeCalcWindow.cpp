/*
 * A window that gathers the smoke-exhaust inputs in a five-step wizard and shows the input echo
 * and the report beside it. input() reads every widget into a SmokeCalcInput, and setInput()
 * writes one back. Each step accepted in the wizard passes input() through AcceptSmokeStep into
 * m_accepted and m_echo, and accepting step 5 runs CalculateSmokeExhaust. The refreshStepN methods
 * keep the shown groups, ranges and enabled fields in line either with the buttons or with what
 * step 1 accepted. One door-height row moves between steps 1 and 2. The last result feeds the
 * exports and the fan selection window.
 */
#include "smokecalc/ui/SmokeCalcWindow.h"

#include "app/ui/CalcWindowFactory.h"
#include "app/ui/MainWindow.h"
#include "catalogue/FanFamily.h"
#include "common/NumberEntry.h"
#include "common/NumberFormat.h"
#include "common/Str.h"
#include "common/ui/CalcFiles.h"
#include "common/ui/NumberField.h"
#include "common/ui/SectionGrid.h"
#include "common/ui/SpinEdit.h"
#include "common/ui/StepWizard.h"
#include "common/ui/WizardForm.h"
#include "platform/DecimalSeparator.h"
#include "platform/Messages.h"
#include "platform/WorkFolder.h"
#include "platform/ui/KeyboardFocus.h"
#include "selection/ui/SelectionWindow.h"
#include "smokecalc/SmokeProjectFile.h"
#include "viewers/ui/DocumentWindow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace zarnik {

using namespace wizard;

SmokeCalcWindow::SmokeCalcWindow(QWidget *parent) : QWidget(parent)
{
    // The window deletes itself when closed, so no pointer to it may be kept after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    // The widgets are found by their object names; the input fields' names are also the
    // project-file keys.
    setObjectName(QStringLiteral("TMDIChildSmkCalk"));
    setWindowTitle(QStringLiteral("Расчет системы дымоудаления:"));

    auto *menuBar = new QMenuBar(this);
    QMenu *file = menuBar->addMenu(QStringLiteral("Файл"));
    file->setObjectName(QStringLiteral("Menu_File"));
    QAction *load = file->addAction(QStringLiteral("Загрузить файл проекта"));
    load->setObjectName(QStringLiteral("Menu_LoadProject"));
    QAction *save = file->addAction(QStringLiteral("Сохранить проект как..."));
    save->setObjectName(QStringLiteral("Menu_SaveProject"));
    connect(load, &QAction::triggered, this, &SmokeCalcWindow::loadProject);
    connect(save, &QAction::triggered, this, &SmokeCalcWindow::saveProject);

    m_wizard = new StepWizard(this);
    m_wizard->addStep(buildStep1());
    m_wizard->addStep(buildStep2());
    m_wizard->addStep(buildStep3());
    m_wizard->addStep(buildStep4());
    m_wizard->addStep(buildStep5());
    // The wizard asks acceptStep whether a step may be accepted, passing the step number.
    m_wizard->setStepAcceptor([this](int step) { return acceptStep(step); });
    auto *description = new QPushButton(QStringLiteral("Описание"), this);
    description->setObjectName(QStringLiteral("Button_Description"));
    connect(description, &QPushButton::clicked, this, &SmokeCalcWindow::showDescription);
    m_wizard->buttonRow()->addStretch(1);
    m_wizard->buttonRow()->addWidget(description);
    // Moving between steps brings the first output tab forward; calculate brings the second tab
    // forward once there is a result.
    connect(m_wizard, &StepWizard::navigating, this, [this] { m_output->setCurrentIndex(0); });

    auto *layout = new QHBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(m_wizard, 0);
    layout->addWidget(buildOutput(), 1);

    // buildStep2 placed the door-height row in step 2. For the default residential room,
    // refreshStep1Layout moves it back to step 1 before the first field gets focus.
    refreshStep1Layout();
    refreshStep2Layout();
    refreshStep3Layout();
    refreshStep5Layout();
    showEcho();
    // The work starts in the first field of the first step.
    SetFirstField(this, m_wizard);
    resize(1280, 680);
    // Marked clean last, so the window ends its construction in the clean state despite the fields
    // filled during building.
    markProjectClean();
}

QWidget *SmokeCalcWindow::buildStep1()
{
    QWidget *w = page(this);
    auto *layout = static_cast<QVBoxLayout *>(w->layout());

    QToolButton *loadButton = nullptr, *saveButton = nullptr;
    // The tool buttons next to the project name do the same as the File menu items.
    QGroupBox *nameBox = projectNameGroup(w, m_projectName, loadButton, saveButton);
    connect(loadButton, &QToolButton::clicked, this, &SmokeCalcWindow::loadProject);
    connect(saveButton, &QToolButton::clicked, this, &SmokeCalcWindow::saveProject);
    layout->addWidget(nameBox);

    layout->addWidget(radioPair(QStringLiteral("Здание: "), QStringLiteral("RB_G"), QStringLiteral("Жилое"),
                                QStringLiteral("RB_D"), QStringLiteral("Другое"), m_residential,
                                m_otherBuilding, w));
    m_roomTypeGroup = radioPair(QString(), QStringLiteral("RB_X"), QStringLiteral("Коридор, холл"),
                                QStringLiteral("RB_P"), QStringLiteral("Другое"), m_corridor, m_otherRoom, w);
    layout->addWidget(m_roomTypeGroup);
    m_standardGroup = radioPair(QStringLiteral("Расчет по: "), QStringLiteral("RB_SNIP"),
                                QStringLiteral("- СНиП"), QStringLiteral("RB_NoSnip"),
                                QStringLiteral("- рекомендациям"), m_byStandard, m_byRecommendation, w);
    layout->addWidget(m_standardGroup);
    m_reservoirGroup =
        radioPair(QString(), QStringLiteral("RB_R"), QStringLiteral("Резервуар дыма"), QStringLiteral("RB_C"),
                  QStringLiteral("Оборудовано спринклерной системой"), m_reservoir, m_sprinklered, w);
    layout->addWidget(m_reservoirGroup);
    // Every room-type button reshows the step-1 groups at once, before the step is accepted.
    for (QRadioButton *b :
         {m_residential, m_otherBuilding, m_corridor, m_otherRoom, m_reservoir, m_sprinklered})
        connect(b, &QRadioButton::clicked, this, &SmokeCalcWindow::refreshStep1Layout);

    const SmokeCalcInput defaults;
    m_doorGroup = group(QString(), w);
    // m_doorHeightRow collects this row's label, field and unit, so placeDoorHeight can move them
    // together.
    m_doorHeight =
        numberRow(gridOf(m_doorGroup), QStringLiteral("Высота двери, H: "), QStringLiteral("Input_H"),
                  defaults.H, QStringLiteral("м"), 0.1, &m_doorHeightRow);
    m_doorWidth = numberRow(gridOf(m_doorGroup), QStringLiteral("Ширина двери, B: "),
                            QStringLiteral("Input_B"), defaults.B, QStringLiteral("м"), 0.1);
    layout->addWidget(m_doorGroup);
    m_areaGroup = group(QString(), w);
    m_area = numberRow(gridOf(m_areaGroup), QStringLiteral("Площадь помещения, A: "),
                       QStringLiteral("Input_A"), defaults.A, QStringLiteral("м2"), 50);
    // The same range that acceptStep1 checks for A.
    m_area->setRange(1, 999999999);
    layout->addWidget(m_areaGroup);
    m_roomHeightGroup = group(QString(), w);
    m_roomHeight = numberRow(gridOf(m_roomHeightGroup), QStringLiteral("Высота помещения, h: "),
                             QStringLiteral("Input_hh"), defaults.hh, QStringLiteral("м"), 0.5);
    layout->addWidget(m_roomHeightGroup);
    m_curtainGroup = group(QStringLiteral("Расстояние от нижнего края завесы до пола, Yз:"), w);
    m_curtainHeight = numberRow(gridOf(m_curtainGroup), QString(), QStringLiteral("Input_Yz"), defaults.Yz,
                                QStringLiteral("м"), 0.5);
    layout->addWidget(m_curtainGroup);
    m_perimeterGroup = group(QStringLiteral("Периметр очага пожара: "), w);
    m_perimeter = numberRow(gridOf(m_perimeterGroup), QStringLiteral("Периметр очага пожара, Pf: "),
                            QStringLiteral("Input_Pf"), defaults.Pf, QStringLiteral("м"));
    // Fills Pf from the room area as 0.38 * sqrt(A).
    auto *perimeterButton = new QPushButton(QStringLiteral("Расчитать"), m_perimeterGroup);
    perimeterButton->setObjectName(QStringLiteral("Button_Pf"));
    perimeterButton->setToolTip(QStringLiteral("Расчитаь (Pf = 0.38*КОРЕНЬ(A))"));
    connect(perimeterButton, &QPushButton::clicked, this, &SmokeCalcWindow::computePerimeter);
    gridOf(m_perimeterGroup)->addWidget(perimeterButton, 0, 3);
    layout->addWidget(m_perimeterGroup);
    layout->addStretch(1);
    return w;
}

QWidget *SmokeCalcWindow::buildStep2()
{
    QWidget *w = page(this);
    auto *layout = static_cast<QVBoxLayout *>(w->layout());
    const SmokeCalcInput defaults;

    auto *heightGroup = group(QString(), w);
    m_heightDifference = numberRow(gridOf(heightGroup),
                                   QStringLiteral("Перепад высот от оси клапана -\nдо оси вентилятора, dH: "),
                                   QStringLiteral("Input_dH"), defaults.dH, QStringLiteral("м"));
    layout->addWidget(heightGroup);

    m_evacueesGroup = group(QStringLiteral("Количество эвакуируемых через одну дверь, Kэ: "), w);
    m_evacuees = numberRow(gridOf(m_evacueesGroup), QString(), QStringLiteral("Input_Ke"), defaults.Ke,
                           QStringLiteral("человек"), 5);
    layout->addWidget(m_evacueesGroup);

    m_outdoorGroup = group(QString(), w);
    QGridLayout *outdoor = gridOf(m_outdoorGroup);
    // The door height row of step 1 visits the first row of this group when a large fire needs it.
    placeDoorHeight(outdoor);
    m_outdoorTemperature = numberRow(outdoor, QStringLiteral("Температура наружного воздуха, Tн:"),
                                     QStringLiteral("Input_Tn"), defaults.Tn, QStringLiteral("^C"));
    m_wind = numberRow(outdoor, QStringLiteral("Скорость ветра, V:"), QStringLiteral("Input_V"), defaults.V,
                       QStringLiteral("м/сек"));
    m_doorCount = numberRow(
        outdoor, QStringLiteral("Количество последовательных дверей\nдля выхода из помещения на улицу, Kd:"),
        QStringLiteral("Input_Kd"), defaults.Kd, QStringLiteral("-"));
    // The same bounds that countWithin checks for Kd in acceptStep2.
    m_doorCount->setRange(1, 3);
    m_doorArea1 = numberRow(outdoor, QStringLiteral("Площадь дверей на улицу, Aд1:"),
                            QStringLiteral("Input_Ad1"), defaults.Ad1, QStringLiteral("м2"));
    m_doorArea2 =
        numberRow(outdoor, QStringLiteral("Площадь дверей из помещения, Aд2:"), QStringLiteral("Input_Ad2"),
                  defaults.Ad2, QStringLiteral("м2"), 1, &m_doorArea2Widgets);
    m_doorArea3 =
        numberRow(outdoor, QStringLiteral("Площадь промежуточных дверей, Aд3:"), QStringLiteral("Input_Ad3"),
                  defaults.Ad3, QStringLiteral("м2"), 1, &m_doorArea3Widgets);
    // Typing in Kd enables or disables the Ad2 and Ad3 rows straight away.
    connect(m_doorCount->findChild<QLineEdit *>(), &QLineEdit::textChanged, this,
            &SmokeCalcWindow::updateDoorAreas);
    layout->addWidget(m_outdoorGroup);

    m_substanceGroup = new QGroupBox(QStringLiteral("Горючее вещество: "), w);
    m_substanceGroup->setObjectName(QStringLiteral("RB_2_4"));
    m_substance = radioList(m_substanceGroup, SubstanceNames());
    layout->addWidget(m_substanceGroup);
    layout->addStretch(1);
    // Sets the door-area rows for the default Kd before the page is first shown.
    updateDoorAreas();
    return w;
}

QWidget *SmokeCalcWindow::buildStep3()
{
    QWidget *w = page(this);
    auto *layout = static_cast<QVBoxLayout *>(w->layout());
    const SmokeCalcInput defaults;

    auto *valvesGroup = group(QStringLiteral("Количество клапанов дымоудаления на одном этаже, Nк: "), w);
    m_valvesPerFloor = numberRow(gridOf(valvesGroup), QString(), QStringLiteral("Input_Nk"), defaults.Nk,
                                 QStringLiteral("-"));
    layout->addWidget(valvesGroup);

    auto *branchGroup = new QGroupBox(QStringLiteral("Клапана на ответвлениях? : "), w);
    auto *branchGrid = new QGridLayout(branchGroup);
    m_branches = new QRadioButton(QStringLiteral("Да"), branchGroup);
    m_branches->setObjectName(QStringLiteral("RB_3_Otv"));
    m_noBranches = new QRadioButton(QStringLiteral("Нет"), branchGroup);
    m_noBranches->setObjectName(QStringLiteral("RB_3_Otv_without"));
    m_branches->setChecked(true);
    auto *branchChoice = new QHBoxLayout;
    branchChoice->addWidget(m_branches);
    branchChoice->addWidget(m_noBranches);
    branchChoice->addStretch(1);
    branchGrid->addLayout(branchChoice, 0, 0, 1, 3);
    m_branchLength =
        numberRow(branchGrid, QStringLiteral("Длина ответвления, Lo:"), QStringLiteral("Input_Lo"),
                  defaults.Lo, QStringLiteral("м"), 1, &m_branchWidgets);
    m_branchArea =
        numberRow(branchGrid, QStringLiteral("Площадь проходного сечения -\nответвления, Fo:"),
                  QStringLiteral("Input_Fo"), defaults.Fo, QStringLiteral("м2"), 0.1, &m_branchWidgets);
    connect(m_branches, &QRadioButton::clicked, this, &SmokeCalcWindow::refreshStep3Layout);
    connect(m_noBranches, &QRadioButton::clicked, this, &SmokeCalcWindow::refreshStep3Layout);
    layout->addWidget(branchGroup);

    auto *valveGroup = group(QStringLiteral("Параметры клапана: "), w);
    QGridLayout *valveGrid = gridOf(valveGroup);
    m_valveName = new QLineEdit(valveGroup);
    m_valveName->setObjectName(QStringLiteral("Input_Name_Klapan"));
    // Matches the 128-character cut in acceptStep3 and the text slot in the project file.
    m_valveName->setMaxLength(128);
    valveGrid->addWidget(new QLabel(QStringLiteral("Наименование клапана:"), valveGroup), 0, 0);
    valveGrid->addWidget(m_valveName, 0, 1, 1, 2);
    m_valveArea = numberRow(valveGrid, QStringLiteral("Площадь проходного сечения -\nклапана, Fк:"),
                            QStringLiteral("Input_Fk"), defaults.Fk, QStringLiteral("м2"), 0.1);
    m_floors = numberRow(valveGrid, QStringLiteral("Число этажей здания с клапанами -\nдымоудаления, N:"),
                         QStringLiteral("Input_N"), defaults.N, QStringLiteral("-"));
    layout->addWidget(valveGroup);

    auto *entryGroup = new QGroupBox(QStringLiteral("Вход из клапана в дымовую шахту под углом: "), w);
    entryGroup->setObjectName(QStringLiteral("RG_3_1"));
    m_valveEntry =
        radioList(entryGroup, {QStringLiteral("- 90 градусов"), QStringLiteral("- меньше 90 градусов")});
    layout->addWidget(entryGroup);
    auto *grilleGroup = new QGroupBox(QStringLiteral("Клапан с декоративной решеткой? "), w);
    grilleGroup->setObjectName(QStringLiteral("RG_3_2"));
    m_valveGrille = radioList(grilleGroup, {QStringLiteral("- Да"), QStringLiteral("- Нет")});
    layout->addWidget(grilleGroup);
    layout->addStretch(1);
    return w;
}

QWidget *SmokeCalcWindow::buildStep4()
{
    QWidget *w = page(this);
    m_sections = new SectionGrid(SectionFamily::Shaft, QStringLiteral("StringGrid_Ychastki"),
                                 QStringLiteral("Участки шахты разного проходного сечения: "), w);
    w->layout()->addWidget(m_sections);
    return w;
}

QWidget *SmokeCalcWindow::buildStep5()
{
    QWidget *w = page(this);
    auto *layout = static_cast<QVBoxLayout *>(w->layout());
    const SmokeCalcInput defaults;

    auto *fanGroup = new QGroupBox(QStringLiteral("Тип необходимого вентилятора :"), w);
    fanGroup->setObjectName(QStringLiteral("RG_5_1"));
    m_fanType = radioList(fanGroup, FanTypeNames());
    // Clicking a fan type reshows the outlet groups and marks the shown result out of date.
    connect(m_fanType, &QButtonGroup::idClicked, this, &SmokeCalcWindow::refreshStep5Layout);
    layout->addWidget(fanGroup);

    m_fanHeightGroup = group(QStringLiteral("Высота от оси вентилятора до края отвода, hв: "), w);
    m_fanHeight = numberRow(gridOf(m_fanHeightGroup), QString(), QStringLiteral("Input_hv"), defaults.hv,
                            QStringLiteral("м"), 0.5);
    layout->addWidget(m_fanHeightGroup);
    m_outletGroup = group(QStringLiteral("Параметры участка отвода газов от вентилятора: "), w);
    QGridLayout *outlet = gridOf(m_outletGroup);
    m_outletLength = numberRow(outlet, QStringLiteral("Длина участка, Lв: "), QStringLiteral("Input_Lv"),
                               defaults.Lv, QStringLiteral("м"));
    m_outletDiameter = numberRow(outlet, QStringLiteral("Диаметр участка, dв: "), QStringLiteral("Input_dv"),
                                 defaults.dv, QStringLiteral("м"), 0.1);
    m_outletCoefficient = numberRow(outlet, QStringLiteral("Коэффициент сопротивления участка, Y: "),
                                    QStringLiteral("Input_Gamma_Sopr"), defaults.outlet, QString(), 0.1);
    layout->addWidget(m_outletGroup);
    // Any change of the outlet makes the result out of date.
    for (SpinEdit *field : {m_fanHeight, m_outletLength, m_outletDiameter, m_outletCoefficient})
        connect(field->findChild<QLineEdit *>(), &QLineEdit::textChanged, this, [this] {
            // m_filling is set while setInput loads a project, so loading neither marks the result
            // out of date nor switches tabs.
            if (!m_filling)
                refreshStep5Layout();
        });
    layout->addStretch(1);
    return w;
}

QWidget *SmokeCalcWindow::buildOutput()
{
    m_output = new CalcOutputTabs(this);
    QHBoxLayout *buttons = m_output->resultButtons();
    // Creates a named result button wired to the handler. Buttons are added in call order, so the
    // stretch separates fan selection from the two exports.
    const auto button = [&](const char *name, const QString &text, auto handler) {
        auto *b = new QPushButton(text, m_output);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, handler);
        buttons->addWidget(b);
    };
    button("Button_Word", QStringLiteral("Отчет в Word"), [this] { exportWord(); });
    button("Button_TextFile", QStringLiteral("Отчет в файл"), [this] { exportText(); });
    buttons->addStretch(1);
    button("Button_SelectFan", QStringLiteral("Подбор вентилятора"), [this] { selectFan(); });
    return m_output;
}

// ---------------------------------------------------------------- inputs

SmokeCalcInput SmokeCalcWindow::input() const
{
    // Radio ids are taken as checkedId returns them; -1 from an unchecked group is left for the
    // step readers and the record to deal with.
    SmokeCalcInput in;
    in.projectName = m_projectName->text();
    in.residential = m_residential->isChecked();
    in.corridor = m_corridor->isChecked();
    in.reservoir = m_reservoir->isChecked();
    in.byStandard = m_byStandard->isChecked();
    in.H = m_doorHeight->text();
    in.B = m_doorWidth->text();
    in.A = m_area->text();
    in.hh = m_roomHeight->text();
    in.Yz = m_curtainHeight->text();
    in.Pf = m_perimeter->text();
    in.dH = m_heightDifference->text();
    in.Ke = m_evacuees->text();
    in.Tn = m_outdoorTemperature->text();
    in.V = m_wind->text();
    in.Kd = m_doorCount->text();
    in.Ad1 = m_doorArea1->text();
    in.Ad2 = m_doorArea2->text();
    in.Ad3 = m_doorArea3->text();
    in.substance = m_substance->checkedId();
    in.Nk = m_valvesPerFloor->text();
    in.branches = m_branches->isChecked();
    in.Lo = m_branchLength->text();
    in.Fo = m_branchArea->text();
    in.valveName = m_valveName->text();
    in.Fk = m_valveArea->text();
    in.N = m_floors->text();
    in.valveEntry = m_valveEntry->checkedId();
    in.valveGrille = m_valveGrille->checkedId();
    in.sections = m_sections->rows();
    in.fanType = m_fanType->checkedId();
    in.hv = m_fanHeight->text();
    in.Lv = m_outletLength->text();
    in.dv = m_outletDiameter->text();
    in.outlet = m_outletCoefficient->text();
    return in;
}

void SmokeCalcWindow::setInput(const SmokeCalcInput &in)
{
    // Keeps the step-5 text handlers quiet while the fields are filled.
    m_filling = true;
    m_projectName->setText(in.projectName);
    (in.residential ? m_residential : m_otherBuilding)->setChecked(true);
    (in.corridor ? m_corridor : m_otherRoom)->setChecked(true);
    (in.reservoir ? m_reservoir : m_sprinklered)->setChecked(true);
    (in.byStandard ? m_byStandard : m_byRecommendation)->setChecked(true);
    m_doorHeight->setText(in.H);
    m_doorWidth->setText(in.B);
    m_area->setText(in.A);
    m_roomHeight->setText(in.hh);
    m_curtainHeight->setText(in.Yz);
    m_perimeter->setText(in.Pf);
    m_heightDifference->setText(in.dH);
    m_evacuees->setText(in.Ke);
    m_outdoorTemperature->setText(in.Tn);
    m_wind->setText(in.V);
    m_doorCount->setText(in.Kd);
    m_doorArea1->setText(in.Ad1);
    m_doorArea2->setText(in.Ad2);
    m_doorArea3->setText(in.Ad3);
    checkItem(m_substance, in.substance);
    m_valvesPerFloor->setText(in.Nk);
    (in.branches ? m_branches : m_noBranches)->setChecked(true);
    m_branchLength->setText(in.Lo);
    m_branchArea->setText(in.Fo);
    m_valveName->setText(in.valveName);
    m_valveArea->setText(in.Fk);
    m_floors->setText(in.N);
    checkItem(m_valveEntry, in.valveEntry);
    checkItem(m_valveGrille, in.valveGrille);
    checkItem(m_fanType, in.fanType);
    m_fanHeight->setText(in.hv);
    m_outletLength->setText(in.Lv);
    m_outletDiameter->setText(in.dv);
    m_outletCoefficient->setText(in.outlet);
    m_sections->setRows(in.sections);
    m_filling = false;
    // The layouts follow the loaded choices; the echo, the report and the result stay as they were
    // until the steps are accepted again.
    refreshStep1Layout();
    refreshStep3Layout();
    // The step-5 groups are shown directly rather than through refreshStep5Layout, which would
    // mark the result out of date and switch tabs.
    const bool other = m_fanType->checkedId() == 1;
    m_fanHeightGroup->setVisible(other);
    m_outletGroup->setVisible(other);
    // Loading returns the wizard to step 1, since every later step depends on what step 1 accepts.
    m_wizard->setCurrentStep(1);
}

// ---------------------------------------------------------------- wizard

bool SmokeCalcWindow::acceptStep(int step)
{
    // Step 1 first reshows its groups from the buttons, so the window shows the fields LayoutStep1
    // will read. Step 5 first marks the old result out of date before a new calculation.
    if (step == 1)
        refreshStep1Layout();
    if (step == 5)
        refreshStep5Layout();
    const std::optional<InputFailure> failure = AcceptSmokeStep(step, input(), m_accepted, m_echo);
    // The echo is shown on failure too. AcceptSmokeStep has already dropped this step's lines and
    // every later step's, so the echo lists only what is still accepted.
    showEcho();
    if (failure) {
        ShowInputFailure(this, *failure);
        return false;
    }
    // Each accepted step prepares the next one: step 1 sets the step-2 groups from the new room
    // flags, step 2 the valve range of step 3, step 4 the step-5 layout, and step 5 runs the
    // calculation.
    switch (step) {
    case 1:
        refreshStep2Layout();
        break;
    case 2:
        refreshStep3Layout();
        break;
    case 4:
        refreshStep5Layout();
        break;
    case 5:
        calculate();
        break;
    default:
        break;
    }
    return true;
}

void SmokeCalcWindow::calculate()
{
    const Validated<SmokeCalcResult> result = CalculateSmokeExhaust(m_accepted);
    // On failure the messages are shown and the previous result, report and m_hasResult stay. The
    // result stays marked out of date, because step 5 already marked it so.
    if (!result.ok()) {
        Messages::showAll(result.failure.messages, MessageKind::Warning);
        return;
    }
    m_result = *result.accepted;
    // m_report keeps the report for the exports, even after later edits mark the result out of
    // date.
    m_report = m_result.report;
    m_hasResult = true;
    m_output->showReport(m_report);
    setResultCurrent(true);
    m_output->setCurrentIndex(1);
}

void SmokeCalcWindow::refreshStep1Layout()
{
    const Step1Layout l = LayoutStep1(input());
    m_roomTypeGroup->setVisible(l.roomType);
    m_standardGroup->setVisible(l.standard);
    m_reservoirGroup->setVisible(l.reservoir);
    m_doorGroup->setVisible(l.door);
    m_areaGroup->setVisible(l.area);
    m_roomHeightGroup->setVisible(l.roomHeight);
    m_curtainGroup->setVisible(l.curtain);
    m_perimeterGroup->setVisible(l.perimeter);
    // The door-height row returns to step 1 only while step 1 shows its door group; the tab order
    // is reset because the row has moved.
    if (l.door) {
        placeDoorHeight(gridOf(m_doorGroup));
        QWidget::setTabOrder(m_doorHeight, m_doorWidth);
    }
}

void SmokeCalcWindow::placeDoorHeight(QGridLayout *grid)
{
    // One field and one project value for both places: the groups that show it never show together.
    if (m_doorHeight->parentWidget() == grid->parentWidget())
        return;
    // Each part goes to row 0 of the target grid, in the column it had before. addWidget reparents
    // it to the grid's group, and since reparenting hides a widget, show() is needed.
    for (int column = 0; column < m_doorHeightRow.size(); ++column) {
        QWidget *part = m_doorHeightRow[column];
        if (QLayout *old = part->parentWidget()->layout())
            old->removeWidget(part);
        grid->addWidget(part, 0, column);
        part->show();
    }
}

void SmokeCalcWindow::refreshStep2Layout()
{
    // Step 2's groups follow m_accepted, not the buttons, so they change only when step 1 is
    // accepted.
    m_evacueesGroup->setVisible(m_accepted.evacueesShown);
    m_outdoorGroup->setVisible(m_accepted.outdoorShown);
    if (m_accepted.outdoorShown) {
        placeDoorHeight(gridOf(m_outdoorGroup));
        QWidget::setTabOrder(m_doorHeight, m_outdoorTemperature);
    }
    m_substanceGroup->setVisible(m_accepted.substanceShown);
    updateDoorAreas();
}

void SmokeCalcWindow::updateDoorAreas()
{
    // The doors in between and from the room exist only when there are that many doors in a row.
    const double doors = ParseNumber(m_doorCount->text()).value_or(1);
    const long long count = RoundEven(doors);
    for (QWidget *w : std::as_const(m_doorArea2Widgets))
        w->setEnabled(count > 1);
    for (QWidget *w : std::as_const(m_doorArea3Widgets))
        w->setEnabled(count > 2);
}

void SmokeCalcWindow::refreshStep3Layout()
{
    // The range is 0..2 for a residence or corridor and 0..4 otherwise, the same limits
    // acceptStep3 checks. It follows the accepted room, not the step-1 buttons.
    const bool fewValves = m_accepted.room.residential || m_accepted.room.corridor;
    m_valvesPerFloor->setRange(0, fewValves ? 2 : 4);
    // Lo and Fo are only disabled without branches; acceptStep3 still reads them.
    for (QWidget *w : std::as_const(m_branchWidgets))
        w->setEnabled(m_branches->isChecked());
}

void SmokeCalcWindow::refreshStep5Layout()
{
    const bool other = m_fanType->checkedId() == 1;
    m_fanHeightGroup->setVisible(other);
    m_outletGroup->setVisible(other);
    // Every call marks the shown result out of date and brings the first output tab forward.
    setResultCurrent(false);
    m_output->setCurrentIndex(0);
}

void SmokeCalcWindow::showEcho()
{
    m_output->showEcho(m_echo.lines());
}

void SmokeCalcWindow::setResultCurrent(bool current)
{
    m_resultCurrent = current;
    m_output->setResultCurrent(current);
}

// ---------------------------------------------------------------- commands

void SmokeCalcWindow::computePerimeter()
{
    // With the area group hidden, the accepted area is used. isHidden reflects the layout even
    // when step 1 is not on screen. A shown but empty field counts as 1, as in step 1, and an
    // unreadable one leaves Pf unchanged.
    double area = m_accepted.A;
    if (!m_areaGroup->isHidden()) {
        const QString text = TrimBlanks(m_area->text());
        if (text.isEmpty()) {
            area = 1;
        } else {
            const std::optional<double> a = ParseNumber(text);
            if (!a)
                return;
            area = *a;
        }
    }
    if (!(area >= 0))
        return; // no perimeter of a negative area; the step's own check will name the field
    // Example: A = 500 gives 0.38 * 22.36, about 8.497, formatted by FormatGeneral with 5.
    m_perimeter->setText(FormatGeneral(0.38 * std::sqrt(area), 5));
}

void SmokeCalcWindow::showDescription()
{
    const QString caption = QStringLiteral("Методика расчета системы дымоудаления:");
    DocumentRequest request;
    request.caption = caption;
    request.document = QStringLiteral("SmkCalk.rtf");
    request.failureMessage = QStringLiteral("Не удается найти файл SmkCalk.rtf?!");
    request.printTitle = caption;
    request.printPicture = QStringLiteral("Manualsmk.bmp");
    // The description opens in the shared document window, not in a window of its own.
    DocumentWindow::instance()->showDocument(request);
}

// ---------------------------------------------------------------- section grid

void SmokeCalcWindow::addSection()
{
    // The grid handles add, edit and remove itself; these three slots only forward to it.
    m_sections->addSection();
}

void SmokeCalcWindow::editSection()
{
    m_sections->editSection();
}

void SmokeCalcWindow::removeSection()
{
    m_sections->removeSection();
}

// ---------------------------------------------------------------- files

void SmokeCalcWindow::saveProject()
{
    // The window is marked clean only when SaveProjectAsked returns true; otherwise its state
    // stays as it was.
    if (SaveProjectAsked(this, QStringLiteral("smkprj"), m_projectName->text(), input(), SaveSmokeProject))
        markProjectClean();
}

void SmokeCalcWindow::loadProject()
{
    if (const std::optional<SmokeCalcInput> in =
            OpenProjectAsked(this, QStringLiteral("smkprj"), LoadSmokeProject)) {
        // setInput fills the fields but not m_accepted, so the steps must be accepted again before
        // a new result.
        setInput(*in);
        markProjectClean();
    }
}

RecordValues SmokeCalcWindow::currentProject() const
{
    // The record values that a save would write for the current fields.
    return SmokeProjectValues(input());
}

void SmokeCalcWindow::exportText()
{
    // Exports the last accepted echo and the last successful report, even when the result is
    // marked out of date.
    ExportReportText(this, m_projectName->text(), SmokeTextExport(m_echo.lines(), m_report));
}

void SmokeCalcWindow::exportWord()
{
    ExportReportWord(SmokeTextExport(m_echo.lines(), m_report), QStringLiteral("SmkCalk"));
}

// ---------------------------------------------------------------- fan selection

QWidget *SmokeCalcWindow::selectFan()
{
    // Without any calculated result there is nothing to select, and nullptr tells the caller no
    // window opened.
    if (!m_hasResult)
        return nullptr;
    // A non-empty dutyCause means the duty cannot go to a selection; it is shown instead.
    if (!m_result.dutyCause.isEmpty()) {
        Messages::show(m_result.dutyCause, MessageKind::Warning);
        return nullptr;
    }
    // qobject_cast yields nullptr unless the factory returned a SelectionWindow, and then nothing
    // opens.
    auto *window = qobject_cast<SelectionWindow *>(CreateSelectionWindow(FanFamily::Smoke));
    if (!window)
        return nullptr;
    // A roof fan is chosen among the roof and wall fans rated by static pressure, any other fan
    // among the in-line and scroll fans rated by total pressure.
    window->presetDuty(m_result.roof ? 0 : 1, FormatRounded(m_result.Gv), FormatRounded(m_result.Pv));
    if (auto *fire = window->findChild<QGroupBox *>(QStringLiteral("RadioGroupStoikost"))) {
        const QList<QRadioButton *> classes = fire->findChildren<QRadioButton *>();
        // Tv above 400 checks the second fire-resistance button, otherwise the first. A group with
        // fewer buttons is left alone.
        const int item = m_result.Tv > 400 ? 1 : 0;
        if (item < classes.size())
            classes[item]->setChecked(true);
    }
    // With a main window the selection opens inside it under the smoke family's caption; without
    // one it shows on its own.
    if (MainWindow *main = MainWindow::instance())
        main->OpenCalcWindow(window, Profile(FanFamily::Smoke).selectionCaption);
    else
        window->show();
    return window;
}

} // namespace zarnik
