// The .ormprj, .telprj and .vilarprj records (pinned offsets, round trips, damaged files), the
// per-user settings of the three windows, and zarnik-cli curtain on projects written here.
#include "RecordFileSupport.h"
#include "TestSupport.h"
#include "curtains/CurtainProjectFile.h"
#include "curtains/CurtainSettings.h"
#include "platform/DecimalSeparator.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

using namespace zarnik;
using namespace zarnik::test;

namespace {

// Every field differs from the defaults, so a round trip that drops one shows.
CurtainInput unusual(CurtainFamily family)
{
    // Starts from the family defaults, so every field not set below keeps its default. The
    // equality checks after a round trip cover those fields too.
    CurtainInput in = DefaultCurtainInput(family);
    // A Cyrillic name with the number sign. Its eight characters take one byte each in cp1251,
    // which is why the record's first byte is 8.
    in.projectName = QStringLiteral("Склад №2");
    in.buildingType = 2;
    in.B = QStringLiteral("3.5");
    in.H = QStringLiteral("2.25");
    in.tv = QStringLiteral("18");
    in.tn = QStringLiteral("-26");
    in.tc = QStringLiteral("12.5");
    in.v = QStringLiteral("3");
    in.tw1 = QStringLiteral("95");
    in.tw2 = QStringLiteral("70");
    // The placement slot at offset 212 is shared by all families, and the check there expects 0
    // for MAGR and 1 for the others.
    in.placement = family == CurtainFamily::MAGR ? 0 : 1;
    in.posts = 1;
    in.heater = 2;
    // Only fields a family has are set: rows for ORM and TEL, power for ORM, the section limit
    // pair for TEL, mayProtrude for MAGR. Their slots sit past offset 216, where the layouts part
    // ways.
    if (family != CurtainFamily::MAGR)
        in.rows = 1;
    if (family == CurtainFamily::ORM)
        in.power = 1;
    if (family == CurtainFamily::TEL) {
        in.sectionLimited = 0;
        in.sectionLimit = 3;
    }
    if (family == CurtainFamily::MAGR)
        in.mayProtrude = false;
    return in;
}

// LayoutsPinTheirOffsets indexes its sizes in this same order: ORM 268, TEL 272, MAGR 264 bytes.
const CurtainFamily kFamilies[] = {CurtainFamily::ORM, CurtainFamily::TEL, CurtainFamily::MAGR};

class CurtainProjectTest : public zarnik::test::TempFolderTest
{
protected:
    // Every test here runs with '.' as the decimal separator, so texts such as "3.5" read back
    // unchanged. The round trip test switches to ',' only in a nested scope.
    ScopedDecimalSeparator dot{QLatin1Char('.')};
};

} // namespace

TEST_F(CurtainProjectTest, LayoutsPinTheirOffsets)
{
    // Record lengths per family, in kFamilies order. A changed slot width or an added field moves
    // these.
    const int sizes[] = {268, 272, 264};
    for (int i = 0; i < 3; ++i) {
        const CurtainFamily family = kFamilies[i];
        // An empty problem text means the layout passes RecordLayoutProblem's check before
        // anything is encoded with it.
        EXPECT_EQ(RecordLayoutProblem(CurtainProjectLayout(family)), QString());
        const QByteArray r =
            EncodeRecord(CurtainProjectLayout(family), CurtainProjectValues(family, unusual(family)));
        // ASSERT rather than EXPECT, because the offset reads below would index past a shorter
        // record.
        ASSERT_EQ(r.size(), sizes[i]);
        EXPECT_EQ(quint8(r[0]), 8); // "Склад №2" in cp1251
        // The head common to all three families: buildingType as a 32-bit integer at 104, B and H
        // as short strings at 108 and 125, v at 193, placement at 212 and posts at 216.
        EXPECT_EQ(Int32At(r, 104), 2);
        // The decimal point is stored as "!_!", so "3.5" becomes 3!_!5 whatever the machine's
        // separator. From 108 to 125 the slot spans 17 bytes: a length byte and 16 characters.
        EXPECT_EQ(ShortStringAt(r, 108), QByteArray("3!_!5"));
        EXPECT_EQ(ShortStringAt(r, 125), QByteArray("2!_!25"));
        EXPECT_EQ(ShortStringAt(r, 193), QByteArray("3"));
        EXPECT_EQ(Int32At(r, 212), family == CurtainFamily::MAGR ? 0 : 1);
        EXPECT_EQ(Int32At(r, 216), 1);
    }
    // From 220 on the layouts differ, so each family is encoded again and its own tail checked.
    const QByteArray orm =
        EncodeRecord(CurtainProjectLayout(CurtainFamily::ORM),
                     CurtainProjectValues(CurtainFamily::ORM, unusual(CurtainFamily::ORM)));
    // ORM tail: heater 2 at 220, rows at 224, power at 228, then tw1 and tw2 as short strings at
    // 232 and 249.
    EXPECT_EQ(Int32At(orm, 220), 2);
    EXPECT_EQ(Int32At(orm, 224), 1);
    EXPECT_EQ(Int32At(orm, 228), 1);
    EXPECT_EQ(ShortStringAt(orm, 232), QByteArray("95"));
    EXPECT_EQ(ShortStringAt(orm, 249), QByteArray("70"));
    const QByteArray tel =
        EncodeRecord(CurtainProjectLayout(CurtainFamily::TEL),
                     CurtainProjectValues(CurtainFamily::TEL, unusual(CurtainFamily::TEL)));
    // In TEL, tw1 and tw2 start four bytes earlier than in ORM. The two section limit integers at
    // 264 and 268 close the record, 272 bytes in all.
    EXPECT_EQ(ShortStringAt(tel, 228), QByteArray("95"));
    EXPECT_EQ(ShortStringAt(tel, 245), QByteArray("70"));
    EXPECT_EQ(Int32At(tel, 264), 0);
    EXPECT_EQ(Int32At(tel, 268), 3);
    const QByteArray magr =
        EncodeRecord(CurtainProjectLayout(CurtainFamily::MAGR),
                     CurtainProjectValues(CurtainFamily::MAGR, unusual(CurtainFamily::MAGR)));
    // MAGR holds mayProtrude in the byte at 220, then heater at 224 and tw1 at 228.
    EXPECT_EQ(magr[220], '\0'); // "НЕТ": ДА unchecked
    EXPECT_EQ(Int32At(magr, 224), 2);
    EXPECT_EQ(ShortStringAt(magr, 228), QByteArray("95"));
}

TEST_F(CurtainProjectTest, RoundTripsAndDamagedFiles)
{
    for (const CurtainFamily family : kFamilies) {
        // Each family writes under its own extension from FamilyTexts, so the missing-file message
        // below names the right one.
        const QString ext = FamilyTexts(family).extension;
        const QString file = path(QStringLiteral("p.") + ext);
        const CurtainInput in = unusual(family);
        QString error;
        ASSERT_TRUE(SaveCurtainProject(family, file, in, &error)) << error.toStdString();
        CurtainProjectLoad load = LoadCurtainProject(family, file);
        ASSERT_EQ(load.status, CalcStatus::Done);
        // Whole-struct equality: with every field away from its default, any field the save or
        // load drops fails here.
        EXPECT_EQ(load.input, in);
        {
            // Read back on a machine with the decimal comma.
            ScopedDecimalSeparator comma(QLatin1Char(','));
            // The file stores "!_!", not a separator, so the same bytes load as "3,5" under a
            // comma separator.
            EXPECT_EQ(LoadCurtainProject(family, file).input.B, QStringLiteral("3,5"));
        }

        QByteArray bytes = ReadFileBytes(file);
        // One byte short of the full record is enough for the load to refuse with the generic read
        // failure messages.
        WriteFileBytes(path(QStringLiteral("short.") + ext), bytes.left(bytes.size() - 1));
        EXPECT_EQ(LoadCurtainProject(family, path(QStringLiteral("short.") + ext)).messages,
                  RecordReadFailureMessages());
        bytes[224] = 9; // an item index no list has (MAGR: the heater, the others: rows)
        WriteFileBytes(path(QStringLiteral("bad.") + ext), bytes);
        // Only the status is checked: an index outside its list makes the whole load a Failure.
        EXPECT_EQ(LoadCurtainProject(family, path(QStringLiteral("bad.") + ext)).status, CalcStatus::Failure);
        QByteArray garbled = ReadFileBytes(file);
        garbled[108] = char(200); // a length byte beyond its slot is clamped, never read past
        WriteFileBytes(path(QStringLiteral("long.") + ext), garbled);
        // The length 200 is cut to the 16-byte slot. Those bytes hold "3!_!5" and whatever fills
        // the rest of the slot, and one "!_!" read as "." leaves 16 - 2 = 14 characters.
        EXPECT_EQ(LoadCurtainProject(family, path(QStringLiteral("long.") + ext)).input.B.size(),
                  14); // 16 bytes, "!_!" read as "."
        // A file never written gives exactly one message, MissingProjectFileMessage for its
        // extension.
        EXPECT_EQ(LoadCurtainProject(family, path(QStringLiteral("none.") + ext)).messages,
                  QStringList{MissingProjectFileMessage(ext)});
    }
}

TEST_F(CurtainProjectTest, SettingsKeepTextsAndChoicesButNotPlacement)
{
    for (const CurtainFamily family : kFamilies) {
        const CurtainInput in = unusual(family);
        // Settings are kept per family group and read back over the defaults, so whatever
        // ReadCurtainSettings drops shows against DefaultCurtainInput.
        WriteCurtainSettings(family, in);
        const CurtainInput back = ReadCurtainSettings(family, DefaultCurtainInput(family));
        EXPECT_EQ(back.B, in.B);
        EXPECT_EQ(back.tw2, in.tw2);
        EXPECT_EQ(back.buildingType, in.buildingType);
        EXPECT_EQ(back.heater, in.heater);
        // unusual set placement, posts and projectName, yet they come back as the default, 0 and
        // empty, so the settings do not keep them.
        EXPECT_EQ(back.placement, DefaultCurtainInput(family).placement);
        EXPECT_EQ(back.posts, 0);
        EXPECT_EQ(back.projectName, QString());
        if (family == CurtainFamily::MAGR) {
            EXPECT_FALSE(back.mayProtrude);
        }
        if (family == CurtainFamily::TEL) {
            EXPECT_EQ(back.sectionLimit, 3);
        }
    }
    // A mistyped value ends the reading: what came before stays.
    {
        auto settings = Settings::open();
        // The ORM window's group. A key holding an item index gets a word where a number belongs.
        settings->beginGroup(QStringLiteral("ChildwinVozdZavesaORM"));
        settings->setValue(QStringLiteral("RG_Tip_ItemIndex"), QStringLiteral("много"));
    }
    const CurtainInput partial =
        ReadCurtainSettings(CurtainFamily::ORM, DefaultCurtainInput(CurtainFamily::ORM));
    // buildingType keeps the 2 written by the loop's ORM pass. heater and rows, read after the bad
    // key, stay at 0 instead of the 2 and 1 the loop wrote.
    EXPECT_EQ(partial.buildingType, 2);
    EXPECT_EQ(partial.heater, 0);
    EXPECT_EQ(partial.rows, 0);
}

TEST_F(CurtainProjectTest, CommandLine)
{
    const QString orm = path(QStringLiteral("gate.ormprj"));
    ASSERT_TRUE(
        SaveCurtainProject(CurtainFamily::ORM, orm, DefaultCurtainInput(CurtainFamily::ORM), nullptr));
    // zarnik-cli's curtain command prints one tab-separated label and value line per result row
    // and exits 0 on a project of default values.
    CliRun run = RunZarnikCliUtf8({QStringLiteral("curtain"), orm});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // 8 lines, like the 8 rows of the ORM results grid: the curtain name first and its efficiency
    // last.
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], QStringLiteral("Наименование завесы:\tОРМ-4.208 "));
    EXPECT_EQ(lines[7], QStringLiteral("Эффективность завесы:\t-56.83 %"));

    // --index picks another slot for the same project: "03" gives ОРМ-4.203 in place of the
    // default ОРМ-4.208.
    run = RunZarnikCliUtf8({QStringLiteral("curtain"), orm, QStringLiteral("--index"), QStringLiteral("03")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("Наименование завесы:\tОРМ-4.203 \n")));

    CurtainInput zero = DefaultCurtainInput(CurtainFamily::TEL);
    zero.B = QStringLiteral("0");
    const QString tel = path(QStringLiteral("zero.telprj"));
    ASSERT_TRUE(SaveCurtainProject(CurtainFamily::TEL, tel, zero, nullptr));
    run = RunZarnikCliUtf8({QStringLiteral("curtain"), tel});
    // Exit code 2 marks input the calculation refuses. Standard error carries the same text the
    // window shows for B = 0.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, QStringLiteral("Ширина воротного проема, B не может быть меньше или равна 0?!\n"));

    // A value the window's editors never give, from the file: refused like a typed one.
    CurtainInput huge = DefaultCurtainInput(CurtainFamily::TEL);
    huge.H = QStringLiteral("1e10");
    ASSERT_TRUE(SaveCurtainProject(CurtainFamily::TEL, tel, huge, nullptr));
    run = RunZarnikCliUtf8({QStringLiteral("curtain"), tel});
    EXPECT_EQ(run.exitCode, 2);
    // The message has the same form as the window editor's range message, here with H's limits of
    // 0 to 50.
    EXPECT_EQ(run.err, QStringLiteral("Высота воротного проема, H: допустимые значения от 0 до 50.\n"));

    const QString magr = path(QStringLiteral("big.vilarprj"));
    ASSERT_TRUE(
        SaveCurtainProject(CurtainFamily::MAGR, magr, DefaultCurtainInput(CurtainFamily::MAGR), nullptr));
    run = RunZarnikCliUtf8({QStringLiteral("curtain"), magr});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // MAGR prints ten lines, matching the ten rows of its results grid.
    EXPECT_EQ(run.out.count(QLatin1Char('\n')), 10);

    WriteFileBytes(path(QStringLiteral("short.vilarprj")), QByteArray(10, 'x'));
    // Exit code 4 covers a file too short to be a record and, on the next line, a missing file. An
    // --index of "11" instead gives 2, like refused input.
    EXPECT_EQ(RunZarnikCliUtf8({QStringLiteral("curtain"), path(QStringLiteral("short.vilarprj"))}).exitCode,
              4);
    EXPECT_EQ(RunZarnikCliUtf8({QStringLiteral("curtain"), path(QStringLiteral("none.ormprj"))}).exitCode, 4);
    EXPECT_EQ(
        RunZarnikCliUtf8({QStringLiteral("curtain"), orm, QStringLiteral("--index"), QStringLiteral("11")})
            .exitCode,
        2);
}
