/*
 * Shows a family's sections in a read-only table: column 0 holds the row number, and each row's
 * other cells hold one SectionRow, with the last four columns hidden. Adding and editing go
 * through the family's shared SectionDialog. An accepted result is written back through
 * SectionGridCells. The table always keeps at least one row. A row whose Fi, Li, Gi and material
 * cells are blank counts as empty, and the next added section fills it.
 */
#include "common/ui/SectionGrid.h"

#include "common/Str.h"
#include "common/ui/SectionDialog.h"
#include "platform/DecimalSeparator.h"
#include "platform/Messages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zarnik {

namespace {
constexpr int kGridColumns = 1 + kSectionCells;
}

SectionGrid::SectionGrid(SectionFamily family, const QString &gridName, const QString &title, QWidget *parent)
    : QGroupBox(title, parent), m_family(family)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("    -  (один или более участков)"), this));

    m_table = new QTableWidget(0, kGridColumns, this);
    m_table->setObjectName(gridName);
    m_table->setHorizontalHeaderLabels(
        {QStringLiteral("N уч"), QStringLiteral("Проходное\nсеч-е Fi,м2"),
         QStringLiteral("Длина уч-ка\n Li, м"), QStringLiteral("Коэфф. сопр-\nотивления Gi"),
         QStringLiteral("Материал\n  шахты"), QStringLiteral("Kc"), QStringLiteral("Вид"),
         QStringLiteral("Параметр"), QStringLiteral("Угол")});
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setStretchLastSection(false);
    // The roughness, kind, parameter and angle columns carry the section for editing only.
    for (int c = 5; c < kGridColumns; ++c)
        m_table->setColumnHidden(c, true);
    m_table->setMinimumHeight(160);
    // A double click first makes the clicked cell current, so editSection works on that row.
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this] { editSection(); });
    setRows({});
    layout->addWidget(m_table, 1);

    auto *buttons = new QHBoxLayout;
    const auto button = [&](const char *name, const QString &text, void (SectionGrid::*handler)()) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, handler);
        buttons->addWidget(b);
    };
    button("Button_AddSection", QStringLiteral("Добавить"), &SectionGrid::addSection);
    button("Button_EditSection", QStringLiteral("Изменить"), &SectionGrid::editSection);
    button("Button_RemoveSection", QStringLiteral("Удалить"), &SectionGrid::removeSection);
    layout->addLayout(buttons);
}

std::vector<SectionRow> SectionGrid::rows() const
{
    std::vector<SectionRow> out;
    for (int r = 0; r < m_table->rowCount(); ++r) {
        SectionRow row;
        for (int c = 1; c < kGridColumns; ++c) {
            const QTableWidgetItem *item = m_table->item(r, c);
            // A cell with no item reads as an empty string, so every row gets one string for each
            // cell column.
            row << (item ? item->text() : QString());
        }
        out.push_back(row);
    }
    return out;
}

void SectionGrid::setRows(const std::vector<SectionRow> &rows)
{
    // Row 0 is blanked first, so an empty list leaves one blank row numbered 1; a non-empty list
    // has each of its rows rewritten below.
    m_table->setRowCount(std::max<int>(1, int(rows.size())));
    writeRow(0, QStringList());
    for (size_t i = 0; i < rows.size(); ++i)
        writeRow(int(i), rows[i]);
}

void SectionGrid::writeRow(int row, const QStringList &cells)
{
    m_table->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
    for (int c = 1; c < kGridColumns; ++c)
        m_table->setItem(row, c, new QTableWidgetItem(c - 1 < cells.size() ? cells[c - 1] : QString()));
}

bool SectionGrid::rowHasSection(int row) const
{
    // Only Fi, Li, Gi and material decide; the hidden columns are not looked at.
    for (int c = 1; c <= 4; ++c) {
        const QTableWidgetItem *item = m_table->item(row, c);
        if (item && !TrimBlanks(item->text()).isEmpty())
            return true;
    }
    return false;
}

void SectionGrid::addSection()
{
    SectionDialog *dialog = SectionDialog::instance(m_family);
    if (dialog->exec() != QDialog::Accepted)
        return;
    // A blank last row, such as the one setRows leaves for an empty list, is filled. Otherwise a
    // row is inserted below it: with sections in rows 0 to 2, the new one goes to row 3.
    int row = m_table->rowCount() - 1;
    if (rowHasSection(row))
        m_table->insertRow(++row);
    writeRow(row, SectionGridCells(dialog->result()));
    m_table->setCurrentCell(row, 0);
}

void SectionGrid::editSection()
{
    const int row = m_table->currentRow();
    if (row < 0 || !rowHasSection(row))
        return;
    const auto cell = [this, row](int c) {
        const QTableWidgetItem *item = m_table->item(row, c);
        return item ? item->text() : QString();
    };
    SectionDialog *dialog = SectionDialog::instance(m_family);
    // The dialog's current input is the base. A material name not found in SectionMaterials()
    // leaves the material last chosen there.
    SectionInput in = dialog->input();
    in.area = cell(1);
    in.length = cell(2);
    in.coefficient = cell(3);
    const int material = SectionMaterials().indexOf(cell(4));
    if (material >= 0)
        in.material = material;
    // The hidden kind cell holds the kind's index within the family; a blank or unreadable cell
    // gives index 0.
    in.kind = SectionKindAt(m_family, TrimBlanks(cell(6)).toInt());
    in.value = cell(7);
    in.angle = cell(8);
    dialog->setInput(in);
    if (dialog->exec() != QDialog::Accepted)
        return;
    writeRow(row, SectionGridCells(dialog->result()));
}

void SectionGrid::removeSection()
{
    // Without a current row, the first row is the one offered for removal.
    const int row = std::max(0, m_table->currentRow());
    if (row >= m_table->rowCount())
        return;
    const QTableWidgetItem *number = m_table->item(row, 0);
    if (!Messages::confirm(QStringLiteral("Удалить участок под номером ") +
                           (number ? number->text() : QString()) + QStringLiteral(" ?")))
        return;
    if (m_table->rowCount() == 1) {
        // Removing the only row keeps it. Fi, Li and Gi become zero written with the current
        // decimal separator, such as "0,00", and the other cells are blanked.
        const QString zero = QStringLiteral("0") + DecimalSeparator::get() + QStringLiteral("00");
        writeRow(0, {zero, zero, zero});
        return;
    }
    // The rows below move up; the numbers stay where they are.
    m_table->removeRow(row);
    for (int r = 0; r < m_table->rowCount(); ++r)
        m_table->item(r, 0)->setText(QString::number(r + 1));
}

} // namespace zarnik
