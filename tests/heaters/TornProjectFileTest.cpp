// The .tornprj record (its bytes, a round trip, damaged files), the per-user settings of the
// window, and zarnik-cli torn on projects written by the test.
#include "heaters/TornProjectFile.h"
#include "QtPrinters.h"
#include "RecordFileSupport.h"
#include "TestSupport.h"
#include "platform/DecimalSeparator.h"
#include "platform/Settings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zarnik;
using namespace zarnik::test;

namespace {

using TornProjectFileTest = zarnik::test::TempFolderTest;

// Sets every field that the byte test below finds in the record, with a Cyrillic name and commas
// as decimal separators in tv and Q.
TornInput sample()
{
    TornInput in;
    in.projectName = QStringLiteral("Склад №2");
    in.tv = QStringLiteral("18,5");
    in.tn = QStringLiteral("-31");
    in.tw1 = QStringLiteral("95");
    in.tw2 = QStringLiteral("70");
    in.buildingType = 2;
    in.angle = 3;
    in.powerChoice = 1;
    in.V = QStringLiteral("25000");
    in.Q = QStringLiteral("150,25");
    in.Qp = QStringLiteral("7");
    return in;
}

} // namespace

TEST_F(TornProjectFileTest, RecordPinsItsSlots)
{
    // An empty string from the layout check means the declared slots raise no problem, and the
    // fixed offsets checked below depend on that layout.
    EXPECT_EQ(RecordLayoutProblem(TornProjectLayout()), QString());
    // While this object lives the decimal separator is a comma. Saving writes each comma as "!_!",
    // and loading turns that back into the reader's own separator.
    ScopedDecimalSeparator comma(QLatin1Char(','));
    TornInput in = sample();
    in.Qp = QStringLiteral("12345678901234567890"); // longer than its slot of 16
    const QString file = path("p.tornprj");
    ASSERT_TRUE(SaveTornProject(file, in, nullptr));
    const QByteArray r = ReadFileBytes(file);
    // 236 bytes: a 101-byte name slot (a length byte plus 100 characters), three zero filler
    // bytes, int32 and 17-byte string slots from offset 104, and one more byte after Qp's slot,
    // which ends at 235.
    ASSERT_EQ(r.size(), 236);
    EXPECT_EQ(ShortStringAt(r, 0), QByteArray("\xd1\xea\xeb\xe0\xe4 \xb9\x32")); // cp1251 "Склад №2"
    // The filler between the name slot and the int32 at 104 stays zero.
    EXPECT_EQ(r.mid(101, 3), QByteArray(3, '\0'));
    EXPECT_EQ(Int32At(r, 104), 2);
    // Each string slot is a length byte plus 16 characters, so the slots start 17 apart: 108, 125,
    // 142, 159.
    EXPECT_EQ(ShortStringAt(r, 108), QByteArray("18!_!5"));
    EXPECT_EQ(ShortStringAt(r, 125), QByteArray("-31"));
    EXPECT_EQ(ShortStringAt(r, 142), QByteArray("95"));
    EXPECT_EQ(ShortStringAt(r, 159), QByteArray("70"));
    // 159 + 17 = 176 is already a multiple of four, so the angle's int32 follows tw2 with no
    // filler.
    EXPECT_EQ(Int32At(r, 176), 3);
    EXPECT_EQ(Int32At(r, 180), 1);
    EXPECT_EQ(ShortStringAt(r, 184), QByteArray("25000"));
    EXPECT_EQ(ShortStringAt(r, 201), QByteArray("150!_!25"));
    // Only the first 16 of the 20 digits fit in the slot; the rest is dropped rather than refused.
    EXPECT_EQ(ShortStringAt(r, 218), QByteArray("1234567890123456"));
    // The single byte after the last slot is zero as well.
    EXPECT_EQ(r[235], 0);
}

TEST_F(TornProjectFileTest, RoundTripPutsTheReadersSeparatorBack)
{
    const QString file = path("trip.tornprj");
    {
        ScopedDecimalSeparator comma(QLatin1Char(','));
        ASSERT_TRUE(SaveTornProject(file, sample(), nullptr));
        // Read back under the same separator, every value matches the input.
        const TornProjectLoad same = LoadTornProject(file);
        ASSERT_EQ(same.status, CalcStatus::Done);
        EXPECT_EQ(TornProjectValues(same.input), TornProjectValues(sample()));
    }
    // A reader whose separator is a dot gets dots where the file holds "!_!". The name and the
    // int32 fields come back unchanged.
    ScopedDecimalSeparator dot(QLatin1Char('.'));
    const TornProjectLoad other = LoadTornProject(file);
    ASSERT_EQ(other.status, CalcStatus::Done);
    EXPECT_EQ(other.input.tv, QStringLiteral("18.5"));
    EXPECT_EQ(other.input.Q, QStringLiteral("150.25"));
    EXPECT_EQ(other.input.projectName, QStringLiteral("Склад №2"));
    EXPECT_EQ((std::vector<int>{other.input.buildingType, other.input.angle, other.input.powerChoice}),
              (std::vector<int>{2, 3, 1}));
}

TEST_F(TornProjectFileTest, DamagedFilesAreRefusedOrReadWithinTheirSlots)
{
    // Each refused file below gives these same two lines. A file that does not exist gives a
    // different message.
    const QStringList readError = {QStringLiteral("Произошла ошибка чтения файла!"),
                                   QStringLiteral("Проверьте расширение открываемого файла")};
    const QString good = path("good.tornprj");
    // The defaults make a valid file, whose bytes are then damaged one field at a time.
    ASSERT_TRUE(SaveTornProject(good, TornInput(), nullptr));
    const QByteArray bytes = ReadFileBytes(good);
    QByteArray badAngle = bytes;
    // Sets the first byte of the angle's int32 at 176 to 5, a value the loader refuses.
    badAngle[176] = 5;
    QByteArray badChoice = bytes;
    // Byte 183 is the last of the four bytes of powerChoice's int32, which starts at 180.
    badChoice[183] = char(0x80); // a large negative index
    QByteArray longLength = bytes;
    longLength[108] = char(255); // tv's slot holds 16
    struct Case
    {
        const char *what;
        QByteArray bytes;
        QStringList messages;
        int tvLength;
    };
    // tvLength is checked only for loads that succeed. A longer file is read only for its first
    // 236 bytes, so tv is the default's two characters. An oversized length byte yields the slot's
    // full 16.
    const Case cases[] = {{"shorter than a record", bytes.left(235), readError, 0},
                          {"empty file", QByteArray(), readError, 0},
                          {"angle past its list", badAngle, readError, 0},
                          {"negative power choice", badChoice, readError, 0},
                          {"garbage of the right size", QByteArray(236, char(0xff)), readError, 0},
                          {"longer file: the first record is read", bytes + QByteArray(64, 'x'), {}, 2},
                          {"length byte past its slot is clamped", longLength, {}, 16}};
    for (const Case &c : cases) {
        // Every case reuses one file name and overwrites the previous case's bytes.
        const QString file = path("damaged.tornprj");
        WriteFileBytes(file, c.bytes);
        const TornProjectLoad load = LoadTornProject(file);
        EXPECT_EQ(load.messages, c.messages) << c.what;
        // A case with no expected messages must load as Done; any expected message means Failure.
        EXPECT_EQ(load.status, c.messages.isEmpty() ? CalcStatus::Done : CalcStatus::Failure) << c.what;
        if (load.status == CalcStatus::Done) {
            EXPECT_EQ(load.input.tv.size(), c.tvLength) << c.what;
        }
    }
    // A path with no file behind it is reported with its own message, not the read error.
    EXPECT_EQ(LoadTornProject(path("nothing.tornprj")).messages,
              QStringList{QStringLiteral("Выберите существующий файл с расширением *.tornprj")});
}

TEST(TornSettingsTest, WrittenOnCloseReadBackUntilTheFirstBadValue)
{
    // A settings file of this test alone; it stays in place for the tests after it.
    static QTemporaryDir dir;
    // Points Settings at a file in the test's own folder, so the test starts with nothing stored.
    Settings::setFileForTests(dir.filePath(QStringLiteral("torn-settings.ini")));
    // Nothing stored: the window keeps its defaults.
    EXPECT_EQ(TornProjectValues(ReadTornSettings(TornInput())), TornProjectValues(TornInput()));

    TornInput stored = sample();
    // The name is set only to show it is not kept: the read-back leaves it empty, so it is cleared
    // before the comparison.
    stored.projectName = QStringLiteral("не хранится");
    WriteTornSettings(stored);
    // Reading starts from the default input, which supplies any value the settings lack.
    TornInput back = ReadTornSettings(TornInput());
    stored.projectName.clear();
    EXPECT_EQ(TornProjectValues(back), TornProjectValues(stored));
    {
        // The angle is stored under RG_Y_ItemIndex in group ChildwinVozdAgregatTORN; the next
        // block overwrites two other keys in that same group.
        SettingsReader r(QStringLiteral("ChildwinVozdAgregatTORN"));
        int angle = -1;
        EXPECT_TRUE(r.readInt(QStringLiteral("RG_Y_ItemIndex"), angle));
        EXPECT_EQ(angle, 3);
    }
    {
        // Changes two stored values in place and leaves the others written above as they are.
        SettingsWriter w(QStringLiteral("ChildwinVozdAgregatTORN"));
        w.writeString(QStringLiteral("Input_tw1"), QString()); // empty: the field keeps its text
        w.writeInt(QStringLiteral("RG_Rasch_ItemIndex"), 7);   // not an item: reading stops here
    }
    back = ReadTornSettings(TornInput());
    // tw1 keeps the default because its stored text is empty. tw2 and the angle, read before the
    // power choice, still come back.
    EXPECT_EQ(back.tw1, TornInput().tw1);
    EXPECT_EQ(back.tw2, stored.tw2);
    EXPECT_EQ(back.angle, stored.angle);
    // The stored 7 is no valid power choice, so reading stops there. powerChoice reads as 0, and V
    // and Q, read after it, keep the defaults.
    EXPECT_EQ(back.powerChoice, 0);
    EXPECT_EQ(back.V, TornInput().V);
    EXPECT_EQ(back.Q, TornInput().Q);
}

// zarnik-cli torn as a script sees it.
TEST_F(TornProjectFileTest, CommandLinePrintsTheGridOrTheRefusal)
{
    // With a dot separator the grid prints numbers such as 12.07 with a dot.
    ScopedDecimalSeparator dot(QLatin1Char('.'));
    // The default input is one the calculation accepts. Each of the other files spoils one thing.
    ASSERT_TRUE(SaveTornProject(path("good.tornprj"), TornInput(), nullptr));
    TornInput warm;
    warm.tn = QStringLiteral("25");
    ASSERT_TRUE(SaveTornProject(path("warm.tornprj"), warm, nullptr));
    TornInput badNumber;
    // The letter o makes "4o" no valid number, which the command reports by quoting the text.
    badNumber.tw2 = QStringLiteral("4o");
    ASSERT_TRUE(SaveTornProject(path("bad.tornprj"), badNumber, nullptr));
    // 100 zero bytes are well short of a 236-byte record.
    WriteFileBytes(path("short.tornprj"), QByteArray(100, '\0'));

    // The expected output is the calculation's own grid, one tab-joined line per row, so the
    // command must print exactly what RunTorn gives for the same input.
    const Validated<TornResult> expected = RunTorn(TornInput());
    ASSERT_TRUE(expected.ok());
    QString grid;
    for (const QStringList &row : expected.accepted->grid)
        grid += row.join(QLatin1Char('\t')) + QLatin1Char('\n');

    const CliRun ok = RunZarnikCliUtf8({"torn", path("good.tornprj")});
    EXPECT_EQ(ok.exitCode, 0) << ok.err.toStdString();
    EXPECT_EQ(ok.out, grid);
    // 25 rows, each ending in a newline.
    EXPECT_EQ(ok.out.count(QLatin1Char('\n')), 25);
    // The header row starts with an empty cell, followed by one column per model.
    EXPECT_TRUE(ok.out.startsWith(QStringLiteral("\tТОРН 1-2\tТОРН 1-3\t")));
    EXPECT_TRUE(ok.out.contains(QStringLiteral("\nТепловая мощность агрегата, кВт\t12.07\t15.03\t")));
    EXPECT_TRUE(ok.err.isEmpty());

    struct Case
    {
        const char *what;
        QStringList args;
        int exitCode;
        QString err;
    };
    // Input the calculation refuses, or a missing argument, exits 2. A file that cannot be read or
    // found exits 4. In every case the message goes to standard error and standard output stays
    // empty.
    const Case cases[] = {
        {"outdoor warmer than indoor", {"torn", path("warm.tornprj")}, 2, TornText::IndoorNotWarmer + "\n"},
        {"number entry", {"torn", path("bad.tornprj")}, 2, QStringLiteral("Ошибочная запись числа: 4o\n")},
        {"short file",
         {"torn", path("short.tornprj")},
         4,
         QStringLiteral("Произошла ошибка чтения файла!\nПроверьте расширение открываемого файла\n")},
        {"missing file",
         {"torn", path("none.tornprj")},
         4,
         QStringLiteral("Выберите существующий файл с расширением *.tornprj\n")},
        {"no file named", {"torn"}, 2, QStringLiteral("Нужен один параметр: файл проекта *.tornprj\n")},
    };
    for (const Case &c : cases) {
        const CliRun r = RunZarnikCliUtf8(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.what;
        // startsWith allows more text after the expected message.
        EXPECT_TRUE(r.err.startsWith(c.err)) << c.what << ": " << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << c.what;
    }
}
