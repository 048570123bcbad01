/*
 * Shows and edits the installation order of a modular unit's elements. showScheme stores the fan
 * summary and print texts and fills the value table. Each showing, or showScheme on an already
 * open window, runs activate, which reads and lays out the scheme table, shows the ККБ dimensions
 * and the total length, and rebuilds the ElementOrder. Every edit changes that order and then runs
 * clickStep, which refills the list, sets the arrows, stores the order and redraws the strip.
 * Edits come from the arrow buttons, a drop in the list, or picking a row.
 */
#include "modular/ui/UnitSchemeWindow.h"

#include "fanviews/ui/FanSheetWindow.h"
#include "modular/ElementPicture.h"
#include "modular/SchemeTable.h"
#include "modular/ui/UnitReportForm.h"
#include "platform/Messages.h"
#include "platform/ui/SharedWindow.h"
#include "selection/ui/FanChooserWindow.h"

#include <QDropEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zarnik {

namespace {

// The element list: a drop is handed to the window, which reorders its model and refills the list,
// instead of Qt moving the row itself.
class SchemeList : public QListWidget
{
public:
    // Rows can only be dragged within the list; the move itself is left to dropEvent.
    SchemeList(UnitSchemeWindow *window, QWidget *parent) : QListWidget(parent), m_window(window)
    {
        setDragEnabled(true);
        setAcceptDrops(true);
        setDropIndicatorShown(true);
        setDragDropMode(QAbstractItemView::InternalMove);
        setDefaultDropAction(Qt::MoveAction);
    }

protected:
    void dropEvent(QDropEvent *event) override
    {
        // The current row is taken as the dragged one. A drop with no item under the point, such
        // as below the last row, counts as a drop onto the last row.
        const int from = currentRow();
        QListWidgetItem *target = itemAt(event->position().toPoint());
        const int onto = target ? row(target) : count() - 1;
        // IgnoreAction keeps Qt from moving or removing the row itself. The window refills the
        // list from its own order instead, so the list and the order cannot drift apart.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        m_window->dropItem(from, onto);
    }

private:
    UnitSchemeWindow *m_window;
};

} // namespace

// The window is obtained through SharedWindow under the same name the constructor gives it as its
// object name.
UnitSchemeWindow *UnitSchemeWindow::instance()
{
    return SharedWindow<UnitSchemeWindow>(QStringLiteral("TFormSxema"));
}

UnitSchemeWindow::UnitSchemeWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TFormSxema"));
    setWindowTitle(QStringLiteral("Схема размещения элементов в модульной канальной системе:"));

    auto *listGroup = new QGroupBox(QStringLiteral("Разместите элементы правильным образом:"), this);
    m_list = new SchemeList(this, listGroup);
    m_list->setObjectName(QStringLiteral("ListBox_Elements"));
    m_up = new QToolButton(listGroup);
    m_up->setObjectName(QStringLiteral("Button_Up"));
    m_up->setArrowType(Qt::UpArrow);
    m_up->setToolTip(QStringLiteral("Переместить на одну позицию вверх"));
    m_down = new QToolButton(listGroup);
    m_down->setObjectName(QStringLiteral("Button_Down"));
    m_down->setArrowType(Qt::DownArrow);
    m_down->setToolTip(QStringLiteral("Переместить на одну позицию вниз"));
    auto *arrows = new QVBoxLayout;
    arrows->addStretch(1);
    arrows->addWidget(m_up);
    arrows->addWidget(m_down);
    arrows->addStretch(1);
    auto *listLayout = new QHBoxLayout(listGroup);
    listLayout->addWidget(m_list, 1);
    listLayout->addLayout(arrows);
    connect(m_up, &QToolButton::clicked, this, &UnitSchemeWindow::moveUp);
    connect(m_down, &QToolButton::clicked, this, &UnitSchemeWindow::moveDown);
    // fillList clears and refills the list, which emits currentRowChanged. m_updating stops those
    // signals from calling selectItem, which would run clickStep and fillList again; a negative
    // row, as on a cleared list, is ignored as well.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_updating && row >= 0)
            selectItem(row);
    });

    // Two read-only columns: the summary label stretches, the value column is 110 wide, and the
    // row height follows the font.
    m_values = new QTableWidget(0, 2, this);
    m_values->setObjectName(QStringLiteral("StringGrid_Res"));
    m_values->horizontalHeader()->hide();
    m_values->verticalHeader()->hide();
    m_values->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_values->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_values->setColumnWidth(1, 110);
    m_values->verticalHeader()->setDefaultSectionSize(m_values->fontMetrics().height() + 4);

    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("Label_Dlina"));
    QFont bold = m_total->font();
    bold.setBold(true);
    m_total->setFont(bold);

    // The compressor-condenser unit stands beside the duct: it is shown by its dimensions only.
    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("Panel_KKB"));
    m_panel->setFrameShape(QFrame::StyledPanel);
    auto *panelLayout = new QVBoxLayout(m_panel);
    panelLayout->addWidget(new QLabel(QStringLiteral("Компрессорно-")));
    panelLayout->addWidget(new QLabel(QStringLiteral("конденсаторный блок")));
    panelLayout->addWidget(new QLabel(QStringLiteral("Габариты блока:")));
    m_panelSize = new QLabel(m_panel);
    m_panelSize->setObjectName(QStringLiteral("Label_KKB"));
    m_panelSize->setFont(bold);
    panelLayout->addWidget(m_panelSize);
    // The panel stays hidden until activate finds a ККБ in the laid-out scheme.
    m_panel->hide();

    auto *strip = new QWidget;
    auto *stripLayout = new QHBoxLayout(strip);
    stripLayout->setSpacing(0);
    stripLayout->setContentsMargins(4, 4, 4, 4);
    // One row of kSchemePlaces picture labels, named Image1 upward. The scroll area scrolls
    // sideways only.
    for (int i = 0; i < kSchemePlaces; ++i) {
        auto *place = new QLabel(strip);
        place->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        stripLayout->addWidget(place);
        m_places << place;
    }
    stripLayout->addStretch(1);
    auto *stripScroll = new QScrollArea(this);
    stripScroll->setObjectName(QStringLiteral("ScrollBox_Sxema"));
    stripScroll->setWidget(strip);
    stripScroll->setWidgetResizable(true);
    stripScroll->setMinimumHeight(140);
    stripScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *close = new QPushButton(QStringLiteral("Закрыть"), this);
    close->setObjectName(QStringLiteral("Button_Close"));
    auto *printUnitButton = new QPushButton(QStringLiteral("Печать модульной системы"), this);
    printUnitButton->setObjectName(QStringLiteral("Button_PrintSystem"));
    auto *printFan = new QPushButton(QStringLiteral("Печать характеристик вентилятора"), this);
    printFan->setObjectName(QStringLiteral("Button_PrintFan"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(printUnitButton, &QPushButton::clicked, this, [this] { printUnit(); });
    connect(printFan, &QPushButton::clicked, this, &UnitSchemeWindow::printFanSheet);

    auto *left = new QVBoxLayout;
    left->addWidget(listGroup, 1);
    left->addWidget(m_total);
    auto *panelRow = new QHBoxLayout;
    panelRow->addStretch(1);
    panelRow->addWidget(m_panel);
    auto *right = new QVBoxLayout;
    right->addWidget(m_values, 1);
    right->addLayout(panelRow);
    auto *upper = new QHBoxLayout;
    upper->addLayout(left, 1);
    upper->addLayout(right, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(printUnitButton);
    buttons->addWidget(printFan);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(upper, 1);
    layout->addWidget(stripScroll);
    layout->addLayout(buttons);
    resize(1100, 700);
}

void UnitSchemeWindow::showScheme(const UnitSummary &summary, const UnitPrintTexts &texts)
{
    m_summary = summary;
    m_texts = texts;
    // The row count is reset from the new summary, so rows left over from an earlier unit are
    // dropped.
    m_values->setRowCount(int(summary.values.size()));
    for (int r = 0; r < summary.values.size(); ++r) {
        m_values->setItem(r, 0, new QTableWidgetItem(summary.values[r].first));
        m_values->setItem(r, 1, new QTableWidgetItem(summary.values[r].second));
    }
    // A window already open is laid out anew from the new table; a hidden one when it is shown.
    if (isVisible())
        activate();
    showMaximized();
    raise();
    activateWindow();
}

void UnitSchemeWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Each showing rereads the scheme table, so the list and strip follow the table as it stands
    // at that moment.
    activate();
}

bool UnitSchemeWindow::activate()
{
    // The panel is hidden first, so a unit without a ККБ does not keep the panel of an earlier
    // one.
    m_panel->hide();
    QString error;
    const std::vector<SchemeRecord> records = ReadSchemeTable(&error);
    std::optional<SchemeLayout> layout;
    // The layout is tried only when the read succeeded. Either failure shows its message and
    // returns false, leaving the list and strip as they were.
    if (error.isEmpty())
        layout = LayOutScheme(records, &error);
    if (!layout) {
        Messages::show(error, MessageKind::Error);
        return false;
    }
    m_condenserModel = layout->condenserModel;
    if (m_condenserModel) {
        // A failed ККБ read shows its message but the panel is still shown, reading " мм" alone
        // when no data came back.
        const auto unit = ReadCondenserUnit(*m_condenserModel, &error);
        if (!error.isEmpty())
            Messages::show(error, MessageKind::Error);
        m_panelSize->setText((unit ? unit->dimensions : QString()) + QStringLiteral(" мм"));
        m_panel->show();
    }
    m_totalLength = layout->totalLength;
    m_total->setText(SchemeTotalLengthText(m_totalLength));
    // The order is rebuilt from the laid-out items on every activation, then clickStep draws it.
    m_order = ElementOrder(layout->items);
    clickStep();
    return true;
}

void UnitSchemeWindow::fillList()
{
    m_updating = true;
    m_list->clear();
    m_list->addItems(m_order.items());
    // With no selection (a negative index), no current row is set.
    if (m_order.selected() >= 0)
        m_list->setCurrentRow(m_order.selected());
    m_updating = false;
}

void UnitSchemeWindow::clickStep()
{
    fillList();
    m_up->setEnabled(m_order.canMoveUp());
    m_down->setEnabled(m_order.canMoveDown());
    QString error;
    // Each step writes the order back, so the scheme table follows every move. A failed write only
    // shows its message, and the window keeps the new order.
    if (!StoreSchemeOrder(m_order.items(), &error))
        Messages::show(error, MessageKind::Error);
    const std::vector<SchemePlace> places =
        SchemePlaces(m_order.items(), m_order.selected(), m_summary.fanDuct, false);
    m_placeNames.clear();
    // Places beyond the number of labels are not drawn. m_placeNames holds the picture name of
    // each drawn place, in strip order.
    for (int i = 0; i < int(places.size()) && i < m_places.size(); ++i) {
        m_placeNames << places[i].picture;
        m_places[i]->setPixmap(QPixmap::fromImage(SchemePlaceImage(places[i], false)));
    }
}

void UnitSchemeWindow::moveUp()
{
    m_order.moveUp();
    clickStep();
}

void UnitSchemeWindow::moveDown()
{
    m_order.moveDown();
    clickStep();
}

// Called by SchemeList with the dragged row and the row it was dropped onto.
void UnitSchemeWindow::dropItem(int from, int onto)
{
    m_order.drop(from, onto);
    clickStep();
}

void UnitSchemeWindow::selectItem(int index)
{
    m_order.select(index);
    clickStep();
}

bool UnitSchemeWindow::printUnit()
{
    QString error;
    QVector<QPair<QString, QString>> summary = m_summary.values;
    // A refusal, such as a unit with no fan, is shown as a warning and returns false; otherwise
    // the modal preview opens over this window.
    const auto data =
        UnitReportForm::collect(m_order.items(), m_summary.fanDuct, m_totalLength, m_texts, summary, &error);
    if (!data) {
        Messages::show(error, MessageKind::Warning);
        return false;
    }
    UnitReportForm::preview(*data, this);
    return true;
}

void UnitSchemeWindow::printFanSheet()
{
    // showDetails is called on the general chooser first, then the general family's fan sheet
    // window prints.
    FanChooserWindow::of(FanFamily::General)->showDetails();
    FanSheetWindow::of(FanFamily::General)->print();
}

} // namespace zarnik
