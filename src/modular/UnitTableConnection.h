#pragma once
// A connection of its own to one SQLite file of the modular unit's working tables, for the
// lifetime of the object, removed from Qt's registry afterwards.
#include <QSqlDatabase>
#include <QString>

namespace zarnik {

class UnitTableConnection
{
public:
    UnitTableConnection(const QString &path, bool readOnly);
    ~UnitTableConnection();
    UnitTableConnection(const UnitTableConnection &) = delete;
    UnitTableConnection &operator=(const UnitTableConnection &) = delete;
    QSqlDatabase &db() { return m_db; }

private:
    QString m_name;
    QSqlDatabase m_db;
};

} // namespace zarnik
