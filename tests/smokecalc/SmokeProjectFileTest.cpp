// The .smkprj record: its byte layout, a save/load round trip, damaged files, and zarnik-cli
// smokecalc run on a project written by the test.
#include "smokecalc/SmokeProjectFile.h"
#include "QtPrinters.h"
#include "RecordFileSupport.h"
#include "TestPaths.h"
#include "TestSupport.h"
#include "platform/DecimalSeparator.h"
#include "smokecalc/SmokeCalcRun.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace zarnik;
using namespace zarnik::test;

namespace {

// The two rows of the grid the tests store.
SmokeCalcInput twoRows()
{
    SmokeCalcInput in;
    in.sections = {{"2.5", "3", "0", "Металл", "1", "0", "0", "1"},
                   {"1.2", "10", "0", "Металл", "1", "0", "0", "1"}};
    return in;
}

using SmokeProjectFileTest = zarnik::test::TempFolderTest;

// Pins byte offsets that the damaged-file test also edits. Byte 400 holds the substance index, and
// byte 716 holds the low byte of the fan type, which the damaged cases write as a four-byte
// integer.
TEST_F(SmokeProjectFileTest, LayoutIsSoundAndPinsTheGridColumns)
{
    // An empty string from RecordLayoutProblem means the declared layout raised no problem. It is
    // checked before any bytes are written.
    EXPECT_EQ(RecordLayoutProblem(SmokeProjectLayout()), QString());
    // The dot separator is fixed so the bytes stored for decimal cells do not depend on the
    // machine running the test.
    ScopedDecimalSeparator dot(QLatin1Char('.'));
    SmokeCalcInput in = twoRows();
    // 120 characters go into a slot that holds 100. The length byte checked at r[0] shows the name
    // is cut, not refused.
    in.projectName = QString(120, QChar(u'Ж'));
    in.substance = 2;
    in.fanType = 1;
    in.residential = false;
    const QString file = path("p.smkprj");
    ASSERT_TRUE(SaveSmokeProject(file, in, nullptr));
    const QByteArray r = ReadFileBytes(file);
    // 2820 bytes is one whole record. The damaged-file test shows that 2819 bytes are refused and
    // that bytes after the record are ignored.
    ASSERT_EQ(r.size(), 2820);
    // Each grid column is stored as one short string, its cells joined with ';' plus a trailing
    // ';'. The slot at 771 holds each row's second cell, "3" and "10".
    EXPECT_EQ(ShortStringAt(r, 771), QByteArray("3;10;"));
    // The decimal separator is stored as "!_!", so "2.5" becomes "2!_!5". This separator-neutral
    // form lets the round-trip test load the file under the other separator.
    EXPECT_EQ(ShortStringAt(r, 1027), QByteArray("2!_!5;1!_!2;"));
    EXPECT_EQ(ShortStringAt(r, 1539),
              QByteArray("\xcc\xe5\xf2\xe0\xeb\xeb;\xcc\xe5\xf2\xe0\xeb\xeb;")); // cp1251
    EXPECT_EQ(quint8(r[0]), 100);                                                // the name cut to its slot
    EXPECT_EQ(r.mid(101, 2), QByteArray("\0\1", 2));
    EXPECT_EQ(r[400], 2);
    EXPECT_EQ(r[716], 1);
    // The door-height short string starts at 109. Its length byte sits there, and the damaged test
    // shows 50 bytes of room after it.
    EXPECT_EQ(ShortStringAt(r, 109), QByteArray("2"));
    // The record's final byte stays zero.
    EXPECT_EQ(r[2819], 0);
}

TEST_F(SmokeProjectFileTest, EmptyGridStoresASemicolonAndLoadsOneEmptyRow)
{
    const QString file = path("empty.smkprj");
    ASSERT_TRUE(SaveSmokeProject(file, SmokeCalcInput(), nullptr));
    const QByteArray r = ReadFileBytes(file);
    // Eight slots, 256 bytes apart from 771 up to 2563, each hold only ";" when the grid has no
    // rows.
    for (int offset = 771; offset < 2819; offset += 256)
        EXPECT_EQ(ShortStringAt(r, offset), QByteArray(";")) << offset;
    const SmokeProjectLoad load = LoadSmokeProject(file);
    ASSERT_EQ(load.status, CalcStatus::Done);
    // Loading turns the lone ';' back into one row of eight empty cells, not into an empty grid.
    EXPECT_EQ(load.input.sections, (std::vector<SectionRow>{SectionRow(8)}));
}

TEST_F(SmokeProjectFileTest, RoundTripCarriesTheSeparatorAcrossMachines)
{
    SmokeCalcInput in = twoRows();
    in.projectName = QStringLiteral("Торговый центр");
    in.residential = false;
    in.corridor = false;
    in.reservoir = false;
    in.byStandard = false;
    in.branches = false;
    in.valveName = QStringLiteral("КДМ-2 (600х600)");
    in.A = QStringLiteral("1200,5");
    in.Tn = QStringLiteral("-25");
    in.substance = 3;
    in.valveEntry = 1;
    in.valveGrille = 1;
    in.fanType = 1;
    // The cells are written with commas, as typed under a comma separator.
    in.sections[1] = {"1,2", "10", "0,3799", "Кирпич", "2,1", "1", "1", "1"};
    const QString file = path("trip.smkprj");
    {
        // The file is saved and reloaded under the comma separator first. The values must come
        // back unchanged, including "1200,5".
        ScopedDecimalSeparator comma(QLatin1Char(','));
        ASSERT_TRUE(SaveSmokeProject(file, in, nullptr));
        const SmokeProjectLoad same = LoadSmokeProject(file);
        ASSERT_EQ(same.status, CalcStatus::Done);
        EXPECT_EQ(same.input.A, in.A);
        EXPECT_EQ(same.input.sections[1], in.sections[1]);
        EXPECT_EQ(SmokeProjectValues(same.input), SmokeProjectValues(in));
    }
    // The same file is then loaded under the dot separator. Every decimal comes back with '.',
    // e.g. "0,3799" as "0.3799", while names and text cells stay as written.
    ScopedDecimalSeparator dot(QLatin1Char('.'));
    const SmokeProjectLoad other = LoadSmokeProject(file);
    ASSERT_EQ(other.status, CalcStatus::Done);
    const SmokeCalcInput &out = other.input;
    EXPECT_EQ(out.projectName, in.projectName);
    EXPECT_EQ(out.valveName, in.valveName);
    EXPECT_EQ(out.A, QStringLiteral("1200.5"));
    // "-25" has no decimal part, so it is unchanged.
    EXPECT_EQ(out.Tn, QStringLiteral("-25"));
    EXPECT_EQ((std::vector<bool>{out.residential, out.corridor, out.reservoir, out.byStandard, out.branches}),
              (std::vector<bool>(5, false)));
    EXPECT_EQ((std::vector<int>{out.substance, out.valveEntry, out.valveGrille, out.fanType}),
              (std::vector<int>{3, 1, 1, 1}));
    ASSERT_EQ(out.sections.size(), 2u);
    EXPECT_EQ(out.sections[0], (SectionRow{"2.5", "3", "0", "Металл", "1", "0", "0", "1"}));
    EXPECT_EQ(out.sections[1], (SectionRow{"1.2", "10", "0.3799", "Кирпич", "2.1", "1", "1", "1"}));
}

TEST_F(SmokeProjectFileTest, DamagedFilesAreRefusedWithTheWindowsMessages)
{
    const QStringList readError = {QStringLiteral("Произошла ошибка чтения файла!"),
                                   QStringLiteral("Проверьте расширение открываемого файла")};
    const QString good = path("good.smkprj");
    ASSERT_TRUE(SaveSmokeProject(good, twoRows(), nullptr));
    const QByteArray bytes = ReadFileBytes(good);
    struct Case
    {
        const char *what;
        QByteArray bytes;
        QStringList messages;
        int doorHeightLength; // characters of Input_H when loaded
    };
    QByteArray badSubstance = bytes;
    // Substance index 9 is past its list. The layout test showed the substance at byte 400.
    badSubstance[400] = 9;
    QByteArray badFan = bytes;
    // The fan type spans bytes 716 to 719.
    badFan[716] = char(0xff);
    badFan[717] = char(0xff);
    badFan[718] = char(0xff);
    badFan[719] = char(0xff); // -1
    QByteArray longLength = bytes;
    longLength[109] = char(200); // door height slot holds 50
    // Extra bytes after one whole record.
    QByteArray longer = bytes + QByteArray(100, 'x');
    // A clamped length keeps the slot's own bytes: "2" and the zeros after it.
    const Case cases[] = {{"shorter than a record", bytes.left(2819), readError, 0},
                          {"substance index past its list", badSubstance, readError, 0},
                          {"negative fan type", badFan, readError, 0},
                          {"longer file: only the first record is read", longer, {}, 1},
                          {"length byte past its slot is clamped", longLength, {}, 50}};
    // Every case reuses one file name, overwriting the bytes of the case before.
    for (const Case &c : cases) {
        const QString file = path("damaged.smkprj");
        WriteFileBytes(file, c.bytes);
        const SmokeProjectLoad load = LoadSmokeProject(file);
        EXPECT_EQ(load.messages, c.messages) << c.what;
        // Any message means failure, and an empty list means the load succeeded.
        EXPECT_EQ(load.status, c.messages.isEmpty() ? CalcStatus::Done : CalcStatus::Failure) << c.what;
        if (load.status == CalcStatus::Done) {
            // Length 1 is the stored "2". Length 50 shows a length byte of 200 cut to the slot's
            // size.
            EXPECT_EQ(load.input.H.size(), c.doorHeightLength) << c.what;
        }
    }
    // A missing file gets its own single message, different from the read-error pair.
    const SmokeProjectLoad missing = LoadSmokeProject(path("nothing.smkprj"));
    EXPECT_EQ(missing.messages,
              QStringList{QStringLiteral("Выберите существующий файл с расширением *.smkprj")});
}

TEST(SmokeTextExportTest, EchoTwoEmptyLinesReport)
{
    // The echoed lines are followed by exactly two empty lines and then the report lines. With no
    // report, the output ends in those two empty lines.
    EXPECT_EQ(SmokeTextExport({"a", "b"}, {}), (QStringList{"a", "b", "", ""}));
    EXPECT_EQ(SmokeTextExport({"a"}, {"r"}), (QStringList{"a", "", "", "r"}));
}

// zarnik-cli smokecalc as a script sees it.
TEST_F(SmokeProjectFileTest, CommandLineExitCodes)
{
    ScopedDecimalSeparator dot(QLatin1Char('.'));
    const SmokeCalcInput good = twoRows();
    SmokeCalcInput fewValves = good;
    // Per the case label, an Nk of 0.3 rounds to no valves. The file loads, and the calculation
    // refuses it with exit code 2.
    fewValves.Nk = QStringLiteral("0.3");
    SmokeCalcInput absoluteZero = good;
    // Non-residential, no corridor and an outdoor temperature of -273 drive equation (5) to a
    // non-finite value.
    absoluteZero.residential = absoluteZero.corridor = false;
    absoluteZero.Yz = QStringLiteral("5");
    absoluteZero.Pf = QStringLiteral("10");
    absoluteZero.Tn = QStringLiteral("-273");
    ASSERT_TRUE(SaveSmokeProject(path("good.smkprj"), good, nullptr));
    ASSERT_TRUE(SaveSmokeProject(path("nk.smkprj"), fewValves, nullptr));
    ASSERT_TRUE(SaveSmokeProject(path("zero.smkprj"), absoluteZero, nullptr));
    // 100 zero bytes, far short of the 2820-byte record, so the load fails with the read-error
    // pair.
    WriteFileBytes(path("short.smkprj"), QByteArray(100, '\0'));

    // The in-process run gives the exact text the command line must print.
    const SmokeCalcRunOutcome expected = RunSmokeCalc(good);
    ASSERT_EQ(expected.status, CalcStatus::Done);
    const CliRun ok = RunZarnikCliUtf8({"smokecalc", path("good.smkprj")});
    EXPECT_EQ(ok.exitCode, 0) << ok.err.toStdString();
    // Standard output is the export lines, each followed by a newline, so it ends in one.
    EXPECT_EQ(ok.out, expected.exportLines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    // The three newlines are the end of the last echoed line plus the two empty lines
    // SmokeTextExport puts before the report.
    EXPECT_TRUE(ok.out.contains(QStringLiteral("\n\n\n     РАСЧЕТНЫЕ ВЕЛИЧИНЫ:\n")));
    EXPECT_TRUE(ok.err.isEmpty());

    struct Case
    {
        const char *what;
        QStringList args;
        int exitCode;
        QString err;
    };
    // Exit code 2 covers input the calculation rejects and a missing argument. Exit code 4 covers
    // a file that is missing or cannot be read. Every failure writes only to standard error.
    const Case cases[] = {
        {"valves per floor rounding to none",
         {"smokecalc", path("nk.smkprj")},
         2,
         QStringLiteral("Значение не может быть меньше или равно нулю.\n")},
        {"outdoor air at absolute zero",
         {"smokecalc", path("zero.smkprj")},
         2,
         QStringLiteral(
             "Расчет остановлен: уравнение (5) не дает конечного числа (корень или степень отрицательного "
             "числа, деление на ноль). Проверьте исходные данные.\n")},
        {"missing file",
         {"smokecalc", path("none.smkprj")},
         4,
         QStringLiteral("Выберите существующий файл с расширением *.smkprj\n")},
        {"short file",
         {"smokecalc", path("short.smkprj")},
         4,
         QStringLiteral("Произошла ошибка чтения файла!\nПроверьте расширение открываемого файла\n")},
        {"no file named", {"smokecalc"}, 2, QStringLiteral("Нужен один параметр: файл проекта *.smkprj\n")}};
    for (const Case &c : cases) {
        const CliRun run = RunZarnikCliUtf8(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what;
        EXPECT_EQ(run.err, c.err) << c.what;
        EXPECT_TRUE(run.out.isEmpty()) << c.what;
    }
}

} // namespace
