// The selection run against the storage it cannot do without. In one run it times, on the shipped
// catalogue and on two larger ones generated at start (10,000 and 100,000 rows):
//   WholeRun          - what "Подбор" and zarnik-cli select do: the catalogue read, both working
//                       tables, the acceptance test, operating points and chooser rows;
//   SqliteFloor       - the same catalogue read and the same two tables written with plain sqlite3
//                       calls and nothing else: what the storage alone costs;
//   AcceptanceKernel  - the acceptance test of the same candidates' curves, in memory;
// then prints the ratios, and the peak memory of one whole run per catalogue in a fresh process.
//   build/bin/selection_bench [--benchmark_filter=...]   (the catalogue of build/bin is used)
//   build/bin/selection_bench --zarnik-generate DIR      (only writes the generated catalogues)
#include "catalogue/CatalogueDb.h"
#include "catalogue/FanRecord.h"
#include "catalogue/WorkingTables.h"
#include "platform/DataFolder.h"
#include "platform/WorkFolder.h"
#include "selection/SelectionRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

using namespace zarnik;

namespace {

// ---------------------------------------------------------------------------------------------
// The request: the general-purpose window's static-pressure tab with every series checked, as a
// designer's first run looks; duty 5000 m3/h at 500 Pa, band 15 %.

SelectionRequest benchRequest(const QString &cataloguePath)
{
    // Points the program-wide catalogue path at the given file before opening it. The series list
    // therefore comes from that catalogue, and later OpenCatalogue and RunSelection calls read the
    // same file until another call moves the path.
    DataFolder::setCataloguePath(cataloguePath);
    QString error;
    QSqlDatabase db = OpenCatalogue(&error);
    SelectionRequest r;
    r.kind = FanFamily::General;
    r.Qd = 5000;
    r.Pd = 500;
    r.band = 15;
    r.fullPressure = false;
    // A series goes into the checked list only when its davlen value is zero or false, in the
    // order ListSeries returns them. That order later fixes the candidate order in both
    // prepareCandidates and Floor.
    for (const SeriesEntry &s : ListSeries(db, FanFamily::General, SeriesFilter::GeneralPurpose, &error)) {
        if (!s.davlen)
            r.checkedSeries << s.series;
    }
    return r;
}

QString seriesOfName(const QString &name)
{
    return SeriesOf(name);
}

// ---------------------------------------------------------------------------------------------
// Generated catalogues: the shipped rows once, then copies of them whose flows are stretched or
// shrunk until their curves miss the request's band, so the larger catalogues hold as many
// candidates as their size says and exactly the shipped catalogue's accepted fans.

struct Sqlite
{
    // Owns one connection and closes it on destruction. sqlite3_close_v2 on a null handle does
    // nothing, so a failed open or a handle already closed and set to null needs no special case.
    sqlite3 *db = nullptr;
    ~Sqlite() { sqlite3_close_v2(db); }
};

// Runs one or more statements without a row callback. On failure it prints SQLite's message (or
// "?" when none was given) with the statement, then frees the message.
bool exec(sqlite3 *db, const char *sql)
{
    char *message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "sqlite: %s (%s)\n", message ? message : "?", sql);
    sqlite3_free(message);
    return false;
}

bool generateCatalogue(const QString &shipped, const QString &target, int rowCount,
                       const SelectionRequest &req)
{
    // Removes any earlier file first, so the new table is created in an empty database rather than
    // added to or clashing with an old one.
    QFile::remove(target);
    Sqlite out;
    if (sqlite3_open(target.toUtf8().constData(), &out.db) != SQLITE_OK)
        return false;
    // Attaches the shipped catalogue under the name shipped, so its rows and schema can be read
    // with the output database's own connection.
    const QByteArray attach = "ATTACH DATABASE '" + shipped.toUtf8() + "' AS shipped";
    if (!exec(out.db, attach.constData()))
        return false;
    std::string create;
    {
        sqlite3_stmt *s = nullptr;
        // Takes the stored CREATE statement of razmkvm and runs it in the new file, so the copy
        // has the shipped table's columns, types and order. Without it, the positional insert
        // below would not line up.
        sqlite3_prepare_v2(out.db, "SELECT sql FROM shipped.sqlite_master WHERE name = 'razmkvm'", -1, &s,
                           nullptr);
        if (sqlite3_step(s) == SQLITE_ROW)
            create = reinterpret_cast<const char *>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    if (create.empty() || !exec(out.db, create.c_str()))
        return false;

    // The shipped rows' raw values, and each row's curve for the band test.
    sqlite3_stmt *read = nullptr;
    sqlite3_prepare_v2(out.db, "SELECT * FROM shipped.razmkvm ORDER BY rowid", -1, &read, nullptr);
    const int columns = sqlite3_column_count(read);
    // Maps each curve point number 1 to 20 to its column index. Only columns whose name is exactly
    // that number count: "7" maps to point 7, but "07" or "7a" are left out because the text must
    // equal std::to_string of the parsed value.
    std::vector<int> flowColumn(21, -1);
    for (int c = 0; c < columns; ++c) {
        const int number = std::atoi(sqlite3_column_name(read, c));
        if (number >= 1 && number <= 20 && std::to_string(number) == sqlite3_column_name(read, c))
            flowColumn[number] = c;
    }
    std::vector<std::vector<sqlite3_value *>> rows;
    // Column values are only valid until the next step, so each one is duplicated with
    // sqlite3_value_dup. The copies are freed after the commit.
    while (sqlite3_step(read) == SQLITE_ROW) {
        std::vector<sqlite3_value *> values;
        for (int c = 0; c < columns; ++c)
            values.push_back(sqlite3_value_dup(sqlite3_column_value(read, c)));
        rows.push_back(std::move(values));
    }
    sqlite3_finalize(read);
    DataFolder::setCataloguePath(shipped);
    QString error;
    const std::vector<FanRecord> records = ReadCatalogue(OpenCatalogue(&error), FanFamily::General, &error);
    // Rows here and records from ReadCatalogue are matched by position, records[source] standing
    // for rows[source]. This check stops a catalogue whose two reads disagree in count.
    if (records.size() != rows.size())
        return false;

    const SearchBand band = SearchBand::make(req.Qd, req.Pd, req.band);
    // The factors alternate between shrinking and stretching, with growing distance from 1, so
    // some factor usually pushes a curve's flows past the band on one side or the other.
    static const double stretches[] = {0.45, 1.9, 0.55, 2.3, 0.4, 2.8, 0.5, 3.4, 0.35, 4.0};
    std::string insert = "INSERT INTO main.razmkvm VALUES (";
    for (int c = 0; c < columns; ++c)
        insert += c ? ",?" : "?";
    insert += ")";
    sqlite3_stmt *write = nullptr;
    sqlite3_prepare_v2(out.db, insert.c_str(), -1, &write, nullptr);
    exec(out.db, "BEGIN");
    // Rows are taken round-robin from the shipped list. With 800 shipped rows, i = 2500 gives
    // source 100 and copy 3. The first 800 rows (copy 0) keep stretch 1.0 and are written
    // unchanged.
    for (int i = 0; i < rowCount; ++i) {
        const std::size_t source = std::size_t(i) % rows.size();
        const int copy = i / int(rows.size());
        double stretch = 1.0;
        if (copy > 0) {
            // The first stretch, from this copy's place in the list on, that takes the curve out of
            // the band.
            for (std::size_t k = 0; k < std::size(stretches); ++k) {
                // Starts at the copy's own place in the list and wraps round. Copy 3 tries 2.3,
                // then 0.4, then 3.4, stopping at the first that AcceptCurve rejects. If all ten
                // are accepted, stretch keeps the last one tried.
                stretch = stretches[(std::size_t(copy) + k) % std::size(stretches)];
                FanCurve curve = records[source].curve();
                // Curve points are numbered from 1 to n, as the flow columns are; only the flows
                // are scaled, while pressures stay as read.
                for (int p = 1; p <= curve.n; ++p)
                    curve.Q[p] *= stretch;
                if (!AcceptCurve(curve, band))
                    break;
            }
        }
        for (int c = 0; c < columns; ++c) {
            sqlite3_value *v = rows[source][std::size_t(c)];
            bool flow = false;
            for (int p = 1; p <= 20; ++p)
                flow = flow || flowColumn[p] == c;
            // Scales only non-null flow columns of copied rows. Every other value, including NULL
            // flows, is bound as it came from the shipped row.
            if (flow && copy > 0 && sqlite3_value_type(v) != SQLITE_NULL)
                sqlite3_bind_double(write, c + 1, sqlite3_value_double(v) * stretch);
            else
                sqlite3_bind_value(write, c + 1, v);
        }
        // Resetting after each step lets the one prepared insert be reused for every row inside
        // the single transaction opened above.
        sqlite3_step(write);
        sqlite3_reset(write);
    }
    sqlite3_finalize(write);
    const bool ok = exec(out.db, "COMMIT");
    // Releases the duplicated values only now, since every generated row binds them again.
    for (auto &values : rows) {
        for (sqlite3_value *v : values)
            sqlite3_value_free(v);
    }
    return ok;
}

// ---------------------------------------------------------------------------------------------
// The floor: the run's storage work with plain sqlite3 calls. The catalogue read hands over only
// the rows of the checked series (filtered by name inside SQLite), keeps them grouped by series,
// and the two working tables are written anew, in one transaction each, with one prepared insert
// bound by position. Which candidates are accepted is worked out beforehand: the floor is storage
// only.

struct FloorRow
{
    std::string name, manualName, ny;
    long long a = 0, b = 0;
    bool hasA = false, hasB = false;
    long long autoName = 0, d = 0, n = 0, krugl = 0, krysh = 0, podpor = 0, polus = 0, fazkol = 0, davlen = 0;
    double money = 0, lpaIn = 0, lpaOut = 0, lpaAround = 0, massa = 0;
    // Indexed 1 to 80 like the catalogue's numbered columns, so index 0 is never set. NaN stands
    // for an SQL NULL and is written back as NULL.
    double cells[81];
};

// Skips leading blanks and returns the text up to the first space. "  AB 12 x" gives "AB", a name
// that is only blanks gives an empty string, and a null pointer is treated as an empty name.
std::string seriesOf(const unsigned char *text)
{
    std::string name = text ? reinterpret_cast<const char *>(text) : "";
    const std::size_t first = name.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    name = name.substr(first);
    return name.substr(0, name.find(' '));
}

// The working tables' column types.
std::string sqlType(const QString &field)
{
    // Columns named in neither list are stored as REAL, which covers the numbered curve cells and
    // the money, noise and mass columns.
    static const QStringList integer = {"AutoName", "Krugl", "Krysh", "Podpor", "Fazkol", "Davlen",
                                        "D",        "N",     "A",     "B",      "Polus"};
    static const QStringList text = {"Name", "ManualName", "Ny"};
    return integer.contains(field) ? "INTEGER" : text.contains(field) ? "TEXT" : "REAL";
}

struct FloorFilter
{
    const std::unordered_set<std::string> *series;
};

// SQL function called once per catalogue row. It returns 1 when the row's Name belongs to a
// checked series. The set is reached through the user-data pointer given at registration, so it
// must outlive every statement that calls the function.
void floorFilter(sqlite3_context *context, int, sqlite3_value **arguments)
{
    const auto *filter = static_cast<const FloorFilter *>(sqlite3_user_data(context));
    sqlite3_result_int(context, filter->series->count(seriesOf(sqlite3_value_text(arguments[0]))) ? 1 : 0);
}

class Floor
{
public:
    // Series names are trimmed and cut to 25 characters, the same way prepareCandidates compares
    // them. m_order keeps the checked order for the candidate list, and m_series gives the filter
    // its lookups.
    Floor(const QString &catalogue, const SelectionRequest &req, const std::vector<bool> &accepted,
          const QString &workFolder)
        : m_accepted(accepted), m_folder(workFolder.toStdString())
    {
        sqlite3_open_v2(catalogue.toUtf8().constData(), &m_catalogue.db, SQLITE_OPEN_READONLY, nullptr);
        for (const QString &s : req.checkedSeries) {
            m_order.push_back(s.trimmed().left(25).toStdString());
            m_series.insert(m_order.back());
        }
        m_filter.series = &m_series;
        // The column positions, worked out once (a run reads them from its statement again).
        sqlite3_stmt *probe = nullptr;
        // The probe selects "rowid, *" just as run() does, so every name maps to the index it has
        // there. The rowid takes index 0 and shifts every catalogue column by one.
        sqlite3_prepare_v2(m_catalogue.db, "SELECT rowid, * FROM razmkvm", -1, &probe, nullptr);
        const int count = sqlite3_column_count(probe);
        for (int c = 0; c < count; ++c)
            m_column[sqlite3_column_name(probe, c)] = c;
        sqlite3_finalize(probe);
    }

    bool run()
    {
        // Read: as a run does, the filter function is made known and the statement prepared anew.
        std::unordered_map<std::string, std::vector<FloorRow>> bySeries;
        // Registers the filter anew on each run. The prepared statement needs floor_wanted to
        // exist, so this must come before the prepare.
        sqlite3_create_function_v2(m_catalogue.db, "floor_wanted", 1, SQLITE_UTF8, &m_filter, floorFilter,
                                   nullptr, nullptr, nullptr);
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(m_catalogue.db,
                           "SELECT rowid, * FROM razmkvm WHERE floor_wanted(\"Name\") ORDER BY rowid", -1, &s,
                           nullptr);
        auto text = [&](const char *column) {
            const unsigned char *t = sqlite3_column_text(s, m_column[column]);
            return t ? std::string(reinterpret_cast<const char *>(t)) : std::string();
        };
        auto integer = [&](const char *column) { return sqlite3_column_int64(s, m_column[column]); };
        auto real = [&](const char *column) { return sqlite3_column_double(s, m_column[column]); };
        // Positions of columns "1" to "80", looked up once per run instead of once per row.
        int cellColumn[81];
        for (int c = 1; c <= 80; ++c)
            cellColumn[c] = m_column[std::to_string(c)];
        while (sqlite3_step(s) == SQLITE_ROW) {
            const std::string name = text("Name");
            FloorRow r;
            r.name = name;
            r.manualName = text("ManualName");
            r.ny = text("Ny");
            // A value counts as present only when stored as an INTEGER. NULL or any other type
            // leaves hasA false, and write() then binds NULL.
            r.hasA = sqlite3_column_type(s, m_column["A"]) == SQLITE_INTEGER;
            r.a = integer("A");
            r.hasB = sqlite3_column_type(s, m_column["B"]) == SQLITE_INTEGER;
            r.b = integer("B");
            r.autoName = integer("AutoName");
            r.d = integer("D");
            r.n = integer("N");
            r.krugl = integer("Krugl");
            r.krysh = integer("Krysh");
            r.podpor = integer("Podpor");
            r.polus = integer("Polus");
            r.fazkol = integer("Fazkol");
            r.davlen = integer("Davlen");
            r.money = real("Money");
            r.lpaIn = real("Lpa_Input");
            r.lpaOut = real("Lpa_Output");
            r.lpaAround = real("Lpa_Arround");
            r.massa = real("Massa");
            for (int c = 1; c <= 80; ++c) {
                const int column = cellColumn[c];
                r.cells[c] =
                    sqlite3_column_type(s, column) == SQLITE_NULL ? NAN : sqlite3_column_double(s, column);
            }
            // Rows are grouped by their series prefix in rowid order, so each group keeps the
            // catalogue's order.
            bySeries[seriesOf(reinterpret_cast<const unsigned char *>(name.c_str()))].push_back(std::move(r));
        }
        sqlite3_finalize(s);
        // Registering the name again with no callbacks removes the function, leaving the
        // connection as it was before the run.
        sqlite3_create_function_v2(m_catalogue.db, "floor_wanted", 1, SQLITE_UTF8, nullptr, nullptr, nullptr,
                                   nullptr, nullptr);
        std::vector<const FloorRow *> candidates;
        // Candidates follow the checked series order, then rowid within each series, and point
        // into bySeries. They stay valid only until run() returns, which covers both writes below.
        for (const std::string &series : m_order) {
            const auto it = bySeries.find(series);
            if (it == bySeries.end())
                continue;
            for (const FloorRow &r : it->second)
                candidates.push_back(&r);
        }
        // Write.
        return write("Razmchek", candidates, false) && write("RAZMDIAP", candidates, true);
    }

private:
    // Writes the candidates into a fresh table file. With acceptedOnly it keeps candidate i only
    // when m_accepted[i] is true, so the accepted list must be in the same candidate order as
    // built in run().
    bool write(const char *table, const std::vector<const FloorRow *> &candidates, bool acceptedOnly)
    {
        const std::string path = m_folder + "/" + table + ".db";
        const std::string staging = path + ".floor";
        // Builds the table under a staging name and renames it over the real file only once it is
        // complete.
        std::remove(staging.c_str());
        Sqlite out;
        if (sqlite3_open(staging.c_str(), &out.db) != SQLITE_OK)
            return false;
        // Journal kept in memory and no syncs to disk, so the timing is mostly SQLite's own work
        // rather than disk flushes.
        exec(out.db, "PRAGMA journal_mode=MEMORY");
        exec(out.db, "PRAGMA synchronous=OFF");
        const QStringList fields = WorkingTableFields(WorkingLayout::General);
        std::string create =
            std::string("CREATE TABLE \"") + table + "\" (\"Num\" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL";
        std::string insert = std::string("INSERT INTO \"") + table + "\" (";
        std::string marks;
        // Field 0 is left out here because Num is declared above as the autoincrement key. Every
        // later field gets a column and one placeholder, in list order.
        for (qsizetype i = 1; i < fields.size(); ++i) {
            create += ", \"" + fields[i].toStdString() + "\" " + sqlType(fields[i]);
            insert += (i > 1 ? ", \"" : "\"") + fields[i].toStdString() + "\"";
            marks += i > 1 ? ", ?" : "?";
        }
        create += ")";
        insert += ") VALUES (" + marks + ")";
        if (!exec(out.db, create.c_str()))
            return false;
        // The index exists before the inserts, so its upkeep for every row is part of the timed
        // cost.
        const std::string index = std::string("CREATE INDEX \"Name_D_N\" ON \"") + table +
                                  "\" (\"Name\" COLLATE NOCASE, \"D\", \"N\")";
        exec(out.db, index.c_str());
        exec(out.db, "BEGIN");
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(out.db, insert.c_str(), -1, &s, nullptr);
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            if (acceptedOnly && !m_accepted[i])
                continue;
            const FloorRow &r = *candidates[i];
            // Binding is by position: 14 leading values, 80 cells, then 5 trailing ones make 99
            // parameters. This holds only while WorkingTableFields from index 1 lists its fields
            // in exactly this order. SQLITE_STATIC is enough because each row's strings live past
            // its step.
            int p = 0;
            sqlite3_bind_int64(s, ++p, r.autoName);
            sqlite3_bind_text(s, ++p, r.name.c_str(), int(r.name.size()), SQLITE_STATIC);
            sqlite3_bind_text(s, ++p, r.manualName.c_str(), int(r.manualName.size()), SQLITE_STATIC);
            sqlite3_bind_int64(s, ++p, r.d);
            sqlite3_bind_double(s, ++p, r.money);
            sqlite3_bind_int64(s, ++p, r.n);
            r.hasA ? sqlite3_bind_int64(s, ++p, r.a) : sqlite3_bind_null(s, ++p);
            sqlite3_bind_int64(s, ++p, r.krugl);
            sqlite3_bind_int64(s, ++p, r.krysh);
            sqlite3_bind_int64(s, ++p, r.podpor);
            r.hasB ? sqlite3_bind_int64(s, ++p, r.b) : sqlite3_bind_null(s, ++p);
            sqlite3_bind_double(s, ++p, r.lpaIn);
            sqlite3_bind_double(s, ++p, r.lpaOut);
            sqlite3_bind_double(s, ++p, r.lpaAround);
            for (int c = 1; c <= 80; ++c) {
                if (std::isnan(r.cells[c]))
                    sqlite3_bind_null(s, ++p);
                else
                    sqlite3_bind_double(s, ++p, r.cells[c]);
            }
            sqlite3_bind_int64(s, ++p, r.polus);
            sqlite3_bind_int64(s, ++p, r.fazkol);
            sqlite3_bind_int64(s, ++p, r.davlen);
            sqlite3_bind_double(s, ++p, r.massa);
            sqlite3_bind_text(s, ++p, r.ny.c_str(), int(r.ny.size()), SQLITE_STATIC);
            if (sqlite3_step(s) != SQLITE_DONE)
                return false;
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        exec(out.db, "COMMIT");
        sqlite3_close_v2(out.db);
        out.db = nullptr;
        // On POSIX, rename replaces an existing file of that name in one step, so a run overwrites
        // the previous run's table.
        return std::rename(staging.c_str(), path.c_str()) == 0;
    }

    Sqlite m_catalogue;
    std::map<std::string, int> m_column;
    std::vector<std::string> m_order;
    std::unordered_set<std::string> m_series;
    FloorFilter m_filter;
    std::vector<bool> m_accepted;
    std::string m_folder;
};

// ---------------------------------------------------------------------------------------------

struct Catalogue
{
    std::string label;
    QString path;
    SelectionRequest request;
    // accepted[i] is the band verdict of candidateCurves[i]; rows counts every General row of the
    // catalogue, not just the candidates.
    std::vector<FanCurve> candidateCurves; // in candidate order
    std::vector<bool> accepted;
    int rows = 0;
};

// The outer loop over checked series and the inner loop over all rows give candidates grouped by
// series in checked order, then catalogue order. The band verdicts are worked out once here, for
// Floor and for the row count shown in the table.
void prepareCandidates(Catalogue &c)
{
    DataFolder::setCataloguePath(c.path);
    QString error;
    const std::vector<FanRecord> all = ReadCatalogue(OpenCatalogue(&error), FanFamily::General, &error);
    c.rows = int(all.size());
    const SearchBand band = SearchBand::make(c.request.Qd, c.request.Pd, c.request.band);
    for (const QString &item : c.request.checkedSeries) {
        for (const FanRecord &row : all) {
            if (seriesOfName(row.Name) == item.trimmed().left(25) && IncludeRow(row, c.request)) {
                c.candidateCurves.push_back(row.curve());
                c.accepted.push_back(AcceptCurve(c.candidateCurves.back(), band));
            }
        }
    }
}

// Sets the catalogue path once, outside the timed loop. Each iteration is one full RunSelection,
// and the first status other than Done marks the benchmark as failed with the run's messages.
void wholeRun(benchmark::State &state, const Catalogue *c)
{
    DataFolder::setCataloguePath(c->path);
    int fans = 0;
    for (auto _ : state) {
        const SelectionOutcome o = RunSelection(c->request);
        if (o.status != CalcStatus::Done) {
            state.SkipWithError(o.messages.join(QLatin1Char(' ')).toUtf8().constData());
            return;
        }
        fans = int(o.fans.size());
        benchmark::DoNotOptimize(o);
    }
    // Takes fans from the last iteration; candidates is the count worked out by prepareCandidates.
    state.counters["fans"] = fans;
    state.counters["candidates"] = double(c->candidateCurves.size());
}

void floorRun(benchmark::State &state, const Catalogue *c, const QString &folder)
{
    // Opening the catalogue and reading the column positions happen outside the loop, so each
    // iteration times only the read and the two table writes.
    Floor floor(c->path, c->request, c->accepted, folder);
    for (auto _ : state) {
        if (!floor.run()) {
            state.SkipWithError("floor failed");
            return;
        }
    }
}

void kernelRun(benchmark::State &state, const Catalogue *c)
{
    // Works only on curves already in memory, so this measures AcceptCurve alone over the same
    // candidates.
    const SearchBand band = SearchBand::make(c->request.Qd, c->request.Pd, c->request.band);
    for (auto _ : state) {
        int accepted = 0;
        for (const FanCurve &curve : c->candidateCurves)
            accepted += AcceptCurve(curve, band) ? 1 : 0;
        benchmark::DoNotOptimize(accepted);
    }
}

// Keeps every run's CPU time per iteration for the ratios.
class RecordingReporter : public benchmark::ConsoleReporter
{
public:
    // Stores CPU seconds per iteration (accumulated CPU time divided by iterations) under the
    // function name. A median aggregate, once seen, replaces the figure and blocks later single
    // runs of that name from overwriting it.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred || run.iterations <= 0)
                continue;
            // With --benchmark_repetitions the median of the repetitions stands for the benchmark.
            if (run.run_type == Run::RT_Iteration && !medians.count(run.run_name.function_name))
                cpuSeconds[run.run_name.function_name] = run.cpu_accumulated_time / double(run.iterations);
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians.insert(run.run_name.function_name);
                cpuSeconds[run.run_name.function_name] = run.cpu_accumulated_time / double(run.iterations);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> cpuSeconds;
    std::set<std::string> medians;
};

// The process's resident peak, kB. (getrusage's ru_maxrss would carry the parent's peak over
// into a started child on Linux; VmHWM starts anew with the program.)
long residentPeakKb()
{
    // Reads VmHWM from the process's status file. For the line "VmHWM:   12345 kB", mid(6) gives "
    // 12345 kB", trimming and splitting give "12345", and the result is 12345. It returns 0 when
    // the file or the line is missing.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// One whole run in a fresh process: its peak memory (kB) before and after the run, its time.
int peakRun(const QString &catalogue, const QString &folder)
{
    // Runs in the child started by main with its own work folder. The peak is read once before and
    // once after a single RunSelection, so the second figure covers the run.
    WorkFolder::setPath(folder);
    const SelectionRequest request = benchRequest(catalogue);
    const long before = residentPeakKb();
    QElapsedTimer timer;
    timer.start();
    const SelectionOutcome o = RunSelection(request);
    const qint64 ms = timer.elapsed();
    // Four space-separated figures: peak before, peak after, milliseconds and the status as an
    // integer. main reads them back in this order.
    std::printf("%ld %ld %lld %d\n", before, residentPeakKb(), ms, int(o.status));
    return 0;
}

// Writes the generated catalogues into a folder and ends (for timing zarnik-cli on them).
int generateOnly(const QString &folder)
{
    // Generation uses the shipped catalogue's request, as main does, so these files match the
    // benchmarked ones.
    const QString shipped = DataFolder::cataloguePath();
    const SelectionRequest request = benchRequest(shipped);
    for (int rows : {10000, 100000}) {
        if (!generateCatalogue(shipped, QDir(folder).filePath(QStringLiteral("rows%1.sqlite").arg(rows)),
                               rows, request))
            return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    DataFolder::setPath(QStringLiteral(ZARNIK_BIN_DIR));
    // The child modes are checked before benchmark::Initialize, so their arguments never reach the
    // benchmark's flag parsing.
    if (argc == 4 && std::strcmp(argv[1], "--zarnik-peak") == 0)
        return peakRun(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 3 && std::strcmp(argv[1], "--zarnik-generate") == 0)
        return generateOnly(QString::fromLocal8Bit(argv[2]));

    // Separate temporary folders hold the whole run's working tables, the floor's tables and the
    // generated catalogues. Each is removed when main returns.
    QTemporaryDir work, floorWork, generated;
    WorkFolder::setPath(work.path());
    const QString shipped = DataFolder::cataloguePath();

    // ZARNIK_BENCH_SHIPPED_ONLY=1: the shipped catalogue alone (quick, and for profiling).
    const bool shippedOnly = qEnvironmentVariableIsSet("ZARNIK_BENCH_SHIPPED_ONLY");
    // The vector is never resized after this, so the pointers given to the registered benchmarks
    // stay valid.
    std::vector<Catalogue> catalogues(shippedOnly ? 1 : 3);
    catalogues[0].label = "shipped";
    catalogues[0].path = shipped;
    catalogues[0].request = benchRequest(shipped);
    for (std::size_t i = 1; i < catalogues.size(); ++i) {
        const int rows = i == 1 ? 10000 : 100000;
        catalogues[i].label = std::to_string(rows);
        catalogues[i].path = generated.filePath(QStringLiteral("rows%1.sqlite").arg(rows));
        QElapsedTimer timer;
        timer.start();
        // Every generated catalogue is built against the shipped request's band, so its copies
        // miss that same band.
        if (!generateCatalogue(shipped, catalogues[i].path, rows, catalogues[0].request)) {
            std::fprintf(stderr, "could not generate the %d-row catalogue\n", rows);
            return 1;
        }
        // The request is rebuilt from the generated file because benchRequest also sets the
        // catalogue path and lists that file's series.
        catalogues[i].request = benchRequest(catalogues[i].path);
        std::fprintf(stderr, "generated %d rows in %lld ms\n", rows, timer.elapsed());
    }
    for (Catalogue &c : catalogues)
        prepareCandidates(c);

    for (const Catalogue &c : catalogues) {
        const Catalogue *p = &c;
        // Above 50,000 rows, WholeRun and SqliteFloor run exactly three iterations each instead of
        // as many as the library would choose.
        const bool large = c.rows > 50000;
        auto *whole = benchmark::RegisterBenchmark(("WholeRun/" + c.label).c_str(), wholeRun, p);
        auto *floor =
            benchmark::RegisterBenchmark(("SqliteFloor/" + c.label).c_str(), floorRun, p, floorWork.path());
        auto *kernel = benchmark::RegisterBenchmark(("AcceptanceKernel/" + c.label).c_str(), kernelRun, p);
        for (auto *b : {whole, floor})
            b->Unit(benchmark::kMillisecond);
        kernel->Unit(benchmark::kMicrosecond);
        if (large) {
            whole->Iterations(3);
            floor->Iterations(3);
        }
    }
    // Initialize runs after registration, so a --benchmark_filter given on the command line also
    // applies to these benchmarks.
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n%-10s %8s %10s %12s %12s %8s %12s %9s %10s %10s\n", "catalogue", "rows", "candidates",
                "whole ms", "floor ms", "w/floor", "kernel ms", "kernel %", "peak MB", "run ms");
    for (const Catalogue &c : catalogues) {
        // A benchmark that was filtered out or failed has no entry, so operator[] yields 0 and the
        // ratio columns print 0 instead of dividing by zero.
        const double whole = reporter.cpuSeconds["WholeRun/" + c.label] * 1e3;
        const double floor = reporter.cpuSeconds["SqliteFloor/" + c.label] * 1e3;
        const double kernel = reporter.cpuSeconds["AcceptanceKernel/" + c.label] * 1e3;
        // Peak memory of one whole run in a process of its own (the benchmark's own catalogues and
        // earlier runs would count in this one).
        QProcess child;
        QTemporaryDir childWork;
        // One child per catalogue, each with a fresh work folder. Its memory peak therefore
        // excludes the catalogues and runs this process already holds.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--zarnik-peak"), c.path, childWork.path()});
        // Waits without a time limit, since a 100,000-row run can take long.
        child.waitForFinished(-1);
        long beforeKb = 0, afterKb = 0;
        long long ms = 0;
        int status = -1;
        // If the child printed nothing, the figures keep their starting values and the row shows a
        // peak of 0.
        std::sscanf(child.readAllStandardOutput().constData(), "%ld %ld %lld %d", &beforeKb, &afterKb, &ms,
                    &status);
        // w/floor is the whole run's CPU time over the floor's, and kernel % is the acceptance
        // test's share of the whole run. Peak MB is the child's VmHWM after the run divided by
        // 1024.
        std::printf("%-10s %8d %10zu %12.3f %12.3f %8.2f %12.4f %8.1f%% %10.1f %10lld\n", c.label.c_str(),
                    c.rows, c.candidateCurves.size(), whole, floor, floor > 0 ? whole / floor : 0.0, kernel,
                    whole > 0 ? 100.0 * kernel / whole : 0.0, afterKb / 1024.0, ms);
    }
    std::printf("(CPU time per run; peak MB: resident peak of a process doing one whole run; run ms: its "
                "wall time)\n");
    return 0;
}
