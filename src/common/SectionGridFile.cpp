#include "common/SectionGridFile.h"

#include "common/NumberEntry.h"
#include "common/Str.h"

namespace zarnik {

namespace {

// Grid columns in the order the record stores them: Li first, then Fi, then 3..8.
const int kColumnOrder[kSectionCells] = {2, 1, 3, 4, 5, 6, 7, 8};

QString columnKey(const QString &grid, int column)
{
    return grid + QStringLiteral(".%1").arg(column);
}

} // namespace

QString SectionColumnText(const std::vector<SectionRow> &rows, int column)
{
    QString out;
    for (const SectionRow &row : rows) {
        const QString cell = column - 1 < row.size() ? row.at(column - 1) : QString();
        out += TrimBlanks(ToSavedNumber(cell)) + QLatin1Char(';');
    }
    return out;
}

std::vector<SectionRow> SectionRowsFromColumns(const QStringList &columns)
{
    std::vector<QStringList> tokens;
    for (int c = 1; c <= kSectionCells; ++c)
        tokens.push_back(SplitTokens(columns.value(c - 1)));
    const QStringList &lengths = tokens[1];
    std::vector<SectionRow> rows;
    for (qsizetype i = 0; i < lengths.size(); ++i) {
        SectionRow row;
        for (int c = 0; c < kSectionCells; ++c)
            row << FromSavedNumber(tokens[size_t(c)].value(i));
        rows.push_back(row);
    }
    if (rows.empty())
        rows.push_back(SectionRow(kSectionCells));
    return rows;
}

void AppendSectionGridSlots(RecordLayout &layout, int offset, const QString &grid)
{
    // The columns are plain strings: each cell is marked on its own, because marking the whole
    // column back on reading would turn the markers into separators that the tokenizer then
    // splits on.
    for (int i = 0; i < kSectionCells; ++i)
        layout.entries.push_back(RecordSlot::text(offset + 256 * i, 255, columnKey(grid, kColumnOrder[i])));
}

void PutSectionGrid(RecordValues &values, const QString &grid, const std::vector<SectionRow> &rows)
{
    for (int c = 1; c <= kSectionCells; ++c)
        values.insert(columnKey(grid, c), SectionColumnText(rows, c));
}

std::vector<SectionRow> SectionGridFromValues(const RecordValues &values, const QString &grid)
{
    QStringList columns;
    for (int c = 1; c <= kSectionCells; ++c)
        columns << values.value(columnKey(grid, c)).toString();
    return SectionRowsFromColumns(columns);
}

} // namespace zarnik
