/*
 * Fan selection for a modular supply unit. handOver writes the unit's elements table, presets the
 * duty from the unit's flow and total pressure, narrows the duct size filter to the unit's own
 * size and shows the shared window. The series, diameter and duct size lists are filled once from
 * LoadUnitFanLists, on the first show or preset. runSelection gathers the controls into
 * UnitFanInput, validates it, runs the selection and fills the general fan chooser. The chooser's
 * modular button comes back through showUnitSummary, which pairs the stored unit and the elements
 * table read back with the chosen fan.
 */
#include "modular/ui/UnitFanWindow.h"

#include "common/NumberFormat.h"
#include "common/ui/BandSlider.h"
#include "common/ui/NumberField.h"
#include "common/ui/SpinEdit.h"
#include "modular/ui/UnitSummaryWindow.h"
#include "platform/Messages.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/SharedWindow.h"
#include "selection/ui/FanChooserWindow.h"
#include "selection/ui/ProgressWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zarnik {

namespace {

// The two list pictures: a square outline for square duct sizes, a flat rectangle for the others.
QIcon sizePicture(bool square)
{
    // The 24x24 pixmap matches the series list's icon size; the square is 16x16, the flat shape
    // 20x10, both centred.
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 80, 160), 2));
    p.setBrush(QColor(200, 220, 250));
    p.drawRect(square ? QRectF(4, 4, 16, 16) : QRectF(2, 7, 20, 10));
    return QIcon(pm);
}

void checkAll(QListWidget *list, bool checked)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

QListWidgetItem *addCheckItem(QListWidget *list, const QString &text, const QIcon &icon = QIcon())
{
    // Items start checked, so every filter begins with everything included.
    auto *item = new QListWidgetItem(icon, text, list);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(Qt::Checked);
    return item;
}

// Splits items by check state into trimmed texts; unchecked texts are gathered only when a list is
// given, as for diameters and duct sizes but not for series.
void collect(const QListWidget *list, QStringList &checked, QStringList *unchecked)
{
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem *item = list->item(i);
        if (item->checkState() == Qt::Checked)
            checked << item->text().trimmed();
        else if (unchecked)
            *unchecked << item->text().trimmed();
    }
}

} // namespace

UnitFanWindow *UnitFanWindow::instance()
{
    return SharedWindow<UnitFanWindow>(QStringLiteral("TFormPritochPodbor"));
}

UnitFanWindow::UnitFanWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TFormPritochPodbor"));
    setWindowTitle(UnitFanText::WindowCaption);

    auto *duty = new QGroupBox(QStringLiteral("Требуемый режим работы:"), this);
    auto *dutyGrid = new QGridLayout(duty);
    m_flow = new SpinEdit(duty);
    m_flow->setObjectName(QStringLiteral("Input_Q"));
    // Arrow steps are 100 for the flow and 10 for the pressure.
    m_flow->setStep(100);
    m_flow->setMinimumWidth(110);
    m_pressure = new SpinEdit(duty);
    m_pressure->setObjectName(QStringLiteral("Input_P"));
    m_pressure->setStep(10);
    dutyGrid->addWidget(new QLabel(QStringLiteral("Требуемый расход воздуха:")), 0, 0);
    dutyGrid->addWidget(m_flow, 0, 1);
    dutyGrid->addWidget(new QLabel(QStringLiteral("м3/час")), 0, 2);
    dutyGrid->addWidget(new QLabel(QStringLiteral("Создаваемое давление:")), 1, 0);
    dutyGrid->addWidget(m_pressure, 1, 1);
    dutyGrid->addWidget(new QLabel(QStringLiteral("Pv,  Па")), 1, 2);

    // The scale moves in steps of 5 %.
    const BandBox band =
        MakeBandBox(QStringLiteral("Диапазон поиска, в %"), {5, 30, {5, 20, 30}, 5, 30, 5, 20}, duty);
    m_band = band.slider;
    QGroupBox *bandBox = band.box;
    dutyGrid->addWidget(bandBox, 2, 0, 1, 3);

    // Series.
    auto *seriesBox = new QGroupBox(QStringLiteral("Серии канальных вентиляторов:"), this);
    auto *seriesLayout = new QVBoxLayout(seriesBox);
    m_series = new QListWidget(seriesBox);
    m_series->setObjectName(QStringLiteral("Open_ListView"));
    m_series->setIconSize(QSize(24, 24));
    // The caption doubles as the state read by toggleAllSeries; "Отменить ВСЕ" is shown while the
    // series are meant to be all checked.
    m_allSeries = new QPushButton(QStringLiteral("Отменить ВСЕ"), seriesBox);
    m_allSeries->setObjectName(QStringLiteral("Button_All"));
    connect(m_allSeries, &QPushButton::clicked, this, &UnitFanWindow::toggleAllSeries);
    seriesLayout->addWidget(m_series, 1);
    seriesLayout->addWidget(m_allSeries);

    // Diameters and duct sizes.
    auto *filters = new QGroupBox(QStringLiteral("Диапазон поиска по: -"), this);
    auto *filterLayout = new QVBoxLayout(filters);
    // Builds one filter group and hands its list and its two radio buttons back through the
    // reference parameters, so m_diameters, m_ducts and their buttons exist once both calls
    // return.
    auto makeChoice = [filters](const QString &caption, QListWidget *&list, const QString &listName,
                                QRadioButton *&all, QRadioButton *&checked) {
        auto *box = new QGroupBox(caption, filters);
        auto *grid = new QGridLayout(box);
        list = new QListWidget(box);
        list->setObjectName(listName);
        list->setViewMode(QListView::ListMode);
        list->setFlow(QListView::LeftToRight);
        list->setWrapping(true);
        list->setGridSize(QSize(116, 26));
        list->setMovement(QListView::Static);
        list->setResizeMode(QListView::Adjust);
        list->setIconSize(QSize(18, 18));
        list->setMinimumHeight(84);
        all = new QRadioButton(QStringLiteral("Всем"), box);
        checked = new QRadioButton(QStringLiteral("Отмеченным"), box);
        // Checked before the toggled connections below exist, so nothing reacts here; fillLists
        // applies the "all" state once the lists hold items.
        all->setChecked(true);
        grid->addWidget(all, 0, 0);
        grid->addWidget(checked, 0, 1);
        grid->addWidget(list, 1, 0, 1, 3);
        grid->setColumnStretch(2, 1);
        return box;
    };
    filterLayout->addWidget(makeChoice(QStringLiteral("-Диаметрам рабочих колес:"), m_diameters,
                                       QStringLiteral("CheckListBox_D"), m_diametersAll, m_diametersChecked));
    filterLayout->addWidget(makeChoice(QStringLiteral("Размерам канала A*B:"), m_ducts,
                                       QStringLiteral("ListViewBox_AB"), m_ductsAll, m_ductsChecked));
    m_diametersAll->setObjectName(QStringLiteral("RadioButton1"));
    m_diametersChecked->setObjectName(QStringLiteral("RadioButton2"));
    m_ductsAll->setObjectName(QStringLiteral("RadioButton3"));
    m_ductsChecked->setObjectName(QStringLiteral("RadioButton4"));
    // Choosing "Всем" checks every item and disables the list; choosing "Отмеченным" only enables
    // it and leaves the checks as they were.
    connect(m_diametersAll, &QRadioButton::toggled, this, [this](bool on) { setDiametersForAll(on); });
    connect(m_ductsAll, &QRadioButton::toggled, this, [this](bool on) { setDuctsForAll(on); });

    auto *motors = new QGroupBox(QStringLiteral("- По типам электродвигателей:"), filters);
    auto *motorGrid = new QGridLayout(motors);
    const QList<QPair<int, QString>> poles = {{2, QStringLiteral("2-х полюсные      (3000 об/мин)")},
                                              {4, QStringLiteral("4-х полюсные      (1500 об/мин)")},
                                              {6, QStringLiteral("6-ти полюсные   (1000 об/мин)")},
                                              {8, QStringLiteral("8-ми полюсные   (750 об/мин)")}};
    // Two pole boxes per row; m_poles pairs each box with its pole count, so input reports counts
    // rather than captions.
    for (int i = 0; i < poles.size(); ++i) {
        auto *box = new QCheckBox(poles[i].second, motors);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        box->setChecked(true);
        motorGrid->addWidget(box, i / 2, i % 2);
        m_poles.append({poles[i].first, box});
    }
    m_phase1 = new QCheckBox(QStringLiteral("Одно фазное"), motors);
    m_phase1->setObjectName(QStringLiteral("CheckBox1Faz"));
    m_phase3 = new QCheckBox(QStringLiteral("Трех фазное"), motors);
    m_phase3->setObjectName(QStringLiteral("CheckBox3Faz"));
    m_phase1->setChecked(true);
    m_phase3->setChecked(true);
    motorGrid->addWidget(m_phase1, 2, 0);
    motorGrid->addWidget(m_phase3, 2, 1);
    connect(m_phase1, &QCheckBox::toggled, this, [this] { keepOnePhase(m_phase1); });
    connect(m_phase3, &QCheckBox::toggled, this, [this] { keepOnePhase(m_phase3); });
    filterLayout->addWidget(motors);

    auto *run = new QPushButton(QStringLiteral("Подбор"), this);
    run->setObjectName(QStringLiteral("Button_Podbor"));
    run->setDefault(true);
    run->setStyleSheet(QStringLiteral("QPushButton { color: white; background: #1f5fbf; font-weight: bold; "
                                      "padding: 6px 24px; }"));
    auto *back = new QPushButton(QStringLiteral("<< Назад"), this);
    back->setObjectName(QStringLiteral("Button_Back"));
    connect(run, &QPushButton::clicked, this, [this] { runSelection(); });
    // Going back resets the duct filter to "Всем", which checks all sizes and disables the list;
    // presetFrom narrows it again at the next hand-over.
    connect(back, &QPushButton::clicked, this, [this] {
        m_ductsAll->setChecked(true);
        close();
    });
    CloseWithEscape(this, back);

    auto *left = new QVBoxLayout;
    left->addWidget(duty);
    left->addWidget(seriesBox, 1);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 0);
    columns->addWidget(filters, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(back);
    buttons->addWidget(run);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    resize(980, 640);

    // "Модульная система" of the general chooser leads here, whichever unit was handed over last.
    FanChooserWindow::setModularHandler([](int fan) { UnitFanWindow::instance()->showUnitSummary(fan); });
}

// Writing the elements table comes first because showUnitSummary reads it back later; on failure
// the error is shown and the window is not opened.
bool UnitFanWindow::handOver(const UnitComposition &unit)
{
    QString error;
    if (!WriteElementsTable(unit, &error)) {
        Messages::show(error, MessageKind::Error);
        return false;
    }
    UnitFanWindow *w = instance();
    // presetFrom fills the lists, so the fillLists call made by showEvent returns at once.
    w->presetFrom(unit);
    FitWindowToScreen(w, QSize(980, 640));
    w->show();
    w->raise();
    w->activateWindow();
    return true;
}

void UnitFanWindow::showEvent(QShowEvent *event)
{
    fillLists();
    QWidget::showEvent(event);
}

void UnitFanWindow::fillLists()
{
    // A failed load leaves m_listsFilled false, so the next show or preset tries again.
    if (m_listsFilled)
        return;
    QString error;
    const UnitFanLists lists = LoadUnitFanLists(&error);
    if (!error.isEmpty()) {
        Messages::show(error, MessageKind::Error);
        return;
    }
    m_listsFilled = true;
    for (const UnitFanListItem &s : lists.series)
        addCheckItem(m_series, s.caption, sizePicture(s.square));
    for (const QString &d : lists.diameters)
        addCheckItem(m_diameters, d);
    for (const UnitFanListItem &d : lists.ductSizes)
        addCheckItem(m_ducts, d.caption, sizePicture(d.square));
    // setChecked on an already checked radio button emits no toggled, so the "all" state is also
    // applied explicitly below.
    m_diametersAll->setChecked(true);
    m_ductsAll->setChecked(true);
    setDiametersForAll(true);
    setDuctsForAll(true);
}

void UnitFanWindow::presetFrom(const UnitComposition &unit)
{
    fillLists();
    // Kept for showUnitSummary, which passes it to the summary window.
    m_unit = unit;
    m_flow->setText(FormatRounded(unit.flow));
    m_pressure->setText(FormatRounded(unit.totalPressure));
    checkAll(m_series, true);
    m_allSeries->setText(QStringLiteral("Отменить ВСЕ"));
    // Only the unit's own duct size stays checked.
    m_ductsChecked->setChecked(true);
    for (int i = 0; i < m_ducts->count(); ++i) {
        QListWidgetItem *item = m_ducts->item(i);
        item->setCheckState(item->text().trimmed() == unit.ductSize.trimmed() ? Qt::Checked : Qt::Unchecked);
    }
}

void UnitFanWindow::setDiametersForAll(bool all)
{
    if (all)
        checkAll(m_diameters, true);
    m_diameters->setEnabled(!all);
}

void UnitFanWindow::setDuctsForAll(bool all)
{
    if (all)
        checkAll(m_ducts, true);
    m_ducts->setEnabled(!all);
}

void UnitFanWindow::toggleAllSeries()
{
    // The caption decides the action: with "Выделить ВСЕ" shown, all series get checked and the
    // caption becomes "Отменить ВСЕ"; any other caption unchecks them all.
    const bool select = m_allSeries->text() == QStringLiteral("Выделить ВСЕ");
    checkAll(m_series, select);
    m_allSeries->setText(select ? QStringLiteral("Отменить ВСЕ") : QStringLiteral("Выделить ВСЕ"));
}

void UnitFanWindow::keepOnePhase(QCheckBox *changed)
{
    // At least one supply kind stays checked: unchecking the last one checks the other again.
    if (!m_phase1->isChecked() && !m_phase3->isChecked())
        (changed == m_phase1 ? m_phase3 : m_phase1)->setChecked(true);
}

UnitFanInput UnitFanWindow::input() const
{
    UnitFanInput in;
    // Texts are taken as typed; ValidateUnitFan turns them into numbers.
    in.flow = m_flow->text();
    in.pressure = m_pressure->text();
    in.band = m_band->value();
    collect(m_series, in.checkedSeries, nullptr);
    collect(m_diameters, in.checkedDiameters, &in.uncheckedDiameters);
    collect(m_ducts, in.checkedDucts, &in.uncheckedDucts);
    in.checkedPoles.clear();
    for (const auto &pole : m_poles) {
        if (pole.second->isChecked())
            in.checkedPoles << pole.first;
    }
    in.singlePhase = m_phase1->isChecked();
    in.threePhase = m_phase3->isChecked();
    return in;
}

bool UnitFanWindow::runSelection()
{
    // A failed validation is shown against this window and nothing runs.
    const Validated<SelectionRequest> v = ValidateUnitFan(input());
    if (!v.ok()) {
        ShowInputFailure(this, v.failure);
        return false;
    }
    SelectionOutcome outcome;
    {
        // The inner scope ends the guard's lifetime as soon as the calculation returns, before any
        // message or the chooser appears.
        ProgressGuard progress;
        outcome = RunUnitFanSelection(*v.accepted);
    }
    // Any status other than Done shows all messages, as errors for Failure and as warnings
    // otherwise, and keeps the previous outcome.
    if (outcome.status != CalcStatus::Done) {
        Messages::showAll(outcome.messages,
                          outcome.status == CalcStatus::Failure ? MessageKind::Error : MessageKind::Warning);
        return false;
    }
    // Stored because showUnitSummary indexes its fans when the chooser's modular button calls
    // back.
    m_outcome = outcome;
    FanChooserWindow *c = FanChooserWindow::of(FanFamily::General);
    c->fill(outcome, *v.accepted);
    // The modular button is shown only when the chooser has one.
    if (c->modularButton())
        c->modularButton()->show();
    c->show();
    c->raise();
    c->activateWindow();
    c->nameList()->setFocus();
    return true;
}

void UnitFanWindow::showUnitSummary(int fan)
{
    // fan counts from 1, so fan 1 is m_outcome.fans[0]. With 3 fans only 1..3 are taken; 0,
    // negatives or 4 return without a message.
    if (fan < 1 || fan > int(m_outcome.fans.size()))
        return;
    QString error;
    // The elements table that handOver wrote is read back here, and a read error stops before the
    // summary opens.
    const std::vector<StoredElement> elements = ReadElementsTable(&error);
    if (!error.isEmpty()) {
        Messages::show(error, MessageKind::Error);
        return;
    }
    UnitSummaryWindow::instance()->showUnit(m_unit, elements, m_outcome.fans[fan - 1]);
}

} // namespace zarnik
