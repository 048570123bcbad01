// The project file byte for byte, its loading with the re-run, the per-user settings and the
// command line.
#include "ModularTestSupport.h"
#include "RecordFileSupport.h"
#include "TestSupport.h"
#include "modular/ModularProjectFile.h"
#include "modular/ModularReport.h"
#include "modular/ModularSettings.h"
#include "platform/DecimalSeparator.h"
#include "platform/Settings.h"

#include <QFile>
#include <QTemporaryDir>

using namespace zarnik;
using zarnik::test::Int32At;
using zarnik::test::NewWindowInput;
using zarnik::test::RunZarnikCliUtf8;
using zarnik::test::ShippedModularCatalogue;
using zarnik::test::WriteFileBytes;

namespace {

// Reads a length-prefixed slot: the byte at offset gives the length, and that many Latin-1
// characters follow it.
QString stringAt(const QByteArray &bytes, int offset)
{
    return QString::fromLatin1(bytes.mid(offset + 1, quint8(bytes.at(offset))));
}

// A unit of the given kind on the shipped catalogue, with its ducts refreshed for flow "3500" and
// vmax "4".
ModularUnit newUnit(int kind)
{
    ModularUnit unit(ShippedModularCatalogue(), kind);
    unit.refreshDucts(QStringLiteral("3500"), QStringLiteral("4"));
    return unit;
}

} // namespace

TEST(ModularProjectTest, LayoutPinsTheOffsets)
{
    // With a comma separator, both "3500,5" and the dotted "3.5" are stored with "!_!".
    ScopedDecimalSeparator separator(QLatin1Char(','));
    EXPECT_TRUE(RecordLayoutProblem(ModularProjectLayout()).isEmpty());
    ModularProject p;
    p.projectName = QStringLiteral("Unit A");
    p.texts.flow = QStringLiteral("3500,5");
    p.texts.vmax = QStringLiteral("3.5");
    p.waterPositions = QStringLiteral("0;2;");
    p.column = 3;
    p.componentPositions[2] = QStringLiteral("1;");
    p.texts.humidity = QStringLiteral("75");
    p.texts.coolerType = 0;
    const QByteArray bytes = EncodeRecord(ModularProjectLayout(), ModularProjectValues(p));
    // 3036 bytes, the full record; a file of 3035 bytes is refused in the test below.
    ASSERT_EQ(bytes.size(), 3036);
    EXPECT_EQ(stringAt(bytes, 0), QStringLiteral("Unit A"));
    EXPECT_EQ(stringAt(bytes, 101), QStringLiteral("3500!_!5"));
    EXPECT_EQ(stringAt(bytes, 169), QStringLiteral("3!_!5"));
    EXPECT_EQ(stringAt(bytes, 220), QStringLiteral("0;2;"));
    // The column is an int32 at 732, ahead of the component slots that start further on, such as
    // 1246.
    EXPECT_EQ(Int32At(bytes, 732), 3);
    EXPECT_EQ(stringAt(bytes, 1246), QStringLiteral("1;"));
    EXPECT_EQ(stringAt(bytes, 2776), QStringLiteral("75"));
    EXPECT_EQ(Int32At(bytes, 3032), 0);
    // The bytes just before the int32 slots at 732 and 3032 are filler and stay zero.
    EXPECT_EQ(bytes.at(730), 0);
    EXPECT_EQ(bytes.at(3031), 0);
}

TEST(ModularProjectTest, RoundTripReRunsAndReappliesTheColumn)
{
    ScopedDecimalSeparator separator(QLatin1Char('.'));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("unit.pritochprj"));
    // A kind-2 unit that is run and has a candidate column applied, so the saved file holds a
    // completed state.
    ModularUnit unit = newUnit(2);
    ModularInput in = NewWindowInput(ShippedModularCatalogue());
    // Unchecks every electric type so the reload, which starts from a window with all types
    // checked, must take them from the file.
    in.electricChecked.assign(in.electricChecked.size(), false);
    in.freePressure = QStringLiteral("120");
    in.projectName = QStringLiteral("Склад");
    ASSERT_EQ(unit.runWithExchangers(in).status, CalcStatus::Done);
    // Column 2 is what the reload must apply again after its run.
    unit.applyCandidate(2);
    unit.setComponentChecked(ComponentKind::Filter, 1, true);
    unit.setComponentChecked(ComponentKind::Insert, 0, true);
    QString error;
    ASSERT_TRUE(SaveModularProject(path, ProjectOf(in, unit), &error)) << error.toStdString();
    // The saved file is exactly one record long.
    ASSERT_EQ(QFileInfo(path).size(), 3036);

    // A new window with every type checked: the stored checks replace them.
    ModularUnit loaded = newUnit(2);
    ModularInput loadedIn = NewWindowInput(ShippedModularCatalogue());
    const ModularProjectLoad load = LoadModularProject(path);
    ASSERT_EQ(load.status, CalcStatus::Done);
    // Applying the project fills the window's inputs, runs the unit and applies the stored column,
    // so the report lines and the composition must match the original.
    ASSERT_EQ(ApplyModularProject(load.input, loadedIn, loaded).status, CalcStatus::Done);
    EXPECT_EQ(loadedIn.projectName, QStringLiteral("Склад"));
    EXPECT_EQ(loadedIn.electricChecked, in.electricChecked);
    EXPECT_EQ(loaded.state().currentColumn, 2);
    EXPECT_EQ(loaded.state().ductClass, unit.state().ductClass);
    EXPECT_EQ(ModularReportLines(loaded), ModularReportLines(unit));
    EXPECT_EQ(loaded.state().composition, unit.state().composition);

    // Without a run the project keeps only the inputs.
    ModularProject noRun = load.input;
    // Column 0 marks a project saved without a run: the inputs are applied but the unit is not
    // run.
    noRun.column = 0;
    ModularUnit fresh = newUnit(2);
    ModularInput freshIn = NewWindowInput(ShippedModularCatalogue());
    ASSERT_EQ(ApplyModularProject(noRun, freshIn, fresh).status, CalcStatus::Done);
    EXPECT_FALSE(fresh.state().runDone);
    EXPECT_EQ(freshIn.freePressure, QStringLiteral("120"));
}

TEST(ModularProjectTest, ShortMissingAndGarbledFiles)
{
    QTemporaryDir dir;
    const QString shortFile = dir.filePath(QStringLiteral("short.pritochprj"));
    // One byte short of a full record.
    WriteFileBytes(shortFile, QByteArray(3035, 'x'));
    ModularProjectLoad load = LoadModularProject(shortFile);
    EXPECT_EQ(load.status, CalcStatus::Failure);
    EXPECT_EQ(load.messages, (QStringList{QStringLiteral("Произошла ошибка чтения файла!"),
                                          QStringLiteral("Проверьте расширение открываемого файла")}));
    load = LoadModularProject(dir.filePath(QStringLiteral("none.pritochprj")));
    EXPECT_EQ(load.messages,
              QStringList{QStringLiteral("Выберите существующий файл с расширением *.pritochprj")});

    // Bytes of the right size read within the slots' bounds; the re-run then refuses or succeeds.
    QByteArray garbage(3036, char(0xFF));
    // A fixed byte pattern, so any failure it causes repeats on every run.
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 37 + 11) & 0xFF);
    const QString garbled = dir.filePath(QStringLiteral("garbled.pritochprj"));
    WriteFileBytes(garbled, garbage);
    load = LoadModularProject(garbled);
    ASSERT_EQ(load.status, CalcStatus::Done);
    // Whatever its length byte holds, the name is read within its 100-character slot.
    EXPECT_LE(load.input.projectName.size(), 100);
    ModularUnit unit = newUnit(1);
    ModularInput in = NewWindowInput(ShippedModularCatalogue());
    const ModularRunOutcome run = ApplyModularProject(load.input, in, unit);
    // Garbled inputs may run or be refused, but a refusal must carry at least one message.
    if (run.status != CalcStatus::Done) {
        EXPECT_FALSE(run.failure.messages.isEmpty());
    }
}

TEST(ModularSettingsTest, RoundTripInOrderAndStopAtTheFirstGap)
{
    QTemporaryDir dir;
    Settings::setFileForTests(dir.filePath(QStringLiteral("settings.ini")));
    ScopedDecimalSeparator separator(QLatin1Char('.'));
    ModularInput fresh;
    // Returns false while nothing is stored.
    EXPECT_FALSE(ReadModularSettings(fresh));
    ModularInput in;
    in.flow = QStringLiteral("4200.6");
    in.freePressure = QStringLiteral("20000"); // above the field's limit
    in.vmax = QStringLiteral("5");
    in.tv1 = QStringLiteral("-30");
    in.humidity = QStringLiteral("abc"); // no number: the field's lower limit
    in.coolerType = 0;
    // The read-back shows the values limited and rounded: 4200.6 becomes 4201, 20000 becomes the
    // limit 10000, and "abc" becomes the lower limit 0.
    WriteModularSettings(in);
    ModularInput back;
    ASSERT_TRUE(ReadModularSettings(back));
    EXPECT_EQ(back.flow, QStringLiteral("4201"));
    EXPECT_EQ(back.freePressure, QStringLiteral("10000"));
    EXPECT_EQ(back.vmax, QStringLiteral("5"));
    EXPECT_EQ(back.tv1, QStringLiteral("-30"));
    EXPECT_EQ(back.humidity, QStringLiteral("0"));
    EXPECT_EQ(back.coolerType, 1); // never read back
    {
        auto settings = Settings::open();
        settings->beginGroup(QStringLiteral("ChildwinPritoch"));
        // Deletes one key from the window's group, leaving a gap in the stored sequence.
        settings->remove(QStringLiteral("Input_tv2"));
    }
    ModularInput partial;
    // Partial data still counts as found. Fields read before the gap come back, and fields after
    // it keep their defaults.
    ASSERT_TRUE(ReadModularSettings(partial));
    EXPECT_EQ(partial.tv1, QStringLiteral("-30"));
    EXPECT_EQ(partial.vmax, QStringLiteral("4")); // after the gap: the default stays
    Settings::setFileForTests(QString());
}

TEST(ModularCliTest, BlocksExitCodesAndMessages)
{
    ScopedDecimalSeparator separator(QLatin1Char('.'));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("unit.pritochprj"));
    ModularUnit unit = newUnit(1);
    ModularInput in = NewWindowInput(ShippedModularCatalogue());
    in.vmax = QStringLiteral("3");
    // vmax 3 and a checked silencer shape the unit whose report the command must reproduce.
    ASSERT_EQ(unit.runWithExchangers(in).status, CalcStatus::Done);
    unit.setComponentChecked(ComponentKind::Silencer, 0, true);
    ASSERT_TRUE(SaveModularProject(path, ProjectOf(in, unit), nullptr));

    // Kind 1 reads the file as a unit with a cooler, so a cooler block appears in the output.
    auto run =
        RunZarnikCliUtf8({QStringLiteral("modular"), QStringLiteral("--kind"), QStringLiteral("1"), path});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The command prints the unit's report lines, each ending in a newline. Blocks have bracketed
    // headings and are separated by blank lines.
    EXPECT_EQ(run.out, ModularReportLines(unit).join(QLatin1Char('\n')) + QLatin1Char('\n'));
    EXPECT_TRUE(run.out.startsWith(
        QStringLiteral("[Теплообменники]\nЩелкните для выбора модели теплообменника ->\t")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("\n\n[Охладитель]\nМодель\tЛАНФ-80x50\n")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("\n\n[Каналы]\n300*150  [мм*мм]\t")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("\n\n[Итого]\nСумма длин секций (с нагр. и охл.):\t")));

    // The same file as a heater-only unit: no cooler block.
    run = RunZarnikCliUtf8({QStringLiteral("modular"), QStringLiteral("--kind"), QStringLiteral("2"), path});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_FALSE(run.out.contains(QStringLiteral("[Охладитель]")));

    // Refused input: the window's message on standard error, exit 2.
    ModularProject bad = ProjectOf(in, unit);
    // A hot-water outlet of 90 brings the refusal that water must leave cooler than it enters.
    bad.texts.tj2 = QStringLiteral("90");
    const QString badPath = dir.filePath(QStringLiteral("bad.pritochprj"));
    ASSERT_TRUE(SaveModularProject(badPath, bad, nullptr));
    run =
        RunZarnikCliUtf8({QStringLiteral("modular"), QStringLiteral("--kind"), QStringLiteral("2"), badPath});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err.trimmed(),
              QStringLiteral("Температура горячей воды на выходе из теплообменника должна быть "
                             "меньше, чем на входе в нее!!!"));
    // 7 is not a kind the command accepts, so it exits 2 as for refused input.
    run = RunZarnikCliUtf8({QStringLiteral("modular"), QStringLiteral("--kind"), QStringLiteral("7"), path});
    EXPECT_EQ(run.exitCode, 2);
    run = RunZarnikCliUtf8({QStringLiteral("modular"), QStringLiteral("--kind"), QStringLiteral("1"),
                            dir.filePath(QStringLiteral("none.pritochprj"))});
    // A missing project file exits 4, and the message names the extension.
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_TRUE(run.err.contains(QStringLiteral("*.pritochprj")));
    run = RunZarnikCliUtf8({QStringLiteral("modular"), QStringLiteral("--catalogue"),
                            dir.filePath(QStringLiteral("no.sqlite")), QStringLiteral("--kind"),
                            QStringLiteral("1"), path});
    // A missing catalogue also exits 4, with its path in the message.
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_TRUE(run.err.contains(QStringLiteral("no.sqlite"))) << run.err.toStdString();
}
