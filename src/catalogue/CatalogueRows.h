#pragma once
// Catalogue rows held compactly: a selection run keeps every candidate of a large catalogue in
// memory, and a FanRecord spends 16 bytes on each of its 80 numbered cells, most of them empty.
#include "catalogue/FanRecord.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace zarnik {

// Everything a FanRecord holds but its 80 numbered cells (the same names and meanings).
struct FanFields
{
    QString Name;
    bool AutoName = false;
    QString ManualName;
    int D = 0;
    int N = 0;
    QString A;
    QString B;
    bool Krugl = false, Krysh = false, Podpor = false;
    double Money = 0;
    double Money300 = 0, Money400 = 0, Money600 = 0;
    bool Stoikost300 = false, Stoikost400 = false, Stoikost600 = false;
    std::optional<double> Lpa_Input, Lpa_Output, Lpa_Arround, Massa, Dlina;
    QString Ny;
    int Polus = 0;
    bool Fazkol = false;
    bool Davlen = false;
    bool LogMarks = false;
    std::optional<double> MarksPosition;
    qint64 rowId = 0;

    // A field added to FanRecord must be added here and to both functions as well.
    static FanFields of(const FanRecord &record);
    static FanFields of(FanRecord &&record);
    void copyTo(FanRecord &record) const;
};

class CatalogueRows
{
public:
    // Room for `rows` rows with `cellsPerRow` filled numbered cells each, so that appending does
    // not reallocate.
    void reserve(std::size_t rows, std::size_t cellsPerRow = 40);
    std::size_t size() const { return m_fields.size(); }
    bool empty() const { return m_fields.empty(); }

    // Appends a row: its fields as they are, of its numbered cells only those that hold something.
    void append(const FanRecord &record);
    void append(FanRecord &&record);

    const FanFields &fields(std::size_t row) const { return m_fields[row]; }
    // Numbered column 1..80 as FanRecord::cells holds it: empty when the cell holds nothing, NaN
    // when it holds something that is not a finite number.
    std::optional<double> cell(std::size_t row, int column) const;
    // The value the working tables store for column 1..80: the number, or NaN for an empty cell
    // and for one that is not a finite number (stored as NULL). out[0] is unused.
    void boundCells(std::size_t row, double out[81]) const;
    // The characteristic, exactly as FanRecord::curve() reads it from the same cells.
    FanCurve curve(std::size_t row) const;
    // The whole record again.
    FanRecord record(std::size_t row) const;
    // Columns 21..80 (pressure, power and the fourth value) times `factor`, as WithScaledCurve.
    void scaleCurve(std::size_t row, double factor);

private:
    // Which columns hold something: bit c-1 of `low` for column c <= 64, bit c-65 of `high` for
    // the rest; their values follow one another in m_values from `offset` on, in column order.
    struct Cells
    {
        std::uint32_t offset = 0;
        std::uint16_t high = 0;
        std::uint64_t low = 0;
    };
    void appendCells(const FanRecord &record);
    // Index in m_values of a column's value, -1 when the column is empty.
    std::ptrdiff_t valueIndex(std::size_t row, int column) const;

    std::vector<FanFields> m_fields;
    std::vector<Cells> m_cells;
    std::vector<double> m_values;
};

} // namespace zarnik
