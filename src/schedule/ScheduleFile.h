#pragma once
// A duty schedule: one line per ventilation system of a building (tag, kind, duty and optional
// choices), kept as a UTF-8 CSV file with a header row so a designer can write it in any
// spreadsheet.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace zarnik {

enum class ScheduleColumn {
    Tag,
    Kind,
    Flow,
    Pressure,
    Tab,
    Temperature,
    Class,
    Band,
    Series,
    Choose,
    Tolerance,
    Count
};
constexpr int kScheduleColumns = int(ScheduleColumn::Count);

// The column names of the header, in the order a written schedule has them.
const QStringList &ScheduleColumnNames();
// The columns as the window heads them and as messages quote them.
const QStringList &ScheduleColumnCaptions();
// The columns every schedule must have.
bool IsRequiredColumn(ScheduleColumn column);

// The columns holding a choice of a few values (kind, pressure kind, rule) have a key for each,
// which files use, and a Russian word, which the window shows; a schedule may hold either.
// The keys and the words of such a column, in the same order; empty for other columns.
const QStringList &ScheduleKeys(ScheduleColumn column);
const QStringList &ScheduleWords(ScheduleColumn column);
// The position of a key or a word in the column's lists (case and spacing do not matter); -1 for
// an empty or unknown text.
int ScheduleChoice(ScheduleColumn column, const QString &text);
// The Russian word for a key or word of the column; any other text as it is.
QString ScheduleWord(ScheduleColumn column, const QString &text);
// The key for a key or word of the column; any other text as it is.
QString ScheduleKey(ScheduleColumn column, const QString &text);

struct ScheduleRow
{
    int line = 0; // line of the file the row starts on (the header is line 1); 0 for a new row
    // The row comes from the window's grid: `line` is its row number there (1 for the first
    // system), and messages name the columns by their captions only.
    bool gridRow = false;
    std::array<QString, kScheduleColumns> cells;
    bool extraCells = false; // the line had more cells than the header

    const QString &operator[](ScheduleColumn c) const { return cells[size_t(c)]; }
    QString &operator[](ScheduleColumn c) { return cells[size_t(c)]; }
    bool isEmpty() const;
};

struct Schedule
{
    std::vector<ScheduleRow> rows;
};

struct ScheduleParse
{
    bool ok = false;
    QString error; // why the bytes are not a schedule at all
    Schedule schedule;
};

// Reads a schedule: UTF-8 (a byte-order mark is skipped), fields separated by commas or, when the
// header has semicolons and no commas, by semicolons (what a spreadsheet writes where the comma
// is the decimal sign), double quotes around fields that need them. Fails only when the bytes are
// no schedule at all: not UTF-8 text, an unclosed quote, no header, a required column missing, an
// unknown or repeated column. Bad values of single rows are the rows' business (see
// ScheduleRun.h). Lines without any character are skipped; a line of empty cells is a row.
ScheduleParse ParseSchedule(const QByteArray &bytes);

// The schedule as CSV with every column, comma-separated, fields quoted where needed, CRLF-free.
QByteArray ScheduleCsv(const Schedule &schedule);

// What a schedule may hold at most: a building's systems fit many times over, and a file beyond it
// (or an endless input) is refused before it fills the memory.
constexpr qint64 kMaxScheduleBytes = 10 * 1024 * 1024;
constexpr int kMaxScheduleRows = 100000;

// A schedule file read and parsed: a regular file only (a pipe or a device is never waited on), at
// most kMaxScheduleBytes. `opened` false: the file could not be read (openError says so, with the
// path); otherwise `parse` as ParseSchedule gives it (a file beyond the bound is no schedule).
struct ScheduleFileRead
{
    bool opened = false;
    QString openError;
    ScheduleParse parse;
};
ScheduleFileRead ReadScheduleFile(const QString &path);

// One CSV line of the fields (quoted where needed), without the line end.
QByteArray CsvLine(const QStringList &fields);

} // namespace zarnik
