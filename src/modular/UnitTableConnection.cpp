/*
 * Each object registers its own uniquely named QSQLITE connection to one file, and on destruction
 * closes that connection and removes it from Qt's registry.
 */
#include "modular/UnitTableConnection.h"

#include <atomic>

namespace zarnik {

namespace {
std::atomic<int> g_connections{0};
}

UnitTableConnection::UnitTableConnection(const QString &path, bool readOnly)
    : m_name(QStringLiteral("zarnik_unit_table_%1").arg(++g_connections))
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_db.setDatabaseName(path);
    if (readOnly)
        m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
}

UnitTableConnection::~UnitTableConnection()
{
    m_db.close();
    // The handle is dropped before removal, since Qt warns when a connection is removed while a
    // QSqlDatabase still refers to it.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

} // namespace zarnik
