/*
 * Builds the pressurization window: a step wizard on the left and, on the right, output tabs that
 * hold the echo, the report and the fan duty grid. Each accepted step goes through acceptStep,
 * which reads all widgets through input(), accepts the step into m_accepted and m_echo, and runs
 * calculate() on the scheme's last step. calculate fills the report and the duty grid. The checked
 * scheme drives refreshStep2Layout, which sets the zone field's visibility, the fan 2 heading and
 * the wizard's step limit. Projects are saved from input() and loaded through setInput. selectFan
 * passes the chosen fan's duty to a fan selection window.
 */
#include "pressurization/ui/PressurizationWindow.h"

#include "app/ui/CalcWindowFactory.h"
#include "app/ui/MainWindow.h"
#include "catalogue/FanFamily.h"
#include "common/CalcExport.h"
#include "common/NumberFormat.h"
#include "common/ui/CalcFiles.h"
#include "common/ui/NumberField.h"
#include "common/ui/SectionGrid.h"
#include "common/ui/SpinEdit.h"
#include "common/ui/StepWizard.h"
#include "common/ui/WizardForm.h"
#include "platform/Messages.h"
#include "platform/ui/KeyboardFocus.h"
#include "pressurization/PressurizationProjectFile.h"
#include "pressurization/PressurizationRun.h"
#include "selection/ui/SelectionWindow.h"
#include "viewers/ui/DocumentWindow.h"

#include <QButtonGroup>
#include <QColor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zarnik {

using namespace wizard;

namespace {

// resetHeadings applies this height again to every fan heading on each wizard navigation.
constexpr int kHeadingHeight = 41;
const QString kSelectFan = QStringLiteral("Подбор вентилятора");

// The fan 2 text changes only for scheme 4, where fan 2 feeds the upper zone. Any fan number other
// than 1 or 2 gets the fan 3 text.
QString headingText(int fan, int scheme)
{
    switch (fan) {
    case 1:
        return QStringLiteral("ВЕНТИЛЯТОР 1: (подающий воздух в лифтовую шахту)\n"
                              "Параметры участков подвода воздуха к вент-ру и от вен-ра к шахте:");
    case 2:
        return (scheme == 4 ? QStringLiteral("ВЕНТИЛЯТОР 2: (подающий воздух в верхнюю зону лестнич. клетки)")
                            : QStringLiteral("ВЕНТИЛЯТОР 2: (подающий воздух в лестничную клетку)")) +
               QStringLiteral("\nПараметры участков подвода воздуха к вент-ру и от вен-ра к клетке:");
    default:
        return QStringLiteral("ВЕНТИЛЯТОР 3: (подающий воздух к нижней зоне лестнич. клетки)\n"
                              "Параметры участков подвода воздуха к вент-ру и от вен-ра к клетке:");
    }
}

} // namespace

PressurizationWindow::PressurizationWindow(QWidget *parent) : QWidget(parent)
{
    // Qt deletes the window when it is closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("TMDIChildPodpor"));
    setWindowTitle(QStringLiteral("Расчет системы противодымной защиты:"));

    auto *menuBar = new QMenuBar(this);
    QMenu *file = menuBar->addMenu(QStringLiteral("Файл"));
    file->setObjectName(QStringLiteral("Menu_File"));
    QAction *load = file->addAction(QStringLiteral("Загрузить файл проекта"));
    load->setObjectName(QStringLiteral("Menu_LoadProject"));
    QAction *save = file->addAction(QStringLiteral("Сохранить проект как..."));
    save->setObjectName(QStringLiteral("Menu_SaveProject"));
    connect(load, &QAction::triggered, this, &PressurizationWindow::loadProject);
    connect(save, &QAction::triggered, this, &PressurizationWindow::saveProject);

    m_wizard = new StepWizard(this);
    m_wizard->addStep(buildStep1());
    m_wizard->addStep(buildStep2());
    for (int fan = 1; fan <= kPressurizationFans; ++fan)
        m_wizard->addStep(buildSectionStep(fan));
    // The bool that acceptStep returns tells the wizard whether the step was accepted.
    m_wizard->setStepAcceptor([this](int step) { return acceptStep(step); });
    auto *description = new QPushButton(QStringLiteral("Описание"), this);
    description->setObjectName(QStringLiteral("Button_Description"));
    connect(description, &QPushButton::clicked, this, &PressurizationWindow::showDescription);
    m_wizard->buttonRow()->addStretch(1);
    m_wizard->buttonRow()->addWidget(description);
    // Every navigation switches the output back to its first tab and restores the heading heights.
    connect(m_wizard, &StepWizard::navigating, this, [this] {
        m_output->setCurrentIndex(0);
        resetHeadings();
    });

    auto *layout = new QHBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(m_wizard, 0);
    layout->addWidget(buildOutput(), 1);

    // This needs m_headings and m_wizard, so it must run after the steps are built. It applies the
    // default scheme 1: a 3-step limit and a hidden zone field.
    refreshStep2Layout();
    showEcho();
    // The work starts in the first field of the first step.
    SetFirstField(this, m_wizard);
    resize(1280, 680);
    markProjectClean();
}

QWidget *PressurizationWindow::buildStep1()
{
    QWidget *w = page(this);
    QVBoxLayout *layout = pageLayout(w);
    QToolButton *loadButton = nullptr, *saveButton = nullptr;
    layout->addWidget(projectNameGroup(w, m_projectName, loadButton, saveButton));
    connect(loadButton, &QToolButton::clicked, this, &PressurizationWindow::loadProject);
    connect(saveButton, &QToolButton::clicked, this, &PressurizationWindow::saveProject);

    // The field defaults are taken from a default PressurizationInput, so a new window matches a
    // new input record.
    const PressurizationInput d;
    QGroupBox *building = group(QString(), w);
    QGridLayout *grid = gridOf(building);
    m_tn = numberRow(grid, QStringLiteral("Расчетная температура воздуха, tн:"), QStringLiteral("Input_tn"),
                     d.tn, QStringLiteral("^C"));
    m_wind = numberRow(grid, QStringLiteral("Скорость ветра, V:"), QStringLiteral("Input_V"), d.V,
                       QStringLiteral("м/сек"));
    m_floors = numberRow(grid, QStringLiteral("Число этажей в здании, N:"), QStringLiteral("Input_N"), d.N,
                         QStringLiteral("-"));
    m_floorHeight = numberRow(grid, QStringLiteral("Высота этажа, h: "), QStringLiteral("Input_h"), d.h,
                              QStringLiteral("м"), 0.1);
    m_doors = numberRow(grid, QStringLiteral("Число дверей на каждом этаже для -\nвыхода в коридор, n:"),
                        QStringLiteral("Input_nn"), d.n, QStringLiteral("-"), 4);
    // The spin range matches the 4 to 16 that step 1 accepts for n.
    m_doors->setRange(4, 16);
    m_doorWidth = numberRow(grid, QStringLiteral("Ширина створки дверй, b: "), QStringLiteral("Input_b"), d.b,
                            QStringLiteral("м"), 0.1);
    m_lifts = numberRow(grid, QStringLiteral("Число лифтов в секции, m:"), QStringLiteral("Input_m"), d.m,
                        QStringLiteral("-"));
    // The spin range matches the 2 to 4 that step 1 accepts for m.
    m_lifts->setRange(2, 4);
    m_entranceArea = numberRow(grid, QStringLiteral("Площадь входной двери в здание, A:"),
                               QStringLiteral("Input_A"), d.A, QStringLiteral("м2"), 0.1);
    m_smokeFlow = numberRow(grid, QStringLiteral("Расход дыма, удаляемого -\nпротиводымной вентиляцией, Gд:"),
                            QStringLiteral("Input_G"), d.G, QStringLiteral("кг/час"), 100);
    auto *note =
        new QLabel(QStringLiteral("(принимается по результатам расчета системы дымоудаления)"), building);
    note->setWordWrap(true);
    grid->addWidget(note, grid->rowCount(), 0, 1, 3);
    layout->addWidget(building);

    auto *tamburBox = new QGroupBox(QStringLiteral("Тамбур на выходе из здания: "), w);
    tamburBox->setObjectName(QStringLiteral("RB_Tambur"));
    // input() reads button id 1 as " - Другой" and every other id as " - Прямой".
    m_tambur = radioList(tamburBox, {QStringLiteral(" - Прямой"), QStringLiteral(" - Другой")});
    layout->addWidget(tamburBox);
    layout->addStretch(1);
    return w;
}

QWidget *PressurizationWindow::buildStep2()
{
    QWidget *w = page(this);
    QVBoxLayout *layout = pageLayout(w);
    auto *box = new QGroupBox(QStringLiteral("Подача воздуха: "), w);
    auto *boxLayout = new QVBoxLayout(box);
    // These names must match the scheme keys of the project record and the field that the
    // shaft-scheme failure focuses.
    const char *names[4] = {"RB_Vozduh_SH", "RB_Vozduh_L", "RB_Vozduh_L1", "RB_Vozduh_L2"};
    for (int i = 0; i < 4; ++i) {
        m_schemes[size_t(i)] = new QRadioButton(SchemeButtonText(i + 1), box);
        m_schemes[size_t(i)]->setObjectName(QString::fromLatin1(names[i]));
        boxLayout->addWidget(m_schemes[size_t(i)]);
        // Clicking a scheme refreshes the zone field, the fan 2 heading and the step limit at
        // once, before step 2 is accepted.
        connect(m_schemes[size_t(i)], &QRadioButton::clicked, this,
                &PressurizationWindow::refreshStep2Layout);
    }
    m_schemes[0]->setChecked(true);
    layout->addWidget(box);

    QGroupBox *zone = group(QString(), w);
    zone->setFlat(true);
    // The widgets of this row are collected in m_zoneWidgets so that refreshStep2Layout can show
    // them for scheme 4 only.
    m_zoneFloors =
        numberRow(gridOf(zone), QStringLiteral("Число этажей в зоне, Nз:"), QStringLiteral("Input_Nz"),
                  PressurizationInput().Nz, QStringLiteral("-"), 1, &m_zoneWidgets);
    layout->addWidget(zone);
    layout->addStretch(1);
    return w;
}

QWidget *PressurizationWindow::buildSectionStep(int fan)
{
    QWidget *w = page(this);
    QVBoxLayout *layout = pageLayout(w);
    // Every heading starts with its scheme 1 text. refreshStep2Layout later replaces the fan 2
    // heading to match the checked scheme.
    auto *heading = new QLabel(headingText(fan, 1), w);
    heading->setObjectName(QStringLiteral("Label_Fan%1").arg(fan));
    heading->setStyleSheet(QStringLiteral("color: blue;"));
    heading->setFixedHeight(kHeadingHeight);
    m_headings[size_t(fan - 1)] = heading;
    layout->addWidget(heading);
    m_grids[size_t(fan - 1)] = new SectionGrid(SectionFamily::Duct, SectionGridName(fan),
                                               QStringLiteral("Участки разного проходного сечения: "), w);
    layout->addWidget(m_grids[size_t(fan - 1)], 1);
    return w;
}

QWidget *PressurizationWindow::buildOutput()
{
    m_output = new CalcOutputTabs(this);
    QHBoxLayout *buttons = m_output->resultButtons();
    const auto button = [&](const char *name, const QString &text, auto handler) {
        auto *b = new QPushButton(text, m_output);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, handler);
        buttons->addWidget(b);
        return b;
    };
    button("Button_Word", QStringLiteral("Отчет в Word"), [this] { exportWord(); });
    button("Button_TextFile", QStringLiteral("Отчет в файл"), [this] { exportText(); });
    buttons->addStretch(1);

    auto *dutyBox = new QGroupBox(QStringLiteral("Расчетные величины для подбора вентиляторов: "), m_output);
    auto *dutyLayout = new QVBoxLayout(dutyBox);
    // The columns are the fan number, the flow and the pressure. calculate sets one row per fan.
    m_duty = new QTableWidget(0, 3, dutyBox);
    m_duty->setObjectName(QStringLiteral("StringGrid_Run"));
    m_duty->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("Расход, м3/час"), QStringLiteral("Давление, Па")});
    m_duty->verticalHeader()->hide();
    m_duty->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_duty->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_duty->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid shows all three fans at once: columns as wide as their headings, no scrolling.
    m_duty->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_duty->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QFontMetrics metrics(m_duty->font());
    const int rowHeight = metrics.height() + 8;
    m_duty->verticalHeader()->setDefaultSectionSize(rowHeight);
    // Each column is as wide as its heading text plus padding, but never narrower than the given
    // minimum. The grid's fixed width is the sum of the three columns plus both frame edges.
    const int widths[3] = {std::max(24, metrics.horizontalAdvance(QStringLiteral("00")) + 12),
                           std::max(96, metrics.horizontalAdvance(QStringLiteral("Расход, м3/час")) + 16),
                           std::max(79, metrics.horizontalAdvance(QStringLiteral("Давление, Па")) + 16)};
    for (int c = 0; c < 3; ++c)
        m_duty->setColumnWidth(c, widths[c]);
    m_duty->horizontalHeader()->setStretchLastSection(true);
    m_duty->setFixedWidth(widths[0] + widths[1] + widths[2] + 2 * m_duty->frameWidth());
    // The height fits the header plus three rows, the most fans any scheme has.
    m_duty->setFixedHeight(m_duty->horizontalHeader()->sizeHint().height() + kPressurizationFans * rowHeight +
                           2 * m_duty->frameWidth());
    // currentCellChanged passes the new current row first, and the lambda uses only that row.
    connect(m_duty, &QTableWidget::currentCellChanged, this, [this](int row) { onDutyRowChanged(row); });
    connect(m_duty, &QTableWidget::cellDoubleClicked, this, [this] { selectFan(); });
    dutyLayout->addWidget(m_duty);
    m_selectFan = new QPushButton(kSelectFan, dutyBox);
    m_selectFan->setObjectName(QStringLiteral("Button_SelectFan"));
    connect(m_selectFan, &QPushButton::clicked, this, [this] { selectFan(); });
    dutyLayout->addWidget(m_selectFan);
    buttons->addWidget(dutyBox);
    return m_output;
}

// ---------------------------------------------------------------- inputs

PressurizationInput PressurizationWindow::input() const
{
    PressurizationInput in;
    in.projectName = m_projectName->text();
    in.tn = m_tn->text();
    in.V = m_wind->text();
    in.N = m_floors->text();
    in.h = m_floorHeight->text();
    in.n = m_doors->text();
    in.b = m_doorWidth->text();
    in.m = m_lifts->text();
    in.A = m_entranceArea->text();
    in.G = m_smokeFlow->text();
    in.tambur = m_tambur->checkedId() == 1 ? 1 : 0;
    in.scheme = checkedScheme();
    in.Nz = m_zoneFloors->text();
    for (int fan = 1; fan <= kPressurizationFans; ++fan)
        in.sections[size_t(fan - 1)] = m_grids[size_t(fan - 1)]->rows();
    return in;
}

void PressurizationWindow::setInput(const PressurizationInput &in)
{
    m_projectName->setText(in.projectName);
    m_tn->setText(in.tn);
    m_wind->setText(in.V);
    m_floorHeight->setText(in.h);
    m_doorWidth->setText(in.b);
    m_entranceArea->setText(in.A);
    m_smokeFlow->setText(in.G);
    checkItem(m_tambur, in.tambur);
    m_floors->setText(in.N);
    m_doors->setText(in.n);
    m_lifts->setText(in.m);
    // The scheme is clamped to 1..4 before a button is checked. setChecked does not emit clicked,
    // so the layout is refreshed here by hand.
    m_schemes[size_t(std::clamp(in.scheme, 1, 4) - 1)]->setChecked(true);
    refreshStep2Layout();
    m_zoneFloors->setText(in.Nz);
    for (int fan = 1; fan <= kPressurizationFans; ++fan)
        m_grids[size_t(fan - 1)]->setRows(in.sections[size_t(fan - 1)]);
    // The echo, the report and the result stay as they were until the steps are accepted again.
    m_wizard->setCurrentStep(1);
}

// With no button checked, scheme 1 is assumed, as the input defaults also do.
int PressurizationWindow::checkedScheme() const
{
    for (int i = 0; i < 4; ++i) {
        if (m_schemes[size_t(i)]->isChecked())
            return i + 1;
    }
    return 1;
}

// ---------------------------------------------------------------- wizard

bool PressurizationWindow::acceptStep(int step)
{
    // The widget texts are read afresh for every step, while m_accepted keeps what earlier steps
    // accepted.
    const std::optional<InputFailure> failure = AcceptPressurizationStep(step, input(), m_accepted, m_echo);
    // The echo is shown even on failure, since accepting a step drops that step's lines and every
    // later step's lines first.
    showEcho();
    if (failure) {
        ShowInputFailure(this, *failure);
        return false;
    }
    // Applies the checked scheme's step limit and fan 2 heading again.
    if (step == 1)
        refreshStep2Layout();
    // Only the last step of the accepted scheme starts the calculation. For example, scheme 3
    // calculates after step 4, and scheme 1 after step 3.
    if (step >= 3 && step == SchemeStepCount(m_accepted.scheme))
        calculate();
    return true;
}

// When the calculation fails, its messages are shown as warnings and the previous report and duty
// grid stay as they were.
void PressurizationWindow::calculate()
{
    const Validated<PressurizationResult> result = CalculatePressurization(m_accepted);
    if (!result.ok()) {
        Messages::showAll(result.failure.messages, MessageKind::Warning);
        return;
    }
    m_result = *result.accepted;
    m_report = m_result.report;
    m_hasResult = true;
    m_output->showReport(m_report);
    // The row count follows the number of fans in the result.
    m_duty->setRowCount(int(m_result.fans.size()));
    for (size_t i = 0; i < m_result.fans.size(); ++i) {
        const int row = int(i);
        const FanDuty &duty = m_result.fans[i];
        m_duty->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        m_duty->setItem(row, 1, new QTableWidgetItem(DutyCell(duty.flow)));
        m_duty->setItem(row, 2, new QTableWidgetItem(DutyCell(duty.pressure)));
        // A negative value stays as computed, in red with a warning sign (the sign also shows on the
        // highlighted row), with the reason no fan can be chosen for it.
        const QString cause = FanDutyCause(row + 1, duty);
        // Every cell of the row carries the cause as its tooltip. Only a negative flow or pressure
        // cell is colored red and gets the icon.
        for (int column = 0; column < 3; ++column) {
            QTableWidgetItem *item = m_duty->item(row, column);
            item->setToolTip(cause);
            const bool negative = (column == 1 && duty.flow < 0) || (column == 2 && duty.pressure < 0);
            if (negative) {
                item->setForeground(QColor(Qt::red));
                item->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
            }
        }
    }
    // onDutyRowChanged is also called directly. If (0,1) was already the current cell, no signal
    // fires, and the new items still need their bold font.
    m_duty->setCurrentCell(0, 1);
    onDutyRowChanged(0);
    // Once calculated, the result stays open to the user for the life of the window.
    m_output->setResultCurrent(true);
    m_output->setCurrentIndex(1);
}

// Reads the checked button, not m_accepted, so the layout follows a scheme that has not yet been
// accepted.
void PressurizationWindow::refreshStep2Layout()
{
    const int scheme = checkedScheme();
    for (QWidget *w : std::as_const(m_zoneWidgets))
        w->setVisible(scheme == 4);
    m_headings[1]->setText(headingText(2, scheme));
    // The limit is the scheme's step count: 3, 3, 4 or 5 steps.
    m_wizard->setStepLimit(SchemeStepCount(scheme));
}

void PressurizationWindow::resetHeadings()
{
    for (QLabel *heading : m_headings)
        heading->setFixedHeight(kHeadingHeight);
}

void PressurizationWindow::showEcho()
{
    m_output->showEcho(m_echo.lines());
}

// Bolds only the given row and adds its fan number to the button text. For example, row 1 gives
// "Подбор вентилятора 2". A row outside the grid, such as -1, leaves the plain text.
void PressurizationWindow::onDutyRowChanged(int row)
{
    for (int r = 0; r < m_duty->rowCount(); ++r) {
        for (int c = 0; c < m_duty->columnCount(); ++c) {
            if (QTableWidgetItem *item = m_duty->item(r, c)) {
                QFont font = item->font();
                font.setBold(r == row);
                item->setFont(font);
            }
        }
    }
    m_selectFan->setText(row >= 0 && row < m_duty->rowCount()
                             ? kSelectFan + QLatin1Char(' ') + QString::number(row + 1)
                             : kSelectFan);
}

// ---------------------------------------------------------------- commands

void PressurizationWindow::showDescription()
{
    DocumentRequest request;
    request.caption = QStringLiteral("Методика расчета приточной противодымной вентиляции:");
    request.document = QStringLiteral("Podpor.rtf");
    request.failureMessage = QStringLiteral("Не удается найти файл Podpor.rtf?!");
    request.printTitle = QStringLiteral("Расчет приточной противодымной вентиляции:");
    request.printPicture = QStringLiteral("Manual.bmp");
    DocumentWindow::instance()->showDocument(request);
}

void PressurizationWindow::saveProject()
{
    // The project is marked clean only when the save succeeds.
    if (SaveProjectAsked(this, QStringLiteral("podporprj"), m_projectName->text(), input(),
                         SavePressurizationProject))
        markProjectClean();
}

void PressurizationWindow::loadProject()
{
    // The fields change only when a project was loaded. The echo and the result are not reset.
    if (const std::optional<PressurizationInput> in =
            OpenProjectAsked(this, QStringLiteral("podporprj"), LoadPressurizationProject)) {
        setInput(*in);
        markProjectClean();
    }
}

RecordValues PressurizationWindow::currentProject() const
{
    // Gives the record values that a save would write from the current fields.
    return PressurizationProjectValues(input());
}

void PressurizationWindow::exportText()
{
    // Exports the echo lines and the report. m_report stays empty until the first successful
    // calculation.
    ExportReportText(this, m_projectName->text(), TextExportLines(m_echo.lines(), m_report));
}

void PressurizationWindow::exportWord()
{
    ExportReportWord(TextExportLines(m_echo.lines(), m_report), QStringLiteral("Podpor"));
}

QWidget *PressurizationWindow::selectFan()
{
    // Gives up and returns null when there is no result or no current row.
    const int row = m_duty->currentRow();
    if (!m_hasResult || row < 0 || row >= int(m_result.fans.size()))
        return nullptr;
    // A fan with a negative flow or pressure shows the reason and opens no selection window.
    const QString cause = FanDutyCause(row + 1, m_result.fans[size_t(row)]);
    if (!cause.isEmpty()) {
        Messages::show(cause, MessageKind::Warning);
        return nullptr;
    }
    // The cast gives null when the created window is not a SelectionWindow, and then nothing is
    // opened.
    auto *window = qobject_cast<SelectionWindow *>(CreateSelectionWindow(FanFamily::Pressurization));
    if (!window)
        return nullptr;
    // Pressurization fans are chosen among the wall fans, by static pressure.
    const FanDuty &duty = m_result.fans[size_t(row)];
    window->presetDuty(1, FormatRounded(duty.flow), FormatRounded(duty.pressure));
    window->setWindowTitle(QStringLiteral("Зарник-подбор"));
    // Without a main window, the selection window is shown on its own.
    if (MainWindow *main = MainWindow::instance())
        main->AddCalcWindow(window);
    else
        window->show();
    return window;
}

} // namespace zarnik
