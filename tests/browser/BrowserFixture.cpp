/*
 * Builds the fixture catalogue for the browser tests. Two fan lists, general and smoke-exhaust,
 * are made with MakeFan and then adjusted field by field. Constructing a BrowserCatalogue writes
 * both lists with WriteCatalogue into the scoped data folder, after closing any open catalogue
 * connection. The destructor closes the connection again. setMarks edits the written file directly
 * through its own named SQLite connection, in both the general and the smoke table.
 */
#include "BrowserFixture.h"

// The catalogue writer of the selection tests, built into this test program as well.
#include "../selection/SelectionFixture.cpp"

#include "catalogue/CatalogueDb.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace zarnik::test {

std::vector<FanRecord> BrowserGeneralFans()
{
    std::vector<FanRecord> fans = {MakeFan(QStringLiteral("ТН 3,15"), 315, 4, true, 500, 4230),
                                   MakeFan(QStringLiteral("ТН 3,15"), 315, 2, true, 900, 6000),
                                   MakeFan(QStringLiteral("ТН 3,15"), 315, 6, false, 300, 1000),
                                   MakeFan(QStringLiteral("ВРП \"Ко\" 5"), 500, 4, true, 700, 8000)};
    fans[1].Davlen = true;
    // The fourth fan gets a manual name, has Krugl cleared, and is given the sizes A = 600 and B =
    // 300.
    fans[3].AutoName = false;
    fans[3].ManualName = QStringLiteral("Б-5/4");
    fans[3].Krugl = false;
    fans[3].A = QStringLiteral("600");
    fans[3].B = QStringLiteral("300");
    // Forty fans of one name, with flows 200 to 590 and last values 3000 to 4950 (steps of 10 and
    // 50). That is more than the 35 curves the browser draws.
    for (int i = 0; i < 40; ++i)
        fans.push_back(MakeFan(QStringLiteral("ЯРМА 4"), 400, 4, true, 200 + 10 * i, 3000 + 50 * i));
    return fans;
}

std::vector<FanRecord> BrowserSmokeFans()
{
    std::vector<FanRecord> fans = {MakeFan(QStringLiteral("ВОД 5,6"), 560, 4, true, 600, 9000),
                                   MakeFan(QStringLiteral("ВОД 5,6"), 560, 6, true, 300, 6000),
                                   MakeFan(QStringLiteral("ВОД 5,6"), 560, 2, true, 1200, 12000)};
    // Row i holds fan i's Stoikost300/400/600 flags: the first fan has all three, the second only
    // 400, the third 300 and 600.
    const bool classes[3][3] = {{true, true, true}, {false, true, false}, {true, false, true}};
    for (int i = 0; i < 3; ++i) {
        fans[i].Stoikost300 = classes[i][0];
        fans[i].Stoikost400 = classes[i][1];
        fans[i].Stoikost600 = classes[i][2];
        // Money300 differs per fan (50000.4, 50001.4, 50002.4), while the other two prices are the
        // same for all three.
        fans[i].Money300 = 50000.4 + i;
        fans[i].Money400 = 60000.5;
        fans[i].Money600 = 70001.5;
    }
    // Two fans of one name with the same diameter and speed, one of them manually named.
    fans.push_back(MakeFan(QStringLiteral("ОСД 4"), 400, 4, true, 400, 5000));
    fans.push_back(MakeFan(QStringLiteral("ОСД 4"), 400, 4, true, 450, 7000));
    // back() is the second ОСД 4 fan, the one the tests expect as the manually named "40-4".
    fans.back().AutoName = false;
    fans.back().ManualName = QStringLiteral("40-4");
    return fans;
}

BrowserCatalogue::BrowserCatalogue()
{
    CloseCatalogue();
    WriteCatalogue(cataloguePath(), BrowserGeneralFans(), BrowserSmokeFans());
}

BrowserCatalogue::~BrowserCatalogue()
{
    CloseCatalogue();
}

void BrowserCatalogue::setMarks(const QString &name, const QVariant &position) const
{
    {
        // The inner block makes db and q go out of scope before removeDatabase, because Qt warns
        // about a connection that is removed while still in use.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("marks_writer"));
        db.setDatabaseName(cataloguePath());
        db.open();
        QSqlQuery q(db);
        // The same update runs on the general and the smoke table; a name absent from one table
        // simply updates no rows there.
        for (const char *table : {"razmkvm", "razmkvmsmk"}) {
            q.prepare(QStringLiteral("UPDATE %1 SET LogMarks = 1, MarksPosition = ? WHERE Name = ?")
                          .arg(QLatin1String(table)));
            // Values are bound in placeholder order: position first, then name.
            q.addBindValue(position);
            q.addBindValue(name);
            q.exec();
        }
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("marks_writer"));
}

} // namespace zarnik::test
