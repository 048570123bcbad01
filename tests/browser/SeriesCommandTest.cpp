// zarnik-cli series as a script sees it: exit codes, the grid lines and the label lines, and the
// series report PDF.
#include "BrowserFixture.h"

#include "TestSupport.h"

#include <QFileInfo>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zarnik;
using namespace zarnik::test;

namespace {

// Runs zarnik-cli series against the fixture catalogue, with scratch files going into a temporary
// folder.
class SeriesCommandTest : public ::testing::Test
{
protected:
    // args is taken by value so "series" can be put in front. TEMP sends the CLI's scratch files
    // into out, and LC_ALL gives a UTF-8 locale so the Cyrillic names pass through arguments and
    // output.
    CliRun run(QStringList args)
    {
        args.prepend(QStringLiteral("series"));
        return RunZarnikCli(args, {{QStringLiteral("TEMP"), out.path()},
                                   {QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8")}});
    }
    QString catalogueArg() const { return QStringLiteral("--catalogue=") + catalogue.cataloguePath(); }

    BrowserCatalogue catalogue;
    QTemporaryDir out;
};

} // namespace

TEST_F(SeriesCommandTest, PrintsTheGridAndTheLabelPoints)
{
    const CliRun r = run({catalogueArg(), QStringLiteral("ТН 3,15")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One header line, three fan lines and three label lines.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Наименование\tДиаметр D, мм\tЧастота n, об/мин\t")));
    // Fields are separated by tabs, with an empty field where a fan has no value.
    EXPECT_EQ(lines[3],
              QStringLiteral("ТН 3,15-6-1\t315\t930\tдиам. 250\t0.2597\t6\t1\t78\t80.5\t65\t23 280.00 "
                             "р.\t\t1,5\t42.5"));
    // The labels at 61 %, 48 % and 100 % of the last flows, on the parabolas of the fixture.
    const double expected[3][2] = {{2580.3, 351.16}, {2880, 734.112}, {1000, 60}};
    // Each label line is "label", the fan's 1-based number, then the flow and the pressure.
    for (int k = 0; k < 3; ++k) {
        const QStringList f = lines[4 + k].split(QLatin1Char('\t'));
        ASSERT_EQ(f.size(), 4);
        EXPECT_EQ(f[0], QStringLiteral("label"));
        EXPECT_EQ(f[1], QString::number(k + 1));
        EXPECT_NEAR(f[2].toDouble(), expected[k][0], 1e-9);
        EXPECT_NEAR(f[3].toDouble(), expected[k][1], 1e-9);
    }
    // The working table is written into the folder given as TEMP.
    EXPECT_TRUE(QFileInfo::exists(out.filePath(QStringLiteral("ventutil.db"))));
}

TEST_F(SeriesCommandTest, ExitCodes)
{
    // Exit code 1 for a name not in the catalogue, 2 for a bad command line, and 1 again for a
    // name absent from the smoke table razmkvmsmk.
    const struct
    {
        QStringList args;
        int code;
        const char *err;
    } cases[] = {
        {{QStringLiteral("НЕТ ТАКОГО")}, 1, "отсутствует в каталоге"},
        {{}, 2, "Нужно одно наименование"},
        {{QStringLiteral("--bogus"), QStringLiteral("ТН 3,15")},
         2,
         "Неизвестный или неполный параметр: --bogus"},
        {{QStringLiteral("--smoke"), QStringLiteral("ТН 3,15")}, 1, "razmkvmsmk"},
    };
    for (const auto &c : cases) {
        // The catalogue argument comes before each case's own arguments.
        const CliRun r = run(QStringList{catalogueArg()} + c.args);
        EXPECT_EQ(r.exitCode, c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.err))) << r.err.toStdString();
    }
    // A catalogue path inside a folder that does not exist gives exit code 4 and the open error.
    const CliRun missing =
        run({QStringLiteral("--catalogue=") + out.filePath(QStringLiteral("missing/zarnik.sqlite")),
             QStringLiteral("ТН 3,15")});
    EXPECT_EQ(missing.exitCode, 4);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("Не удается открыть каталог вентиляторов")));
}

TEST_F(SeriesCommandTest, SmokeReportHasOneLinePerFan)
{
    const QString pdf = out.filePath(QStringLiteral("series.pdf"));
    // --smoke reads the smoke table, and --report writes the series PDF to the given path.
    const CliRun r = run({catalogueArg(), QStringLiteral("--smoke"), QStringLiteral("ВОД 5,6"),
                          QStringLiteral("--report"), pdf});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // A smoke name adds ДУ and the Polus to the name, here for the 2-pole fan at 2850.
    EXPECT_TRUE(r.out.contains(QStringLiteral("ВОД 5,6ДУ-2\t560\t2850\t")));
    QPdfDocument doc;
    ASSERT_EQ(doc.load(pdf), QPdfDocument::Error::None);
    // All three fans fit on one page. Its text holds the title, each fan's name, the class text of
    // the third fan and the class column heading.
    EXPECT_EQ(doc.pageCount(), 1);
    const QString text = doc.getAllText(0).text();
    for (const QString &expected :
         {QStringLiteral("Характеристики вентиляторов: ВОД 5,6"), QStringLiteral("ВОД 5,6ДУ-4"),
          QStringLiteral("ВОД 5,6ДУ-6"), QStringLiteral("ВОД 5,6ДУ-2"), QStringLiteral("300^//600^"),
          QStringLiteral("Огнестойкость")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
}
