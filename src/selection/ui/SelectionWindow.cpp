/*
 * Builds the input window of a fan selection run for one fan family and turns its fields into a
 * run. The constructor builds the duty group, the series tabs and the filter group, loads the
 * series, diameter and size lists, then sets the Tab order. The active tab decides whether full or
 * static pressure is entered, through applyPressureKind. runSelection reads every field through
 * input(), validates it, runs the selection while the progress window shows and, on success, fills
 * the family's chooser window and brings it forward. The smoke-exhaust family adds temperature and
 * fire-class inputs and puts the static-pressure series first.
 */
#include "selection/ui/SelectionWindow.h"

#include "common/NumberEntry.h"
#include "common/ui/BandSlider.h"
#include "common/ui/NumberField.h"
#include "common/ui/SeriesPicture.h"
#include "common/ui/SpinEdit.h"
#include "platform/DataFolder.h"
#include "platform/Messages.h"
#include "platform/ui/KeyboardFocus.h"
#include "selection/FireClass.h"
#include "selection/SelectionInput.h"
#include "selection/ui/FanChooserWindow.h"
#include "selection/ui/ProgressWindow.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zarnik {

namespace {

// Series lists show one picture per series in a static icon grid. The grid cell is wider and
// taller than the icon so the wrapped caption fits under it: a 64 px icon gets a 120 × 108 cell.
QListWidget *makeSeriesList(const QString &name, int iconSize, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    list->setViewMode(QListView::IconMode);
    list->setIconSize(QSize(iconSize, iconSize));
    list->setGridSize(QSize(iconSize + 56, iconSize + 44));
    list->setResizeMode(QListView::Adjust);
    list->setMovement(QListView::Static);
    list->setWordWrap(true);
    list->setSpacing(4);
    return list;
}

// Sets every item of the list to checked or unchecked. It serves "Всем" and the two tool buttons
// of the size list.
void checkAll(QListWidget *list, bool checked)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

} // namespace

SelectionWindow::SelectionWindow(FanFamily family, QWidget *parent)
    : QWidget(parent), m_family(family), m_profile(Profile(family))
{
    // Closing deletes the window together with the child widgets it owns.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(m_profile.selectionObjectName);
    // The smoke flag picks captions, the tab order of the pressure series and the extra
    // temperature and fire-class inputs throughout the constructor.
    const bool smoke = IsSmoke(m_family);

    buildDutyGroup();

    // Series tabs. General windows put the full-pressure series first; the smoke-exhaust window
    // starts with the static-pressure ones.
    m_tabs = new QTabWidget(this);
    m_listPV = makeSeriesList(QStringLiteral("sListView_PV"), m_profile.seriesIconSize, m_tabs);
    m_listPSV = makeSeriesList(QStringLiteral("sListView_PSV"), m_profile.seriesIconSize, m_tabs);
    if (smoke) {
        // In the smoke window the static-pressure list is tab 0. m_fullTab records which index
        // holds the full-pressure list, and fullPressureTabActive compares the current index with
        // it.
        m_fullTab = 1;
        m_tabs->addTab(m_listPSV, QStringLiteral("   Крышные, Пристенные [Psv]   "));
        m_tabs->addTab(m_listPV, QStringLiteral("   Встраиваемые, Серия ЛР (улитка) [Pv]   "));
        m_tabs->widget(0)->setObjectName(QStringLiteral("sListView_PSV"));
    } else {
        m_fullTab = 0;
        m_tabs->addTab(m_listPV, QStringLiteral("   Крышные и встраиваемые [Pv]   "));
        m_tabs->addTab(m_listPSV, QStringLiteral("   Пристенные [Psv]   "));
    }
    m_tabs->tabBar()->setObjectName(QStringLiteral("PageControl"));

    buildFilterGroup();

    m_run = new QPushButton(QStringLiteral("Подбор"), this);
    m_run->setObjectName(QStringLiteral("Button_Podbor"));
    m_run->setDefault(true);
    m_run->setToolTip(QStringLiteral("Щелкните для начала подбора"));
    m_run->setStyleSheet(QStringLiteral("QPushButton { color: white; background: #1f5fbf; font-weight: bold; "
                                        "padding: 6px 24px; }"));
    auto *close = new QPushButton(QStringLiteral("Закрыть"), this);
    close->setObjectName(QStringLiteral("Button_Close"));
    // The lambda drops runSelection's bool. Failures have already been reported to the user inside
    // it.
    connect(m_run, &QPushButton::clicked, this, [this] { runSelection(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    // The inputs scroll when the window is lower than they are (a laptop screen), so the window
    // fits its screen and "Подбор" stays in view.
    auto *inputs = new QWidget;
    auto *left = new QVBoxLayout(inputs);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(m_dutyGroup);
    // The filter group is found by the object name buildFilterGroup gave it, since no member keeps
    // it. Its stretch of 1 gives any extra height to the filters.
    left->addWidget(findChild<QGroupBox *>(QStringLiteral("GroupBox_Diapazon")), 1);
    auto *inputScroll = new QScrollArea(this);
    inputScroll->setObjectName(QStringLiteral("InputsScroll"));
    inputScroll->setWidget(inputs);
    inputScroll->setWidgetResizable(true);
    inputScroll->setFrameShape(QFrame::NoFrame);
    inputScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    inputScroll->setFocusPolicy(Qt::NoFocus); // its fields are the stops
    // Minimum width is the content width plus a vertical scroll bar, so the bar covers no field
    // when it appears. Horizontal scrolling is off, so this width is all the inputs get.
    inputScroll->setMinimumWidth(inputs->sizeHint().width() +
                                 inputScroll->verticalScrollBar()->sizeHint().width());
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_run);
    buttons->addWidget(close);
    auto *right = new QVBoxLayout;
    right->addWidget(m_tabs, 1);
    right->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    // The inputs keep their width and the tabs on the right take any extra width.
    layout->addWidget(inputScroll, 0);
    layout->addLayout(right, 1);

    // The whole tab captions stay readable rather than hidden behind scroll arrows.
    m_tabs->setUsesScrollButtons(false);
    // Connected before fillLists, so the tab it selects already updates the pressure fields.
    connect(m_tabs, &QTabWidget::currentChanged, this, &SelectionWindow::applyPressureKind);
    fillLists();
    // The hints of the fields and buttons also go to the main window's status bar, like the menu's.
    for (QWidget *w : findChildren<QWidget *>()) {
        // Only widgets with a hint and no status tip of their own get the hint copied. This runs
        // after every field is built, so all of them are covered.
        if (!w->toolTip().isEmpty() && w->statusTip().isEmpty())
            w->setStatusTip(w->toolTip());
    }

    // Tab reads the window as it is drawn: the duty point and band, the filters below them, then
    // the series tabs on the right and the buttons under them. The work starts with the flow.
    QList<QWidget *> order{m_inputQ};
    // The pressure fields follow their grid order: static before full in the smoke window, full
    // before static in the general one.
    if (smoke)
        order << m_inputStatic << m_inputFull << m_inputT;
    else
        order << m_inputFull << m_inputStatic;
    order << m_trackBar;
    // Only the smoke window has fire-class buttons. m_fireClass stays null otherwise.
    if (m_fireClass) {
        for (QAbstractButton *b : m_fireClass->buttons())
            order << b;
    }
    order << m_sizesAll << m_sizesChecked << m_tipAll << m_tipClear << m_sizes;
    for (const auto &pole : m_poles)
        order << pole.second;
    // The tab bar is a stop of its own, not the stand-in of the whole tab widget: the lists inside
    // the tab widget follow it and the buttons follow them.
    m_tabs->setFocusProxy(nullptr);
    // NoFocus keeps the tab widget itself from being a stop, so focus lands on the bar or the
    // lists.
    m_tabs->setFocusPolicy(Qt::NoFocus);
    // seriesList(0) and seriesList(1) go by tab index, so the lists follow their visible tab order
    // in either family.
    order << m_tabs->tabBar() << seriesList(0) << seriesList(1) << m_run << close;
    SetTabOrder(order);
    SetFirstField(this, m_inputQ);
    resize(1200, 760);
}

// Lays out the duty point as a three-column grid of caption, field and unit. Each field starts
// from the family's SelectionInput::defaults. The smoke window gets captioned static and full
// pressure fields, a temperature field and fire-class buttons. The general window uses two radio
// buttons as the pressure captions.
void SelectionWindow::buildDutyGroup()
{
    const bool smoke = IsSmoke(m_family);
    const SelectionInput defaults = SelectionInput::defaults(m_family);
    m_dutyGroup = new QGroupBox(
        smoke
            ? QStringLiteral("Требуемый режим работы:")
            : QStringLiteral("Требуемый режим работы и диапазон поиска от требуемого расхода воздуха, в %:"),
        this);
    auto *grid = new QGridLayout(m_dutyGroup);

    // Every field shares the group as parent and a minimum width of 110. It takes its text as a
    // string and steps by the given amount: 100 m3/h for flow, 10 for pressures and temperature.
    auto makeSpin = [this](const QString &name, const QString &text, double step, const QString &hint) {
        auto *spin = new SpinEdit(m_dutyGroup);
        spin->setObjectName(name);
        spin->setText(text);
        spin->setStep(step);
        spin->setToolTip(hint);
        spin->setMinimumWidth(110);
        return spin;
    };

    // The row counter goes up after each grid row, so the rows of either family stack without
    // gaps.
    int row = 0;
    m_inputQ =
        makeSpin(QStringLiteral("Input_Q"), defaults.flow, 100,
                 smoke ? QStringLiteral("Введите требуемый объем удаляемого дыма (м3/час), при заданной т-ре")
                       : QStringLiteral("Введите требуемый расход воздуха (м3/час)"));
    grid->addWidget(new QLabel(smoke ? QStringLiteral("Требуемый объем удаляемого дыма:")
                                     : QStringLiteral("Требуемый расход воздуха:")),
                    row, 0);
    grid->addWidget(m_inputQ, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("м3/час")), row, 2);
    ++row;

    if (smoke) {
        m_inputStatic = makeSpin(QStringLiteral("Input_Pst"), defaults.staticPressure, 10, QString());
        m_inputFull =
            makeSpin(QStringLiteral("Input_Ptotal"), defaults.fullPressure, 10,
                     QStringLiteral("Введите требуемое полное давление, создаваемое вентиляторм  (Па), при "
                                    "заданной т-ре"));
        m_labelStatic = new QLabel(QStringLiteral("Статическое давление преодалеваемое вентилятором:"));
        m_labelFull = new QLabel(QStringLiteral("Полное давление преодалеваемое вентилятором:"));
        m_unitStatic = new QLabel(QStringLiteral("Psv, Па"));
        m_unitFull = new QLabel(QStringLiteral("Pv,   Па"));
        grid->addWidget(m_labelStatic, row, 0);
        grid->addWidget(m_inputStatic, row, 1);
        grid->addWidget(m_unitStatic, row, 2);
        ++row;
        grid->addWidget(m_labelFull, row, 0);
        grid->addWidget(m_inputFull, row, 1);
        grid->addWidget(m_unitFull, row, 2);
        ++row;
        m_inputT = makeSpin(QStringLiteral("Input_T"), defaults.temperature, 10,
                            QStringLiteral("Введите температуру удаляемого дыма (град.Цельсия)"));
        grid->addWidget(new QLabel(QStringLiteral("Температура удаляемого дыма:")), row, 0);
        grid->addWidget(m_inputT, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("град. Цельсия")), row, 2);
        ++row;
        // The SpinEdit's inner QLineEdit is looked up so that each text change, typed or stepped,
        // calls onTemperatureEdited.
        connect(m_inputT->findChild<QLineEdit *>(), &QLineEdit::textChanged, this,
                &SelectionWindow::onTemperatureEdited);
    } else {
        m_rbFull = new QRadioButton(QStringLiteral("Полное давление:"), m_dutyGroup);
        m_rbFull->setObjectName(QStringLiteral("RB_Full"));
        m_rbStat = new QRadioButton(QStringLiteral("Статическое давление:"), m_dutyGroup);
        m_rbStat->setObjectName(QStringLiteral("RB_Stat"));
        // The pressure kind follows the active tab; the user does not click these.
        m_rbFull->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_rbStat->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Without focus they also stay out of the Tab order the constructor builds.
        m_rbFull->setFocusPolicy(Qt::NoFocus);
        m_rbStat->setFocusPolicy(Qt::NoFocus);
        m_inputFull =
            makeSpin(QStringLiteral("Input_P"), defaults.fullPressure, 10,
                     QStringLiteral("Введите требуемое полное давление, создаваемое вентиляторм  (Па)"));
        m_inputStatic =
            makeSpin(QStringLiteral("Input_Pstat"), defaults.staticPressure, 10,
                     QStringLiteral("Введите требуемое статическое давление, создаваемое вентиляторм  (Па)"));
        // The radio buttons are the pressure fields' captions.
        m_inputFull->setAccessibleName(m_rbFull->text());
        m_inputStatic->setAccessibleName(m_rbStat->text());
        m_unitFull = new QLabel(QStringLiteral("Pv,  Па"));
        m_unitStatic = new QLabel(QStringLiteral("Psv, Па"));
        grid->addWidget(m_rbFull, row, 0);
        grid->addWidget(m_inputFull, row, 1);
        grid->addWidget(m_unitFull, row, 2);
        ++row;
        grid->addWidget(m_rbStat, row, 0);
        grid->addWidget(m_inputStatic, row, 1);
        grid->addWidget(m_unitStatic, row, 2);
        ++row;
    }

    // Band: a vertical scale 0..30 % with its display.
    const BandBox band =
        MakeBandBox(smoke ? QStringLiteral("Диапазон поиска от требуемого объема удаляемого дыма, в %")
                          : QStringLiteral("Диапазон поиска, в %"),
                    {0, 30, {5, 15, 30}, 5, 30, 1, defaults.band}, m_dutyGroup);
    // MakeBandBox returns the box and its slider. The slider's start value is the family's default
    // band, and input() reads it from there.
    m_trackBar = band.slider;
    QGroupBox *bandBox = band.box;
    // In the general window the band takes a full-width row of its own. In the smoke window it
    // goes beside the fire-class group below.
    if (!smoke) {
        grid->addWidget(bandBox, row, 0, 1, 3);
        ++row;
    }

    if (smoke) {
        // The fire resistance stands beside the band, so the whole panel fits a laptop's height.
        auto *fire = new QGroupBox(QStringLiteral("Требуемая огнестойкость:"), m_dutyGroup);
        fire->setObjectName(QStringLiteral("RadioGroupStoikost"));
        auto *fireLayout = new QVBoxLayout(fire);
        m_fireClass = new QButtonGroup(fire);
        const QStringList items = {QStringLiteral("300 градусов"), QStringLiteral("400 градусов"),
                                   QStringLiteral("600 градусов")};
        for (int i = 0; i < items.size(); ++i) {
            auto *rb = new QRadioButton(items[i], fire);
            // The ids 0, 1 and 2 follow the list order, so checkedId() is the index of the chosen
            // class and defaults.fireClass picks the starting button.
            m_fireClass->addButton(rb, i);
            fireLayout->addWidget(rb);
        }
        m_fireClass->button(defaults.fireClass)->setChecked(true);
        fireLayout->addStretch(1);
        auto *bandRow = new QHBoxLayout;
        bandRow->addWidget(bandBox, 1);
        bandRow->addWidget(fire);
        grid->addLayout(bandRow, row, 0, 1, 3);
    }
}

// Builds the search filters: a size list switched between all sizes and the checked ones, a hidden
// diameter list, and motor pole checkboxes. The general window also gets hidden supply-phase
// boxes. It ends with the size list locked because "Всем" starts checked.
void SelectionWindow::buildFilterGroup()
{
    const bool smoke = IsSmoke(m_family);
    auto *group = new QGroupBox(QStringLiteral("Диапазон поиска по: -"), this);
    group->setObjectName(QStringLiteral("GroupBox_Diapazon"));
    auto *layout = new QVBoxLayout(group);

    auto *sizeBox = new QGroupBox(QStringLiteral("Типоразмерам:"), group);
    sizeBox->setToolTip(QStringLiteral("Отметьте галочкой интересующие Вас типоразмеры"));
    auto *sizeLayout = new QGridLayout(sizeBox);
    m_sizes = new QListWidget(sizeBox);
    m_sizes->setObjectName(QStringLiteral("ListViewBox_AB"));
    m_sizes->setViewMode(QListView::IconMode);
    m_sizes->setFlow(QListView::LeftToRight);
    m_sizes->setWrapping(true);
    m_sizes->setGridSize(QSize(70, 22));
    m_sizes->setMovement(QListView::Static);
    m_sizes->setResizeMode(QListView::Adjust);
    m_sizes->setMinimumHeight(90);
    m_sizesAll = new QRadioButton(QStringLiteral("Всем"), sizeBox);
    m_sizesAll->setObjectName(QStringLiteral("RadioButton3"));
    m_sizesChecked = new QRadioButton(QStringLiteral("Отмеченным"), sizeBox);
    m_sizesChecked->setObjectName(QStringLiteral("RadioButton4"));
    // This is checked before the toggled handlers are connected, so no handler runs here. The
    // locked state is set at the end instead.
    m_sizesAll->setChecked(true);
    m_tipAll = new QToolButton(sizeBox);
    m_tipAll->setObjectName(QStringLiteral("b_tip_all"));
    m_tipAll->setText(QStringLiteral("✔"));
    m_tipAll->setToolTip(QStringLiteral("Отметить все типоразмеры"));
    m_tipClear = new QToolButton(sizeBox);
    m_tipClear->setObjectName(QStringLiteral("b_tip_clear"));
    m_tipClear->setText(QStringLiteral("✘"));
    m_tipClear->setToolTip(QStringLiteral("Снять отметки со всех типоразмеров"));
    sizeLayout->addWidget(m_sizesAll, 0, 0);
    sizeLayout->addWidget(m_sizesChecked, 0, 1);
    sizeLayout->addWidget(m_tipAll, 0, 2);
    sizeLayout->addWidget(m_tipClear, 0, 3);
    sizeLayout->addWidget(m_sizes, 1, 0, 1, 4);
    // "Всем" checks every size again and locks the list, so input() reports every size as checked.
    // "Отмеченным" only unlocks the list and keeps the current marks.
    connect(m_sizesAll, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            checkAll(m_sizes, true);
            setSizeListEnabled(false);
        }
    });
    connect(m_sizesChecked, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            setSizeListEnabled(true);
    });
    connect(m_tipAll, &QToolButton::clicked, this, [this] { checkAll(m_sizes, true); });
    connect(m_tipClear, &QToolButton::clicked, this, [this] { checkAll(m_sizes, false); });
    layout->addWidget(sizeBox, 1);

    // Diameters: kept for the data but hidden; the run does not use them.
    auto *diaBox = new QGroupBox(QStringLiteral("-Диаметрам рабочих колес:"), group);
    auto *diaLayout = new QVBoxLayout(diaBox);
    m_diameters = new QListWidget(diaBox);
    m_diameters->setObjectName(QStringLiteral("CheckListBox_D"));
    diaLayout->addWidget(m_diameters);
    diaBox->hide();
    layout->addWidget(diaBox);

    auto *motors = new QGroupBox(smoke ? QStringLiteral("- По частотам вращения рабочего колеса:")
                                       : QStringLiteral("- По типам электродвигателей:"),
                                 group);
    motors->setToolTip(
        QStringLiteral(" В скобках приведена соответствующая синхронная частота вращения рабочего "
                       "колеса"));
    auto *motorsLayout = new QVBoxLayout(motors);
    auto *poleBox = new QGroupBox(QStringLiteral("Полюсность электродвигателя:"), motors);
    auto *poleLayout = new QGridLayout(poleBox);
    // Each entry pairs a pole count with a checkbox object name and its caption in each window. An
    // empty general caption means the entry exists only in the smoke window.
    struct PoleItem
    {
        int poles;
        const char *name;
        QString general, smoke;
    };
    const QList<PoleItem> items = {
        {2, "CheckBox1", QStringLiteral("2-х полюсные     (3000 об/мин)"),
         QStringLiteral("2-х полюсные      (3000 об/мин)")},
        {4, "CheckBox2", QStringLiteral("4-х полюсные     (1500 об/мин)"),
         QStringLiteral("4-х полюсные      (1500 об/мин)")},
        {6, "CheckBox3", QStringLiteral("6-ти полюсные   (1000 об/мин)"),
         QStringLiteral("6-ти полюсные   (1000 об/мин)")},
        {8, "CheckBox4", QStringLiteral("8-ми полюсные   (750 об/мин)"),
         QStringLiteral("8-ми полюсные   (750 об/мин)")},
        {12, "CheckBox5", QString(), QStringLiteral("12-ти полюсные   (500 об/мин)")},
        {16, "CheckBox6", QString(), QStringLiteral("16-ти полюсные   (375 об/мин)")}};
    // index places the boxes in two columns. Poles 2, 4, 6 and 8 land at (0,0), (0,1), (1,0) and
    // (1,1). The 12- and 16-pole entries come last, so skipping them leaves no gap.
    int index = 0;
    for (const PoleItem &p : items) {
        // The general window skips the 12- and 16-pole entries entirely.
        if (!smoke && p.general.isEmpty())
            continue;
        auto *box = new QCheckBox(smoke ? p.smoke : p.general, poleBox);
        box->setObjectName(QString::fromLatin1(p.name));
        box->setChecked(true);
        if (p.poles >= 12)
            box->hide(); // always checked: 12- and 16-pole fans are never excluded
        else
            poleLayout->addWidget(box, index / 2, index % 2);
        ++index;
        // m_poles keeps each pole count with its box in this order. Both input() and the Tab order
        // read it.
        m_poles.append({p.poles, box});
    }
    motorsLayout->addWidget(poleBox);
    if (!smoke) {
        // The supply group is hidden, so both phases always stay checked.
        auto *phaseBox = new QGroupBox(QStringLiteral("Подводимое электоропитание:"), motors);
        auto *phaseLayout = new QHBoxLayout(phaseBox);
        m_phase1 = new QCheckBox(QStringLiteral("Одно фазное"), phaseBox);
        m_phase1->setObjectName(QStringLiteral("CheckBox1Faz"));
        m_phase3 = new QCheckBox(QStringLiteral("Трех фазное"), phaseBox);
        m_phase3->setObjectName(QStringLiteral("CheckBox3Faz"));
        m_phase1->setChecked(true);
        m_phase3->setChecked(true);
        phaseLayout->addWidget(m_phase1);
        phaseLayout->addWidget(m_phase3);
        phaseBox->hide();
        motorsLayout->addWidget(phaseBox);
    }
    layout->addWidget(motors);
    // This matches "Всем" being checked: the list is locked and the tool buttons are hidden.
    setSizeListEnabled(false);
}

// Locks or unlocks the size list. The mark-all and clear buttons are visible only while the list
// is editable.
void SelectionWindow::setSizeListEnabled(bool enabled)
{
    m_sizes->setEnabled(enabled);
    m_tipAll->setVisible(enabled);
    m_tipClear->setVisible(enabled);
}

void SelectionWindow::fillLists()
{
    QString error;
    // On a load error the error is shown and the function returns before any tab is chosen and
    // before m_listsFilled is set, so the lists stay empty.
    const SelectionLists lists = LoadSelectionLists(m_family, &error);
    if (!error.isEmpty()) {
        Messages::show(error, MessageKind::Error);
        return;
    }
    for (const SeriesEntry &s : lists.series) {
        // A series goes to the full-pressure list when s.davlen is set, and to the static-pressure
        // list otherwise. It starts unchecked, so the user picks the series.
        QListWidget *list = s.davlen ? m_listPV : m_listPSV;
        auto *item = new QListWidgetItem(SeriesPicture(s.series, m_profile.seriesIconSize), s.series, list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    // Only the General family replaces the tab captions set in the constructor.
    if (m_family == FanFamily::General) {
        m_tabs->setTabText(0, QStringLiteral("Радиальные, [Pv] "));
        m_tabs->setTabText(1, QStringLiteral("Канальные и крышные, [Psv] "));
    }
    // m_fullTab is 0 or 1, so 1 - m_fullTab is the other tab. In the smoke window (m_fullTab 1)
    // with startsOnFullPressure false, tab 0 opens: the static-pressure list.
    m_tabs->setCurrentIndex(m_profile.startsOnFullPressure ? m_fullTab : 1 - m_fullTab);
    for (const QString &d : lists.diameters) {
        auto *item = new QListWidgetItem(d, m_diameters);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    for (const QString &a : lists.sizes) {
        auto *item = new QListWidgetItem(a, m_sizes);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // Sizes start all checked, which matches "Всем" being the selected choice.
        item->setCheckState(Qt::Checked);
    }
    m_diameters->setEnabled(false);
    m_listsFilled = true;
    // This is called directly because setCurrentIndex signals only when the index changes. If the
    // chosen tab was already current, the fields would otherwise keep their initial enabled state.
    applyPressureKind();
}

bool SelectionWindow::fullPressureTabActive() const
{
    return m_tabs->currentIndex() == m_fullTab;
}

// Enables only the field, unit and caption of the active tab's pressure kind. m_labelFull exists
// only in the smoke window and m_rbFull only in the general one, so the null checks select the
// family. The radio buttons are also checked to show the kind.
void SelectionWindow::applyPressureKind()
{
    const bool full = fullPressureTabActive();
    m_inputFull->setEnabled(full);
    m_unitFull->setEnabled(full);
    m_inputStatic->setEnabled(!full);
    m_unitStatic->setEnabled(!full);
    if (m_labelFull) {
        m_labelFull->setEnabled(full);
        m_labelStatic->setEnabled(!full);
    }
    if (m_rbFull) {
        m_rbFull->setEnabled(full);
        m_rbFull->setChecked(full);
        m_rbStat->setEnabled(!full);
        m_rbStat->setChecked(!full);
    }
}

void SelectionWindow::onTemperatureEdited()
{
    // The parsed temperature and the current class go to FireClassAfterTemperature. Its result is
    // used as a button id of m_fireClass, 0 to 2.
    const int fireClass = FireClassAfterTemperature(ParseNumber(m_inputT->text()), m_fireClass->checkedId());
    m_fireClass->button(fireClass)->setChecked(true);
}

// Opens a tab, checks every series in it, and fills the flow and the pressure field of that tab's
// kind. Tab m_fullTab gets the full pressure, the other tab the static one.
void SelectionWindow::presetDuty(int tab, const QString &flow, const QString &pressure)
{
    m_tabs->setCurrentIndex(tab);
    // This is called directly because setCurrentIndex signals only on a change. The field choice
    // just below depends on the enabled state being current.
    applyPressureKind();
    if (QListWidget *list = seriesList(tab)) {
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(Qt::Checked);
    }
    m_inputQ->setText(flow);
    (fullPressureTabActive() ? m_inputFull : m_inputStatic)->setText(pressure);
}

QListWidget *SelectionWindow::seriesList(int tab) const
{
    // Returns null when the index holds no widget or when the widget is not a QListWidget.
    return qobject_cast<QListWidget *>(m_tabs->widget(tab));
}

FanChooserWindow *SelectionWindow::chooser() const
{
    return FanChooserWindow::of(m_family);
}

SelectionInput SelectionWindow::input() const
{
    // Starting from the family defaults lets values this window has no widget for keep their
    // defaults. Examples are temperature and fire class in the general window, and phases in the
    // smoke window.
    SelectionInput in = SelectionInput::defaults(m_family);
    in.flow = m_inputQ->text();
    // Both pressure texts are passed. fullPressureTab records which kind the active tab stands
    // for.
    in.fullPressure = m_inputFull->text();
    in.staticPressure = m_inputStatic->text();
    if (m_inputT)
        in.temperature = m_inputT->text();
    in.fullPressureTab = fullPressureTabActive();
    in.band = m_trackBar->value();
    // Only the checked series of the active tab are sent. Marks on the other tab are ignored.
    const QListWidget *list = seriesList(m_tabs->currentIndex());
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked)
            in.checkedSeries << list->item(i)->text();
    }
    for (int i = 0; i < m_sizes->count(); ++i) {
        const QListWidgetItem *item = m_sizes->item(i);
        (item->checkState() == Qt::Checked ? in.checkedSizes : in.uncheckedSizes) << item->text().trimmed();
    }
    // Cleared so that only the boxes' states count. In the smoke window the hidden 12- and 16-pole
    // boxes stay checked and are always included.
    in.checkedPoles.clear();
    for (const auto &pole : m_poles) {
        if (pole.second->isChecked())
            in.checkedPoles << pole.first;
    }
    if (m_phase1) {
        in.singlePhase = m_phase1->isChecked();
        in.threePhase = m_phase3->isChecked();
    }
    if (m_fireClass)
        in.fireClass = m_fireClass->checkedId();
    return in;
}

// Returns false when validation fails or the run ends with any status but Done. The failure has
// been shown to the user in both cases.
bool SelectionWindow::runSelection()
{
    const Validated<SelectionRequest> v = ValidateSelection(input());
    if (!v.ok()) {
        ShowInputFailure(this, v.failure);
        return false;
    }
    const SelectionRequest &request = *v.accepted;
    SelectionOutcome outcome;
    {
        // The inner scope ends the guard before any message is shown. The progress window is
        // therefore hidden before a message box appears, and also when RunSelection throws.
        ProgressGuard progress;
        outcome = RunSelection(request);
    }
    if (outcome.status != SelectionOutcome::Status::Done) {
        // A Failure status is shown as errors. Any other status but Done is shown as warnings.
        Messages::showAll(outcome.messages, outcome.status == SelectionOutcome::Status::Failure
                                                ? MessageKind::Error
                                                : MessageKind::Warning);
        return false;
    }
    FanChooserWindow *c = chooser();
    c->fill(outcome, request);
    // The modular-system button is hidden after every run started from this window.
    if (c->modularButton())
        c->modularButton()->hide();
    c->show();
    c->raise();
    c->activateWindow();
    // Focus goes to the fan names, so arrow keys and Enter work on the results at once.
    c->nameList()->setFocus();
    return true;
}

void SelectionWindow::keyPressEvent(QKeyEvent *event)
{
    // Return or Enter reaching the window, whichever field sent it, starts a run. Other keys go to
    // QWidget.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        runSelection();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SelectionWindow::closeEvent(QCloseEvent *event)
{
    // Accepting lets the close go ahead, and WA_DeleteOnClose then deletes the window.
    event->accept();
}

} // namespace zarnik
