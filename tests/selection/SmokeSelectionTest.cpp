/*
 * Checks smoke-fan selection from four sides: the curve rescaling at the smoke temperature, the
 * fire-class filter with its class and price texts, the window's automatic class choice, and the
 * smoke-select command line with its exit codes. smokeFan and smokeRequest build the catalogue
 * rows and requests the tests share. Every test but the command-line one hands fans to
 * RunSelection in memory or reads them through the window. The window fixture writes a one-fan
 * catalogue into a scoped data folder, which the command-line test also passes to the tool.
 */
#include "SelectionFixture.h"
#include "TestPaths.h"
#include "TestSupport.h"

#include "common/ui/SpinEdit.h"
#include "platform/DecimalSeparator.h"
#include "platform/Messages.h"
#include "selection/SelectionInput.h"
#include "selection/SelectionRun.h"
#include "selection/ui/SelectionWindow.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QProcess>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace zarnik;
using namespace zarnik::test;

namespace {

// Builds a fan with its 300/400/600 ratings set as given and a distinct price per class. p0 goes
// to MakeFan unchanged; the hot test scales it by 673/293 so that rescaling brings it back to 900.
FanRecord smokeFan(const QString &name, bool s300, bool s400, bool s600, double p0 = 900)
{
    FanRecord r = MakeFan(name, 500, 4, true, p0, 8000);
    r.Stoikost300 = s300;
    r.Stoikost400 = s400;
    r.Stoikost600 = s600;
    // The three prices differ so the texts show which classes were picked: a fan rated only 400
    // gets just "120 000,00 р.".
    r.Money300 = 100000;
    r.Money400 = 120000;
    r.Money600 = 150000;
    return r;
}

// Fixed duty point of 5000 flow and 500 Pa with band 10. fireClass is an index: 0 keeps every fan,
// 1 those rated 400 or 600, and 2 those rated 600.
SelectionRequest smokeRequest(double T, int fireClass, const QStringList &series)
{
    SelectionRequest r;
    r.kind = FanFamily::Smoke;
    r.Qd = 5000;
    r.Pd = 500;
    r.band = 10;
    r.temperature = T;
    r.fireClass = fireClass;
    r.checkedSeries = series;
    return r;
}

TEST(SmokeSelectionTest, DensityRescalingAtTheSmokeTemperature)
{
    ScopedWorkFolder work;
    const FanRecord fan = smokeFan(QStringLiteral("КРОД 5"), true, true, true);
    SelectionOutcome cold = RunSelection(smokeRequest(20, 0, {QStringLiteral("КРОД")}), {fan});
    ASSERT_EQ(cold.status, SelectionOutcome::Status::Done);
    // 20 °C leaves the curve as stored.
    EXPECT_DOUBLE_EQ(cold.fans[0].curve.P[3], *fan.cells[23]);
    EXPECT_DOUBLE_EQ(cold.fans[0].curve.Nw[3], *fan.cells[43]);
    EXPECT_EQ(cold.fans[0].name, QStringLiteral("КРОД 5ДУ-4"));

    // At 400 °C pressures and powers are 293/673 of the stored ones; this fan no longer reaches 500 Pa.
    SelectionOutcome hot = RunSelection(smokeRequest(400, 0, {QStringLiteral("КРОД")}), {fan});
    // 900 scaled by 293/673 gives about 392, below the required 500 Pa.
    EXPECT_EQ(hot.status, SelectionOutcome::Status::NothingFound);
    const FanRecord strong = smokeFan(QStringLiteral("КРОД 7"), true, true, true, 900 * 673.0 / 293.0);
    hot = RunSelection(smokeRequest(400, 0, {QStringLiteral("КРОД")}), {strong});
    ASSERT_EQ(hot.status, SelectionOutcome::Status::Done);
    EXPECT_NEAR(hot.fans[0].curve.P[3], *strong.cells[23] * 293.0 / 673.0, 1e-9);
    EXPECT_NEAR(hot.fans[0].curve.X4[3], *strong.cells[63] * 293.0 / 673.0, 1e-9);
    EXPECT_DOUBLE_EQ(hot.fans[0].curve.Q[3], *strong.cells[3]);
    EXPECT_EQ(hot.leftAxisTitle, QStringLiteral("Статическое давление при заданной т-ре дыма, Па"));
}

TEST(SmokeSelectionTest, FireClassFilterAndTexts)
{
    ScopedWorkFolder work;
    // With a comma separator the prices read "100 000,00 р.". Cell 9 lists the rated classes and
    // cell 10 their prices. A fan rated 300 and 600 keeps an empty slot for 400 ("300^//600^").
    ScopedDecimalSeparator comma(QLatin1Char(','));
    const std::vector<FanRecord> fans = {smokeFan(QStringLiteral("ОСД 1"), true, true, true),
                                         smokeFan(QStringLiteral("ОСД 2"), false, true, false),
                                         smokeFan(QStringLiteral("ОСД 3"), true, false, true),
                                         smokeFan(QStringLiteral("ОСД 4"), true, false, false)};
    SelectionOutcome all = RunSelection(smokeRequest(20, 0, {QStringLiteral("ОСД")}), fans);
    ASSERT_EQ(all.fans.size(), 4u);
    EXPECT_EQ(all.fans[0].cells[9], QStringLiteral("300^/400^/600^"));
    EXPECT_EQ(all.fans[0].cells[10], QStringLiteral("100 000,00 р./ 120 000,00 р. /150 000,00 р."));
    EXPECT_EQ(all.fans[1].cells[9], QStringLiteral("400^"));
    EXPECT_EQ(all.fans[1].cells[10], QStringLiteral("120 000,00 р."));
    EXPECT_EQ(all.fans[2].cells[9], QStringLiteral("300^//600^"));
    EXPECT_EQ(all.fans[0].cells.size(), 13);

    SelectionOutcome c400 = RunSelection(smokeRequest(20, 1, {QStringLiteral("ОСД")}), fans);
    EXPECT_EQ(c400.fans.size(), 3u); // 400 or 600 rated
    SelectionOutcome c600 = RunSelection(smokeRequest(20, 2, {QStringLiteral("ОСД")}), fans);
    ASSERT_EQ(c600.fans.size(), 2u);
    EXPECT_EQ(c600.fans[0].name.left(5), QStringLiteral("ОСД 5"));
}

class SmokeWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Rated 300 and 400 but not 600, so the command line's --class 600 finds nothing.
        FanRecord fan = smokeFan(QStringLiteral("КРОД 5"), true, true, false);
        ASSERT_TRUE(WriteCatalogue(data.filePath(QStringLiteral("zarnik.sqlite")), {}, {fan}));
    }
    // Members are built before SetUp runs, so the data folder exists when the catalogue is written
    // into it.
    ScopedDataFolder data;
    ScopedWorkFolder work;
    ScopedDecimalSeparator comma{QLatin1Char(',')};
};

// The class moves to the 400 button only when the temperature is strictly above 400. A text that
// does not parse leaves whatever class is checked, including one the user picked.
TEST_F(SmokeWindowTest, TemperatureAboveFourHundredPicksThatClass)
{
    SelectionWindow window(FanFamily::Smoke);
    auto *t = window.findChild<SpinEdit *>(QStringLiteral("Input_T"));
    auto *group = window.findChild<QGroupBox *>(QStringLiteral("RadioGroupStoikost"));
    const QList<QRadioButton *> classes = group->findChildren<QRadioButton *>();
    ASSERT_EQ(classes.size(), 3);
    EXPECT_TRUE(classes[0]->isChecked());
    t->setText(QStringLiteral("350"));
    EXPECT_TRUE(classes[0]->isChecked());
    t->setText(QStringLiteral("400")); // only above 400 °C
    EXPECT_TRUE(classes[0]->isChecked());
    t->setText(QStringLiteral("450"));
    EXPECT_TRUE(classes[1]->isChecked());
    classes[2]->setChecked(true);
    t->setText(QStringLiteral("4x0")); // not a number: the choice stays
    EXPECT_TRUE(classes[2]->isChecked());
    EXPECT_EQ(window.input().band, 10);
    EXPECT_EQ(window.input().fireClass, 2);
    // Hidden 12- and 16-pole boxes stay checked and never exclude a fan.
    EXPECT_TRUE(window.input().checkedPoles.contains(12));
    EXPECT_TRUE(window.input().checkedPoles.contains(16));
}

TEST_F(SmokeWindowTest, CommandLineSmokeSelect)
{
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child process gets the test's environment with TEMP pointed at the scoped work folder.
    env.insert(QStringLiteral("TEMP"), work.path());
    cli.setProcessEnvironment(env);
    const QStringList common = {QStringLiteral("smoke-select"),
                                QStringLiteral("--catalogue"),
                                data.filePath(QStringLiteral("zarnik.sqlite")),
                                QStringLiteral("--flow"),
                                QStringLiteral("5000"),
                                QStringLiteral("--pressure"),
                                QStringLiteral("500")};
    cli.start(QStringLiteral(ZARNIK_BIN_DIR "/zarnik-cli"), common + QStringList{"--temperature", "20"});
    ASSERT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    const QStringList lines =
        QString::fromUtf8(cli.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One header line and one row for the single catalogue fan.
    ASSERT_EQ(lines.size(), 2);
    const QStringList row = lines[1].split(QLatin1Char('\t'));
    ASSERT_EQ(row.size(), 16); // the chooser's 13 columns, Qop, η and SFP
    EXPECT_EQ(row[0], QStringLiteral("КРОД 5ДУ-4"));
    EXPECT_EQ(row[9], QStringLiteral("300^/400^"));

    cli.start(QStringLiteral(ZARNIK_BIN_DIR "/zarnik-cli"),
              common + QStringList{"--temperature", "20", "--class", "600"});
    ASSERT_TRUE(cli.waitForFinished(30000));
    // Exit code 1 when the request is valid but no fan qualifies.
    EXPECT_EQ(cli.exitCode(), 1);
    cli.start(QStringLiteral(ZARNIK_BIN_DIR "/zarnik-cli"), common + QStringList{"--temperature", "-300"});
    ASSERT_TRUE(cli.waitForFinished(30000));
    // Exit code 2 for input refused before selection: -300 is below -273, and the refusal goes to
    // standard error.
    EXPECT_EQ(cli.exitCode(), 2);
    EXPECT_TRUE(
        QString::fromUtf8(cli.readAllStandardError())
            .contains(QStringLiteral(
                "Температура удаляемого дыма должна быть выше абсолютного нуля (-273 град. Цельсия)!!!")));
}

} // namespace
