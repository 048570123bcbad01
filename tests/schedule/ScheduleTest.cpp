// Duty schedules: the figures at the operating point, the choice among accepted fans, the file
// format, whole runs with bad rows, and the window's table.
#include "TestPaths.h"
#include "TestSupport.h"
#include "platform/DataFolder.h"
#include "platform/DecimalSeparator.h"
#include "platform/Messages.h"
#include "platform/ui/FileDialogs.h"
#include "schedule/ScheduleFile.h"
#include "schedule/ScheduleRun.h"
#include "schedule/ScheduleSummary.h"
#include "schedule/ui/ScheduleWindow.h"
#include "selection/OperatingFigures.h"

#include <QDir>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zarnik;
using namespace zarnik::test;

namespace {

// Eight points from 1000 to 8000 m3/h with the power a polynomial of degree three at most, which
// the four-point interpolation reproduces exactly.
FanCurve curveWithPower(const std::function<double(double)> &power)
{
    FanCurve c;
    for (int i = 1; i <= 8; ++i) {
        const double q = 1000.0 * i;
        c.append(q, 1000 - 0.00001 * q * q, power(q));
    }
    return c;
}

AcceptedFan fan(const QString &name, double qop, double power, double price)
{
    AcceptedFan f;
    f.name = name;
    f.qop = qop;
    f.curve = curveWithPower([power](double) { return power; });
    f.row.Money = price;
    return f;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(OperatingFiguresTest, EfficiencyAndSpecificPowerByHand)
{
    struct Case
    {
        std::function<double(double)> power;
        double qop, pop, n, eta, sfp;
    } cases[] = {
        // N = 0.5 + 0.0002*4500 = 1.4 kW; η = 4500*400/(3600*1.4*1000) = 0.357142...; SFP = 1.4/1.25.
        {[](double q) { return 0.5 + 0.0002 * q; }, 4500, 400, 1.4, 0.35714285714, 1.12},
        // N = 5e-8*3000² = 0.45 kW; η = 3000*250/(3600*0.45*1000) = 0.462962...; SFP = 0.45/(3000/3600).
        {[](double q) { return 5e-8 * q * q; }, 3000, 250, 0.45, 0.46296296296, 0.54},
    };
    for (const Case &c : cases) {
        const auto f = FiguresAtOperatingPoint(curveWithPower(c.power), c.qop, c.pop);
        ASSERT_TRUE(f);
        EXPECT_NEAR(f->power, c.n, 1e-9);
        EXPECT_NEAR(f->efficiency, c.eta, 1e-9);
        EXPECT_NEAR(f->sfp, c.sfp, 1e-9);
    }
    // No power at the point, or none to speak of: no figures rather than an infinite efficiency.
    EXPECT_FALSE(FiguresAtOperatingPoint(curveWithPower([](double) { return 0.0; }), 4500, 400));
    EXPECT_FALSE(FiguresAtOperatingPoint(curveWithPower([](double) { return 1.0; }), 9000, 400));
    ScopedDecimalSeparator comma(QLatin1Char(','));
    EXPECT_EQ(EfficiencyText(FiguresAtOperatingPoint(
                  curveWithPower([](double q) { return 0.5 + 0.0002 * q; }), 4500, 400)),
              QStringLiteral("0,3571"));
    EXPECT_EQ(SfpText(std::nullopt), QString());
}

TEST(ChoiceRuleTest, PicksByRuleAndBreaksTies)
{
    SelectionRequest request;
    request.Qd = 5000;
    const SearchBand band = SearchBand::make(5000, 500, 15);
    // name, operating flow, power, price
    const std::vector<AcceptedFan> fans = {fan("A", 4700, 2.0, 900), fan("B", 5100, 1.5, 1200),
                                           fan("C", 4950, 1.5, 1000), fan("D", 5050, 3.0, 800),
                                           fan("E", 5300, 1.5, 1000)};
    EXPECT_EQ(fans[ChooseFan(fans, ChoiceRule::Power, request, band)].name,
              "C"); // B, C, E tie on power; C, E on price
    EXPECT_EQ(fans[ChooseFan(fans, ChoiceRule::Price, request, band)].name, "D");
    EXPECT_EQ(fans[ChooseFan(fans, ChoiceRule::Closest, request, band)].name,
              "C"); // 50 off: C and D; C has less power

    // A fan without a price comes last on price; equal fans keep list order.
    std::vector<AcceptedFan> priced = {fan("X", 5000, 1.0, std::nan("")), fan("Y", 5000, 1.0, 500),
                                       fan("Z", 5000, 1.0, 500)};
    EXPECT_EQ(priced[ChooseFan(priced, ChoiceRule::Price, request, band)].name, "Y");
    EXPECT_EQ(priced[ChooseFan(priced, ChoiceRule::Power, request, band)].name, "Y");
    EXPECT_EQ(ChooseFan({}, ChoiceRule::Power, request, band), -1);
}

TEST(ScheduleFileTest, ReadsWhatSpreadsheetsWrite)
{
    // Semicolons, a byte-order mark, quotes with a doubled quote, CRLF, a blank line, columns in
    // another order and in capitals.
    const QByteArray csv = "\xEF\xBB\xBF"
                           "Flow;TAG;kind;pressure;series\r\n"
                           "5000;\"П1 \"\"зал\"\"\";general;500;\"ВКР;ВРАН\"\r\n"
                           "\r\n"
                           "2000,5;В1;general;300;\r\n";
    const ScheduleParse p = ParseSchedule(csv);
    ASSERT_TRUE(p.ok) << p.error.toStdString();
    ASSERT_EQ(p.schedule.rows.size(), 2u);
    EXPECT_EQ(p.schedule.rows[0][ScheduleColumn::Tag], QStringLiteral("П1 \"зал\""));
    EXPECT_EQ(p.schedule.rows[0][ScheduleColumn::Series], QStringLiteral("ВКР;ВРАН"));
    EXPECT_EQ(p.schedule.rows[1][ScheduleColumn::Flow], QStringLiteral("2000,5"));
    EXPECT_EQ(p.schedule.rows[1].line, 4);

    // Written and read again, nothing changes.
    const ScheduleParse again = ParseSchedule(ScheduleCsv(p.schedule));
    ASSERT_TRUE(again.ok);
    ASSERT_EQ(again.schedule.rows.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(again.schedule.rows[i].cells, p.schedule.rows[i].cells);

    // What is no schedule at all.
    const struct
    {
        QByteArray bytes;
        const char *error;
    } bad[] = {{"", "нет строки заголовка"},
               {"tag,kind,flow\nП1,general,5000\n", "нет столбца \"pressure\""},
               {"tag,kind,flow,pressure,colour\n", "неизвестный столбец \"colour\""},
               {"tag,kind,flow,pressure,flow\n", "столбец \"flow\" повторяется"},
               {"tag,kind,flow,pressure\n\"П1,general,5000,500\n", "Строка 2: кавычка не закрыта"},
               {"tag,kind\xff,flow,pressure\n", "UTF-8"}};
    for (const auto &b : bad) {
        const ScheduleParse r = ParseSchedule(b.bytes);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(b.error))) << r.error.toStdString();
    }
}

class ScheduleRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_out.isValid());
        DataFolder::setCataloguePath(QStringLiteral(ZARNIK_BIN_DIR "/zarnik.sqlite"));
    }
    void TearDown() override { DataFolder::setCataloguePath(QString()); }

    QTemporaryDir m_out;
};

TEST_F(ScheduleRunTest, BadRowsNeverStopTheOthers)
{
    QFile csv(m_out.filePath(QStringLiteral("schedule.csv")));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("tag,kind,flow,pressure,temperature,choose\n"
              "П1,general,5000,500,,\n"
              "П2,general,5o00,500,,\n"  // a letter o for a zero
              "П3,exhaust,5000,500,,\n"  // no such kind
              ",,,,,\n"                  // an empty row
              "П4,general,100,20000,,\n" // no fan meets it
              "ДУ1,smoke,8000,600,400,price\n"
              "П1,general,3000,300,,\n"); // the same tag again
    csv.close();
    const QString out = m_out.filePath(QStringLiteral("out"));
    const CliRun run =
        RunZarnikCli({QStringLiteral("schedule"), csv.fileName(), QStringLiteral("--out"), out,
                      QStringLiteral("--catalogue"), QStringLiteral(ZARNIK_BIN_DIR "/zarnik.sqlite")});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Подбор 7/7")));

    const QStringList lines =
        QString::fromUtf8(readAll(out + QStringLiteral("/summary.csv"))).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 8);
    EXPECT_TRUE(
        lines[0].startsWith(QStringLiteral("tag,kind,flow,pressure,fan,qop,pop,power,efficiency,sfp,price")));
    const struct
    {
        int line;
        const char *start;
        const char *reason; // empty: a fan was chosen
    } expected[] = {{1, "П1,general,5000,500,", ""},
                    {2, "П2,", "Строка 3, столбец \\\"flow\\\": \\\"5o00\\\" не является числом."},
                    {3, "П3,", "Строка 4, столбец \\\"kind\\\": неизвестный вид"},
                    {4, ",,,,", "Строка 5: пустая строка"},
                    {5, "П4,", "Строка 6: "},
                    {6, "ДУ1,smoke,8000,600,", ""},
                    {7, "П1,", "Строка 8, столбец \\\"tag\\\": обозначение \\\"П1\\\" уже есть в строке 2."}};
    for (const auto &e : expected) {
        const QString line = lines[e.line];
        EXPECT_TRUE(line.startsWith(QString::fromUtf8(e.start))) << line.toStdString();
        const QString reason =
            QString::fromUtf8(e.reason).replace(QStringLiteral("\\\""), QStringLiteral("\"\""));
        if (reason.isEmpty())
            EXPECT_TRUE(line.endsWith(QLatin1Char(','))) << line.toStdString(); // no note
        else
            EXPECT_TRUE(line.contains(reason)) << line.toStdString();
    }
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/П1.pdf")));
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/ДУ1.pdf")));
    EXPECT_TRUE(readAll(out + QStringLiteral("/summary.pdf")).startsWith("%PDF"));
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 4);

    // What cannot be read as a schedule at all is refused as a whole.
    QFile bad(m_out.filePath(QStringLiteral("bad.csv")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("tag,kind,flow\n");
    bad.close();
    EXPECT_EQ(
        RunZarnikCli({QStringLiteral("schedule"), bad.fileName(), QStringLiteral("--out"), out}).exitCode, 2);
}

TEST_F(ScheduleRunTest, ParallelRunsKeepTheFilesOrder)
{
    Schedule s;
    for (int i = 0; i < 16; ++i) {
        ScheduleRow row;
        row.line = i + 2;
        row[ScheduleColumn::Tag] = QStringLiteral("В%1").arg(i + 1);
        row[ScheduleColumn::Kind] = i % 3 == 2 ? QStringLiteral("smoke") : QStringLiteral("general");
        row[ScheduleColumn::Flow] = QString::number(1500 + 700 * i);
        row[ScheduleColumn::Pressure] = QString::number(200 + 40 * i);
        row[ScheduleColumn::Temperature] = QStringLiteral("300");
        s.rows.push_back(row);
    }
    ScheduleCatalogue catalogue;
    QString error;
    ASSERT_TRUE(LoadScheduleCatalogue(s, &catalogue, &error)) << error.toStdString();
    ScheduleRunOptions one, four;
    one.threads = 1;
    four.threads = 4;
    const auto serial = RunSchedule(s, catalogue, one);
    const auto parallel = RunSchedule(s, catalogue, four);
    EXPECT_EQ(SummaryCsv(parallel), SummaryCsv(serial));
    for (size_t i = 0; i < parallel.size(); ++i)
        EXPECT_EQ(parallel[i].row[ScheduleColumn::Tag], s.rows[i][ScheduleColumn::Tag]);
    int chosen = 0;
    for (const auto &r : serial)
        chosen += r.chosen() ? 1 : 0;
    EXPECT_GT(chosen, 8); // the duties are ordinary ones: most systems get a fan
}

TEST_F(ScheduleRunTest, WindowKeepsItsTableThroughAFileAndRuns)
{
    MessageRecorder messages;
    ScheduleWindow window;
    Schedule s;
    ScheduleRow a, b;
    a[ScheduleColumn::Tag] = QStringLiteral("П1, зал \"А\"");
    a[ScheduleColumn::Kind] = QStringLiteral("general");
    a[ScheduleColumn::Flow] = QStringLiteral("5000");
    a[ScheduleColumn::Pressure] = QStringLiteral("500");
    b = a;
    b[ScheduleColumn::Tag] = QStringLiteral("В2");
    b[ScheduleColumn::Flow] = QStringLiteral("abc");
    s.rows = {a, b};
    window.setSchedule(s);

    const QString path = m_out.filePath(QStringLiteral("saved.csv"));
    FileDialogs::setNextAnswer(path);
    ASSERT_TRUE(window.saveFile());
    window.setSchedule(Schedule());
    FileDialogs::setNextAnswer(path);
    ASSERT_TRUE(window.openFile());
    const Schedule back = window.schedule();
    ASSERT_EQ(back.rows.size(), 2u);
    EXPECT_EQ(back.rows[0].cells, a.cells);
    EXPECT_EQ(back.rows[1].cells, b.cells);

    window.run();
    window.waitForRun();
    ASSERT_EQ(window.results().size(), 2u);
    EXPECT_TRUE(window.results()[0].chosen());
    EXPECT_FALSE(window.results()[1].chosen());
    const int note = window.table()->columnCount() - 1;
    EXPECT_TRUE(
        window.table()->item(1, note)->text().startsWith(QStringLiteral("Строка 3, столбец \"flow\"")));
    EXPECT_FALSE(window.table()->item(0, kScheduleColumns)->text().isEmpty());

    // Editing a row takes its old result away.
    window.table()->item(0, int(ScheduleColumn::Flow))->setText(QStringLiteral("6000"));
    EXPECT_TRUE(window.table()->item(0, kScheduleColumns)->text().isEmpty());
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(" | ").toStdString();

    if (const QByteArray dir = qgetenv("ZARNIK_SCREENSHOT_DIR"); !dir.isEmpty()) {
        window.table()->item(0, int(ScheduleColumn::Flow))->setText(QStringLiteral("5000"));
        window.run();
        window.waitForRun();
        window.show();
        window.grab().save(QString::fromUtf8(dir) + QStringLiteral("/schedule-window.png"));
    }
}
