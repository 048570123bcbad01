// Catalogue access on small fixture databases: opening, reading rows, the series, size and
// diameter lists.
#include "catalogue/CatalogueDb.h"
#include "CatalogueFixture.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace zarnik;
using zarnik::test::WriteTable;

namespace {

// The name, filter and shown columns, then every curve column (the reader needs all 80); fan()
// fills the first of them.
const QStringList kColumns = [] {
    QStringList columns = {"Name",   "AutoName", "ManualName", "D",  "N",     "A",     "B",      "Krugl",
                           "Podpor", "Money",    "Lpa_Input",  "Ny", "Massa", "Polus", "Fazkol", "Davlen"};
    // Flow cells 1–5 and pressure cells 21–24 come right after the named columns so that fan() can
    // fill them by position; the loop below adds the other numbered columns, 6–20 and 25–80, so
    // each of 1–80 appears once.
    for (int i : {1, 2, 3, 4, 5, 21, 22, 23, 24})
        columns << QString::number(i);
    for (int i = 1; i <= 80; ++i) {
        if ((i > 5 && i <= 20) || i > 24)
            columns << QString::number(i);
    }
    return columns;
}();

QVariantList fan(const QString &name, int davlen, QVariant a = 250, QVariant d = 250)
{
    // The 25 values cover the 16 named columns, flows 1000–4000 with a NULL fifth flow, and
    // pressures 500 to 250, so such a row reads back as a four-point curve; A and D default to
    // 250.
    return {name,    1,      QVariant(), d,     1420,  a,     QVariant(), 1,      0,
            15000.0, 70.5,   "0,55",     20.0,  4,     1,     davlen,     1000.0, 2000.0,
            3000.0,  4000.0, QVariant(), 500.0, 450.0, 380.0, 250.0};
}

class CatalogueDbTest : public ::testing::Test
{
protected:
    // Closing the catalogue after each test means the next test's OpenCatalogue starts from its
    // own data folder.
    void TearDown() override { CloseCatalogue(); }

    QSqlDatabase open()
    {
        QString error;
        QSqlDatabase db = OpenCatalogue(&error);
        EXPECT_TRUE(db.isValid() && db.isOpen()) << error.toStdString();
        return db;
    }

    // A data folder per test; OpenCatalogue looks for zarnik.sqlite in it, as the error paths
    // below show.
    zarnik::test::ScopedDataFolder m_data;
};

TEST_F(CatalogueDbTest, MissingCatalogueIsReportedAndNotCreated)
{
    QString error;
    const QSqlDatabase db = OpenCatalogue(&error);
    EXPECT_FALSE(db.isValid());
    EXPECT_EQ(error,
              QStringLiteral("Не удается открыть каталог вентиляторов: ") + m_data.filePath("zarnik.sqlite"));
    // The failed open must leave no empty file behind, which SQLite would otherwise create on
    // open.
    EXPECT_FALSE(QFileInfo::exists(m_data.filePath("zarnik.sqlite")));
}

TEST_F(CatalogueDbTest, UnreadableTablesAreReportedWithTheFile)
{
    WriteTable(m_data.filePath("zarnik.sqlite"), "razmkvm", kColumns,
               {fan("ТН 2,5", 0), fan("ТН 3,15", 0), fan("ТН 4", 0)});
    const QSqlDatabase db = open();
    const QString file = QDir::toNativeSeparators(m_data.filePath("zarnik.sqlite"));
    QString error;
    // A missing smoke table razmkvmsmk yields no rows and a message naming the table and the
    // file's native path.
    EXPECT_TRUE(ReadCatalogue(db, FanFamily::Smoke, &error).empty());
    EXPECT_EQ(error, QStringLiteral("Ошибка чтения каталога вентиляторов %1 (таблица razmkvmsmk):\n"
                                    "Таблица razmkvmsmk не найдена.")
                         .arg(file));
    error.clear();
    EXPECT_TRUE(ListSeries(db, FanFamily::Smoke, SeriesFilter::All, &error).empty());
    EXPECT_FALSE(error.isEmpty());

    // Past the bound on the rows nothing is read.
    error.clear();
    // The fourth argument bounds the row count: a 3-row table passes a bound of 3, while a bound
    // of 2 refuses the whole table instead of returning the first 2 rows.
    EXPECT_EQ(ReadCatalogue(db, FanFamily::General, &error, 3).size(), 3u);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(ReadCatalogue(db, FanFamily::General, &error, 2).empty());
    EXPECT_EQ(error, QStringLiteral("Ошибка чтения каталога вентиляторов %1 (таблица razmkvm):\n"
                                    "В таблице больше 2 строк: такой каталог не читается.")
                         .arg(file));
    EXPECT_EQ(kMaxCatalogueRows, 1000000);
}

TEST_F(CatalogueDbTest, FollowsTheDataFolder)
{
    WriteTable(m_data.filePath("zarnik.sqlite"), "razmkvm", kColumns, {fan("ТН 2,5", 0)});
    open();
    zarnik::test::ScopedDataFolder other;
    WriteTable(other.filePath("zarnik.sqlite"), "razmkvm", kColumns, {fan("ГОМС 4", 0), fan("ГОМС 5", 0)});
    QString error;
    // After the folder changes, open() reaches the new file with its 2 rows, so the earlier open
    // does not pin the first folder.
    EXPECT_EQ(ReadCatalogue(open(), FanFamily::General, &error).size(), 2u) << error.toStdString();
}

TEST_F(CatalogueDbTest, ReadsRowsInTableOrderWithEmptyCells)
{
    QVariantList blanks = fan("ЛР 3,15", 1, QString(" "), 315);
    blanks[2] = QString("");      // ManualName empty text
    blanks[10] = QVariant();      // Lpa_Input NULL
    blanks[11] = QString("  ");   // Ny blank
    blanks[12] = QString("12,5"); // Massa stored as text with a comma
    blanks[18] = QString("");     // column 3 blank text: the curve stops after point 2
    // A row of NULLs with only a name must read without error, as D 0, AutoName false and an empty
    // curve.
    QVariantList nulls(kColumns.size());
    nulls[0] = QString("ВРП 8");
    WriteTable(m_data.filePath("zarnik.sqlite"), "razmkvm", kColumns, {fan("ТН 2,5", 0), blanks, nulls});

    QString error;
    const std::vector<FanRecord> rows = ReadCatalogue(open(), FanFamily::General, &error);
    ASSERT_EQ(rows.size(), 3u) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());

    const FanRecord &first = rows[0];
    EXPECT_EQ(first.Name, QStringLiteral("ТН 2,5"));
    EXPECT_TRUE(first.AutoName);
    EXPECT_EQ(first.D, 250);
    EXPECT_EQ(first.A, QStringLiteral("250"));
    EXPECT_EQ(first.B, QString());
    EXPECT_TRUE(first.Krugl);
    EXPECT_FALSE(first.Krysh); // column absent from this table
    EXPECT_DOUBLE_EQ(first.Money, 15000.0);
    EXPECT_EQ(first.Lpa_Input, 70.5);
    EXPECT_FALSE(first.Lpa_Output.has_value());
    EXPECT_EQ(first.Ny, QStringLiteral("0,55"));
    EXPECT_EQ(first.Polus, 4);
    EXPECT_EQ(first.curve().n, 4);
    // Row ids number the rows from 1 in table order.
    EXPECT_EQ(first.rowId, 1);

    const FanRecord &blank = rows[1];
    EXPECT_EQ(blank.A, QString());
    EXPECT_EQ(blank.ManualName, QString());
    EXPECT_EQ(blank.Ny, QString());
    EXPECT_FALSE(blank.Lpa_Input.has_value());
    EXPECT_EQ(blank.Massa, 12.5);
    EXPECT_EQ(blank.curve().n, 2);

    const FanRecord &empty = rows[2];
    EXPECT_EQ(empty.Name, QStringLiteral("ВРП 8"));
    EXPECT_EQ(empty.D, 0);
    EXPECT_FALSE(empty.AutoName);
    EXPECT_EQ(empty.curve().n, 0);
}

TEST_F(CatalogueDbTest, SeriesListedOnceByTheirFirstRowInNameOrder)
{
    WriteTable(m_data.filePath("zarnik.sqlite"), "razmkvm", kColumns,
               {
                   fan("Б 2", 0),          // table order first, but "Б 1" is first by name
                   fan("Б 1", 1),          //
                   fan("ТНР 5", 0),        //
                   fan("ТН 1", 0),         //
                   fan("ГОМС 4", 0),       //
                   fan("ЛР-40-15 2,5", 1), //
                   fan("ВРП 5", 1),        // the same name twice: the first row in table order decides
                   fan("ВРП 5", 0),        //
                   fan("ЯРМА", 1),         // no blank: its own series
                   fan("О'Нил 3", 0),      // a quote in the name
                   fan("ТН 2", 1),         // a later name of ТН does not change its tab
                   {QVariant(), 1},        // a row without a name is no series
               });
    const QSqlDatabase db = open();
    // Each entry prints as series=Davlen flag, joined with blanks, so a whole listing compares as
    // one string.
    auto list = [&](SeriesFilter filter) {
        QString error;
        QStringList out;
        for (const SeriesEntry &e : ListSeries(db, FanFamily::General, filter, &error))
            out.append(e.series + (e.davlen ? "=1" : "=0"));
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return out.join(' ');
    };
    // The series is the name before its blank, or the whole name when there is none, and takes the
    // Davlen flag of its first row in table order (ВРП=1, ТН=0), while the list is sorted by
    // series.
    EXPECT_EQ(list(SeriesFilter::All),
              QStringLiteral("Б=1 ВРП=1 ГОМС=0 ЛР-40-15=1 О'Нил=0 ТН=0 ТНР=0 ЯРМА=1"));
    // The two filters overlap on ЛР-40-15 and neither follows the flag alone: ЛР-40-15=1 is
    // general purpose, О'Нил=0 is pressurization.
    EXPECT_EQ(list(SeriesFilter::GeneralPurpose), QStringLiteral("ГОМС=0 ЛР-40-15=1 ТН=0 ТНР=0"));
    EXPECT_EQ(list(SeriesFilter::Pressurization), QStringLiteral("Б=1 ВРП=1 ЛР-40-15=1 О'Нил=0 ЯРМА=1"));
}

TEST_F(CatalogueDbTest, SizesAndDiametersDistinctInNumericOrder)
{
    WriteTable(m_data.filePath("zarnik.sqlite"), "razmkvm", kColumns,
               {fan("А 1", 0, 1000, 1120), fan("А 2", 0, 250, 250), fan("А 3", 0, QVariant(), 315),
                fan("А 4", 0, 250, QVariant()), fan("А 5", 0, QString(""), 250), fan("А 6", 0, "100", 900)});
    const QSqlDatabase db = open();
    QString error;
    // NULL and empty values are dropped, the text "100" sorts among the numbers, and both lists
    // come out distinct in numeric order, 100 before 250 before 1000, not as text.
    EXPECT_EQ(ListSizes(db, FanFamily::General, &error), QStringList({"100", "250", "1000"}));
    EXPECT_EQ(ListDiameters(db, FanFamily::General, &error), QStringList({"250", "315", "900", "1120"}));
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}

} // namespace
