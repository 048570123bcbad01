#pragma once
// A section grid in a project record: eight string slots of 255 characters, one per grid column,
// the Li column first. Each holds the cells of its column top to bottom, every cell with its
// separators marked, trimmed and followed by ";".
#include "common/RecordCodec.h"
#include "common/SectionCheck.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace zarnik {

// Bytes a grid takes in a record.
constexpr int kSectionGridBytes = 8 * 256;

// A grid column as the file stores it; `column` is the grid column 1..8.
QString SectionColumnText(const std::vector<SectionRow> &rows, int column);
// The grid rebuilt from the eight stored columns (grid columns 1..8): one row per token of the Li
// column, at least one (empty) row.
std::vector<SectionRow> SectionRowsFromColumns(const QStringList &columns);

// The slots of grid `grid` (its objectName, which keys the values) from `offset` on.
void AppendSectionGridSlots(RecordLayout &layout, int offset, const QString &grid);
void PutSectionGrid(RecordValues &values, const QString &grid, const std::vector<SectionRow> &rows);
std::vector<SectionRow> SectionGridFromValues(const RecordValues &values, const QString &grid);

} // namespace zarnik
