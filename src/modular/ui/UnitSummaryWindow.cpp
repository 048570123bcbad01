/*
 * Shows the modular unit with its chosen fan. showUnit builds a UnitSummary from the stored
 * elements and the fan, fills the seven-column composition table and the thirteen-row value table
 * from it, and keeps the unit so its print texts can be passed on later. openScheme first writes
 * the summary's rows to the scheme table, and opens the shared scheme window only when that write
 * succeeds. It therefore depends on showUnit having filled the summary, and does nothing while the
 * summary has no rows.
 */
#include "modular/ui/UnitSummaryWindow.h"

#include "modular/SchemeTable.h"
#include "modular/ui/UnitSchemeWindow.h"
#include "platform/Messages.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/SharedWindow.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zarnik {

namespace {

// Leaves out Qt::ItemIsEditable, so a cell can be selected but not edited; the table it is set
// into takes ownership of the new item.
QTableWidgetItem *readOnlyItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

UnitSummaryWindow *UnitSummaryWindow::instance()
{
    // The name given here matches the objectName the constructor sets, so both refer to the same
    // window.
    return SharedWindow<UnitSummaryWindow>(QStringLiteral("TFormResultPritoch"));
}

UnitSummaryWindow::UnitSummaryWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TFormResultPritoch"));
    setWindowTitle(QStringLiteral("Зарник: Параметры модульной системы с подобранным вентилятором:"));

    m_group = new QGroupBox(this);
    m_composition = new QTableWidget(0, 7, m_group);
    m_composition->setObjectName(QStringLiteral("StringGrid_Sostav"));
    m_composition->verticalHeader()->hide();
    m_composition->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_composition->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_composition->horizontalHeader()->setStretchLastSection(true);
    m_composition->setHorizontalHeaderLabels(UnitSummaryHeaders());
    // Row height is the font's line height plus 6 pixels of padding, so rows grow with the system
    // font.
    m_composition->verticalHeader()->setDefaultSectionSize(m_composition->fontMetrics().height() + 6);
    m_values = new QTableWidget(13, 2, m_group);
    m_values->setObjectName(QStringLiteral("StringGrid_Res"));
    m_values->horizontalHeader()->hide();
    m_values->verticalHeader()->hide();
    m_values->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_values->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_values->setColumnWidth(1, 170);
    m_values->verticalHeader()->setDefaultSectionSize(m_values->fontMetrics().height() + 6);
    // Tall enough for all 13 rows plus 4 pixels of frame, so every value row fits without
    // scrolling.
    m_values->setMinimumHeight(13 * m_values->verticalHeader()->defaultSectionSize() + 4);
    auto *groupLayout = new QVBoxLayout(m_group);
    // Only the composition table gets a stretch factor, so any extra height goes to it and the
    // value table keeps its minimum height.
    groupLayout->addWidget(m_composition, 1);
    groupLayout->addWidget(m_values);

    auto *close = new QPushButton(QStringLiteral("Закрыть"), this);
    close->setObjectName(QStringLiteral("Button_Close"));
    auto *scheme = new QPushButton(QStringLiteral("Схема"), this);
    scheme->setObjectName(QStringLiteral("Button_Sxema"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // The bool result of openScheme is dropped here; when it is refused, the user already sees
    // either the error message or the window staying closed.
    connect(scheme, &QPushButton::clicked, this, [this] { openScheme(); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(scheme);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_group, 1);
    layout->addLayout(buttons);
    resize(900, 700);
}

void UnitSummaryWindow::showEvent(QShowEvent *event)
{
    // Headers are set again on every show, so they follow whatever UnitSummaryHeaders returns at
    // that moment.
    m_composition->setHorizontalHeaderLabels(UnitSummaryHeaders());
    QWidget::showEvent(event);
}

void UnitSummaryWindow::showUnit(const UnitComposition &unit, const std::vector<StoredElement> &elements,
                                 const AcceptedFan &fan)
{
    // The unit is kept only for its print texts, which openScheme hands to the scheme window.
    m_unit = unit;
    m_summary = MakeUnitSummary(elements, fan);
    m_group->setTitle(m_summary.groupCaption);
    m_composition->setRowCount(int(m_summary.rows.size()));
    for (int r = 0; r < int(m_summary.rows.size()); ++r) {
        const QStringList cells = m_summary.rows[r].cells();
        for (int c = 0; c < cells.size(); ++c)
            m_composition->setItem(r, c, readOnlyItem(cells[c]));
    }
    m_composition->resizeColumnsToContents();
    // Room beyond the widest text, for the frame of the current cell and a wider system font.
    const int margin = 2 * m_composition->fontMetrics().averageCharWidth();
    // The condition c + 1 < columnCount leaves out the last column, because it stretches to fill
    // the remaining width and needs no margin.
    for (int c = 0; c + 1 < m_composition->columnCount(); ++c)
        m_composition->setColumnWidth(c, m_composition->columnWidth(c) + margin);
    // Each value pair fills one row: its first text goes in the caption column and its second in
    // the 170-pixel value column.
    for (int r = 0; r < m_summary.values.size(); ++r) {
        m_values->setItem(r, 0, readOnlyItem(m_summary.values[r].first));
        m_values->setItem(r, 1, readOnlyItem(m_summary.values[r].second));
    }
    // The window is fitted to the screen with 900 x 700 as the wanted size before it is shown;
    // raise and activateWindow bring a window that is already open to the front.
    FitWindowToScreen(this, QSize(900, 700));
    show();
    raise();
    activateWindow();
}

bool UnitSummaryWindow::openScheme()
{
    // With no composition rows there is nothing to lay out, so no table is written and the scheme
    // window stays closed.
    if (m_summary.rows.empty())
        return false;
    QString error;
    // The scheme table must be written before the scheme window opens, because its activation
    // reads the order from that table. On failure the error text is shown and false is returned.
    if (!WriteSchemeTable(m_summary.rows, &error)) {
        Messages::show(error, MessageKind::Error);
        return false;
    }
    UnitSchemeWindow::instance()->showScheme(m_summary, m_unit.texts);
    return true;
}

} // namespace zarnik
