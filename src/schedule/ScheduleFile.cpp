/*
 * Reads and writes the duty schedule as CSV text, and maps each choice column between its file
 * keys and its Russian words. ReadScheduleFile bounds the file size and passes the bytes to
 * ParseSchedule. ParseSchedule decodes UTF-8, picks the delimiter from the first line and lets
 * splitRecords cut the text into numbered records. It then maps the header names onto
 * ScheduleColumn positions and copies each later record's cells into a ScheduleRow. ScheduleCsv
 * writes the same layout back through CsvLine. The key and word lists share one order per column,
 * so one index from ScheduleChoice is valid for both.
 */
#include "schedule/ScheduleFile.h"

#include "platform/UserFile.h"

#include <QStringDecoder>

namespace zarnik {

// Listed in ScheduleColumn order, so a name's index is its enum value; ParseSchedule and
// ScheduleCsv both rely on this.
const QStringList &ScheduleColumnNames()
{
    static const QStringList names = {"tag",   "kind", "flow",   "pressure", "tab",      "temperature",
                                      "class", "band", "series", "choose",   "tolerance"};
    return names;
}

const QStringList &ScheduleColumnCaptions()
{
    static const QStringList captions = {
        QStringLiteral("Система"), QStringLiteral("Вид"),      QStringLiteral("Q, м3/ч"),
        QStringLiteral("P, Па"),   QStringLiteral("Давление"), QStringLiteral("T, °C"),
        QStringLiteral("Класс"),   QStringLiteral("Диап., %"), QStringLiteral("Серии"),
        QStringLiteral("Выбор"),   QStringLiteral("Допуск, %")};
    return captions;
}

// Each list follows the order of its matching list in ScheduleWords, so one index names the same
// choice in both.
const QStringList &ScheduleKeys(ScheduleColumn column)
{
    static const QStringList kinds = {"general", "pressurization", "smoke"};
    static const QStringList tabs = {"full", "static"};
    static const QStringList rules = {"power", "price", "closest"};
    static const QStringList none;
    // Columns without a choice get the static empty list, so ScheduleChoice finds nothing there
    // and returns -1.
    return column == ScheduleColumn::Kind     ? kinds
           : column == ScheduleColumn::Tab    ? tabs
           : column == ScheduleColumn::Choose ? rules
                                              : none;
}

const QStringList &ScheduleWords(ScheduleColumn column)
{
    static const QStringList kinds = {QStringLiteral("общий"), QStringLiteral("подпор"),
                                      QStringLiteral("дымоудаление")};
    static const QStringList tabs = {QStringLiteral("полное"), QStringLiteral("статическое")};
    static const QStringList rules = {QStringLiteral("мин. мощность"), QStringLiteral("мин. цена"),
                                      QStringLiteral("ближайший")};
    static const QStringList none;
    return column == ScheduleColumn::Kind     ? kinds
           : column == ScheduleColumn::Tab    ? tabs
           : column == ScheduleColumn::Choose ? rules
                                              : none;
}

int ScheduleChoice(ScheduleColumn column, const QString &text)
{
    // simplified() trims and collapses inner runs of spaces, so "  Мин.   цена " becomes "мин.
    // цена" and matches word 1 of Choose.
    const QString t = text.simplified().toLower();
    if (t.isEmpty())
        return -1;
    const int key = int(ScheduleKeys(column).indexOf(t));
    // Keys are tried before words; because both lists share an order, either hit gives the same
    // index.
    return key >= 0 ? key : int(ScheduleWords(column).indexOf(t));
}

QString ScheduleWord(ScheduleColumn column, const QString &text)
{
    // Example: for Kind, "SMOKE" gives index 2 and so "дымоудаление"; an unknown text such as
    // "vent" comes back unchanged.
    const int i = ScheduleChoice(column, text);
    return i >= 0 ? ScheduleWords(column)[i] : text;
}

QString ScheduleKey(ScheduleColumn column, const QString &text)
{
    const int i = ScheduleChoice(column, text);
    return i >= 0 ? ScheduleKeys(column)[i] : text;
}

bool IsRequiredColumn(ScheduleColumn column)
{
    return column == ScheduleColumn::Tag || column == ScheduleColumn::Kind ||
           column == ScheduleColumn::Flow || column == ScheduleColumn::Pressure;
}

bool ScheduleRow::isEmpty() const
{
    // A row counts as empty only when every cell is empty after trimming, so cells holding only
    // spaces still make an empty row.
    for (const QString &c : cells) {
        if (!c.trimmed().isEmpty())
            return false;
    }
    return true;
}

namespace {

// One split line of the file, with the line number it starts on; a quoted field that spans
// newlines keeps its first line.
struct Record
{
    int line = 0;
    QStringList fields;
    bool blank = false; // a line without any character
};

// Splits CSV text into records; false on a quote left open at the end.
bool splitRecords(const QString &text, QChar delimiter, std::vector<Record> *records, int *openLine)
{
    // Line numbers start at 1 and advance on each line end outside quotes and on each LF inside a
    // quoted field.
    int line = 1;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        Record r;
        r.line = line;
        // A record that starts at a line end is blank; a CRLF pair is consumed as one line end, so
        // it yields one blank record, not two.
        if (text[i] == QLatin1Char('\n') || (text[i] == QLatin1Char('\r'))) {
            // An empty line.
            if (text[i] == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            ++i;
            ++line;
            r.blank = true;
            records->push_back(r);
            continue;
        }
        QString field;
        bool quoted = false, wasQuoted = false;
        for (; i < n; ++i) {
            const QChar c = text[i];
            // Inside quotes a doubled quote is one literal quote and a single quote closes the
            // field; delimiters and line ends are kept as text.
            if (quoted) {
                if (c == QLatin1Char('"')) {
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        field += c;
                        ++i;
                    } else {
                        quoted = false;
                    }
                } else {
                    if (c == QLatin1Char('\n'))
                        ++line;
                    field += c;
                }
                continue;
            }
            // A quote opens quoting only at the start of a field (leading spaces are dropped) and
            // only once per field; elsewhere it is a plain character, and text after a closing
            // quote is appended, so "ab"c yields abc.
            if (c == QLatin1Char('"') && field.trimmed().isEmpty() && !wasQuoted) {
                quoted = wasQuoted = true;
                field.clear();
            } else if (c == delimiter) {
                r.fields << field;
                field.clear();
                // wasQuoted is reset so the next field may open its own quotes.
                wasQuoted = false;
            } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                break;
            } else {
                field += c;
            }
        }
        // The loop can end while still quoted only when the text runs out, so the open quote is
        // reported with the line its record began on.
        if (quoted) {
            *openLine = r.line;
            return false;
        }
        // The last field is added even when empty, so a line with n delimiters yields n+1 fields.
        r.fields << field;
        // The line end after the record is consumed, with CRLF as one; a trailing newline at the
        // end of the text adds no blank record.
        if (i < n) {
            if (text[i] == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            ++i;
            ++line;
        }
        records->push_back(r);
    }
    return true;
}

// Only the first line decides; with no newline, indexOf gives -1 and left(-1) returns the whole
// text. "tag;kind;flow;pressure" gives ';', while a header holding both signs keeps ','.
QChar delimiterOf(const QString &text)
{
    const QString header = text.left(text.indexOf(QLatin1Char('\n')));
    return header.contains(QLatin1Char(';')) && !header.contains(QLatin1Char(',')) ? QLatin1Char(';')
                                                                                   : QLatin1Char(',');
}

} // namespace

ScheduleParse ParseSchedule(const QByteArray &bytes)
{
    ScheduleParse result;
    auto fail = [&](const QString &why) {
        result.error = why;
        return result;
    };
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    // A decoding error or a NUL character marks the bytes as not text, and the whole file is
    // refused.
    if (decoder.hasError() || text.contains(QChar(0)))
        return fail(QStringLiteral("Файл не является текстом CSV в кодировке UTF-8."));
    std::vector<Record> records;
    int openLine = 0;
    if (!splitRecords(text, delimiterOf(text), &records, &openLine))
        return fail(QStringLiteral("Строка %1: кавычка не закрыта до конца файла.").arg(openLine));

    // Blank lines before the header are skipped, so the header is the first record that holds any
    // character.
    auto first = records.begin();
    while (first != records.end() && first->blank)
        ++first;
    if (first == records.end())
        return fail(QStringLiteral("В файле нет строки заголовка со столбцами tag, kind, flow, pressure."));
    std::array<int, kScheduleColumns> position;
    position.fill(-1);
    // position maps each ScheduleColumn to its field index in the header, or -1 when absent; names
    // are matched trimmed and lowercased.
    for (int f = 0; f < first->fields.size(); ++f) {
        const QString name = first->fields[f].trimmed().toLower();
        const int column = int(ScheduleColumnNames().indexOf(name));
        if (column < 0)
            return fail(
                QStringLiteral("Строка %1: неизвестный столбец \"%2\". Допустимые столбцы: %3.")
                    .arg(first->line)
                    .arg(first->fields[f].trimmed(), ScheduleColumnNames().join(QStringLiteral(", "))));
        // Since the lowercased name is compared, "Flow" and "flow" count as a repeat.
        if (position[column] >= 0)
            return fail(QStringLiteral("Строка %1: столбец \"%2\" повторяется.").arg(first->line).arg(name));
        position[column] = f;
    }
    // Only tag, kind, flow and pressure must be present; optional columns may be missing, and
    // their cells then stay empty.
    for (int c = 0; c < kScheduleColumns; ++c) {
        if (IsRequiredColumn(ScheduleColumn(c)) && position[c] < 0)
            return fail(QStringLiteral("Строка %1: нет столбца \"%2\" (нужны tag, kind, flow, pressure).")
                            .arg(first->line)
                            .arg(ScheduleColumnNames()[c]));
    }
    for (auto r = first + 1; r != records.end(); ++r) {
        if (r->blank)
            continue;
        // Checked before adding, so at most kMaxScheduleRows rows are kept, and one row more fails
        // the whole parse.
        if (result.schedule.rows.size() >= size_t(kMaxScheduleRows))
            return fail(QStringLiteral("В таблице больше %1 систем: разделите ее на несколько файлов.")
                            .arg(kMaxScheduleRows));
        ScheduleRow row;
        row.line = r->line;
        // Cells are placed by header position and trimmed; a line shorter than the header leaves
        // its remaining cells empty.
        for (int c = 0; c < kScheduleColumns; ++c) {
            if (position[c] >= 0 && position[c] < r->fields.size())
                row.cells[c] = r->fields[position[c]].trimmed();
        }
        // Surplus fields are not stored; the flag lets the row check refuse the row later.
        row.extraCells = r->fields.size() > first->fields.size();
        result.schedule.rows.push_back(row);
    }
    result.ok = true;
    return result;
}

QByteArray CsvLine(const QStringList &fields)
{
    QStringList out;
    // Fields with commas, quotes, line ends or edge spaces are quoted with inner quotes doubled,
    // so a"b is written as "a""b".
    for (QString f : fields) {
        if (f.contains(QLatin1Char(',')) || f.contains(QLatin1Char('"')) || f.contains(QLatin1Char('\n')) ||
            f.contains(QLatin1Char('\r')) || f != f.trimmed()) {
            f.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            f = QLatin1Char('"') + f + QLatin1Char('"');
        }
        out << f;
    }
    // Fields are always joined by commas, which delimiterOf picks when this header is read back.
    return out.join(QLatin1Char(',')).toUtf8();
}

QByteArray ScheduleCsv(const Schedule &schedule)
{
    // The header lists every column in enum order and each row writes its cells in that same
    // order, so every cell sits under its own name.
    QByteArray csv = CsvLine(ScheduleColumnNames()) + '\n';
    for (const ScheduleRow &row : schedule.rows) {
        QStringList fields;
        for (const QString &c : row.cells)
            fields << c;
        csv += CsvLine(fields) + '\n';
    }
    return csv;
}

ScheduleFileRead ReadScheduleFile(const QString &path)
{
    ScheduleFileRead out;
    const UserFileRead read = ReadUserFile(path, kMaxScheduleBytes, true);
    // An oversized file counts as opened, so its message arrives as a parse error; the bound
    // appears in whole mebibytes, 10 for kMaxScheduleBytes.
    if (read.error == UserFileError::TooLarge) {
        out.opened = true;
        out.parse.error = QStringLiteral("Таблица систем больше %1 МБ: разделите ее на несколько файлов.")
                              .arg(kMaxScheduleBytes / (1024 * 1024));
        return out;
    }
    // Any other read failure leaves opened false and parse untouched, with the path in the
    // message.
    if (!read.ok()) {
        out.openError =
            QStringLiteral("Не удается открыть файл %1: %2").arg(path, UserFileErrorText(read, 0));
        return out;
    }
    out.opened = true;
    out.parse = ParseSchedule(read.bytes);
    return out;
}

} // namespace zarnik
