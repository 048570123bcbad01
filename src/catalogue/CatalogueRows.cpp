/*
 * Keeps catalogue rows in three parallel vectors: one holds each row's non-cell fields, one holds
 * each row's mask of filled numbered columns with an offset, and one flat array holds the values
 * of filled cells only. append splits a FanRecord across these three. cell, boundCells, curve,
 * record and scaleCurve read the row back. A column's value is found by counting the mask bits
 * below it, since a row's values sit together in column order. Rows are only appended, so each
 * row's offset equals the number of filled cells in all earlier rows.
 */
#include "catalogue/CatalogueRows.h"

#include "catalogue/CurveCells.h"

#include <bit>
#include <cmath>
#include <limits>
#include <utility>

namespace zarnik {

namespace {
// Assigns every non-cell member by name. When From is an rvalue, the strings Name, ManualName, A,
// B and Ny are moved and the rest are copied. Forwarding the same object several times is sound
// because each forward touches a different member. A member left out here keeps its default
// without any compile error.
template<class From, class To> void copyFields(From &&from, To &to)
{
    to.Name = std::forward<From>(from).Name;
    to.AutoName = from.AutoName;
    to.ManualName = std::forward<From>(from).ManualName;
    to.D = from.D;
    to.N = from.N;
    to.A = std::forward<From>(from).A;
    to.B = std::forward<From>(from).B;
    to.Krugl = from.Krugl;
    to.Krysh = from.Krysh;
    to.Podpor = from.Podpor;
    to.Money = from.Money;
    to.Money300 = from.Money300;
    to.Money400 = from.Money400;
    to.Money600 = from.Money600;
    to.Stoikost300 = from.Stoikost300;
    to.Stoikost400 = from.Stoikost400;
    to.Stoikost600 = from.Stoikost600;
    to.Lpa_Input = from.Lpa_Input;
    to.Lpa_Output = from.Lpa_Output;
    to.Lpa_Arround = from.Lpa_Arround;
    to.Massa = from.Massa;
    to.Dlina = from.Dlina;
    to.Ny = std::forward<From>(from).Ny;
    to.Polus = from.Polus;
    to.Fazkol = from.Fazkol;
    to.Davlen = from.Davlen;
    to.LogMarks = from.LogMarks;
    to.MarksPosition = from.MarksPosition;
    to.rowId = from.rowId;
}
} // namespace

// A field added to FanRecord but not to FanFields makes FanRecord larger than the two together.
static_assert(sizeof(FanRecord) == sizeof(FanFields) + sizeof(FanRecord::cells),
              "FanRecord has a field that FanFields does not carry");

FanFields FanFields::of(const FanRecord &record)
{
    FanFields fields;
    copyFields(record, fields);
    return fields;
}

FanFields FanFields::of(FanRecord &&record)
{
    FanFields fields;
    copyFields(std::move(record), fields);
    return fields;
}

void FanFields::copyTo(FanRecord &record) const
{
    copyFields(*this, record);
}

void CatalogueRows::reserve(std::size_t rows, std::size_t cellsPerRow)
{
    m_fields.reserve(rows);
    m_cells.reserve(rows);
    m_values.reserve(rows * cellsPerRow);
}

void CatalogueRows::appendCells(const FanRecord &record)
{
    Cells cells;
    // This row's values start where the flat array currently ends.
    cells.offset = std::uint32_t(m_values.size());
    // Column 0 of FanRecord::cells is never stored.
    for (int column = 1; column <= 80; ++column) {
        const std::optional<double> &value = record.cells[column];
        if (!value)
            continue;
        // For example, column 3 sets bit 2 of low, and column 70 sets bit 5 of high.
        if (column <= 64)
            cells.low |= std::uint64_t(1) << (column - 1);
        else
            cells.high |= std::uint16_t(1u << (column - 65));
        m_values.push_back(*value);
    }
    m_cells.push_back(cells);
}

void CatalogueRows::append(const FanRecord &record)
{
    m_fields.push_back(FanFields::of(record));
    appendCells(record);
}

void CatalogueRows::append(FanRecord &&record)
{
    // The cells are packed before the record is moved from, so appendCells reads it intact.
    appendCells(record);
    m_fields.push_back(FanFields::of(std::move(record)));
}

// Example: low has the bits for columns 1, 2 and 5, and column 5 is asked for. That is bit 4, and
// popcount(low & 0b1111) is 2, so the index is offset + 2. For a column in high, every low bit is
// counted first.
std::ptrdiff_t CatalogueRows::valueIndex(std::size_t row, int column) const
{
    if (column < 1 || column > 80)
        return -1;
    const Cells &cells = m_cells[row];
    if (column <= 64) {
        const std::uint64_t bit = std::uint64_t(1) << (column - 1);
        if (!(cells.low & bit))
            return -1;
        return cells.offset + std::popcount(cells.low & (bit - 1));
    }
    const unsigned bit = 1u << (column - 65);
    if (!(cells.high & bit))
        return -1;
    return cells.offset + std::popcount(cells.low) + std::popcount(unsigned(cells.high) & (bit - 1));
}

std::optional<double> CatalogueRows::cell(std::size_t row, int column) const
{
    const std::ptrdiff_t index = valueIndex(row, column);
    if (index < 0)
        return std::nullopt;
    return m_values[std::size_t(index)];
}

// Walks one pointer through the row's values instead of calling valueIndex per column, because
// filled columns appear in m_values in the same order as this loop. A stored infinity or NaN is
// written as NaN here.
void CatalogueRows::boundCells(std::size_t row, double out[81]) const
{
    constexpr double empty = std::numeric_limits<double>::quiet_NaN();
    const Cells &cells = m_cells[row];
    const double *value = m_values.data() + cells.offset;
    out[0] = empty;
    for (int column = 1; column <= 80; ++column) {
        const bool filled =
            column <= 64 ? (cells.low >> (column - 1)) & 1u : (cells.high >> (column - 65)) & 1u;
        if (!filled) {
            out[column] = empty;
            continue;
        }
        const double number = *value++;
        out[column] = std::isfinite(number) ? number : empty;
    }
}

FanCurve CatalogueRows::curve(std::size_t row) const
{
    // Going through cell gives CurveFromCells the same optionals FanRecord::cells would hold, so
    // both curves match.
    return CurveFromCells([&](int column) { return cell(row, column); });
}

FanRecord CatalogueRows::record(std::size_t row) const
{
    // Columns with no stored value come back as nullopt.
    FanRecord r;
    m_fields[row].copyTo(r);
    for (int column = 1; column <= 80; ++column)
        r.cells[column] = cell(row, column);
    return r;
}

void CatalogueRows::scaleCurve(std::size_t row, double factor)
{
    // Flows in columns 1..20 are left alone. Values change in place and the mask stays as it was,
    // so an empty cell stays empty.
    for (int column = 21; column <= 80; ++column) {
        const std::ptrdiff_t index = valueIndex(row, column);
        if (index >= 0)
            m_values[std::size_t(index)] *= factor;
    }
}

} // namespace zarnik
