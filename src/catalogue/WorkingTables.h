#pragma once
// The working tables of a selection run in the working folder: the candidates (Razmchek.db) and
// the accepted fans (RAZMDIAP.db). Each is an SQLite file holding one table named after the
// file's base name; every run creates them anew, and the chooser, sheets and charts read the
// accepted fans back by their displayed names.
#include "catalogue/CatalogueRows.h"
#include "catalogue/FanCurve.h"
#include "catalogue/FanRecord.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

class QSqlQuery;
struct sqlite3_stmt;

namespace zarnik {

// Field lists: General - the general selection; Smoke - the smoke-exhaust selection (three prices
// and fire-resistance flags); Modular - the modular unit's selection (no Krysh/Podpor, Dlina
// between Davlen and Massa).
enum class WorkingLayout { General, Smoke, Modular };

// The field names of a layout in table order, Num first.
QStringList WorkingTableFields(WorkingLayout layout);

// Builds <WorkFolder>/<fileName> anew as an SQLite file holding one table named after the file's
// base name (Razmchek / RAZMDIAP) with the field list of the layout, primary key Num
// (autoincrement) and index Name_D_N (Name COLLATE NOCASE, D, N).
//
// Use: create(), begin(), insert...() for every row, commit(). The table is built under a new
// temporary name beside the working file and moved into place only when it is complete, so a run
// that fails half-way (a full disk, a locked file) leaves the previous file as it was. Moving into
// place replaces whatever the name held, a symbolic link included, without following it. Everything
// is inserted in one transaction; a table destroyed before commit() leaves nothing behind.
// In the Smoke layout A, B and the three sound levels stay empty: the smoke-exhaust selection does
// not carry them.
//
// Tables that belong together (the candidates and the accepted fans of one run) are finished one
// by one with finish() and then moved into place together with PublishWorkingTables().
class WorkingTable
{
public:
    WorkingTable(WorkingLayout layout, const QString &fileName); // e.g. "Razmchek.db"
    ~WorkingTable();
    WorkingTable(const WorkingTable &) = delete;
    WorkingTable &operator=(const WorkingTable &) = delete;

    bool create(QString *error);
    bool begin(QString *error); // starts the one transaction and prepares the insert
    // Candidate copy: Name = series, numbered columns copied where not empty.
    bool insertCandidate(const FanRecord &row, QString *error);
    // Accepted copy: Name = displayedName, only columns 1..n, 21..20+n, 41..40+n, 61..60+n, taken
    // from `curve` (the smoke selection passes its rescaled curve).
    bool insertAccepted(const FanRecord &row, const QString &displayedName, const FanCurve &curve,
                        QString *error);
    // The same for row `row` of compactly held catalogue rows.
    bool insertCandidate(const CatalogueRows &rows, std::size_t row, QString *error);
    bool insertAccepted(const CatalogueRows &rows, std::size_t row, const QString &displayedName,
                        const FanCurve &curve, QString *error);
    // finish() and publish().
    bool commit(QString *error);
    // Ends the transaction and closes the file; it keeps its temporary name.
    bool finish(QString *error);
    // Moves the finished file into place, replacing the previous working file.
    bool publish(QString *error);
    // The working file the table ends up in.
    QString path() const { return m_path; }

private:
    enum class Field;
    // One row: the fields of `row` (a FanRecord or FanFields), `name` for Name, `cells` the
    // numbered columns 1..80 (NaN for NULL).
    template<class Fields>
    bool insertRow(const Fields &row, const QString &name, const double *cells, QString *error);
    void finalizeInsert();
    void release();

    WorkingLayout m_layout;
    QString m_path;
    QString m_stagingPath; // the file being built, until it is published
    bool m_finished = false;
    QString m_table;
    QString m_connection;
    QStringList m_fields;   // without Num
    QList<Field> m_kinds;   // what each of m_fields holds, worked out once
    QList<int> m_cellIndex; // the numbered column of each field, 0 for the others
    // The prepared insert on the table's own SQLite connection, bound by position.
    sqlite3_stmt *m_statement = nullptr;
    bool m_inTransaction = false;
};

// Moves finished tables into place together. When one of them cannot be moved, every working file
// of the set is removed, so the folder never holds tables of two different runs side by side.
bool PublishWorkingTables(const std::vector<WorkingTable *> &tables, QString *error);

// Removes a working file (a symbolic link of that name itself, never its target) with the journal
// files SQLite may have left beside it; false when something stays.
bool RemoveWorkingFile(const QString &path);

// Working files of other shapes (the modular unit's tables) are built the same way: a new, empty
// file under a temporary name beside `path` that nobody else uses (empty with *error set when it
// cannot be made), and, once complete and closed, moved into place over the previous file.
QString CreateStagingFile(const QString &path, QString *error);
bool PublishStagingFile(const QString &stagingPath, const QString &path, QString *error);

// Serialises the writing of the working tables between the program's processes (the window, the
// command line, several of them) that share one working folder: a lock on a file in the folder,
// waited for a bounded time. Held from the first table created to the last one moved into place, so
// the tables on disk are always those of one run. The system lets the lock go with the process that
// held it, so a run that crashed never blocks the next one.
class WorkingTablesLock
{
public:
    WorkingTablesLock();
    ~WorkingTablesLock();
    WorkingTablesLock(const WorkingTablesLock &) = delete;
    WorkingTablesLock &operator=(const WorkingTablesLock &) = delete;

    // Waits for the lock; on failure *error says why (busy past the wait, no access to the folder).
    bool lock(QString *error);
    // How long lock() waits, 30 s unless a test shortens it; 0 or less restores the default.
    static void setTimeoutForTests(int milliseconds);

private:
    QString m_path; // the lock file in the working folder
    QString m_folder;
    int m_descriptor = -1; // the open, locked lock file while the lock is held
};

// A working table with a field list of its own (the series browsers' ventutil.db): one table named
// after the file's base name, Num INTEGER PRIMARY KEY AUTOINCREMENT first, then `fields` with their
// SQLite types, filled with `rows` (one value per field, NULL for an empty one) in one
// transaction. Built under a temporary name and moved into place like the selection's tables, so a
// failure leaves the previous file; the caller holds WorkingTablesLock.
struct WorkingField
{
    QString name;
    QString sqlType; // "TEXT", "INTEGER", "REAL"
};
bool WriteWorkingTableFile(const QString &fileName, const QList<WorkingField> &fields,
                           const QList<QVariantList> &rows, QString *error);

// Reads all rows of a working table back (table order), for the chooser and the sheet.
std::vector<FanRecord> ReadWorkingTable(const QString &path, WorkingLayout layout, QString *error);
// One row of RAZMDIAP by displayed name, case-insensitive; empty optional when absent (then *error
// stays empty; it is set only when the table cannot be read).
std::optional<FanRecord> FindAcceptedFan(const QString &path, WorkingLayout layout, const QString &name,
                                         QString *error);

} // namespace zarnik
