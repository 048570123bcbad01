#pragma once
// A calculator's grid of sections of different cross-section: a group with the note, the grid
// (number, Fi, Li, Gi, material; roughness, kind, parameter and angle carried in hidden columns)
// and the buttons "Добавить", "Изменить" (also a double click) and "Удалить", which go through the
// section dialog of the grid's family. The smoke-exhaust shaft and the three pressurization ducts
// are this grid.
#include "common/DuctSection.h"
#include "common/SectionCheck.h"

#include <QGroupBox>

#include <vector>

class QTableWidget;

namespace zarnik {

class SectionGrid : public QGroupBox
{
    Q_OBJECT
public:
    // `gridName` is the grid's objectName.
    SectionGrid(SectionFamily family, const QString &gridName, const QString &title,
                QWidget *parent = nullptr);

    QTableWidget *table() const { return m_table; }
    // The data rows' cells 1..8 as the grid shows them.
    std::vector<SectionRow> rows() const;
    // Replaces the grid by `rows` (at least one row; an empty list gives one empty row).
    void setRows(const std::vector<SectionRow> &rows);

    void addSection();
    void editSection();
    void removeSection();

private:
    void writeRow(int row, const QStringList &cells);
    bool rowHasSection(int row) const;

    SectionFamily m_family;
    QTableWidget *m_table = nullptr;
};

} // namespace zarnik
