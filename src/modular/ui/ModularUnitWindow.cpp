/*
 * Drives a modular supply unit through three tab pages (ducts only, heater and cooler inputs, and
 * the selection of elements) while all the calculation stays in m_unit. Each user action calls an
 * m_unit method and then redraws from its UnitState through showUnit and its parts, so the widgets
 * only mirror the state. m_filling is raised while fields and lists are filled from code, so their
 * change handlers neither write back into m_unit nor mirror or refresh anything. Fields travel as
 * ModularInput: it is read by input() for runs, projects and settings, and written back by
 * setInput. A successful run from either page opens the selection page, and the fan button hands
 * the result to the fan window.
 */
#include "modular/ui/ModularUnitWindow.h"

#include "common/NumberEntry.h"
#include "common/ui/CalcFiles.h"
#include "common/ui/NumberField.h"
#include "common/ui/SpinEdit.h"
#include "modular/ModularProjectFile.h"
#include "modular/ModularReport.h"
#include "modular/ModularSettings.h"
#include "modular/ui/PieceCountDialog.h"
#include "modular/ui/SystemKindDialog.h"
#include "modular/ui/UnitFanWindow.h"
#include "platform/DataFolder.h"
#include "platform/Messages.h"
#include "platform/TextCodec.h"
#include "platform/ui/FileDialogs.h"
#include "selection/ui/ProgressWindow.h"
#include "viewers/ui/DocumentWindow.h"
#include "viewers/ui/PhotoWindow.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zarnik {

namespace {

const QString kProjectFilter = QStringLiteral("Проект расчета модульных систем (*.pritochprj) ");

// Indexed by ComponentKind value: entry k names the list of kind k. The order must match
// builtInTree, whose captions head the same pages.
const char *const kComponentListNames[kComponentKinds] = {"CheckListBox_Klapana", "CheckListBox_Filter_s",
                                                          "CheckListBox_Glush", "CheckListBox_Reshetki",
                                                          "CheckListBox_Vstavki"};

// Used when the tree file yields no lines and the tree is still empty. Its top-level order must
// follow the component pages, because a tree position selects the page of the same index.
QStringList builtInTree()
{
    return {QStringLiteral("Клапана"), QStringLiteral("Фильтры"), QStringLiteral("Глушители"),
            QStringLiteral("Жалюзи"), QStringLiteral("Мягкие вставки")};
}

SpinEdit *numberRow(QGridLayout *grid, const QString &label, const QString &name, const QString &unit,
                    double step, double minimum = 0, double maximum = 0)
{
    QWidget *parent = grid->parentWidget();
    // An empty QGridLayout still reports one row, so without this test the first field would land
    // on row 1 instead of row 0. Later calls append below the last row.
    const int row = grid->count() == 0 ? 0 : grid->rowCount();
    auto *field = new SpinEdit(parent);
    field->setObjectName(name);
    field->setStep(step);
    // Equal bounds, as with the defaults 0 and 0, mean that no range is set.
    if (minimum != maximum)
        field->setRange(minimum, maximum);
    field->setMinimumWidth(90);
    field->setMaximumWidth(120);
    grid->addWidget(new QLabel(label, parent), row, 0);
    grid->addWidget(field, row, 1);
    grid->addWidget(new QLabel(unit, parent), row, 2);
    // The fields stay beside their captions however wide the window is.
    grid->setColumnStretch(3, 1);
    return field;
}

// Row height 22 is relied on by the fixed heights computed for the candidate and cooler grids.
QTableWidget *grid(const QString &name, int rows, int columns, QWidget *parent)
{
    auto *table = new QTableWidget(rows, columns, parent);
    table->setObjectName(name);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->setVisible(false);
    table->verticalHeader()->setDefaultSectionSize(22);
    return table;
}

// Cells added by setRowCount or setColumnCount have no item yet, so one is created on first use.
// Later calls only change the text and keep the font and colours set on the item.
void setCell(QTableWidget *table, int row, int column, const QString &text)
{
    auto *item = table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        table->setItem(row, column, item);
    }
    item->setText(text);
}

QListWidget *checkList(const QString &name, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    return list;
}

// Any earlier items are discarded. Items beyond the end of checks start unchecked, e.g. five types
// with three saved checks leave the last two unchecked. This is how a catalogue with more types
// than the settings knows about still fills.
void fillChecks(QListWidget *list, const QStringList &items, const std::vector<bool> &checks)
{
    list->clear();
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto *item = new QListWidgetItem(items[i], list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(size_t(i) < checks.size() && checks[size_t(i)] ? Qt::Checked : Qt::Unchecked);
    }
}

// One flag per item in list order, the form fillChecks takes back.
std::vector<bool> checksOf(const QListWidget *list)
{
    std::vector<bool> checks;
    for (int i = 0; i < list->count(); ++i)
        checks.push_back(list->item(i)->checkState() == Qt::Checked);
    return checks;
}

} // namespace

// The pages are built first because the visibility calls and setInput below need their widgets.
ModularUnitWindow::ModularUnitWindow(ModularCatalogue catalogue, int kind, QWidget *parent)
    : QWidget(parent), m_unit(std::move(catalogue), kind)
{
    setObjectName(QStringLiteral("TMDIChildPritoch"));
    setWindowTitle(QStringLiteral("Подбор агрегатов вентиляционных сборных:"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildHeader());
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->addTab(buildDuctPage(), QStringLiteral("Без нагрева и охлаждения"));
    m_pages->addTab(buildInputPage(), InputPageCaption(kind));
    m_pages->addTab(buildSelectionPage(), QStringLiteral("Промежуточный подбор/выбор элементов"));
    layout->addWidget(m_pages, 1);

    m_heaterGroup->setVisible(HeaterGroupShown(kind));
    m_coolerGroup->setVisible(CoolerGroupShown(kind));
    m_candidateGrid->setVisible(false);
    m_coolerGrid->setVisible(false);
    // The built-in tree file fills the kinds before any run, and a run may later load another
    // tree.
    loadTree(QStringLiteral("tepltree.txt"));

    // A new window: the defaults, every heater type checked, then the user's last values.
    ModularInput in;
    // Every type starts checked. The settings read next may replace these flags, and fillChecks
    // pads any shortfall with unchecked.
    in.waterChecked.assign(size_t(m_unit.catalogue().waterTypes().size()), true);
    in.electricChecked.assign(size_t(m_unit.catalogue().electricTypes().size()), true);
    ReadModularSettings(in);
    // For kinds 1 and 3 a saved velocity above 3 is clipped, e.g. "4" becomes "3". An unreadable
    // text counts as 0 and is kept as it stands.
    if ((kind == 1 || kind == 3) && ParseNumber(in.vmax).value_or(0.0) > 3)
        in.vmax = QStringLiteral("3");
    // setInput runs with m_filling raised, so the duct list is not refreshed by the field
    // handlers; it is refreshed explicitly next.
    setInput(in);
    refreshDuctList();
    // Kind 0 has no heater or cooler and opens on the duct page. The other kinds open on the input
    // page.
    m_pages->setCurrentIndex(kind == 0 ? 0 : 1);
    showUnit();
    markProjectClean();
}

QWidget *ModularUnitWindow::buildHeader()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("Проект:"), bar));
    m_projectName = new QLineEdit(bar);
    m_projectName->setObjectName(QStringLiteral("Input_ProjectName"));
    row->addWidget(m_projectName, 1);
    auto *load = new QToolButton(bar);
    load->setObjectName(QStringLiteral("Button_LoadProject"));
    load->setText(QStringLiteral("Загрузить..."));
    load->setToolTip(QStringLiteral("Загрузить проект из файла"));
    auto *save = new QToolButton(bar);
    save->setObjectName(QStringLiteral("Button_SaveProject"));
    save->setText(QStringLiteral("Сохранить..."));
    save->setToolTip(QStringLiteral("Сохранить проект в файле"));
    auto *description = new QPushButton(QStringLiteral("Описание"), bar);
    description->setObjectName(QStringLiteral("Button_Description"));
    auto *photo = new QPushButton(QStringLiteral("Фото"), bar);
    photo->setObjectName(QStringLiteral("Button_Photo"));
    row->addWidget(load);
    row->addWidget(save);
    row->addSpacing(20);
    row->addWidget(description);
    row->addWidget(photo);
    connect(load, &QToolButton::clicked, this, &ModularUnitWindow::loadProject);
    connect(save, &QToolButton::clicked, this, &ModularUnitWindow::saveProject);
    connect(description, &QPushButton::clicked, this, &ModularUnitWindow::showDescription);
    connect(photo, &QPushButton::clicked, this, &ModularUnitWindow::showPhoto);
    return bar;
}

QWidget *ModularUnitWindow::buildDuctPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QHBoxLayout(page);
    auto *inputs = new QGroupBox(QStringLiteral("Исходные данные:"), page);
    auto *fields = new QGridLayout(inputs);
    m_flowDucts = numberRow(fields, QStringLiteral("Расход воздуха:"), QStringLiteral("Input_Gv_without"),
                            QStringLiteral("м3/час"), 100);
    m_pressureDucts = numberRow(fields, QStringLiteral("Свободное давление:"),
                                QStringLiteral("Input_Psvob_without"), QStringLiteral("Па"), 50, 0, 10000);
    m_vmaxDucts = numberRow(fields, QStringLiteral("Максимальная скорость воздуха в канале:"),
                            QStringLiteral("InputVmax_without"), QStringLiteral("м/с"), 1, 0, 15);
    // Only a starting text: setInput in the constructor overwrites it with the saved value.
    m_vmaxDucts->setText(QStringLiteral("4"));
    auto *next = new QPushButton(QStringLiteral("Далее>>"), inputs);
    next->setObjectName(QStringLiteral("Button_NextWithout"));
    fields->addWidget(next, fields->rowCount(), 1, 1, 2);
    fields->setRowStretch(fields->rowCount(), 1);
    layout->addWidget(inputs);

    auto *ducts = new QGroupBox(
        QStringLiteral("Соотношения скорости воздуха в канале в зависимости от расхода:"), page);
    auto *ductLayout = new QVBoxLayout(ducts);
    // Starts with no rows. refreshDuctList sizes and fills it from the state.
    m_ductGrid = grid(QStringLiteral("StringGrid_Kanal"), 0, 3, ducts);
    m_ductGrid->setHorizontalHeaderLabels(
        {QStringLiteral("Размер канала"), QStringLiteral("Скорость воздуха в канале"), QString()});
    m_ductGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_ductGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ductLayout->addWidget(m_ductGrid);
    layout->addWidget(ducts, 1);

    connect(next, &QPushButton::clicked, this, &ModularUnitWindow::runWithoutExchangers);
    // The grid row is 0-based and the state's current duct row is 1-based, so row 0 becomes 1.
    connect(m_ductGrid, &QTableWidget::cellClicked, this,
            [this](int row, int) { m_unit.setCurrentDuctRow(row + 1); });
    // A double click both picks the duct and runs, as the Next button does with the picked row.
    connect(m_ductGrid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        m_unit.setCurrentDuctRow(row + 1);
        runWithoutExchangers();
    });
    // The handler looks up m_flow only when text changes, so it does not matter that the input
    // page's fields do not exist yet.
    connectMirror(m_flowDucts);
    return page;
}

QWidget *ModularUnitWindow::buildInputPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *common = new QGroupBox(QStringLiteral("Параметры системы:"), page);
    auto *commonFields = new QGridLayout(common);
    m_pressure = numberRow(commonFields, QStringLiteral("Свободное давление:"), QStringLiteral("Input_Psvob"),
                           QStringLiteral("Па"), 50, 0, 10000);
    m_vmax = numberRow(commonFields, QStringLiteral("Максимальная скорость воздуха в канале:"),
                       QStringLiteral("Input_Vmax"), QStringLiteral("м/с"), 1, 0, 15);
    layout->addWidget(common);

    auto *groups = new QHBoxLayout;
    m_heaterGroup = new QGroupBox(QStringLiteral("Нагреватель (холодный период):"), page);
    m_heaterGroup->setObjectName(QStringLiteral("GroupBox_Nagrev"));
    auto *heater = new QGridLayout(m_heaterGroup);
    heater->addWidget(new QLabel(QStringLiteral("Водяные теплообменники:"), m_heaterGroup), 0, 0);
    heater->addWidget(new QLabel(QStringLiteral("Электрические теплообменники:"), m_heaterGroup), 0, 1);
    m_waterTypes = checkList(QStringLiteral("CheckListBoxTeploob"), m_heaterGroup);
    m_electricTypes = checkList(QStringLiteral("CheckListBoxTeplElektr"), m_heaterGroup);
    m_waterTypes->setMaximumHeight(110);
    m_electricTypes->setMaximumHeight(110);
    heater->addWidget(m_waterTypes, 1, 0);
    heater->addWidget(m_electricTypes, 1, 1);
    auto *heaterFields = new QGridLayout;
    heater->addLayout(heaterFields, 2, 0, 1, 2);
    m_flow = numberRow(heaterFields, QStringLiteral("Расход воздуха через нагреватель:"),
                       QStringLiteral("Input_Gv"), QStringLiteral("м3/час"), 100);
    m_tv1 = numberRow(heaterFields, QStringLiteral("Температура воздуха на входе:"),
                      QStringLiteral("Input_tv1"), QStringLiteral("град. Ц"), 1);
    m_tv2 = numberRow(heaterFields, QStringLiteral("Температура воздуха на выходе:"),
                      QStringLiteral("Input_tv2"), QStringLiteral("град. Ц"), 1);
    m_tj1 = numberRow(heaterFields, QStringLiteral("Температура горячей воды на входе:"),
                      QStringLiteral("Input_tj1"), QStringLiteral("град. Ц"), 5);
    m_tj2 = numberRow(heaterFields, QStringLiteral("Температура горячей воды на выходе:"),
                      QStringLiteral("Input_tj2"), QStringLiteral("град. Ц"), 5);
    heater->setRowStretch(3, 1);
    groups->addWidget(m_heaterGroup, 1);

    m_coolerGroup = new QGroupBox(QStringLiteral("Охладитель (теплый период):"), page);
    m_coolerGroup->setObjectName(QStringLiteral("GroupBox_Oxl"));
    auto *cooler = new QVBoxLayout(m_coolerGroup);
    m_coolerTypeGroup = new QGroupBox(QStringLiteral("Тип охладителя:"), m_coolerGroup);
    m_coolerTypeGroup->setObjectName(QStringLiteral("RG_Tip_oxl"));
    auto *typeRow = new QHBoxLayout(m_coolerTypeGroup);
    m_coolerType = new QButtonGroup(m_coolerTypeGroup);
    const QStringList types = CoolerTypeChoices();
    for (int i = 0; i < types.size(); ++i) {
        auto *button = new QRadioButton(types[i], m_coolerTypeGroup);
        m_coolerType->addButton(button, i);
        typeRow->addWidget(button);
    }
    // Freon (id 1) is the default. input() turns any id other than 0 into 1.
    m_coolerType->button(1)->setChecked(true);
    // Only freon coolers are offered for now; the choice is kept in projects and settings.
    m_coolerTypeGroup->setVisible(false);
    cooler->addWidget(m_coolerTypeGroup);
    auto *coolerFields = new QGridLayout;
    cooler->addLayout(coolerFields);
    m_coolerFlow = numberRow(coolerFields, QStringLiteral("Расход воздуха через охладитель:"),
                             QStringLiteral("Input_Gv_oxl"), QStringLiteral("м3/час"), 100);
    m_coolerTv1 = numberRow(coolerFields, QStringLiteral("Температура воздуха на входе:"),
                            QStringLiteral("Input_tv1_oxl"), QStringLiteral("град. Ц"), 1);
    m_coolerTv2 = numberRow(coolerFields, QStringLiteral("Температура воздуха на выходе:"),
                            QStringLiteral("Input_tv2_oxl"), QStringLiteral("град. Ц"), 1);
    m_humidity = numberRow(coolerFields, QStringLiteral("Относительная влажность воздуха:"),
                           QStringLiteral("Input_VL"), QStringLiteral("%"), 1, 0, 100);
    cooler->addStretch(1);
    groups->addWidget(m_coolerGroup, 1);
    layout->addLayout(groups, 1);

    auto *next = new QPushButton(QStringLiteral("Далее >>"), page);
    next->setObjectName(QStringLiteral("Button_Next"));
    layout->addWidget(next, 0, Qt::AlignRight);
    connect(next, &QPushButton::clicked, this, &ModularUnitWindow::runWithExchangers);
    // The two pressure mirrors are connected here, once both fields exist. Each direction has its
    // own handler.
    connectMirror(m_flow);
    connectMirror(m_pressure);
    connectMirror(m_pressureDucts);
    // The duct page's velocity has no mirror on the input page (m_vmax is separate), but any
    // change to it rebuilds the duct list.
    if (auto *edit = m_vmaxDucts->findChild<QLineEdit *>()) {
        connect(edit, &QLineEdit::textChanged, this, [this] {
            if (!m_filling)
                refreshDuctList();
        });
    }
    return page;
}

QWidget *ModularUnitWindow::buildSelectionPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *top = new QHBoxLayout;
    // Column 0 holds the row titles, and columns from 1 on hold candidates, with column c showing
    // candidates[c - 1].
    m_candidateGrid = grid(QStringLiteral("StringGrid_Teploob"), kCandidateRows, 2, page);
    m_candidateGrid->horizontalHeader()->setVisible(false);
    m_candidateGrid->setSelectionMode(QAbstractItemView::NoSelection);
    m_candidateGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // All eleven rows stay in view; up to ten candidates scroll sideways.
    m_candidateGrid->setFixedHeight(kCandidateRows * 22 + 2 * m_candidateGrid->frameWidth() +
                                    m_candidateGrid->horizontalScrollBar()->sizeHint().height());
    // Indexed by row, so the list must hold at least kCandidateRows titles.
    const QStringList titles = CandidateRowTitles();
    for (int r = 0; r < kCandidateRows; ++r)
        setCell(m_candidateGrid, r, 0, titles[r]);
    m_candidateGrid->resizeColumnToContents(0);
    top->addWidget(m_candidateGrid, 1, Qt::AlignTop);
    m_coolerGrid = grid(QStringLiteral("StringGrid_Oxl"), kCoolerRows, 2, page);
    m_coolerGrid->horizontalHeader()->setVisible(false);
    m_coolerGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_coolerGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_coolerGrid->setColumnWidth(0, 150);
    m_coolerGrid->setColumnWidth(1, 140);
    // 290 is the sum of the two column widths set above, so the grid fits them with no scroll bar.
    m_coolerGrid->setFixedSize(290 + 2 * m_coolerGrid->frameWidth(),
                               kCoolerRows * 22 + 2 * m_coolerGrid->frameWidth());
    const QStringList coolerTitles = CoolerRowTitles();
    for (int r = 0; r < kCoolerRows; ++r)
        setCell(m_coolerGrid, r, 0, coolerTitles[r]);
    top->addWidget(m_coolerGrid, 0, Qt::AlignTop);
    top->addStretch(0); // a unit without heater keeps its cooler grid on the left
    layout->addLayout(top);

    auto *bottom = new QHBoxLayout;
    m_tree = new QTreeWidget(page);
    m_tree->setObjectName(QStringLiteral("TreeView_Elements"));
    m_tree->setHeaderHidden(true);
    m_tree->setFixedWidth(150);
    bottom->addWidget(m_tree);
    m_componentPages = new QStackedWidget(page);
    m_componentPages->setObjectName(QStringLiteral("PageControl_Elements"));
    const QStringList tabs = builtInTree();
    // Page k of the stacked widget and list k both belong to ComponentKind(k). The tree selects
    // pages by top-level position.
    for (int k = 0; k < kComponentKinds; ++k) {
        auto *box = new QGroupBox(tabs[k], m_componentPages);
        auto *boxLayout = new QVBoxLayout(box);
        QListWidget *list = checkList(QLatin1String(kComponentListNames[k]), box);
        boxLayout->addWidget(list);
        m_componentLists[size_t(k)] = list;
        m_componentPages->addWidget(box);
        const auto kind = ComponentKind(k);
        // Besides updating the state, the handler marks the list as toggled. The itemClicked
        // handler below consumes this mark, so a click that ticks a box does not also open the
        // count dialog.
        connect(list, &QListWidget::itemChanged, this, [this, list, kind](QListWidgetItem *item) {
            if (m_filling)
                return;
            m_unit.setComponentChecked(kind, list->row(item), item->checkState() == Qt::Checked);
            list->setProperty("toggled", true);
            showTotals();
        });
        // Only silencers and inserts carry piece counts, so only their lists open the count dialog
        // on a click.
        if (kind == ComponentKind::Silencer || kind == ComponentKind::Insert) {
            connect(list, &QListWidget::itemClicked, this, [this, list, kind](QListWidgetItem *item) {
                // A click on the check box only toggles the item.
                if (list->property("toggled").toBool()) {
                    list->setProperty("toggled", false);
                    return;
                }
                editCount(kind, list->row(item));
            });
        }
    }
    bottom->addWidget(m_componentPages, 3);
    auto *compositionBox = new QGroupBox(QStringLiteral("Выбранные элементы:"), page);
    auto *compositionLayout = new QVBoxLayout(compositionBox);
    m_composition = new QListWidget(compositionBox);
    m_composition->setObjectName(QStringLiteral("ListBox_Sostav"));
    // A composition line ends with what matters most (resistance, pieces): on a narrow screen it
    // wraps rather than losing its end.
    m_composition->setWordWrap(true);
    m_composition->setTextElideMode(Qt::ElideNone);
    m_composition->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_composition->setResizeMode(QListView::Adjust);
    compositionLayout->addWidget(m_composition);
    bottom->addWidget(compositionBox, 3);

    auto *totals = new QGroupBox(QStringLiteral("Итого по выбранным:"), page);
    totals->setObjectName(QStringLiteral("GroupBox_Itogo"));
    auto *totalsLayout = new QGridLayout(totals);
    totalsLayout->addWidget(new QLabel(QStringLiteral("(без ветилятора и ККБ)"), totals), 0, 0, 1, 2);
    totalsLayout->addWidget(new QLabel(QStringLiteral("Сумма длин секций"), totals), 1, 0);
    m_kindLabel = new QLabel(totals);
    m_kindLabel->setObjectName(QStringLiteral("Label_Kind"));
    totalsLayout->addWidget(m_kindLabel, 2, 0);
    m_lengthTotal = new QLabel(totals);
    m_lengthTotal->setObjectName(QStringLiteral("Label_SumDlina"));
    totalsLayout->addWidget(m_lengthTotal, 2, 1);
    totalsLayout->addWidget(new QLabel(QStringLiteral("Суммарное сопротив-\nление воздуху:"), totals), 3, 0);
    m_pressureTotal = new QLabel(totals);
    m_pressureTotal->setObjectName(QStringLiteral("Label_SumSoprotivl"));
    totalsLayout->addWidget(m_pressureTotal, 3, 1);
    totalsLayout->addWidget(new QLabel(QStringLiteral("Общая стоимость:"), totals), 4, 0);
    m_costTotal = new QLabel(totals);
    m_costTotal->setObjectName(QStringLiteral("Label_SumStoimost"));
    totalsLayout->addWidget(m_costTotal, 4, 1);
    // The three value labels are bold and at least 90 px wide, so changing totals do not shift the
    // layout.
    for (QLabel *value : {m_lengthTotal, m_pressureTotal, m_costTotal}) {
        QFont font = value->font();
        font.setBold(true);
        value->setFont(font);
        value->setMinimumWidth(90);
    }
    totalsLayout->setRowStretch(5, 1);
    bottom->addWidget(totals);
    layout->addLayout(bottom, 1);

    auto *buttons = new QHBoxLayout;
    auto *back = new QPushButton(QStringLiteral("<< Назад"), page);
    back->setObjectName(QStringLiteral("Button_Back"));
    m_fanButton = new QPushButton(QStringLiteral("Подбор вентилятора>>"), page);
    m_fanButton->setObjectName(QStringLiteral("Button_PodborVentilatora"));
    // It stays disabled until a run: showUnit enables it from runDone.
    m_fanButton->setEnabled(false);
    buttons->addWidget(back);
    buttons->addStretch(1);
    buttons->addWidget(m_fanButton);
    layout->addLayout(buttons);

    connect(back, &QPushButton::clicked, this, &ModularUnitWindow::goBack);
    // The returned hand-over is not used by the button.
    connect(m_fanButton, &QPushButton::clicked, this, [this] { handOverToFanSelection(); });
    // Clicks on the title column are ignored. Column c applies candidates[c - 1].
    connect(m_candidateGrid, &QTableWidget::cellClicked, this, [this](int, int column) {
        if (column >= 1)
            applyCandidate(column);
    });
    // Only top-level items switch pages. Child items, and positions past the last component page
    // from a longer tree file, leave the current page in place.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (!item || item->parent())
            return;
        const int position = m_tree->indexOfTopLevelItem(item);
        if (position >= 0 && position < kComponentKinds)
            m_componentPages->setCurrentIndex(position);
    });
    return page;
}

// The flow and free pressure fields of the duct page and the input page mirror each other; the
// duct page's flow refreshes the duct list.
void ModularUnitWindow::connectMirror(SpinEdit *from)
{
    // Nothing is connected when the field has no QLineEdit child.
    auto *edit = from->findChild<QLineEdit *>();
    if (!edit)
        return;
    connect(edit, &QLineEdit::textChanged, this, [this, from](const QString &text) {
        if (m_filling)
            return;
        SpinEdit *to = nullptr;
        if (from == m_flow)
            to = m_flowDucts;
        else if (from == m_flowDucts)
            to = m_flow;
        else if (from == m_pressure)
            to = m_pressureDucts;
        else if (from == m_pressureDucts)
            to = m_pressure;
        // The text is compared before it is set, which ends the echo: the mirrored field's own
        // handler finds the source already equal and stops. Typing "4000" in m_flow sets
        // m_flowDucts once, and its handler then refreshes the duct list.
        if (to && to->text() != text)
            to->setText(text);
        // Only the duct page's flow refreshes the list. A change made on the input page reaches it
        // through the mirror above.
        if (from == m_flowDucts)
            refreshDuctList();
    });
}

ModularInput ModularUnitWindow::input() const
{
    ModularInput in;
    in.projectName = m_projectName->text();
    in.flow = m_flow->text();
    in.freePressure = m_pressure->text();
    in.vmaxDucts = m_vmaxDucts->text();
    in.vmax = m_vmax->text();
    in.tv1 = m_tv1->text();
    in.tv2 = m_tv2->text();
    in.tj1 = m_tj1->text();
    in.tj2 = m_tj2->text();
    // None checked (-1) is stored as 1, like freon.
    in.coolerType = m_coolerType->checkedId() == 0 ? 0 : 1;
    in.coolerFlow = m_coolerFlow->text();
    in.coolerTv1 = m_coolerTv1->text();
    in.coolerTv2 = m_coolerTv2->text();
    in.humidity = m_humidity->text();
    in.waterChecked = checksOf(m_waterTypes);
    in.electricChecked = checksOf(m_electricTypes);
    return in;
}

void ModularUnitWindow::setInput(const ModularInput &in)
{
    // Every setText below would otherwise fire the mirror and duct-list handlers midway, against
    // fields not yet filled.
    m_filling = true;
    m_projectName->setText(in.projectName);
    m_flow->setText(in.flow);
    // The flow and pressure are written to both pages directly, as the mirrors would do.
    m_flowDucts->setText(in.flow);
    m_pressure->setText(in.freePressure);
    m_pressureDucts->setText(in.freePressure);
    m_vmaxDucts->setText(in.vmaxDucts);
    m_vmax->setText(in.vmax);
    m_tv1->setText(in.tv1);
    m_tv2->setText(in.tv2);
    m_tj1->setText(in.tj1);
    m_tj2->setText(in.tj2);
    m_coolerType->button(in.coolerType == 0 ? 0 : 1)->setChecked(true);
    m_coolerFlow->setText(in.coolerFlow);
    m_coolerTv1->setText(in.coolerTv1);
    m_coolerTv2->setText(in.coolerTv2);
    m_humidity->setText(in.humidity);
    // The lists take their items from the catalogue's type lists. The saved flags only tick them
    // by position.
    fillChecks(m_waterTypes, m_unit.catalogue().waterTypes(), in.waterChecked);
    fillChecks(m_electricTypes, m_unit.catalogue().electricTypes(), in.electricChecked);
    m_filling = false;
}

void ModularUnitWindow::refreshDuctList()
{
    // On failure the message is shown and the grid keeps its previous rows.
    if (const auto failure = m_unit.refreshDucts(m_flowDucts->text(), m_vmaxDucts->text())) {
        showFailure(*failure);
        return;
    }
    const UnitState &s = m_unit.state();
    m_ductGrid->setRowCount(int(s.ductList.size()));
    for (size_t r = 0; r < s.ductList.size(); ++r) {
        setCell(m_ductGrid, int(r), 0, s.ductList[r].size);
        setCell(m_ductGrid, int(r), 1, s.ductList[r].velocity);
        setCell(m_ductGrid, int(r), 2, s.ductList[r].rating);
    }
    // The selection follows the state's 1-based current row only when it lies within the new list,
    // e.g. row 5 of a 3-row list selects nothing.
    if (s.currentDuctRow >= 1 && s.currentDuctRow <= int(s.ductList.size()))
        m_ductGrid->selectRow(s.currentDuctRow - 1);
}

void ModularUnitWindow::showFailure(const InputFailure &failure)
{
    ShowInputFailure(this, failure);
}

void ModularUnitWindow::showWarnings()
{
    // Nothing is shown when the list is empty. Otherwise all warnings are shown together as one
    // warning batch.
    const QStringList warnings = m_unit.takeWarnings();
    if (!warnings.isEmpty())
        Messages::showAll(warnings, MessageKind::Warning);
}

void ModularUnitWindow::runWithoutExchangers()
{
    // Reads the fields at click time, so a duct row picked by clicking or double-clicking is used
    // together with the current texts.
    const ModularRunOutcome run = m_unit.runWithoutExchangers(input());
    if (run.status != CalcStatus::Done) {
        showFailure(run.failure);
        return;
    }
    afterRun();
}

void ModularUnitWindow::runWithExchangers()
{
    ModularRunOutcome run;
    {
        ProgressGuard progress;
        run = m_unit.runWithExchangers(input());
    }
    if (run.status != CalcStatus::Done) {
        showFailure(run.failure);
        return;
    }
    afterRun();
}

void ModularUnitWindow::afterRun()
{
    // The tree named by the run is loaded before showUnit, so the component pages and the tree
    // agree when the selection page opens.
    loadTree(m_unit.state().treeFile);
    showUnit();
    m_pages->setCurrentIndex(2);
    // The candidate grid is hidden for units without a heater, and then it does not take the
    // focus.
    if (m_candidateGrid->isVisible())
        m_candidateGrid->setFocus();
    showWarnings();
}

void ModularUnitWindow::goBack()
{
    // Returns to the page the last run came from: backPage 1 gives the input page, and 0 or the
    // initial -1 gives the duct page.
    m_pages->setCurrentIndex(m_unit.state().backPage == 1 ? 1 : 0);
}

void ModularUnitWindow::applyCandidate(int column)
{
    // The column is 1-based as in the grid. The whole unit is redrawn because the heater choice
    // can change the coolers, components and totals.
    m_unit.applyCandidate(column);
    showUnit();
    showWarnings();
}

void ModularUnitWindow::editCount(ComponentKind kind, int index)
{
    const QListWidget *list = m_componentLists[size_t(kind)];
    // Counts are edited only for checked items. An unchecked item or a position outside the list
    // does nothing.
    if (index < 0 || index >= list->count() || list->item(index)->checkState() != Qt::Checked)
        return;
    // The dialog starts from the stored count, which survives refills of the list.
    const int count = PieceCountDialog::instance()->askCount(m_unit.componentCount(kind, index));
    m_unit.setComponentCount(kind, index, count);
    showTotals();
}

void ModularUnitWindow::loadTree(const QString &fileName)
{
    bool ok = false;
    const QString text = readTextFile(DataFolder::filePath(fileName), &ok);
    QStringList lines;
    if (ok) {
        // Blank lines are dropped. Leading tabs give the depth, and trimmed() also strips any
        // carriage return.
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            if (!line.trimmed().isEmpty())
                lines << line;
        }
    }
    // An unreadable file keeps the built-in kinds.
    if (lines.isEmpty()) {
        // An existing tree, from the constructor or an earlier run, is kept as it is.
        if (m_tree->topLevelItemCount() > 0)
            return;
        lines = builtInTree();
    }
    m_tree->clear();
    std::vector<QTreeWidgetItem *> parents;
    for (const QString &line : lines) {
        int depth = 0;
        while (depth < line.size() && line.at(depth) == QLatin1Char('\t'))
            ++depth;
        // The depth is capped at one more than the last line's depth, e.g. a two-tab line after a
        // top-level line becomes that line's child.
        depth = std::min(depth, int(parents.size()));
        parents.resize(size_t(depth));
        QTreeWidgetItem *item =
            depth == 0 ? new QTreeWidgetItem(m_tree) : new QTreeWidgetItem(parents.back());
        item->setText(0, line.trimmed());
        parents.push_back(item);
    }
    m_tree->expandAll();
    // Selecting the first top-level item shows page 0 through the currentItemChanged handler.
    if (m_tree->topLevelItemCount() > 0)
        m_tree->setCurrentItem(m_tree->topLevelItem(0));
}

void ModularUnitWindow::showUnit()
{
    const UnitState &s = m_unit.state();
    m_candidateGrid->setVisible(s.candidateGridShown);
    m_coolerGrid->setVisible(s.coolerGridShown);
    // The fan button follows runDone, so a failed project load that left no run keeps it disabled.
    m_fanButton->setEnabled(s.runDone);
    showCandidates();
    showCooler();
    showComponents();
    showTotals();
}

void ModularUnitWindow::showCandidates()
{
    const UnitState &s = m_unit.state();
    // At least one candidate column is always kept. Three candidates give four columns, and none
    // gives two, with the second left empty.
    const int columns = 1 + std::max(1, int(s.candidates.size()));
    m_candidateGrid->setColumnCount(columns);
    for (int c = 1; c < columns; ++c) {
        QStringList cells;
        if (c - 1 < int(s.candidates.size())) {
            const HeaterCandidate &candidate = s.candidates[size_t(c - 1)];
            const DuctRow *duct = m_unit.catalogue().duct(candidate.kanalIndex);
            cells = CandidateColumn(candidate, s.G, duct ? duct->section : QString());
        }
        // Only a filled column can be marked current, and it is drawn bold on yellow.
        const bool current = c == s.currentColumn && !cells.isEmpty();
        // A heater that cannot reach the required outlet air shows its outlet in red and says why.
        const QString shortfall =
            cells.isEmpty() ? QString() : HeaterShortfall(s.candidates[size_t(c - 1)], s.tv2);
        for (int r = 0; r < kCandidateRows; ++r) {
            setCell(m_candidateGrid, r, c, cells.value(r));
            QTableWidgetItem *item = m_candidateGrid->item(r, c);
            QFont font = item->font();
            font.setBold(current);
            item->setFont(font);
            item->setBackground(current ? QBrush(Qt::yellow) : QBrush());
            item->setToolTip(shortfall);
            item->setForeground(r == kCandidateAirOutletRow && !shortfall.isEmpty() ? QBrush(Qt::red)
                                                                                    : QBrush());
        }
        // As wide as the longest model name ("ЭКН-М 80-50/60"), in bold when it is the current one.
        m_candidateGrid->resizeColumnToContents(c);
        // The column width is at least 120 px and otherwise the content width plus 8 px of margin.
        m_candidateGrid->setColumnWidth(c, std::max(120, m_candidateGrid->columnWidth(c) + 8));
    }
}

void ModularUnitWindow::showCooler()
{
    const UnitState &s = m_unit.state();
    // An unsized cooler clears the value column rather than leaving the previous unit's values.
    const QStringList values = s.cooler.sized ? CoolerValues(s.cooler) : QStringList();
    for (int r = 0; r < kCoolerRows; ++r)
        setCell(m_coolerGrid, r, 1, values.value(r));
}

void ModularUnitWindow::showComponents()
{
    const UnitState &s = m_unit.state();
    // Refilling emits itemChanged for each check state set. With m_filling raised, those signals
    // are not written back into the state.
    m_filling = true;
    for (int k = 0; k < kComponentKinds; ++k) {
        QListWidget *list = m_componentLists[size_t(k)];
        const auto &items = s.components[size_t(k)].items;
        QStringList texts;
        std::vector<bool> checks;
        for (const ComponentItem &item : items) {
            texts << item.text;
            checks.push_back(item.checked);
        }
        fillChecks(list, texts, checks);
    }
    m_filling = false;
}

void ModularUnitWindow::showTotals()
{
    const UnitState &s = m_unit.state();
    // Three texts in the order length, pressure and cost. Before a run they come from totals that
    // are not yet shown.
    const QStringList totals = TotalsTexts(s.totals);
    m_lengthTotal->setText(totals[0]);
    m_pressureTotal->setText(totals[1]);
    m_costTotal->setText(totals[2]);
    m_kindLabel->setText(s.kindLabel);
    m_composition->clear();
    m_composition->addItems(s.composition);
}

QWidget *ModularUnitWindow::createAfterAskingKind()
{
    const std::optional<int> kind = SystemKindDialog::instance()->chooseKind();
    // Cancelling the kind dialog opens no window.
    if (!kind)
        return nullptr;
    ModularCatalogueLoad load = LoadModularCatalogue();
    // Without the product tables the window still opens, empty, as the other windows do: the user
    // has been told which table is missing.
    if (!load.catalogue)
        Messages::show(load.error, MessageKind::Error);
    // Without a catalogue the window opens on an empty ModularCatalogue, so the type lists and the
    // duct list start empty.
    return new ModularUnitWindow(load.catalogue.value_or(ModularCatalogue()), *kind);
}

void ModularUnitWindow::saveProject()
{
    const QString extension = QStringLiteral("pritochprj");
    QString path = FileDialogs::saveFileOfKind(
        this, QStringLiteral("Сохранение файла проекта расчета модульных систем *.pritochprj"), extension,
        FileDialogs::suggestedFileName(m_projectName->text(), extension), kProjectFilter);
    if (path.isEmpty())
        return;
    // Only a name without a suffix gets one, e.g. "unit" becomes "unit.pritochprj". A name ending
    // in another suffix is saved as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pritochprj");
    QString error;
    // A failed save shows the error and leaves the project marked as changed.
    if (!SaveModularProject(path, ProjectOf(input(), m_unit), &error))
        Messages::show(error, MessageKind::Error);
    else
        markProjectClean();
}

void ModularUnitWindow::loadProject()
{
    const QString path = FileDialogs::openFileOfKind(
        this, QStringLiteral("Открытие файла проекта расчета модульных систем *.pritochprj"),
        QStringLiteral("pritochprj"), kProjectFilter);
    if (path.isEmpty())
        return;
    // A file that cannot be used gives no project, and the window stays as it was.
    const std::optional<ModularProject> project = LoadedProject(LoadModularProject(path));
    if (!project)
        return;
    ModularInput in = input();
    ModularRunOutcome run;
    {
        ProgressGuard progress;
        // The project fills `in` and reruns the unit under one progress window. The fields are
        // written from `in` afterwards, then the duct list is rebuilt from them.
        run = ApplyModularProject(*project, in, m_unit);
    }
    setInput(in);
    refreshDuctList();
    if (run.status != CalcStatus::Done) {
        // Even after a failed run the loaded fields and whatever state remains are shown before
        // the failure message.
        showUnit();
        markProjectClean();
        showFailure(run.failure);
        return;
    }
    // A positive saved column reopens the selection page as after a run. Otherwise the current
    // page stays and only the widgets are redrawn.
    if (project->column > 0)
        afterRun();
    else
        showUnit();
    markProjectClean();
}

RecordValues ModularUnitWindow::currentProject() const
{
    // The same project values that saveProject writes, built from the current fields and unit.
    return ModularProjectValues(ProjectOf(input(), m_unit));
}

void ModularUnitWindow::showDescription()
{
    DocumentRequest request;
    request.caption = QStringLiteral("Методика подбора агрегатов вентиляционных сборных:");
    request.document = QStringLiteral("ModulSystem.rtf");
    request.failureMessage = QStringLiteral("Не удается найти файл ModulSystem.rtf?!");
    request.printTitle = QStringLiteral("Агрегаты вентиляционные сборные:");
    request.printPicture = QStringLiteral("ТЕРСw.bmp");
    DocumentWindow::instance()->showDocument(request);
}

void ModularUnitWindow::showPhoto()
{
    PhotoWindow::instance()->showPhoto(QStringLiteral("Зарник: Фотография агрегатов вентиляционных сборных:"),
                                       QStringLiteral("ТЕРС.bmp"));
}

std::optional<ModularHandOver> ModularUnitWindow::handOverToFanSelection()
{
    const Validated<ModularHandOver> handOver = m_unit.handOver(input());
    // When the unit cannot hand over, only its messages are shown. m_handOver keeps any earlier
    // value.
    if (!handOver.ok()) {
        Messages::showAll(handOver.failure.messages, MessageKind::Warning);
        return std::nullopt;
    }
    m_handOver = handOver.accepted;
    // The totals are redrawn because the hand-over can change the state the labels show.
    showTotals();
    // The fan window takes it from here: it writes Elements.db and opens preset from the unit.
    if (!UnitFanWindow::handOver(m_handOver->composition()))
        return std::nullopt;
    // The hand-over is returned only when the fan window accepts it. It stays stored in m_handOver
    // either way.
    return m_handOver;
}

void ModularUnitWindow::closeEvent(QCloseEvent *event)
{
    // The fields are written to the settings on every close, and a new window reads them back in
    // its constructor.
    WriteModularSettings(input());
    QWidget::closeEvent(event);
}

} // namespace zarnik
