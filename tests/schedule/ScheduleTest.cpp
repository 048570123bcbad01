// Duty schedules: the figures at the operating point, the choice among accepted fans, the file
// format, whole runs with bad rows, and the window's table.
#include "TestPaths.h"
#include "TestSupport.h"
#include "common/Letterhead.h"
#include "platform/DataFolder.h"
#include "platform/DecimalSeparator.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Report.h"
#include "schedule/ScheduleFile.h"
#include "schedule/ScheduleRun.h"
#include "schedule/ScheduleSummary.h"
#include "schedule/ui/ScheduleDocuments.h"
#include "schedule/ui/ScheduleWindow.h"
#include "selection/OperatingFigures.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

using namespace zarnik;
using namespace zarnik::test;

namespace {

// Eight points from 1000 to 8000 m3/h with the power a polynomial of degree three at most, which
// the four-point interpolation reproduces exactly.
FanCurve curveWithPower(const std::function<double(double)> &power)
{
    // The pressure column falls from 990 Pa at 1000 m3/h to 360 Pa at 8000 m3/h, so every curve
    // made here has the same pressure shape and differs only in the power the caller supplies.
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
    // The power is constant over the whole curve, so the power at any operating flow between 1000
    // and 8000 m3/h is exactly `power`, whatever `qop` is.
    f.curve = curveWithPower([power](double) { return power; });
    // The price goes into the fan's row; a NaN here stands for a fan with no price, as the
    // price-rule cases below use it.
    f.row.Money = price;
    return f;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened yields an empty array, so the checks on its content fail
    // instead of the test crashing.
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
        // The figures come back as an optional, and each case asserts it is present before reading
        // power, efficiency and SFP from it.
        const auto f = FiguresAtOperatingPoint(curveWithPower(c.power), c.qop, c.pop);
        ASSERT_TRUE(f);
        EXPECT_NEAR(f->power, c.n, 1e-9);
        EXPECT_NEAR(f->efficiency, c.eta, 1e-9);
        EXPECT_NEAR(f->sfp, c.sfp, 1e-9);
    }
    // No power at the point, or none to speak of: no figures rather than an infinite efficiency.
    EXPECT_FALSE(FiguresAtOperatingPoint(curveWithPower([](double) { return 0.0; }), 4500, 400));
    // A flow of 9000 m3/h lies past the curve's last point at 8000, and no figures are expected
    // there either.
    EXPECT_FALSE(FiguresAtOperatingPoint(curveWithPower([](double) { return 1.0; }), 9000, 400));
    // With a comma as separator the text form must use it, and the efficiency 0.357142... must be
    // rounded to four places.
    ScopedDecimalSeparator comma(QLatin1Char(','));
    EXPECT_EQ(EfficiencyText(FiguresAtOperatingPoint(
                  curveWithPower([](double q) { return 0.5 + 0.0002 * q; }), 4500, 400)),
              QStringLiteral("0,3571"));
    // No figures give an empty text rather than a zero or a dash.
    EXPECT_EQ(SfpText(std::nullopt), QString());
}

TEST(ChoiceRuleTest, PicksOnlyFansMeetingTheDutyByRuleAndBreaksTies)
{
    SelectionRequest request;
    request.Qd = 5000;
    // The same band serves every case below, so only the rule and the tolerance change the choice.
    const SearchBand band = SearchBand::make(5000, 500, 15);
    // name, operating flow, power, price. A and C work below 5000 m3/h: at 6 % and 1 % tolerance
    // each lies exactly on the least flow (4700 and 4950 m3/h).
    const std::vector<AcceptedFan> fans = {fan("A", 4700, 2.0, 900), fan("B", 5100, 1.5, 1200),
                                           fan("C", 4950, 1.5, 1000), fan("D", 5050, 3.0, 800),
                                           fan("E", 5300, 1.5, 1000)};
    const struct
    {
        ChoiceRule rule;
        double tolerance;
        const char *chosen;
    } cases[] = {
        // Without tolerance C (least power) and A are no choice: B and E tie on power, E is cheaper.
        {ChoiceRule::Power, 0, "E"},
        {ChoiceRule::Price, 0, "D"},
        {ChoiceRule::Closest, 0, "D"}, // 50 above the duty
        // C meets 1 %: B, C, E tie on power, C and E on price, C comes first.
        {ChoiceRule::Power, 1, "C"},
        {ChoiceRule::Closest, 1, "C"},
        // A meets 6 % and is nearest the least flow; it still costs more power than C.
        {ChoiceRule::Power, 6, "C"},
        {ChoiceRule::Price, 6, "D"},
        {ChoiceRule::Closest, 6, "A"},
    };
    for (const auto &c : cases) {
        // ChooseFan returns an index into `fans`, or -1 when no fan qualifies. The Closest cases
        // fit a distance measured from the least accepted flow, Qd·(1 − tolerance/100). At 0 %
        // that is 5000, and D is 50 above it. At 1 % it is 4950, which C hits exactly. At 6 % it
        // is 4700, which A hits exactly.
        const int i = ChooseFan(fans, c.rule, request, band, c.tolerance);
        ASSERT_GE(i, 0);
        EXPECT_EQ(fans[i].name, c.chosen) << int(c.rule) << " " << c.tolerance;
    }
    // BestFanBelowDuty picks among the fans short of the least accepted flow. At 0 % both A (300
    // short) and C (50 short) are below, and C is nearer. At 1 % C meets the flow and only A is
    // left. At 6 % nothing is below, so the result is -1.
    EXPECT_EQ(fans[BestFanBelowDuty(fans, request, 0)].name, "C");
    EXPECT_EQ(fans[BestFanBelowDuty(fans, request, 1)].name, "A");
    EXPECT_EQ(BestFanBelowDuty(fans, request, 6), -1);

    // A fan without a price comes last on price; a price tie goes to the lower power; equal fans
    // keep list order.
    std::vector<AcceptedFan> priced = {fan("X", 5000, 1.0, std::nan("")), fan("Y", 5000, 2.0, 500),
                                       fan("Z", 5000, 1.0, 500), fan("Z2", 5000, 1.0, 500)};
    // On price, X's NaN puts it last; Y and Z tie at 500 and Z wins on power; Z and Z2 are equal,
    // so the earlier one in the list is taken. On power, X, Z and Z2 tie at 1.0 and X then drops
    // out on its missing price.
    EXPECT_EQ(priced[ChooseFan(priced, ChoiceRule::Price, request, band)].name, "Z");
    EXPECT_EQ(priced[ChooseFan(priced, ChoiceRule::Power, request, band)].name, "Z");
    // An empty list gives -1, not an out-of-range index.
    EXPECT_EQ(ChooseFan({}, ChoiceRule::Power, request, band), -1);

    // Every fan short of the duty: none is chosen, and the reason names the nearest below.
    const std::vector<AcceptedFan> small = {fan("ТН 4-4-3", 4100, 0.9, 500),
                                            fan("ТН 4,5-4-3", 4274, 1.0, 600)};
    EXPECT_EQ(ChooseFan(small, ChoiceRule::Power, request, band), -1);
    ScheduleItem item;
    item.request = request;
    ScopedDecimalSeparator comma(QLatin1Char(','));
    // The nearest fan below is the larger one: (5000 − 4274)/5000 = 14.52 %, which is printed with
    // one decimal and the comma separator as 14,5.
    EXPECT_EQ(NotMeetingReason(small, item),
              QStringLiteral("ни один вентилятор не обеспечивает заданный расход; ближе всего ТН 4,5-4-3: "
                             "Qр = 4274 м3/ч, на 14,5 % меньше заданного."));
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
    // The parser takes raw bytes, so the byte-order mark and the decoding are its own business.
    const ScheduleParse p = ParseSchedule(csv);
    ASSERT_TRUE(p.ok) << p.error.toStdString();
    ASSERT_EQ(p.schedule.rows.size(), 2u);
    // The doubled quote inside a quoted cell becomes a single quote.
    EXPECT_EQ(p.schedule.rows[0][ScheduleColumn::Tag], QStringLiteral("П1 \"зал\""));
    // A semicolon inside quotes stays part of the cell, even though semicolons separate the
    // columns in this file.
    EXPECT_EQ(p.schedule.rows[0][ScheduleColumn::Series], QStringLiteral("ВКР;ВРАН"));
    // Cells are kept as text: the comma decimal survives as written and is not turned into a
    // number here.
    EXPECT_EQ(p.schedule.rows[1][ScheduleColumn::Flow], QStringLiteral("2000,5"));
    EXPECT_EQ(p.schedule.rows[1].line, 4);

    // Written and read again, nothing changes.
    const ScheduleParse again = ParseSchedule(ScheduleCsv(p.schedule));
    ASSERT_TRUE(again.ok);
    ASSERT_EQ(again.schedule.rows.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(again.schedule.rows[i].cells, p.schedule.rows[i].cells);

    // The choice columns take the window's Russian words as well as the keys, in any case.
    const struct
    {
        ScheduleColumn column;
        const char *text;
        int choice;
    } words[] = {{ScheduleColumn::Kind, "general", 0},
                 {ScheduleColumn::Kind, "Общий", 0},
                 {ScheduleColumn::Kind, "ПОДПОР", 1},
                 {ScheduleColumn::Kind, "дымоудаление", 2},
                 {ScheduleColumn::Kind, "smoke", 2},
                 {ScheduleColumn::Kind, "дым", -1},
                 {ScheduleColumn::Tab, "статическое", 1},
                 {ScheduleColumn::Tab, "full", 0},
                 {ScheduleColumn::Choose, "мин.  мощность", 0},
                 {ScheduleColumn::Choose, "мин. цена", 1},
                 {ScheduleColumn::Choose, "Ближайший", 2},
                 {ScheduleColumn::Choose, "", -1}};
    // ScheduleChoice gives the index of a choice, or -1. The cases show that case does not matter
    // and that a double space is tolerated. They also show that a prefix such as "дым" and an
    // empty cell are not accepted.
    for (const auto &w : words)
        EXPECT_EQ(ScheduleChoice(w.column, QString::fromUtf8(w.text)), w.choice) << w.text;
    // ScheduleWord turns a key into the window's lower-case word, and ScheduleKey does the
    // reverse, taking the word in any case.
    EXPECT_EQ(ScheduleWord(ScheduleColumn::Kind, QStringLiteral("pressurization")), QStringLiteral("подпор"));
    EXPECT_EQ(ScheduleKey(ScheduleColumn::Choose, QStringLiteral("ближайший")), QStringLiteral("closest"));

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
    // Each of these is refused as a whole: ok is false, and the error contains the given fragment.
    // The fragments name the missing, unknown or repeated column, the line of the unclosed quote,
    // or the encoding.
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
        // Every run in these tests reads the catalogue built next to the binaries.
        DataFolder::setCataloguePath(QStringLiteral(ZARNIK_BIN_DIR "/zarnik.sqlite"));
    }
    // The path is cleared again so that later tests in the same process do not keep this fixture's
    // catalogue.
    void TearDown() override { DataFolder::setCataloguePath(QString()); }

    // The temporary folder holds the CSV and the run's output, and it is removed with the fixture.
    QTemporaryDir m_out;
};

TEST_F(ScheduleRunTest, BadRowsNeverStopTheOthers)
{
    QFile csv(m_out.filePath(QStringLiteral("schedule.csv")));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    // Ten data rows, each bad in a different way or not at all. The run must go on past every
    // failure and report each failure on its own line.
    csv.write("tag,kind,flow,pressure,temperature,choose,tolerance\n"
              "П1,general,5000,500,,,\n"
              "П2,general,5o00,500,,,\n"  // a letter o for a zero
              "П3,exhaust,5000,500,,,\n"  // no such kind
              ",,,,,,\n"                  // an empty row
              "П4,general,100,20000,,,\n" // no fan meets it
              "ДУ1,smoke,8000,600,400,price,0\n"
              "П1,general,3000,300,,,\n"     // the same tag again
              "ДУ2,smoke,8000,600,400,,5\n"  // smoke with a tolerance
              "Г1,general,20000,300,,,\n"    // every accepted fan short of the flow
              "Г2,general,20000,300,,,7\n"); // ... but within 7 %
    csv.close();
    const QString out = m_out.filePath(QStringLiteral("out"));
    const CliRun run =
        RunZarnikCliUtf8({QStringLiteral("schedule"), csv.fileName(), QStringLiteral("--out"), out,
                          QStringLiteral("--catalogue"), QStringLiteral(ZARNIK_BIN_DIR "/zarnik.sqlite")});
    // Exit code 1 means the run finished with some rows failing, and the progress line must reach
    // 10 of 10. A schedule refused outright gives code 2 (see below).
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Подбор 10/10")));

    const QStringList lines =
        QString::fromUtf8(readAll(out + QStringLiteral("/summary.csv"))).split('\n', Qt::SkipEmptyParts);
    // There are eleven lines: the header plus one line for every data row, failed or not, in file
    // order.
    ASSERT_EQ(lines.size(), 11);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral(
        "tag,kind,flow,pressure,fan,qop,pop,power,efficiency,sfp,dQ_percent,dP_percent,price")));
    const struct
    {
        int line;
        const char *start;
        const char *reason; // empty: a fan was chosen
    } expected[] = {
        {1, "П1,general,5000,500,", ""},
        {2, "П2,", "Строка 3, столбец \\\"Q, м3/ч\\\" (flow): \\\"5o00\\\" не является числом."},
        {3, "П3,", "Строка 4, столбец \\\"Вид\\\" (kind): неизвестный вид"},
        {4, ",,,,", "Строка 5: пустая строка"},
        {5, "П4,", "Строка 6: "},
        {6, "ДУ1,smoke,8000,600,", ""},
        {7, "П1,", "Строка 8, столбец \\\"Система\\\" (tag): обозначение \\\"П1\\\" уже есть в строке 2."},
        {8, "ДУ2,",
         "Строка 9, столбец \\\"Допуск, %\\\" (tolerance): \\\"5\\\": для дымоудаления и подпора "
         "допуск не предусмотрен"},
        {9, "Г1,",
         "Строка 10: ни один вентилятор не обеспечивает заданный расход; ближе всего ГОМС "
         "8-6-3: Qр = 18792 м3/ч, на 6.0 % меньше заданного."},
        {10, "Г2,general,20000,300,ГОМС 8-6-3,18792,", ""}};
    for (const auto &e : expected) {
        const QString line = lines[e.line];
        EXPECT_TRUE(line.startsWith(QString::fromUtf8(e.start))) << line.toStdString();
        // The expected reasons are written with \" and the summary is CSV, so each quote appears
        // doubled there; the replace turns one form into the other.
        const QString reason =
            QString::fromUtf8(e.reason).replace(QStringLiteral("\\\""), QStringLiteral("\"\""));
        if (reason.isEmpty())
            EXPECT_TRUE(line.endsWith(QLatin1Char(','))) << line.toStdString(); // no note
        else
            EXPECT_TRUE(line.contains(reason)) << line.toStdString();
    }
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/П1.pdf")));
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/ДУ1.pdf")));
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/Г2.pdf")));
    EXPECT_TRUE(readAll(out + QStringLiteral("/summary.pdf")).startsWith("%PDF"));
    // There are exactly five files: summary.csv, summary.pdf and one PDF per chosen system. The
    // repeated П1 row failed, so it adds no second file.
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 5);

    // What cannot be read as a schedule at all is refused as a whole.
    QFile bad(m_out.filePath(QStringLiteral("bad.csv")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // Without a pressure column the file is no schedule at all, so no row is tried.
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
        // Flows run from 1500 to 12000 m3/h in steps of 700, and every third row is smoke exhaust.
        row[ScheduleColumn::Flow] = QString::number(1500 + 700 * i);
        row[ScheduleColumn::Pressure] = QString::number(200 + 40 * i);
        row[ScheduleColumn::Temperature] = QStringLiteral("300");
        s.rows.push_back(row);
    }
    ScheduleCatalogue catalogue;
    QString error;
    // The catalogue must be loaded for the schedule before RunSchedule, and both runs below share
    // it.
    ASSERT_TRUE(LoadScheduleCatalogue(s, &catalogue, &error)) << error.toStdString();
    ScheduleRunOptions one, four;
    one.threads = 1;
    four.threads = 4;
    const auto serial = RunSchedule(s, catalogue, one);
    const auto parallel = RunSchedule(s, catalogue, four);
    // One thread and four must give the same summary text, so results are stored by row and not by
    // finishing order.
    EXPECT_EQ(SummaryCsv(parallel), SummaryCsv(serial));
    // Result i belongs to row i, whatever thread worked it out.
    for (size_t i = 0; i < parallel.size(); ++i)
        EXPECT_EQ(parallel[i].row[ScheduleColumn::Tag], s.rows[i][ScheduleColumn::Tag]);
    int chosen = 0;
    for (const auto &r : serial)
        chosen += r.chosen() ? 1 : 0;
    EXPECT_GT(chosen, 8); // the duties are ordinary ones: most systems get a fan
}

TEST_F(ScheduleRunTest, NoSystemGetsAFanBelowItsDuty)
{
    // The sample, and a random schedule of every kind and rule in keys and words, general rows with
    // random tolerances. The check reads the duty from the row's texts, not from the run.
    QFile sampleFile(QStringLiteral(ZARNIK_BIN_DIR "/schedule_sample.csv"));
    ASSERT_TRUE(sampleFile.open(QIODevice::ReadOnly));
    const ScheduleParse sample = ParseSchedule(sampleFile.readAll());
    ASSERT_TRUE(sample.ok);
    Schedule random;
    // A fixed seed makes the random schedule the same on every run, so a failure can be
    // reproduced.
    std::mt19937 gen(27);
    const QStringList kinds = {"general", "общий", "pressurization", "smoke", "дымоудаление"};
    const QStringList rules = {"", "power", "мин. цена", "closest", "ближайший"};
    for (int i = 0; i < 60; ++i) {
        ScheduleRow row;
        row.line = i + 2;
        row[ScheduleColumn::Tag] = QStringLiteral("С%1").arg(i + 1);
        row[ScheduleColumn::Kind] = kinds[int(gen() % kinds.size())];
        // Flows from 800 to 30799 m3/h and pressures from 100 to 999 Pa.
        row[ScheduleColumn::Flow] = QString::number(800 + gen() % 30000);
        row[ScheduleColumn::Pressure] = QString::number(100 + gen() % 900);
        row[ScheduleColumn::Temperature] = QStringLiteral("400");
        row[ScheduleColumn::Choose] = rules[int(gen() % rules.size())];
        // A tolerance of 0 to 15 % goes only into general rows (choice 0), the only kind that
        // accepts one.
        if (ScheduleChoice(ScheduleColumn::Kind, row[ScheduleColumn::Kind]) == 0)
            row[ScheduleColumn::Tolerance] = QString::number(gen() % 16);
        random.rows.push_back(row);
    }
    for (const Schedule *s : std::vector<const Schedule *>{&sample.schedule, &random}) {
        ScheduleCatalogue catalogue;
        QString error;
        ASSERT_TRUE(LoadScheduleCatalogue(*s, &catalogue, &error)) << error.toStdString();
        const std::vector<ScheduleResult> results = RunSchedule(*s, catalogue);
        int chosen = 0;
        for (const ScheduleResult &r : results) {
            // Every generated row is valid, so each must have an item; a missing fan is then the
            // only way a row can fail.
            ASSERT_TRUE(r.item) << r.reason.toStdString();
            if (!r.chosen())
                continue;
            ++chosen;
            const double q = r.row[ScheduleColumn::Flow].toDouble(),
                         p = r.row[ScheduleColumn::Pressure].toDouble();
            // An empty tolerance cell reads as 0, so keep is 1 and the full duty is demanded.
            const double keep = 1 - r.row[ScheduleColumn::Tolerance].toDouble() / 100;
            // The operating pressure follows P = k·Q² along the band, so it is computed from the
            // fan's operating flow and not read from the fan.
            const double pop = r.band.k * r.fan->qop * r.fan->qop;
            EXPECT_GE(r.fan->qop, q * keep - 1e-9) << r.row[ScheduleColumn::Tag].toStdString();
            // The pressure bound is scaled by keep², in line with P = k·Q². With a 10 % tolerance
            // the flow must reach 0.9·Q and the pressure 0.81·P.
            EXPECT_GE(pop, p * keep * keep - 1e-6) << r.row[ScheduleColumn::Tag].toStdString();
            // The summary shows the deviation from the duty.
            const QStringList cells = SummaryCells(r, QLatin1Char('.'), false);
            // The summary shows the deviations with one decimal, so a margin of 0.051 allows for
            // that rounding.
            EXPECT_NEAR(cells[int(SummaryColumn::DeltaQ)].toDouble(), (r.fan->qop - q) / q * 100, 0.051);
            EXPECT_NEAR(cells[int(SummaryColumn::DeltaP)].toDouble(), (pop - p) / p * 100, 0.051);
        }
        // At least a third of the rows must get a fan.
        EXPECT_GE(chosen * 3, int(results.size()));
        if (s == &sample.schedule) {
            // П1, 5000 m3/h at 500 Pa: the least power among the fans that deliver it, not the
            // smaller fan working at 4274 m3/h.
            const ScheduleResult &p1 = results[0];
            ASSERT_TRUE(p1.chosen());
            EXPECT_GE(p1.fan->qop, 5000);
            EXPECT_NE(p1.fan->name.trimmed(), QStringLiteral("ТН 4,5-4-3"));
            EXPECT_EQ(chosen, int(results.size()));
        }
    }
}

TEST_F(ScheduleRunTest, RussianWordsAndKeysSelectAlikeAndTheToleranceIsBounded)
{
    Schedule s;
    // Every row has the same duty, 6000 m3/h at 450 Pa. The rows come in pairs: the first of each
    // pair in keys, the second in the window's words.
    auto add = [&](const char *tag, const char *kind, const char *tab, const char *choose) {
        ScheduleRow row;
        row.line = int(s.rows.size()) + 2;
        row[ScheduleColumn::Tag] = QString::fromUtf8(tag);
        row[ScheduleColumn::Kind] = QString::fromUtf8(kind);
        row[ScheduleColumn::Flow] = QStringLiteral("6000");
        row[ScheduleColumn::Pressure] = QStringLiteral("450");
        row[ScheduleColumn::Tab] = QString::fromUtf8(tab);
        row[ScheduleColumn::Temperature] = QStringLiteral("400");
        row[ScheduleColumn::Choose] = QString::fromUtf8(choose);
        s.rows.push_back(row);
    };
    add("А1", "general", "static", "price");
    add("А2", "Общий", "статическое", "мин. цена");
    add("Б1", "smoke", "full", "closest");
    add("Б2", "дымоудаление", "полное", "ближайший");
    add("В1", "pressurization", "", "power");
    add("В2", "подпор", "", "мин. мощность");
    ScheduleCatalogue catalogue;
    QString error;
    ASSERT_TRUE(LoadScheduleCatalogue(s, &catalogue, &error)) << error.toStdString();
    const std::vector<ScheduleResult> results = RunSchedule(s, catalogue);
    for (size_t i = 0; i < results.size(); i += 2) {
        EXPECT_TRUE(results[i].chosen()) << results[i].reason.toStdString();
        // mid(1) drops the tag, the only cell that differs within a pair. The file form writes
        // keys, so a word row must produce the same cells as its key row.
        EXPECT_EQ(SummaryCells(results[i], QLatin1Char('.'), false).mid(1),
                  SummaryCells(results[i + 1], QLatin1Char('.'), false).mid(1));
    }

    // The tolerance: 0 to 15 % for general rows, none for smoke exhaust and pressurization.
    const struct
    {
        const char *kind, *tolerance;
        double accepted; // -1: refused with `reason`
        const char *reason;
    } tolerances[] = {
        {"general", "15", 15, ""},
        {"general", "2,5", 2.5, ""},
        {"general", "", 0, ""},
        {"general", "15.5", -1, "\"15.5\": нужно число от 0 до 15."},
        {"общий", "-1", -1, "нужно число от 0 до 15"},
        {"general", "мало", -1, "нужно число от 0 до 15"},
        {"smoke", "0", 0, ""},
        {"smoke", "3", -1, "Строка 7, столбец \"Допуск, %\" (tolerance): \"3\": для дымоудаления"},
        {"подпор", "1", -1, "допустимо только 0"}};
    for (const auto &t : tolerances) {
        // Each case starts from row А1, with the line set to 7 so that reasons start with "Строка
        // 7".
        ScheduleRow row = s.rows[0];
        row.line = 7;
        row[ScheduleColumn::Kind] = QString::fromUtf8(t.kind);
        row[ScheduleColumn::Tolerance] = QString::fromUtf8(t.tolerance);
        // CheckScheduleRow checks one row against the catalogue. It gives either an item or a
        // reason, and the reason carries the line and the column.
        const ScheduleItemCheck check = CheckScheduleRow(row, catalogue);
        if (t.accepted < 0) {
            EXPECT_FALSE(check.item) << t.tolerance;
            EXPECT_TRUE(check.reason.contains(QString::fromUtf8(t.reason))) << check.reason.toStdString();
        } else {
            ASSERT_TRUE(check.item) << check.reason.toStdString();
            // "2,5" is accepted as 2.5, and an empty cell as 0.
            EXPECT_EQ(check.item->tolerance, t.accepted);
        }
    }
}

TEST_F(ScheduleRunTest, WindowKeepsItsTableThroughAFileAndRuns)
{
    // The recorder catches any message the window would show; the test expects none at the end.
    MessageRecorder messages;
    ScheduleWindow window;
    Schedule s;
    ScheduleRow a, b;
    // A tag with a comma and quotes makes saving quote and escape the cell.
    a[ScheduleColumn::Tag] = QStringLiteral("П1, зал \"А\"");
    a[ScheduleColumn::Kind] = QStringLiteral("general");
    a[ScheduleColumn::Flow] = QStringLiteral("5000");
    a[ScheduleColumn::Pressure] = QStringLiteral("500");
    b = a;
    b[ScheduleColumn::Tag] = QStringLiteral("В2");
    b[ScheduleColumn::Flow] = QStringLiteral("abc");
    s.rows = {a, b};
    // Row b's flow "abc" can never be a number, so its row must fail while row a gets a fan.
    window.setSchedule(s);

    // The dialogs start in the user's documents until a schedule was opened or saved somewhere.
    Settings::open()->remove(QStringLiteral("LastFolders"));
    EXPECT_EQ(FileDialogs::folderOfKind(QStringLiteral("schedule")), FileDialogs::documentsFolder());
    const QString path = m_out.filePath(QStringLiteral("saved.csv"));
    // The answer is queued so that saveFile does not wait on a real dialog.
    FileDialogs::setNextAnswer(path);
    ASSERT_TRUE(window.saveFile());
    EXPECT_EQ(FileDialogs::folderOfKind(QStringLiteral("schedule")), QFileInfo(path).absolutePath());
    // The table is cleared first, so the rows checked below can only have come from the file.
    window.setSchedule(Schedule());
    FileDialogs::setNextAnswer(path);
    ASSERT_TRUE(window.openFile());
    const Schedule back = window.schedule();
    ASSERT_EQ(back.rows.size(), 2u);
    // The grid shows, and so writes, the kind in words.
    a[ScheduleColumn::Kind] = b[ScheduleColumn::Kind] = QStringLiteral("общий");
    EXPECT_EQ(back.rows[0].cells, a.cells);
    EXPECT_EQ(back.rows[1].cells, b.cells);

    window.run();
    window.waitForRun();
    ASSERT_EQ(window.results().size(), 2u);
    EXPECT_TRUE(window.results()[0].chosen());
    EXPECT_FALSE(window.results()[1].chosen());
    // The note is the table's last column.
    const int note = window.table()->columnCount() - 1;
    // The reason names the grid's row and the column's caption.
    EXPECT_TRUE(window.table()->item(1, note)->text().startsWith(
        QStringLiteral("Строка 2, столбец \"Q, м3/ч\": \"abc\" не является числом.")))
        << window.table()->item(1, note)->text().toStdString();
    // kScheduleColumns is the first result column, the fan, so row 0 must show one.
    EXPECT_FALSE(window.table()->item(0, kScheduleColumns)->text().isEmpty());
    const auto *totals = window.findChild<QLabel *>(QStringLiteral("TotalsLabel"));
    ASSERT_TRUE(totals);
    EXPECT_TRUE(totals->text().startsWith(QStringLiteral("Итого: подобрано 1 из 2; стоимость ")))
        << totals->text().toStdString();

    // The kind is picked from the Russian words, and the pick goes into the cell.
    QTableWidget *grid = window.table();
    const QModelIndex kind = grid->model()->index(1, int(ScheduleColumn::Kind));
    QAbstractItemDelegate *delegate = grid->itemDelegateForIndex(kind);
    // The Kind column's delegate must build a combo box, called with a default style option.
    auto *box = qobject_cast<QComboBox *>(delegate->createEditor(grid->viewport(), {}, kind));
    ASSERT_TRUE(box);
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    EXPECT_EQ(items, QStringList({"общий", "подпор", "дымоудаление"}));
    box->setCurrentIndex(2);
    // setModelData writes the word, not the key, into the cell.
    delegate->setModelData(box, grid->model(), kind);
    delete box;
    EXPECT_EQ(grid->item(1, int(ScheduleColumn::Kind))->text(), QStringLiteral("дымоудаление"));

    // Editing a row takes its old result away.
    window.table()->item(0, int(ScheduleColumn::Flow))->setText(QStringLiteral("6000"));
    EXPECT_TRUE(window.table()->item(0, kScheduleColumns)->text().isEmpty());
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(" | ").toStdString();

    // Screenshots are taken only when the variable names a folder, and nothing is checked on them.
    if (const QByteArray dir = qgetenv("ZARNIK_SCREENSHOT_DIR"); !dir.isEmpty()) {
        window.table()->item(0, int(ScheduleColumn::Flow))->setText(QStringLiteral("5000"));
        window.run();
        window.waitForRun();
        window.show();
        window.grab().save(QString::fromUtf8(dir) + QStringLiteral("/schedule-window.png"));
        window.table()->scrollToItem(window.table()->item(1, note));
        window.grab().save(QString::fromUtf8(dir) + QStringLiteral("/schedule-window-notes.png"));
    }
}

TEST_F(ScheduleRunTest, SortingKeepsEachResultWithItsSystem)
{
    MessageRecorder messages;
    ScheduleWindow window;
    Schedule s;
    for (const auto &[tag, flow, pressure] : {std::tuple{"П1", "5000", "500"}, std::tuple{"В2", "abc", "300"},
                                              std::tuple{"П10", "3200", "350"}}) {
        ScheduleRow row;
        row[ScheduleColumn::Tag] = QString::fromUtf8(tag);
        row[ScheduleColumn::Kind] = QStringLiteral("общий");
        row[ScheduleColumn::Flow] = QString::fromUtf8(flow);
        row[ScheduleColumn::Pressure] = QString::fromUtf8(pressure);
        s.rows.push_back(row);
    }
    window.setSchedule(s);
    window.run();
    window.waitForRun();
    ASSERT_EQ(window.results().size(), 3u);
    QTableWidget *grid = window.table();
    const int fanColumn = kScheduleColumns;
    const int noteColumn = grid->columnCount() - 1;
    // For each display row this checks the system behind it and the 1-based system number in the
    // row header. It also checks the tag, and that the fan and note cells are the ones
    // SummaryCells gives for that system's result.
    auto expectOrder = [&](const std::vector<int> &systems) {
        for (int row = 0; row < 3; ++row) {
            const int system = systems[size_t(row)];
            ASSERT_EQ(window.systemOf(row), system) << row;
            EXPECT_EQ(grid->verticalHeaderItem(row)->text(), QString::number(system + 1));
            EXPECT_EQ(grid->item(row, 0)->text(), s.rows[size_t(system)][ScheduleColumn::Tag]);
            const QStringList cells =
                SummaryCells(window.results()[size_t(system)], DecimalSeparator::get(), true);
            EXPECT_EQ(grid->item(row, fanColumn)->text(), cells[int(SummaryColumn::Fan)]);
            EXPECT_EQ(grid->item(row, noteColumn)->text(), cells[int(SummaryColumn::Note)]);
        }
    };
    // Numbers by value before texts; tags with their digits as numbers; a second click reverses.
    QHeaderView *header = grid->horizontalHeader();
    // Ascending by flow: 3200, 5000, then the text "abc" last, that is systems 2, 0, 1. The second
    // click reverses this to 1, 0, 2.
    emit header->sectionClicked(int(ScheduleColumn::Flow));
    expectOrder({2, 0, 1});
    emit header->sectionClicked(int(ScheduleColumn::Flow));
    expectOrder({1, 0, 2});
    // By tag: В2 sorts before П1 and П10, and П1 before П10 because their digits compare as
    // numbers.
    window.sortByColumn(int(ScheduleColumn::Tag), Qt::AscendingOrder);
    expectOrder({1, 0, 2});
    // Empty cells (no fan) stay last either way.
    const int qopColumn = kScheduleColumns + int(SummaryColumn::Qop) - int(SummaryColumn::Fan);
    window.sortByColumn(qopColumn, Qt::DescendingOrder);
    // System 1 has no fan and stays last in both directions, while systems 0 and 2 swap.
    expectOrder({0, 2, 1});
    window.sortByColumn(qopColumn, Qt::AscendingOrder);
    expectOrder({2, 0, 1});

    // The schedule stays in the systems' order, and an edit clears that system's result only.
    const Schedule back = window.schedule();
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(back.rows[i][ScheduleColumn::Tag], s.rows[i][ScheduleColumn::Tag]);
    EXPECT_EQ(back.rows[2].line, 3);
    window.sortByColumn(int(ScheduleColumn::Flow), Qt::AscendingOrder);
    // After the ascending sort by flow, display row 0 is system index 2 (3200 m3/h), so only its
    // result is cleared.
    grid->item(0, int(ScheduleColumn::Flow))->setText(QStringLiteral("2500")); // system 3
    EXPECT_FALSE(window.results()[2].chosen());
    EXPECT_TRUE(window.results()[0].chosen());
    EXPECT_TRUE(grid->item(0, fanColumn)->text().isEmpty());
    EXPECT_FALSE(grid->item(1, fanColumn)->text().isEmpty());
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(" | ").toStdString();
}

TEST(ScheduleSummaryTest, DeviationTotalsAndPrintedPages)
{
    ScopedDecimalSeparator comma(QLatin1Char(','));
    ScheduleResult a;
    a.row[ScheduleColumn::Tag] = QStringLiteral("П1");
    a.row[ScheduleColumn::Kind] = QStringLiteral("general");
    a.row[ScheduleColumn::Flow] = QStringLiteral("5000");
    a.row[ScheduleColumn::Pressure] = QStringLiteral("500");
    a.item = ScheduleItem();
    a.band = SearchBand::make(5000, 500, 15);
    a.fan = fan("ТН 5-4-3", 5063, 1.2, 1000);
    // The operating pressure is set on the fan before FiguresOf works out its figures.
    a.fan->pop = 513;
    a.figures = FiguresOf(*a.fan, a.band);
    a.price = 1000;
    ScheduleResult b = a;
    b.row[ScheduleColumn::Tag] = QStringLiteral("П2");
    // The second fan has no price. In the totals below it counts as chosen, and its 0.5 kW is
    // added, but it also adds 1 to the count without a price.
    b.fan = fan("ТН 4-4-3", 5000, 0.5, std::nan(""));
    b.figures = FiguresOf(*b.fan, b.band);
    b.price = std::nan("");
    ScheduleResult c;
    c.row[ScheduleColumn::Tag] = QStringLiteral("ДУ1");
    c.row[ScheduleColumn::Kind] = QStringLiteral("smoke");
    c.item = ScheduleItem();
    c.reason = QStringLiteral("Строка 4: ни один вентилятор не обеспечивает заданный расход; ближе всего "
                              "ВРАН9 ДУ 6,3-4-3: Qр = 11200 м3/ч, на 6,7 % меньше заданного.");

    // Pop = 500·(5063/5000)² = 512.68 Pa: η = 5063·512.68/(3600·1.2·1000) = 60.1 %, ΔQ 1.26 %, ΔP 2.54 %.
    const QStringList shown = SummaryCells(a, DecimalSeparator::get(), true);
    EXPECT_EQ(shown[int(SummaryColumn::Kind)], QStringLiteral("общий"));
    // The shown form gives the efficiency in percent with one decimal. The file form below gives
    // it as a fraction with four places: 0.60086 becomes 0.6009.
    EXPECT_EQ(shown[int(SummaryColumn::Efficiency)], QStringLiteral("60,1"));
    EXPECT_EQ(shown[int(SummaryColumn::DeltaQ)], QStringLiteral("1,3"));
    EXPECT_EQ(shown[int(SummaryColumn::DeltaP)], QStringLiteral("2,5"));
    const QStringList csv = SummaryCells(a, QLatin1Char('.'), false);
    EXPECT_EQ(csv[int(SummaryColumn::Kind)], QStringLiteral("general"));
    EXPECT_EQ(csv[int(SummaryColumn::Efficiency)], QStringLiteral("0.6009"));
    EXPECT_EQ(csv[int(SummaryColumn::DeltaQ)], QStringLiteral("1.3"));
    const std::vector<ScheduleResult> three = {a, b, c};
    // 2 of 3 chosen: a and b have fans, c has only a reason. The cost is a's 1000, since b has no
    // price. The power is 1.2 + 0.5 = 1.70 kW.
    EXPECT_EQ(SummaryTotalsText(SummaryTotals(three), DecimalSeparator::get()),
              QStringLiteral("Итого: подобрано 2 из 3; стоимость 1 000,00 р. (без цены: 1); мощность на валу "
                             "1,70 кВт"));

    // The printed summary: the letterhead and the date, the captions on every page, the reasons
    // whole, Russian words only, the totals at the end.
    std::vector<ScheduleResult> many;
    // 60 copies of the three results make 180 rows, enough for more than two pages; 120 of them
    // have fans.
    for (int i = 0; i < 60; ++i)
        many.insert(many.end(), three.begin(), three.end());
    // A fixed date makes the date line on every page known in advance.
    const Report report = ScheduleSummaryReport(many, QDate(2026, 12, 13));
    ASSERT_GT(report.pageCount(), 2);
    const Letterhead letterhead = CurrentLetterhead();
    ASSERT_FALSE(letterhead.name.isEmpty());
    EXPECT_TRUE(report.page(0).texts().contains(letterhead.name));
    for (int i = 0; i < report.pageCount(); ++i) {
        const QStringList texts = report.page(i).texts();
        // The column captions must appear exactly once on every page, so the header repeats with
        // each page and never twice on one.
        EXPECT_EQ(texts.count(QStringLiteral("Примечание")), 1) << i;
        EXPECT_TRUE(texts.contains(QStringLiteral("Дата: 13.12.2026"))) << i;
        // The printed pages use words only; no key may appear on them.
        EXPECT_FALSE(texts.contains(QStringLiteral("general")) || texts.contains(QStringLiteral("smoke")))
            << i;
    }
    // c's reason must appear as one whole text and not cut to fit its cell.
    EXPECT_TRUE(report.page(0).texts().contains(c.reason));
    EXPECT_TRUE(report.page(report.pageCount() - 1)
                    .texts()
                    .last()
                    .startsWith(QStringLiteral("Итого: подобрано 120 из 180")));

    if (const QByteArray dir = qgetenv("ZARNIK_SCREENSHOT_DIR"); !dir.isEmpty()) {
        for (int i : {0, 1}) {
            // Each page is drawn at twice its design size with the painter scaled to match, so the
            // image is sharper with the same layout.
            QImage image(report.designSize().toSize() * 2, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.scale(2, 2);
            report.page(i).paint(painter, i + 1);
            painter.end();
            image.save(QString::fromUtf8(dir) + QStringLiteral("/summary-page%1.png").arg(i + 1));
        }
    }
}
