#include "smokecalc/ui/SmokeCalcWindow.h"

#include "app/ui/CalcWindowFactory.h"
#include "app/ui/MainWindow.h"
#include "catalogue/FanFamily.h"
#include "common/NumberEntry.h"
#include "common/NumberFormat.h"
#include "common/Str.h"
#include "common/ui/SpinEdit.h"
#include "common/ui/StepWizard.h"
#include "platform/DecimalSeparator.h"
#include "platform/Messages.h"
#include "platform/SaveFile.h"
#include "platform/TextCodec.h"
#include "platform/WorkFolder.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/WordExport.h"
#include "selection/ui/SelectionWindow.h"
#include "smokecalc/SmokeProjectFile.h"
#include "smokecalc/ui/SectionDialog.h"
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

namespace {

const QString kInputTab = QStringLiteral("Исходные данные");
const QString kResultTab = QStringLiteral("Расчетные величины");
const QString kProjectFilter = QStringLiteral("Проект расчета дымоудаления (*.smkprj)");
constexpr int kGridColumns = 9;

SpinEdit *numberField(const QString &name, const QString &text, QWidget *parent, double step = 1)
{
    auto *field = new SpinEdit(parent);
    field->setObjectName(name);
    field->setText(text);
    field->setStep(step);
    field->setMinimumWidth(90);
    field->setMaximumWidth(130);
    return field;
}

// One row of a group: label, field, unit. `parts` collects the three for enabling them together.
SpinEdit *numberRow(QGridLayout *grid, const QString &label, const QString &name, const QString &text,
                    const QString &unit, double step = 1, QList<QWidget *> *parts = nullptr)
{
    QWidget *parent = grid->parentWidget();
    // An empty grid still reports one row.
    const int row = grid->count() == 0 ? 0 : grid->rowCount();
    auto *caption = new QLabel(label, parent);
    SpinEdit *field = numberField(name, text, parent, step);
    auto *unitLabel = new QLabel(unit, parent);
    grid->addWidget(caption, row, 0);
    grid->addWidget(field, row, 1);
    grid->addWidget(unitLabel, row, 2);
    grid->setColumnStretch(0, 1);
    if (parts)
        *parts << caption << field << unitLabel;
    return field;
}

QGroupBox *group(const QString &title, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    new QGridLayout(box);
    return box;
}

QGridLayout *gridOf(QGroupBox *box)
{
    return static_cast<QGridLayout *>(box->layout());
}

// Two radio buttons side by side in a group of their own; the first is checked.
QGroupBox *radioPair(const QString &title, const QString &firstName, const QString &firstText,
                     const QString &secondName, const QString &secondText, QRadioButton *&first,
                     QRadioButton *&second, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    auto *layout = new QHBoxLayout(box);
    first = new QRadioButton(firstText, box);
    first->setObjectName(firstName);
    second = new QRadioButton(secondText, box);
    second->setObjectName(secondName);
    first->setChecked(true);
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addStretch(1);
    return box;
}

// A list of choices, one under the other; item 0 is checked.
QButtonGroup *radioList(QGroupBox *box, const QStringList &items)
{
    auto *buttons = new QButtonGroup(box);
    auto *layout = new QVBoxLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], box);
        buttons->addButton(button, i);
        layout->addWidget(button);
    }
    buttons->button(0)->setChecked(true);
    return buttons;
}

void checkItem(QButtonGroup *buttons, int index)
{
    if (QAbstractButton *b = buttons->button(index))
        b->setChecked(true);
}

QWidget *page(QWidget *parent)
{
    auto *w = new QWidget(parent);
    new QVBoxLayout(w);
    return w;
}

} // namespace

SmokeCalcWindow::SmokeCalcWindow(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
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
    m_wizard->setStepAcceptor([this](int step) { return acceptStep(step); });
    auto *description = new QPushButton(QStringLiteral("Описание"), this);
    description->setObjectName(QStringLiteral("Button_Description"));
    connect(description, &QPushButton::clicked, this, &SmokeCalcWindow::showDescription);
    m_wizard->buttonRow()->addStretch(1);
    m_wizard->buttonRow()->addWidget(description);
    connect(m_wizard, &StepWizard::navigating, this, [this] { m_output->setCurrentIndex(0); });

    auto *layout = new QHBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(m_wizard, 0);
    layout->addWidget(buildOutput(), 1);

    refreshStep1Layout();
    refreshStep2Layout();
    refreshStep3Layout();
    refreshStep5Layout();
    showEcho();
    resize(1280, 680);
}

QWidget *SmokeCalcWindow::buildStep1()
{
    QWidget *w = page(this);
    auto *layout = static_cast<QVBoxLayout *>(w->layout());

    auto *nameBox = new QGroupBox(QStringLiteral("Наименование проекта: "), w);
    auto *nameLayout = new QHBoxLayout(nameBox);
    m_projectName = new QLineEdit(nameBox);
    m_projectName->setObjectName(QStringLiteral("Input_ProjectName"));
    m_projectName->setMaxLength(100);
    auto *loadButton = new QToolButton(nameBox);
    loadButton->setObjectName(QStringLiteral("Button_LoadProject"));
    loadButton->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    loadButton->setToolTip(QStringLiteral("Загрузить проект из файла"));
    auto *saveButton = new QToolButton(nameBox);
    saveButton->setObjectName(QStringLiteral("Button_SaveProject"));
    saveButton->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    saveButton->setToolTip(QStringLiteral("Сохранить проект в файле"));
    connect(loadButton, &QToolButton::clicked, this, &SmokeCalcWindow::loadProject);
    connect(saveButton, &QToolButton::clicked, this, &SmokeCalcWindow::saveProject);
    nameLayout->addWidget(m_projectName, 1);
    nameLayout->addWidget(loadButton);
    nameLayout->addWidget(saveButton);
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
    for (QRadioButton *b :
         {m_residential, m_otherBuilding, m_corridor, m_otherRoom, m_reservoir, m_sprinklered})
        connect(b, &QRadioButton::clicked, this, &SmokeCalcWindow::refreshStep1Layout);

    const SmokeCalcInput defaults;
    m_doorGroup = group(QString(), w);
    m_doorHeight = numberRow(gridOf(m_doorGroup), QStringLiteral("Высота двери, H: "),
                             QStringLiteral("Input_H"), defaults.H, QStringLiteral("м"), 0.1);
    m_doorWidth = numberRow(gridOf(m_doorGroup), QStringLiteral("Ширина двери, B: "),
                            QStringLiteral("Input_B"), defaults.B, QStringLiteral("м"), 0.1);
    layout->addWidget(m_doorGroup);
    m_areaGroup = group(QString(), w);
    m_area = numberRow(gridOf(m_areaGroup), QStringLiteral("Площадь помещения, A: "),
                       QStringLiteral("Input_A"), defaults.A, QStringLiteral("м2"), 50);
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
    m_outdoorTemperature = numberRow(outdoor, QStringLiteral("Температура наружного воздуха, Tн:"),
                                     QStringLiteral("Input_Tn"), defaults.Tn, QStringLiteral("^C"));
    m_wind = numberRow(outdoor, QStringLiteral("Скорость ветра, V:"), QStringLiteral("Input_V"), defaults.V,
                       QStringLiteral("м/сек"));
    m_doorCount = numberRow(
        outdoor, QStringLiteral("Количество последовательных дверей\nдля выхода из помещения на улицу, Kd:"),
        QStringLiteral("Input_Kd"), defaults.Kd, QStringLiteral("-"));
    m_doorCount->setRange(1, 3);
    m_doorArea1 = numberRow(outdoor, QStringLiteral("Площадь дверей на улицу, Aд1:"),
                            QStringLiteral("Input_Ad1"), defaults.Ad1, QStringLiteral("м2"));
    m_doorArea2 =
        numberRow(outdoor, QStringLiteral("Площадь дверей из помещения, Aд2:"), QStringLiteral("Input_Ad2"),
                  defaults.Ad2, QStringLiteral("м2"), 1, &m_doorArea2Widgets);
    m_doorArea3 =
        numberRow(outdoor, QStringLiteral("Площадь промежуточных дверей, Aд3:"), QStringLiteral("Input_Ad3"),
                  defaults.Ad3, QStringLiteral("м2"), 1, &m_doorArea3Widgets);
    connect(m_doorCount->findChild<QLineEdit *>(), &QLineEdit::textChanged, this,
            &SmokeCalcWindow::updateDoorAreas);
    layout->addWidget(m_outdoorGroup);

    m_substanceGroup = new QGroupBox(QStringLiteral("Горючее вещество: "), w);
    m_substanceGroup->setObjectName(QStringLiteral("RB_2_4"));
    m_substance = radioList(m_substanceGroup, SubstanceNames());
    layout->addWidget(m_substanceGroup);
    layout->addStretch(1);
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
    auto *layout = static_cast<QVBoxLayout *>(w->layout());
    auto *box = new QGroupBox(QStringLiteral("Участки шахты разного проходного сечения: "), w);
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(new QLabel(QStringLiteral("    -  (один или более участков)"), box));

    m_sections = new QTableWidget(0, kGridColumns, box);
    m_sections->setObjectName(QStringLiteral("StringGrid_Ychastki"));
    m_sections->setHorizontalHeaderLabels(
        {QStringLiteral("N уч"), QStringLiteral("Проходное\nсеч-е Fi,м2"),
         QStringLiteral("Длина уч-ка\n Li, м"), QStringLiteral("Коэфф. сопр-\nотивления Gi"),
         QStringLiteral("Материал\n  шахты"), QStringLiteral("Kc"), QStringLiteral("Вид"),
         QStringLiteral("Параметр"), QStringLiteral("Угол")});
    m_sections->verticalHeader()->hide();
    m_sections->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_sections->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_sections->setSelectionMode(QAbstractItemView::SingleSelection);
    m_sections->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_sections->horizontalHeader()->setStretchLastSection(false);
    // The roughness, kind, parameter and angle columns carry the section for editing only.
    for (int c = 5; c < kGridColumns; ++c)
        m_sections->setColumnHidden(c, true);
    m_sections->setMinimumHeight(200);
    connect(m_sections, &QTableWidget::cellDoubleClicked, this, [this] { editSection(); });
    resetSectionGrid();
    boxLayout->addWidget(m_sections, 1);

    auto *buttons = new QHBoxLayout;
    const auto button = [&](const char *name, const QString &text, void (SmokeCalcWindow::*handler)()) {
        auto *b = new QPushButton(text, box);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, handler);
        buttons->addWidget(b);
    };
    button("Button_AddSection", QStringLiteral("Добавить"), &SmokeCalcWindow::addSection);
    button("Button_EditSection", QStringLiteral("Изменить"), &SmokeCalcWindow::editSection);
    button("Button_RemoveSection", QStringLiteral("Удалить"), &SmokeCalcWindow::removeSection);
    boxLayout->addLayout(buttons);
    layout->addWidget(box, 1);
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
            if (!m_filling)
                refreshStep5Layout();
        });
    layout->addStretch(1);
    return w;
}

QWidget *SmokeCalcWindow::buildOutput()
{
    m_output = new QTabWidget(this);
    m_output->setObjectName(QStringLiteral("PageControl_Output"));
    m_output->setTabPosition(QTabWidget::South);

    m_echoView = new QTextEdit(m_output);
    m_echoView->setObjectName(QStringLiteral("RichEdit_Input"));
    m_echoView->setReadOnly(true);
    m_echoView->setLineWrapMode(QTextEdit::NoWrap);
    QFont bold = m_echoView->font();
    bold.setBold(true);
    m_echoView->setFont(bold);
    m_output->addTab(m_echoView, kInputTab);

    auto *resultPage = new QWidget(m_output);
    auto *resultLayout = new QVBoxLayout(resultPage);
    m_reportView = new QTextEdit(resultPage);
    m_reportView->setObjectName(QStringLiteral("RichEdit_Result"));
    m_reportView->setReadOnly(true);
    m_reportView->setLineWrapMode(QTextEdit::NoWrap);
    resultLayout->addWidget(m_reportView, 1);
    auto *buttons = new QHBoxLayout;
    const auto button = [&](const char *name, const QString &text, auto handler) {
        auto *b = new QPushButton(text, resultPage);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, handler);
        buttons->addWidget(b);
    };
    button("Button_Word", QStringLiteral("Отчет в Word"), [this] { exportWord(); });
    button("Button_TextFile", QStringLiteral("Отчет в файл"), [this] { exportText(); });
    buttons->addStretch(1);
    button("Button_SelectFan", QStringLiteral("Подбор вентилятора"), [this] { selectFan(); });
    resultLayout->addLayout(buttons);
    m_output->addTab(resultPage, kResultTab);
    setResultCurrent(false);
    return m_output;
}

// ---------------------------------------------------------------- inputs

SmokeCalcInput SmokeCalcWindow::input() const
{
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
    in.sections.clear();
    for (int r = 0; r < m_sections->rowCount(); ++r) {
        SectionRow row;
        for (int c = 1; c < kGridColumns; ++c) {
            const QTableWidgetItem *item = m_sections->item(r, c);
            row << (item ? item->text() : QString());
        }
        in.sections.push_back(row);
    }
    in.fanType = m_fanType->checkedId();
    in.hv = m_fanHeight->text();
    in.Lv = m_outletLength->text();
    in.dv = m_outletDiameter->text();
    in.outlet = m_outletCoefficient->text();
    return in;
}

void SmokeCalcWindow::setInput(const SmokeCalcInput &in)
{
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
    resetSectionGrid();
    for (size_t i = 0; i < in.sections.size(); ++i) {
        if (i > 0)
            m_sections->insertRow(m_sections->rowCount());
        writeSectionRow(int(i), in.sections[i]);
    }
    m_filling = false;
    // The layouts follow the loaded choices; the echo, the report and the result stay as they were
    // until the steps are accepted again.
    refreshStep1Layout();
    refreshStep3Layout();
    const bool other = m_fanType->checkedId() == 1;
    m_fanHeightGroup->setVisible(other);
    m_outletGroup->setVisible(other);
    m_wizard->setCurrentStep(1);
}

// ---------------------------------------------------------------- wizard

bool SmokeCalcWindow::acceptStep(int step)
{
    if (step == 1)
        refreshStep1Layout();
    if (step == 5)
        refreshStep5Layout();
    const std::optional<InputFailure> failure = AcceptSmokeStep(step, input(), m_accepted, m_echo);
    showEcho();
    if (failure) {
        Messages::showAll(failure->messages, MessageKind::Warning);
        if (auto *field = findChild<QWidget *>(failure->field))
            field->setFocus(Qt::OtherFocusReason);
        return false;
    }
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
    if (!result.ok()) {
        Messages::showAll(result.failure.messages, MessageKind::Warning);
        return;
    }
    m_result = *result.accepted;
    m_report = m_result.report;
    m_hasResult = true;
    m_reportView->setPlainText(m_report.join(QLatin1Char('\n')));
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
}

void SmokeCalcWindow::refreshStep2Layout()
{
    m_evacueesGroup->setVisible(m_accepted.evacueesShown);
    m_outdoorGroup->setVisible(m_accepted.outdoorShown);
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
    const bool fewValves = m_accepted.room.residential || m_accepted.room.corridor;
    m_valvesPerFloor->setRange(0, fewValves ? 2 : 4);
    for (QWidget *w : std::as_const(m_branchWidgets))
        w->setEnabled(m_branches->isChecked());
}

void SmokeCalcWindow::refreshStep5Layout()
{
    const bool other = m_fanType->checkedId() == 1;
    m_fanHeightGroup->setVisible(other);
    m_outletGroup->setVisible(other);
    setResultCurrent(false);
    m_output->setCurrentIndex(0);
}

void SmokeCalcWindow::showEcho()
{
    m_echoView->setPlainText(m_echo.lines().join(QLatin1Char('\n')));
}

void SmokeCalcWindow::setResultCurrent(bool current)
{
    m_resultCurrent = current;
    // An out-of-date result cannot be looked at; the inputs always can.
    m_output->setTabEnabled(1, current);
}

// ---------------------------------------------------------------- commands

void SmokeCalcWindow::computePerimeter()
{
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
    DocumentWindow::instance()->showDocument(request);
}

// ---------------------------------------------------------------- section grid

void SmokeCalcWindow::resetSectionGrid()
{
    m_sections->setRowCount(1);
    writeSectionRow(0, QStringList());
}

void SmokeCalcWindow::writeSectionRow(int row, const QStringList &cells)
{
    m_sections->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
    for (int c = 1; c < kGridColumns; ++c)
        m_sections->setItem(row, c, new QTableWidgetItem(c - 1 < cells.size() ? cells[c - 1] : QString()));
}

namespace {
bool rowHasSection(const QTableWidget *grid, int row)
{
    for (int c = 1; c <= 4; ++c) {
        const QTableWidgetItem *item = grid->item(row, c);
        if (item && !TrimBlanks(item->text()).isEmpty())
            return true;
    }
    return false;
}
} // namespace

void SmokeCalcWindow::addSection()
{
    SectionDialog *dialog = SectionDialog::instance();
    if (dialog->exec() != QDialog::Accepted)
        return;
    int row = m_sections->rowCount() - 1;
    if (rowHasSection(m_sections, row)) {
        m_sections->insertRow(++row);
    }
    writeSectionRow(row, SectionGridCells(dialog->result()));
    m_sections->setCurrentCell(row, 0);
}

void SmokeCalcWindow::editSection()
{
    const int row = m_sections->currentRow();
    if (row < 0 || !rowHasSection(m_sections, row))
        return;
    const auto cell = [this, row](int c) {
        const QTableWidgetItem *item = m_sections->item(row, c);
        return item ? item->text() : QString();
    };
    SectionDialog *dialog = SectionDialog::instance();
    SectionInput in = dialog->input();
    in.area = cell(1);
    in.length = cell(2);
    in.coefficient = cell(3);
    const int material = SectionMaterials().indexOf(cell(4));
    if (material >= 0)
        in.material = material;
    in.kind = SectionKind(std::clamp(TrimBlanks(cell(6)).toInt(), 0, kSectionKindCount - 1));
    in.value = cell(7);
    in.angle = cell(8);
    dialog->setInput(in);
    if (dialog->exec() != QDialog::Accepted)
        return;
    writeSectionRow(row, SectionGridCells(dialog->result()));
}

void SmokeCalcWindow::removeSection()
{
    const int row = std::max(0, m_sections->currentRow());
    if (row >= m_sections->rowCount())
        return;
    const QTableWidgetItem *number = m_sections->item(row, 0);
    if (!Messages::confirm(QStringLiteral("Удалить участок под номером ") +
                           (number ? number->text() : QString()) + QStringLiteral(" ?")))
        return;
    if (m_sections->rowCount() == 1) {
        const QString zero = QStringLiteral("0") + DecimalSeparator::get() + QStringLiteral("00");
        writeSectionRow(0, {zero, zero, zero});
        return;
    }
    // The rows below move up; the numbers stay where they are.
    m_sections->removeRow(row);
    for (int r = 0; r < m_sections->rowCount(); ++r)
        m_sections->item(r, 0)->setText(QString::number(r + 1));
}

// ---------------------------------------------------------------- files

void SmokeCalcWindow::saveProject()
{
    QString path = FileDialogs::saveFileName(
        this, QStringLiteral("Сохранение файла проекта расчета дымоудаления *.smkprj"),
        m_projectName->text() + QStringLiteral(".smkprj"), kProjectFilter);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".smkprj");
    QString error;
    if (!SaveSmokeProject(path, input(), &error))
        Messages::show(error, MessageKind::Error);
}

void SmokeCalcWindow::loadProject()
{
    const QString path = FileDialogs::openFileName(
        this, QStringLiteral("Открытие файла проекта расчета дымоудаления *.smkprj"), QString(),
        kProjectFilter);
    if (path.isEmpty())
        return;
    const SmokeProjectLoad load = LoadSmokeProject(path);
    if (load.status != CalcStatus::Done) {
        Messages::showAll(load.messages, MessageKind::Error);
        return;
    }
    setInput(load.input);
}

void SmokeCalcWindow::exportText()
{
    QString path =
        FileDialogs::saveFileName(this, QStringLiteral("Сохранить отчет как текстовый файл"),
                                  m_projectName->text() + QStringLiteral(".txt"),
                                  QStringLiteral("Текстовый файл *.txt (*.txt);;Все файлы *.* (*)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".txt");
    const QStringList lines = SmokeTextExport(m_echo.lines(), m_report);
    QString error;
    if (SaveBytes(path, toCp1251(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")), &error))
        Messages::show(QStringLiteral("Файл ") + path + QStringLiteral(" сохранен."));
    else
        Messages::show(QStringLiteral("Ошибка сохранения файла ") + path, MessageKind::Error);
}

void SmokeCalcWindow::exportWord()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok =
        ExportToWordProcessor(SmokeTextExport(m_echo.lines(), m_report), QStringLiteral("SmkCalk"));
    QApplication::restoreOverrideCursor();
    if (!ok)
        Messages::show(QStringLiteral("Возникли ошибки при выгрузке в Word."), MessageKind::Error);
}

// ---------------------------------------------------------------- fan selection

QWidget *SmokeCalcWindow::selectFan()
{
    if (!m_hasResult)
        return nullptr;
    auto *window = qobject_cast<SelectionWindow *>(CreateSelectionWindow(FanFamily::Smoke));
    if (!window)
        return nullptr;
    // A roof fan is chosen among the roof and wall fans rated by static pressure, any other fan
    // among the in-line and scroll fans rated by total pressure.
    const bool roof = m_result.roof;
    const int page = roof ? 0 : 1;
    window->tabs()->setCurrentIndex(page);
    if (QListWidget *list = window->seriesList(page)) {
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(Qt::Checked);
    }
    if (auto *fire = window->findChild<QGroupBox *>(QStringLiteral("RadioGroupStoikost"))) {
        const QList<QRadioButton *> classes = fire->findChildren<QRadioButton *>();
        const int item = m_result.Tv > 400 ? 1 : 0;
        if (item < classes.size())
            classes[item]->setChecked(true);
    }
    if (auto *flow = window->findChild<SpinEdit *>(QStringLiteral("Input_Q")))
        flow->setText(FormatRounded(m_result.Gv));
    if (auto *pressure = window->findChild<SpinEdit *>(roof ? QStringLiteral("Input_Pst")
                                                            : QStringLiteral("Input_Ptotal")))
        pressure->setText(FormatRounded(m_result.Pv));
    if (MainWindow *main = MainWindow::instance())
        main->OpenCalcWindow(window, Profile(FanFamily::Smoke).selectionCaption);
    else
        window->show();
    return window;
}

} // namespace zarnik
