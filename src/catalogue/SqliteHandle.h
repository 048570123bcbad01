#pragma once
// The SQLite connection under a Qt SQL connection, for the bulk reads and writes that go straight
// to SQLite. Qt's driver and the program use the same SQLite library (the system's).
#include <QSqlDatabase>

struct sqlite3;

namespace zarnik {

// The open connection's sqlite3 handle; nullptr when the connection is not SQLite or not open.
sqlite3 *SqliteHandle(const QSqlDatabase &db);

} // namespace zarnik
