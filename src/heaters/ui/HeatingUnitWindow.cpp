/*
 * Builds the input window of the TORN calculation: project name, temperatures, building type, jet
 * angle, power choice with either Q or V and Qp, and a picture of the unit. input() and setInput()
 * are the only bridge between widgets and TornInput, and every path goes through them. Saving,
 * loading, settings and the calculation all use them. Settings are restored when the window is
 * built and written when it closes; loading a project only fills the fields, and "Расчет"
 * validates the inputs and hands the result to the shared result window. The power choice decides
 * which input groups are visible.
 */
#include "heaters/ui/HeatingUnitWindow.h"

#include "common/ui/CalcFiles.h"
#include "common/ui/NumberField.h"
#include "common/ui/SpinEdit.h"
#include "heaters/TornProjectFile.h"
#include "heaters/ui/HeatingUnitResultWindow.h"
#include "platform/DataFolder.h"
#include "platform/Messages.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/KeyboardFocus.h"
#include "viewers/ui/DocumentWindow.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace zarnik {

namespace {

const QString kProjectFilter = QStringLiteral("Проект расчета воздушных агрегатов ТОРН (*.tornprj)");

// One row of a grid: caption, field, unit.
SpinEdit *numberRow(QGridLayout *grid, const QString &caption, const QString &name, const QString &text,
                    const QString &unit, double step)
{
    // Each row goes below the rows already in the grid.
    QWidget *parent = grid->parentWidget();
    // An empty QGridLayout already reports one row, so counting from rowCount() alone would leave
    // row 0 blank.
    const int row = grid->count() == 0 ? 0 : grid->rowCount();
    auto *field = new SpinEdit(parent);
    field->setObjectName(name);
    field->setText(text);
    field->setStep(step);
    field->setMinimumWidth(100);
    field->setMaximumWidth(130);
    grid->addWidget(new QLabel(caption, parent), row, 0);
    grid->addWidget(field, row, 1);
    grid->addWidget(new QLabel(unit, parent), row, 2);
    // Captions take the spare width, so fields and units stay at their own sizes.
    grid->setColumnStretch(0, 1);
    return field;
}

// A radio group: its items in one column or one row, item 0 checked.
QButtonGroup *radioGroup(QGroupBox *box, const QStringList &items, bool inRow)
{
    // Button ids equal the item indexes, so checkedId() gives the same index that the record and
    // the settings store.
    auto *buttons = new QButtonGroup(box);
    QBoxLayout *layout = inRow ? static_cast<QBoxLayout *>(new QHBoxLayout(box))
                               : static_cast<QBoxLayout *>(new QVBoxLayout(box));
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], box);
        buttons->addButton(button, i);
        layout->addWidget(button);
    }
    if (inRow)
        layout->addStretch(1);
    // With item 0 checked and the group exclusive, checkedId() never returns -1 in this window.
    buttons->button(0)->setChecked(true);
    return buttons;
}

void checkItem(QButtonGroup *buttons, int index)
{
    // An index with no button leaves the current check as it is, so a bad value cannot clear the
    // group.
    if (QAbstractButton *b = buttons->button(index))
        b->setChecked(true);
}

} // namespace

HeatingUnitWindow::HeatingUnitWindow(QWidget *parent) : QWidget(parent)
{
    // Each window is deleted on close, after closeEvent has written its settings, and a new one
    // restores them.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("TMDIChildVozdAgregatTORN"));
    setWindowTitle(QStringLiteral("Расчет воздушных тепловых агрегатов ТОРН:"));
    // Only the field texts are taken from here; the settings read at the end of the constructor
    // may overwrite them.
    const TornInput defaults;

    auto *nameBox = new QGroupBox(QStringLiteral("Наименование проекта: "), this);
    auto *nameLayout = new QHBoxLayout(nameBox);
    m_projectName = new QLineEdit(nameBox);
    m_projectName->setObjectName(QStringLiteral("Input_ProjectName"));
    // The record's project name field is 100 bytes long, which this limit matches.
    m_projectName->setMaxLength(100);
    auto *loadButton = new QToolButton(nameBox);
    loadButton->setObjectName(QStringLiteral("Button_LoadProject"));
    loadButton->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    loadButton->setToolTip(QStringLiteral("Загрузить проект из файла"));
    auto *saveButton = new QToolButton(nameBox);
    saveButton->setObjectName(QStringLiteral("Button_SaveProject"));
    saveButton->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    saveButton->setToolTip(QStringLiteral("Сохранить проект в файле"));
    connect(loadButton, &QToolButton::clicked, this, &HeatingUnitWindow::loadProject);
    connect(saveButton, &QToolButton::clicked, this, &HeatingUnitWindow::saveProject);
    nameLayout->addWidget(m_projectName, 1);
    nameLayout->addWidget(loadButton);
    nameLayout->addWidget(saveButton);

    auto *temperatures = new QGroupBox(QStringLiteral("Температуры:"), this);
    auto *tGrid = new QGridLayout(temperatures);
    const QString degrees = QStringLiteral("°C");
    m_tv = numberRow(tGrid, QStringLiteral("Расчетная температура внутреннего воздуха, tв:"),
                     QStringLiteral("Input_tv"), defaults.tv, degrees, 1);
    m_tn = numberRow(tGrid, QStringLiteral("Расчетная температура наружного воздуха, tн:"),
                     QStringLiteral("Input_tn"), defaults.tn, degrees, 1);
    m_tw1 = numberRow(tGrid, QStringLiteral("Температура воды на входе:"), QStringLiteral("Input_tw1"),
                      defaults.tw1, degrees, 5);
    m_tw2 = numberRow(tGrid, QStringLiteral("Температура воды на выходе:"), QStringLiteral("Input_tw2"),
                      defaults.tw2, degrees, 5);

    m_buildingTypeGroup = new QGroupBox(QStringLiteral("Тип здания:"), this);
    m_buildingTypeGroup->setObjectName(QStringLiteral("RadioGroupTip"));
    m_buildingType = radioGroup(m_buildingTypeGroup, TornBuildingTypeNames(), false);

    auto *angleGroup = new QGroupBox(QStringLiteral("Начальный угол отклонения струи, грудусов:"), this);
    angleGroup->setObjectName(QStringLiteral("RG_Y"));
    m_angle = radioGroup(angleGroup, TornJetAngleNames(), true);

    auto *choiceGroup = new QGroupBox(QStringLiteral("Необходимая мощность для нагрева: "), this);
    choiceGroup->setObjectName(QStringLiteral("RG_Rasch"));
    m_powerChoice = radioGroup(choiceGroup, TornPowerChoiceNames(), true);
    // idToggled fires for the button turned off as well as the one turned on, so only the "on"
    // signal triggers a refresh.
    connect(m_powerChoice, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            refreshPowerChoice();
    });

    m_powerGroup = new QGroupBox(this);
    auto *powerGrid = new QGridLayout(m_powerGroup);
    m_power = numberRow(powerGrid, QStringLiteral("Необходимая мощность для нагрева, Q:"),
                        QStringLiteral("Input_Q"), defaults.Q, QStringLiteral("кВт"), 10);

    m_volumeGroup = new QGroupBox(QStringLiteral("Внешний объем здания:"), this);
    auto *volumeGrid = new QGridLayout(m_volumeGroup);
    m_volume = numberRow(volumeGrid, QStringLiteral("Внешний объем здания, V:"), QStringLiteral("Input_V"),
                         defaults.V, QStringLiteral("м3"), 100);
    m_gains = numberRow(volumeGrid, QStringLiteral("Суммарная мощность теплопритока, Qп:"),
                        QStringLiteral("Input_Qp"), defaults.Qp, QStringLiteral("кВт"), 1);

    auto *run = new QPushButton(QStringLiteral("Расчет"), this);
    run->setObjectName(QStringLiteral("Button_Calc"));
    run->setDefault(true);
    auto *description = new QPushButton(QStringLiteral("Описание"), this);
    description->setObjectName(QStringLiteral("Button_Description"));
    connect(run, &QPushButton::clicked, this, &HeatingUnitWindow::calculate);
    connect(description, &QPushButton::clicked, this, &HeatingUnitWindow::showDescription);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(run);
    buttons->addWidget(description);
    buttons->addStretch(1);

    auto *inputs = new QVBoxLayout;
    inputs->addWidget(nameBox);
    inputs->addWidget(temperatures);
    inputs->addWidget(choiceGroup);
    inputs->addWidget(m_powerGroup);
    inputs->addWidget(m_buildingTypeGroup);
    inputs->addWidget(m_volumeGroup);
    inputs->addWidget(angleGroup);
    inputs->addLayout(buttons);
    inputs->addStretch(1);

    // The unit and its warm jet, so the jet rows of the results can be read against it.
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Image_TORN"));
    m_picture->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    const QPixmap picture(DataFolder::filePath(QStringLiteral("TORNw.bmp")));
    if (!picture.isNull())
        m_picture->setPixmap(picture);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(inputs, 0);
    layout->addWidget(m_picture, 1);

    // Tab reads the inputs as they are stacked, not as they were made.
    QList<QWidget *> order{m_projectName, loadButton, saveButton, m_tv, m_tn, m_tw1, m_tw2};
    for (QButtonGroup *choice : {m_powerChoice, m_buildingType}) {
        for (QAbstractButton *b : choice->buttons())
            order << b;
        if (choice == m_powerChoice)
            order << m_power;
    }
    order << m_volume << m_gains;
    for (QAbstractButton *b : m_angle->buttons())
        order << b;
    order << run << description;
    SetTabOrder(order);

    // Settings are read over a default TornInput, and setInput also fixes which groups are
    // visible. The state is then marked clean, so restored values are not treated as unsaved
    // changes.
    setInput(ReadTornSettings(TornInput()));
    markProjectClean();
    // The starting size leaves room for the inputs column and the picture beside it.
    resize(1180, 640);
}

TornInput HeatingUnitWindow::input() const
{
    TornInput in;
    in.projectName = m_projectName->text();
    in.tv = m_tv->text();
    in.tn = m_tn->text();
    in.tw1 = m_tw1->text();
    in.tw2 = m_tw2->text();
    // The three indexes are always valid here, because radioGroup checks a button in each group at
    // construction.
    in.buildingType = m_buildingType->checkedId();
    in.angle = m_angle->checkedId();
    in.powerChoice = m_powerChoice->checkedId();
    in.V = m_volume->text();
    in.Q = m_power->text();
    in.Qp = m_gains->text();
    return in;
}

void HeatingUnitWindow::setInput(const TornInput &in)
{
    m_projectName->setText(in.projectName);
    m_tv->setText(in.tv);
    m_tn->setText(in.tn);
    m_tw1->setText(in.tw1);
    m_tw2->setText(in.tw2);
    checkItem(m_buildingType, in.buildingType);
    checkItem(m_angle, in.angle);
    checkItem(m_powerChoice, in.powerChoice);
    m_volume->setText(in.V);
    m_power->setText(in.Q);
    m_gains->setText(in.Qp);
    // Checking a button that is already checked emits no toggle, so visibility is refreshed here
    // rather than left to the idToggled handler.
    refreshPowerChoice();
}

void HeatingUnitWindow::refreshPowerChoice()
{
    // When Q is given directly, only its group is shown; otherwise the building type, V and Qp are
    // shown and Q is hidden.
    const bool given = m_powerChoice->checkedId() == kTornPowerGiven;
    m_powerGroup->setVisible(given);
    m_buildingTypeGroup->setVisible(!given);
    m_volumeGroup->setVisible(!given);
}

bool HeatingUnitWindow::calculate()
{
    // RunTorn validates the texts itself. On failure nothing is shown in the result window, and
    // false tells the caller the run did not happen.
    const Validated<TornResult> run = RunTorn(input());
    if (!run.ok()) {
        ShowInputFailure(this, run.failure);
        return false;
    }
    HeatingUnitResultWindow *results = HeatingUnitResultWindow::instance();
    // The project name goes straight from the field, so the results and the print use it even if
    // the project was never saved.
    results->setResult(*run.accepted, m_projectName->text());
    results->show();
    results->raise();
    results->activateWindow();
    return true;
}

void HeatingUnitWindow::showDescription()
{
    DocumentRequest request;
    request.document = QStringLiteral("VozdAgregatTORN.rtf");
    request.failureMessage = QStringLiteral("Не удается найти файл:VozdAgregatTORN.rtf  ?!");
    request.printTitle = QStringLiteral("Воздушные тепловые агрегаты ТОРН:");
    request.printPicture = QStringLiteral("TORNw.bmp");
    DocumentWindow::instance()->showDocument(request);
}

void HeatingUnitWindow::saveProject()
{
    const QString extension = QStringLiteral("tornprj");
    QString path = FileDialogs::saveFileOfKind(
        this, QStringLiteral("Сохранение файла проекта расчета воздушных агрегатов ТОРН *.tornprj"),
        extension, FileDialogs::suggestedFileName(m_projectName->text(), extension), kProjectFilter);
    if (path.isEmpty())
        return;
    // A name without an extension gets .tornprj ("plan" becomes "plan.tornprj"), while any other
    // extension is kept ("plan.txt" stays).
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".tornprj");
    QString error;
    if (!SaveTornProject(path, input(), &error))
        Messages::show(error, MessageKind::Error);
    else
        markProjectClean();
}

void HeatingUnitWindow::loadProject()
{
    const QString path = FileDialogs::openFileOfKind(
        this, QStringLiteral("Открытие файла проекта расчета воздушных агрегатов ТОРН *.tornprj"),
        QStringLiteral("tornprj"), kProjectFilter);
    if (path.isEmpty())
        return;
    // The fields take the project; the calculation waits for "Расчет".
    if (const std::optional<TornInput> in = LoadedProject(LoadTornProject(path))) {
        setInput(*in);
        markProjectClean();
    }
}

RecordValues HeatingUnitWindow::currentProject() const
{
    // Returns the values a save would write now, built from the widgets through input().
    return TornProjectValues(input());
}

void HeatingUnitWindow::closeEvent(QCloseEvent *event)
{
    // Settings are written on every close, before the base handler, so the next window starts from
    // these inputs even when the project was not saved.
    WriteTornSettings(input());
    QWidget::closeEvent(event);
}

} // namespace zarnik
