// The build tool that turns the product-data CSV files into the catalogue database.
#include "TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The tool lives in the tools folder beside the folder named by ZARNIK_BIN_DIR, a path fixed at
// build time.
QString toolPath()
{
    return QDir(QStringLiteral(ZARNIK_BIN_DIR "/../tools"))
        .absoluteFilePath(QStringLiteral("make_catalogue"));
}

// Standard output and error are merged into one capture. A run that does not finish within 30 s,
// or that crashes, yields -1; otherwise the result is the tool's exit code.
int runTool(const QStringList &arguments, QString *output = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(toolPath(), arguments);
    if (!process.waitForFinished(30000))
        return -1;
    if (output)
        *output = QString::fromUtf8(process.readAll());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Opening with WriteOnly truncates, so each call replaces the whole CSV. A failed open ends only
// this helper; the calling test goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Rows of one query as text lines "value|value|..." with typeof() beside every value.
QStringList rowsOf(const QString &dbPath, const QString &sql)
{
    QStringList lines;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "make_catalogue_probe");
        db.setDatabaseName(dbPath);
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql));
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values.append(q.value(i).toString());
            lines.append(values.join('|'));
        }
    }
    // The connection is removed only after the inner block has destroyed the database handle and
    // the query, so the fixed connection name can be added again by the next call.
    QSqlDatabase::removeDatabase("make_catalogue_probe");
    return lines;
}

// Each test gets a fresh temporary folder, removed with the fixture. It is stopped at SetUp if the
// tool has not been built.
class MakeCatalogueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo(toolPath()).isExecutable()) << "build the make_catalogue target first";
    }
    QString file(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

TEST_F(MakeCatalogueTest, QuotedFieldsTypesAndEmptyCells)
{
    // BOM, CRLF line ends, a quoted comma, a doubled quote, a line break inside quotes, empty cells.
    writeFile(file("razmkvm.csv"), "\xEF\xBB\xBFName,AutoName,D,B,Money,Ny,1,Extra\r\n"
                                   "\"ЛР 2,5\",1,250,,15000.5,\"0,55\",1000,7\r\n"
                                   "\"О'Нил \"\"М\"\"\",0,,0,,,,x\r\n"
                                   "\"Две\nстроки\",true,315,200,1e3,  ,2.5,\r\n");
    QString output;
    // The arguments are the output database, then the CSV files; the table takes the CSV's base
    // name, razmkvm.
    ASSERT_EQ(runTool({file("out.sqlite"), file("razmkvm.csv")}, &output), 0) << output.toStdString();
    // Empty cells become NULL, true reads as 1 and 1e3 as 1000. Ny keeps its decimal comma as
    // text, and Extra, mixing 7 and x, stays text even for 7.
    EXPECT_EQ(
        rowsOf(file("out.sqlite"), "SELECT Name, AutoName, typeof(D), typeof(B), Money, Ny, typeof(\"1\"), "
                                   "typeof(Extra) FROM razmkvm ORDER BY rowid"),
        QStringList({"ЛР 2,5|1|integer|null|15000.5|0,55|real|text", "О'Нил \"М\"|0|null|integer|||null|text",
                     "Две\nстроки|1|integer|integer|1000||real|null"}));
    // Known columns get the catalogue's types whatever their content; others are typed by content.
    EXPECT_EQ(rowsOf(file("out.sqlite"), "SELECT type FROM pragma_table_info('razmkvm')"),
              QStringList({"TEXT", "INTEGER", "INTEGER", "INTEGER", "REAL", "TEXT", "REAL", "TEXT"}));
}

// The first build, with two rows, sets the baseline. Every broken CSV must then fail with a
// message naming the file, leave those two rows in place and leave no out.sqlite.part behind.
TEST_F(MakeCatalogueTest, FailedBuildKeepsThePreviousDatabase)
{
    writeFile(file("razmkvm.csv"), "Name,D\nТН 2,250\nТН 3,315\n");
    ASSERT_EQ(runTool({file("out.sqlite"), file("razmkvm.csv")}), 0);

    const struct
    {
        const char *what;
        QByteArray csv;
    } broken[] = {
        {"a letter in an integer column", "Name,D\nТН 2,250\nТН 4,4OO\n"},
        {"a row with a field too many", "Name,D\nТН 2,250,1\n"},
        {"an unclosed quote", "Name,D\n\"ТН 2,250\n"},
        {"a decimal comma in a real column", "Name,Money\nТН 2,\"12,5\"\n"},
    };
    for (const auto &b : broken) {
        writeFile(file("razmkvm.csv"), b.csv);
        QString output;
        EXPECT_NE(runTool({file("out.sqlite"), file("razmkvm.csv")}, &output), 0) << b.what;
        EXPECT_TRUE(output.contains("razmkvm.csv")) << b.what << ": " << output.toStdString();
        EXPECT_EQ(rowsOf(file("out.sqlite"), "SELECT count(*) FROM razmkvm"), QStringList({"2"})) << b.what;
        EXPECT_FALSE(QFileInfo::exists(file("out.sqlite.part"))) << b.what;
    }
}

} // namespace
