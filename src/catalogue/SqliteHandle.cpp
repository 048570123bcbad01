/*
 * Gets the raw sqlite3 pointer out of an open Qt SQLite connection, so statements can be prepared
 * and stepped straight in SQLite.
 */
#include "catalogue/SqliteHandle.h"

#include <QSqlDriver>
#include <QVariant>

#include <cstring>

namespace zarnik {

sqlite3 *SqliteHandle(const QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

} // namespace zarnik
