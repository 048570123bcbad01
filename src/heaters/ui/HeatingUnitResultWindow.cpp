/*
 * Shows a TORN run as a read-only grid, one column per model after the title column, and lets a
 * click pick the model to print. setResult copies a run into cells that already exist and then
 * sizes the window. chooseColumn and paintChoice keep m_chosen and the cell styling in step. print
 * passes the stored result, project name and chosen column to the shared report form. m_chosen
 * survives new runs because setResult never resets it.
 */
#include "heaters/ui/HeatingUnitResultWindow.h"

#include "heaters/ui/HeatingUnitReportForm.h"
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
const QColor kChosenBackground(255, 255, 0);
} // namespace

HeatingUnitResultWindow::HeatingUnitResultWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TFormVozdAgregatResTORN"));
    setWindowTitle(QStringLiteral("Результаты расчета: "));

    auto *box = new QGroupBox(QStringLiteral("Выбирите модель ТОРН:"), this);
    auto *boxLayout = new QVBoxLayout(box);
    // Every cell gets an item here, so setResult and paintChoice can call item(r, c) without
    // checking for null.
    m_grid = new QTableWidget(kTornGridRows, kTornGridColumns, box);
    m_grid->setObjectName(QStringLiteral("StringGrid_Res"));
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setFocusPolicy(Qt::NoFocus);
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    // The titles are read whole; the models share the rest of the width.
    m_grid->horizontalHeader()->setMinimumSectionSize(96);
    // Column 0 sizes to its titles, and the model columns split the remaining width equally.
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    for (int c = 1; c < kTornGridColumns; ++c)
        m_grid->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
    for (int r = 0; r < kTornGridRows; ++r) {
        for (int c = 0; c < kTornGridColumns; ++c) {
            auto *item = new QTableWidgetItem;
            item->setTextAlignment(c == 0 ? Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter)
                                          : Qt::AlignCenter);
            m_grid->setItem(r, c, item);
        }
    }
    // The row is ignored; any cell of a column picks that column, and chooseColumn rejects column
    // 0.
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int, int column) { chooseColumn(column); });
    boxLayout->addWidget(m_grid);

    auto *back = new QPushButton(QStringLiteral("<< Назад"), this);
    back->setObjectName(QStringLiteral("Button_Back"));
    auto *print = new QPushButton(QStringLiteral("Печать"), this);
    print->setObjectName(QStringLiteral("Button_Print"));
    connect(back, &QPushButton::clicked, this, &QWidget::close);
    connect(print, &QPushButton::clicked, this, &HeatingUnitResultWindow::print);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(back);
    buttons->addWidget(print);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(box, 1);
    layout->addLayout(buttons);
    // Paints the default choice (column 1) before any run is set.
    paintChoice();
}

HeatingUnitResultWindow *HeatingUnitResultWindow::instance()
{
    return SharedWindow<HeatingUnitResultWindow>(QStringLiteral("TFormVozdAgregatResTORN"));
}

void HeatingUnitResultWindow::setResult(const TornResult &result, const QString &projectName)
{
    m_result = result;
    m_projectName = projectName;
    for (int r = 0; r < kTornGridRows; ++r) {
        // Rows missing from the run become empty lists, and row.value(c) returns an empty string
        // for missing columns, so short results blank out stale text instead of leaving it.
        const QStringList row = size_t(r) < result.grid.size() ? result.grid[size_t(r)] : QStringList();
        for (int c = 0; c < kTornGridColumns; ++c) {
            m_grid->item(r, c)->setText(row.value(c));
            // Only titles get a tooltip, since column 0 may be too narrow for a long title.
            m_grid->item(r, c)->setToolTip(c == 0 ? row.value(c) : QString());
        }
    }
    paintChoice();
    // Wide enough for the titles and six models, tall enough for every row without scrolling.
    m_grid->resizeColumnToContents(0);
    // With a 300-wide title column the window asks for 300 + 6 * 118 + 60 = 1068 wide; with 25
    // rows it asks for 25 * 22 + 110 = 660 high.
    const int width = m_grid->columnWidth(0) + 6 * 118 + 60;
    const int height = kTornGridRows * m_grid->verticalHeader()->defaultSectionSize() + 110;
    FitWindowToScreen(this, QSize(width, height));
}

void HeatingUnitResultWindow::chooseColumn(int column)
{
    // Out-of-range columns, including the title column 0, leave the choice unchanged.
    if (column < 1 || column >= kTornGridColumns)
        return;
    m_chosen = column;
    paintChoice();
}

void HeatingUnitResultWindow::paintChoice()
{
    // Every cell is restyled, so the previously chosen column goes back to plain without tracking
    // it separately.
    const QBrush plain = m_grid->palette().base();
    for (int r = 0; r < kTornGridRows; ++r) {
        for (int c = 0; c < kTornGridColumns; ++c) {
            QTableWidgetItem *item = m_grid->item(r, c);
            const bool chosen = c == m_chosen;
            QFont font = m_grid->font();
            // Row 0 is bold in every column, and the chosen column is bold in every row.
            font.setBold(chosen || r == 0);
            item->setFont(font);
            item->setBackground(chosen ? QBrush(kChosenBackground) : plain);
            // Black text is set explicitly so it stays readable on the yellow background whatever
            // the palette.
            item->setForeground(QBrush(Qt::black));
        }
    }
}

void HeatingUnitResultWindow::print()
{
    // Before any run the stored grid is empty, so printing does nothing until setResult has given
    // it exactly kTornGridRows rows.
    if (m_result.grid.size() != size_t(kTornGridRows))
        return;
    HeatingUnitReportForm *form = HeatingUnitReportForm::instance();
    form->setData(TornReport(m_projectName, m_result, m_chosen));
    // This window closes before the preview opens, so only the preview remains on screen while it
    // runs.
    close();
    form->preview();
}

} // namespace zarnik
