#pragma once
// The working tables of a selection run in the working folder: the candidates (Razmchek.db) and
// the accepted fans (RAZMDIAP.db). Each is an SQLite file holding one table named after the
// file's base name; every run creates them anew, and the chooser, sheets and charts read the
// accepted fans back by their displayed names.
#include "catalogue/FanCurve.h"
#include "catalogue/FanRecord.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QSqlQuery;

namespace zarnik {

// Field lists: General - the general selection; Smoke - the smoke-exhaust selection (three prices
// and fire-resistance flags); Modular - the modular unit's selection (no Krysh/Podpor, Dlina
// between Davlen and Massa).
enum class WorkingLayout { General, Smoke, Modular };

// The field names of a layout in table order, Num first.
QStringList WorkingTableFields(WorkingLayout layout);

// Creates <WorkFolder>/<fileName> anew (old file removed first) as an SQLite file holding one table
// named after the file's base name (Razmchek / RAZMDIAP) with the field list of the layout,
// primary key Num (autoincrement) and index Name_D_N (Name COLLATE NOCASE, D, N).
//
// Use: create(), begin(), insert...() for every row, commit(). Everything is inserted in one
// transaction; a table that is destroyed without commit() keeps none of the rows of that
// transaction. In the Smoke layout A, B and the three sound levels stay empty: the smoke-exhaust
// selection does not carry them.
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
    bool commit(QString *error);
    QString path() const { return m_path; }

private:
    bool insert(const FanRecord &row, const QString &name, const FanCurve *curve, QString *error);
    void release();

    WorkingLayout m_layout;
    QString m_path;
    QString m_table;
    QString m_connection;
    QStringList m_fields; // without Num
    std::unique_ptr<QSqlQuery> m_insert;
    bool m_inTransaction = false;
};

// Reads all rows of a working table back (table order), for the chooser and the sheet.
std::vector<FanRecord> ReadWorkingTable(const QString &path, WorkingLayout layout, QString *error);
// One row of RAZMDIAP by displayed name, case-insensitive; empty optional when absent (then *error
// stays empty; it is set only when the table cannot be read).
std::optional<FanRecord> FindAcceptedFan(const QString &path, WorkingLayout layout, const QString &name,
                                         QString *error);

} // namespace zarnik
