#pragma once
// Small catalogue databases built by the tests themselves.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

namespace zarnik::test {

// Creates (or extends) an SQLite file with one table and the given rows; every value is bound,
// so a QVariant() is a NULL and QString("") an empty string.
inline void WriteTable(const QString &path, const QString &table, const QStringList &columns,
                       const QList<QVariantList> &rows)
{
    const QString connection = QStringLiteral("catalogue_fixture");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        QSqlQuery query(db);
        QStringList quotedColumns, placeholders;
        for (const QString &c : columns) {
            quotedColumns.append(QLatin1Char('"') + c + QLatin1Char('"'));
            placeholders.append(QStringLiteral("?"));
        }
        ASSERT_TRUE(
            query.exec(QStringLiteral("CREATE TABLE \"%1\" (%2)").arg(table, quotedColumns.join(", "))))
            << query.lastError().text().toStdString();
        ASSERT_TRUE(query.prepare(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                                      .arg(table, quotedColumns.join(", "), placeholders.join(", "))));
        for (const QVariantList &row : rows) {
            // Values a short row leaves out are NULL (bound values would otherwise carry over).
            for (int i = 0; i < columns.size(); ++i)
                query.bindValue(i, i < row.size() ? row[i] : QVariant());
            ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

} // namespace zarnik::test
