// The .podporprj record: its byte layout, a save/load round trip that keeps the grids of unused
// fans, damaged files, and zarnik-cli pressurization run on projects written by the test.
#include "pressurization/PressurizationProjectFile.h"
#include "QtPrinters.h"
#include "RecordFileSupport.h"
#include "TestSupport.h"
#include "platform/DecimalSeparator.h"
#include "pressurization/PressurizationRun.h"

#include <gtest/gtest.h>

using namespace zarnik;
using namespace zarnik::test;

namespace {

// Builds a duct row of eight cells from the given fi and li texts, read as Latin-1, with the other
// six cells fixed, so each test varies only the first two.
SectionRow straight(const char *fi, const char *li)
{
    return {QString::fromLatin1(fi), QString::fromLatin1(li), "0", "Металл", "1", "0", "0", "1"};
}

// A scheme-1 project whose fan-2 grid holds two sections nobody uses yet.
PressurizationInput schemeOne()
{
    // Only sections[0] and sections[1] are filled; the third grid is left as constructed, and the
    // layout test sees it written as a single empty row.
    PressurizationInput in;
    in.projectName = QStringLiteral("Корпус 2");
    in.tn = QStringLiteral("-2.5");
    in.sections[0] = {straight("0.5", "10")};
    in.sections[1] = {straight("0.63", "12.5"), straight("0.4", "3")};
    return in;
}

using PressurizationProjectFileTest = zarnik::test::TempFolderTest;

TEST_F(PressurizationProjectFileTest, LayoutPinsTheDocumentedOffsets)
{
    // An empty text from RecordLayoutProblem means it reports no problem with the declared layout;
    // this is checked before any bytes are written.
    EXPECT_EQ(RecordLayoutProblem(PressurizationProjectLayout()), QString());
    // With a dot separator the inputs below use dots, and the saved bytes show how a decimal point
    // is stored: -2.5 becomes -2!_!5 at offset 101.
    ScopedDecimalSeparator dot(QLatin1Char('.'));
    PressurizationInput in = schemeOne();
    in.tambur = 1;
    in.N = QStringLiteral("12");
    in.n = QStringLiteral("8.5"); // not an integer: stored as the lower limit
    in.m = QStringLiteral("3");
    in.Nz = QStringLiteral("7");
    ASSERT_TRUE(SavePressurizationProject(path("p.podporprj"), in, nullptr));
    const QByteArray r = ReadFileBytes(path("p.podporprj"));
    // The record is 6372 bytes; the damaged-file test writes garbage of this same size and expects
    // it to load.
    ASSERT_EQ(r.size(), 6372);
    EXPECT_EQ(ShortStringAt(r, 0), QByteArray("\xCA\xEE\xF0\xEF\xF3\xF1 2")); // cp1251
    EXPECT_EQ(ShortStringAt(r, 101), QByteArray("-2!_!5"));
    EXPECT_EQ(ShortStringAt(r, 118), QByteArray("2"));
    EXPECT_EQ(ShortStringAt(r, 186), QByteArray("5000"));
    EXPECT_EQ(r[203], '\0');
    // The integers follow the strings from offset 204 in four-byte steps: tambur 1, N 12, n, m 3,
    // a field compared as raw bytes at 220, and Nz 7 at 224.
    EXPECT_EQ(Int32At(r, 204), 1);
    EXPECT_EQ(Int32At(r, 208), 12);
    // The typed n of 8.5 is not kept as text: the integer 4 is written here, and the load below
    // returns the text 4.
    EXPECT_EQ(Int32At(r, 212), 4);
    EXPECT_EQ(Int32At(r, 216), 3);
    EXPECT_EQ(r.mid(220, 4), QByteArray("\x01\x00\x00\x00", 4));
    EXPECT_EQ(Int32At(r, 224), 7);
    // Each fan has two 256-byte string slots, Li before Fi, with every value ending in ';'; the
    // fan grids start 2048 bytes apart, at 228, 2276 and 4324.
    EXPECT_EQ(ShortStringAt(r, 228), QByteArray("10;"));          // fan 1, Li first
    EXPECT_EQ(ShortStringAt(r, 228 + 256), QByteArray("0!_!5;")); // fan 1, Fi
    EXPECT_EQ(ShortStringAt(r, 2276), QByteArray("12!_!5;3;"));
    EXPECT_EQ(ShortStringAt(r, 2276 + 256), QByteArray("0!_!63;0!_!4;"));
    EXPECT_EQ(ShortStringAt(r, 4324), QByteArray(";")); // fan 3: one empty row

    // Reading the same file back shows that the stored n and tambur survive: n comes back as 4,
    // not the 8.5 that was typed.
    const PressurizationProjectLoad load = LoadPressurizationProject(path("p.podporprj"));
    ASSERT_EQ(load.status, CalcStatus::Done);
    EXPECT_EQ(load.input.n, QStringLiteral("4"));
    EXPECT_EQ(load.input.tambur, 1);
}

TEST_F(PressurizationProjectFileTest, SchemeOneKeepsItsSecondFanThroughSaveAndLoad)
{
    // Under a comma separator the numbers are rewritten with commas, and tn loads back as -2,5,
    // not in the stored !_! form.
    ScopedDecimalSeparator comma(QLatin1Char(','));
    PressurizationInput in = schemeOne();
    in.tn = QStringLiteral("-2,5");
    in.sections[0] = {straight("0,5", "10")};
    in.sections[1] = {straight("0,63", "12,5"), straight("0,4", "3")};
    ASSERT_TRUE(SavePressurizationProject(path("one.podporprj"), in, nullptr));
    PressurizationProjectLoad load = LoadPressurizationProject(path("one.podporprj"));
    ASSERT_EQ(load.status, CalcStatus::Done);
    EXPECT_EQ(load.input.scheme, 1);
    EXPECT_EQ(load.input.tn, QStringLiteral("-2,5"));
    EXPECT_EQ(load.input.sections[1], in.sections[1]);
    // The third grid was never filled, yet it loads as one row built by SectionRow(8), matching
    // the single empty row written for it.
    EXPECT_EQ(load.input.sections[2], (std::vector<SectionRow>{SectionRow(8)}));
    // Scheme 1 sizes only one fan, even though the second grid came back intact.
    EXPECT_EQ(RunPressurization(load.input).result.fans.size(), 1u);
    // Switched to scheme 3, the loaded project sizes the second fan with those sections.
    load.input.scheme = 3;
    const PressurizationRunOutcome three = RunPressurization(load.input);
    ASSERT_EQ(three.status, CalcStatus::Done);
    ASSERT_EQ(three.result.fans.size(), 2u);
}

TEST_F(PressurizationProjectFileTest, DamagedFilesChangeNothing)
{
    // A file of 2820 zero bytes fails to load with the two read-error messages instead of being
    // parsed.
    WriteFileBytes(path("smoke.podporprj"), QByteArray(2820, '\0'));
    PressurizationProjectLoad load = LoadPressurizationProject(path("smoke.podporprj"));
    EXPECT_EQ(load.status, CalcStatus::Failure);
    EXPECT_EQ(load.messages, (QStringList{QStringLiteral("Произошла ошибка чтения файла!"),
                                          QStringLiteral("Проверьте расширение открываемого файла")}));
    // A path that does not exist gives a single message asking for an existing file.
    load = LoadPressurizationProject(path("none.podporprj"));
    EXPECT_EQ(load.messages,
              QStringList{QStringLiteral("Выберите существующий файл с расширением *.podporprj")});
    // Garbage of the right size: every length byte says 255, the integers are out of range.
    WriteFileBytes(path("garbage.podporprj"), QByteArray(6372, '\xFF'));
    // Garbage of the right size still loads: the strings come back at 100 characters for the name
    // and 16 for tn, and the integers as tambur 0, m -1 and scheme 4.
    load = LoadPressurizationProject(path("garbage.podporprj"));
    ASSERT_EQ(load.status, CalcStatus::Done);
    EXPECT_EQ(load.input.projectName.size(), 100);
    EXPECT_EQ(load.input.tn.size(), 16);
    EXPECT_EQ(load.input.tambur, 0);
    EXPECT_EQ(load.input.m, QStringLiteral("-1"));
    EXPECT_EQ(load.input.scheme, 4);
    // Such a project is refused by the first step, not computed.
    EXPECT_EQ(RunPressurization(load.input).status, CalcStatus::Refused);
}

TEST_F(PressurizationProjectFileTest, CommandLinePrintsTheReportAndTheFanDuties)
{
    ScopedDecimalSeparator dot(QLatin1Char('.'));
    // Scheme 4 with Nz 6 and a duct in the third grid sizes three fans, so three duty lines are
    // expected, the first for fan 1.
    PressurizationInput four = schemeOne();
    four.scheme = 4;
    four.Nz = QStringLiteral("6");
    four.sections[2] = {straight("0.5", "10")};
    ASSERT_TRUE(SavePressurizationProject(path("four.podporprj"), four, nullptr));
    // The run is also computed in process, so the command line's output can be compared with it
    // text for text.
    const PressurizationRunOutcome expected = RunPressurization(four);
    ASSERT_EQ(expected.status, CalcStatus::Done);
    const CliRun ok = RunZarnikCliUtf8({"pressurization", path("four.podporprj")});
    EXPECT_EQ(ok.exitCode, 0) << ok.err.toStdString();
    EXPECT_TRUE(ok.err.isEmpty());
    const QStringList duties = DutyLines(expected.result.fans);
    ASSERT_EQ(duties.size(), 3);
    EXPECT_TRUE(duties[0].startsWith(QStringLiteral("1\t")));
    // Expected stdout is the export lines, one blank line, then the duty lines, each ending in a
    // newline.
    EXPECT_EQ(ok.out, expected.exportLines.join(QLatin1Char('\n')) + QStringLiteral("\n\n") +
                          duties.join(QLatin1Char('\n')) + QLatin1Char('\n'));

    PressurizationInput hot = schemeOne();
    hot.scheme = 2;
    // A tn of 100 makes equation (4) give no finite number, so the command-line run stops with
    // exit code 2.
    hot.tn = QStringLiteral("100");
    ASSERT_TRUE(SavePressurizationProject(path("hot.podporprj"), hot, nullptr));
    // 100 zero bytes are reported with the same two read-error lines as the 2820-byte file.
    WriteFileBytes(path("short.podporprj"), QByteArray(100, '\0'));
    struct Case
    {
        const char *what;
        QStringList args;
        int exitCode;
        QString err;
    };
    const Case cases[] = {
        {"a hot day",
         {"pressurization", path("hot.podporprj")},
         2,
         QStringLiteral("Расчет остановлен: уравнение (4) не дает конечного числа (корень или степень "
                        "отрицательного числа, деление на ноль). Проверьте исходные данные.\n")},
        {"missing file",
         {"pressurization", path("none.podporprj")},
         4,
         QStringLiteral("Выберите существующий файл с расширением *.podporprj\n")},
        {"short file",
         {"pressurization", path("short.podporprj")},
         4,
         QStringLiteral("Произошла ошибка чтения файла!\nПроверьте расширение открываемого файла\n")},
        {"no file named",
         {"pressurization"},
         2,
         QStringLiteral("Нужен один параметр: файл проекта *.podporprj\n")}};
    // Each failing case writes only to stderr and leaves stdout empty: exit code 2 for a stopped
    // calculation or a missing argument, 4 for a file that cannot be read.
    for (const Case &c : cases) {
        const CliRun run = RunZarnikCliUtf8(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what;
        EXPECT_EQ(run.err, c.err) << c.what;
        EXPECT_TRUE(run.out.isEmpty()) << c.what;
    }
}

} // namespace
