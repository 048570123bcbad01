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

FanRecord smokeFan(const QString &name, bool s300, bool s400, bool s600, double p0 = 900)
{
    FanRecord r = MakeFan(name, 500, 4, true, p0, 8000);
    r.Stoikost300 = s300;
    r.Stoikost400 = s400;
    r.Stoikost600 = s600;
    r.Money300 = 100000;
    r.Money400 = 120000;
    r.Money600 = 150000;
    return r;
}

SelectionRequest smokeRequest(double T, int fireClass, const QStringList &series)
{
    SelectionRequest r;
    r.kind = SelectionKind::Smoke;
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
    ASSERT_EQ(cold.status, SelectionOutcome::Status::Ok);
    // 20 °C leaves the curve as stored.
    EXPECT_DOUBLE_EQ(cold.fans[0].curve.P[3], *fan.cells[23]);
    EXPECT_DOUBLE_EQ(cold.fans[0].curve.Nw[3], *fan.cells[43]);
    EXPECT_EQ(cold.fans[0].name, QStringLiteral("КРОД 5ДУ-4"));

    // At 400 °C pressures and powers are 293/673 of the stored ones; this fan no longer reaches 500 Pa.
    SelectionOutcome hot = RunSelection(smokeRequest(400, 0, {QStringLiteral("КРОД")}), {fan});
    EXPECT_EQ(hot.status, SelectionOutcome::Status::NoFan);
    const FanRecord strong = smokeFan(QStringLiteral("КРОД 7"), true, true, true, 900 * 673.0 / 293.0);
    hot = RunSelection(smokeRequest(400, 0, {QStringLiteral("КРОД")}), {strong});
    ASSERT_EQ(hot.status, SelectionOutcome::Status::Ok);
    EXPECT_NEAR(hot.fans[0].curve.P[3], *strong.cells[23] * 293.0 / 673.0, 1e-9);
    EXPECT_NEAR(hot.fans[0].curve.X4[3], *strong.cells[63] * 293.0 / 673.0, 1e-9);
    EXPECT_DOUBLE_EQ(hot.fans[0].curve.Q[3], *strong.cells[3]);
    EXPECT_EQ(hot.leftAxisTitle, QStringLiteral("Статическое давление при заданной т-ре дыма, Па"));
}

TEST(SmokeSelectionTest, FireClassFilterAndTexts)
{
    ScopedWorkFolder work;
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

TEST(SmokeSelectionTest, ValidationOrderAndAbsoluteZero)
{
    ScopedDecimalSeparator comma(QLatin1Char(','));
    SmokeFieldTexts in;
    in.t = QStringLiteral("abc");
    in.q = QStringLiteral("0");
    in.pst = QStringLiteral("500");
    in.ptotal = QStringLiteral("500");
    ValidationResult r = ValidateSmoke(in);
    EXPECT_EQ(r.field, QStringLiteral("Input_T"));
    EXPECT_EQ(r.messages.size(), 3);
    in.t = QStringLiteral("-273");
    r = ValidateSmoke(in);
    EXPECT_EQ(r.messages, QStringList{SelectionText::TemperatureTooLow});
    in.t = QStringLiteral("400");
    r = ValidateSmoke(in);
    EXPECT_EQ(r.messages, QStringList{SelectionText::FlowNotPositive});
    in.q = QStringLiteral("5000");
    in.pst = QStringLiteral("0");
    EXPECT_EQ(ValidateSmoke(in).messages, QStringList{SelectionText::SmokeStaticNotPositive});
    in.firstTab = false;
    in.ptotal = QStringLiteral("-1");
    EXPECT_EQ(ValidateSmoke(in).field, QStringLiteral("Input_Ptotal"));
    EXPECT_EQ(ValidateSmoke(in).messages, QStringList{SelectionText::SmokeTotalNotPositive});
}

class SmokeWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FanRecord fan = smokeFan(QStringLiteral("КРОД 5"), true, true, false);
        ASSERT_TRUE(WriteCatalogue(data.filePath(QStringLiteral("zarnik.sqlite")), {}, {fan}));
    }
    ScopedDataFolder data;
    ScopedWorkFolder work;
    ScopedDecimalSeparator comma{QLatin1Char(',')};
};

TEST_F(SmokeWindowTest, TemperatureAboveFourHundredPicksThatClass)
{
    TMDIChildSMK window;
    auto *t = window.findChild<SpinEdit *>(QStringLiteral("Input_T"));
    auto *group = window.findChild<QGroupBox *>(QStringLiteral("RadioGroupStoikost"));
    const QList<QRadioButton *> classes = group->findChildren<QRadioButton *>();
    ASSERT_EQ(classes.size(), 3);
    EXPECT_TRUE(classes[0]->isChecked());
    t->setText(QStringLiteral("350"));
    EXPECT_TRUE(classes[0]->isChecked());
    t->setText(QStringLiteral("450"));
    EXPECT_TRUE(classes[1]->isChecked());
    classes[2]->setChecked(true);
    t->setText(QStringLiteral("4x0")); // not a number: the choice stays
    EXPECT_TRUE(classes[2]->isChecked());
    EXPECT_EQ(window.buildRequest(5000, 500, 20).band, 10);
    // Hidden 12- and 16-pole boxes stay checked and never exclude a fan.
    EXPECT_FALSE(window.buildRequest(5000, 500, 20).excludedPoles.contains(12));
}

TEST_F(SmokeWindowTest, CommandLineSmokeSelect)
{
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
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
    ASSERT_EQ(lines.size(), 2);
    const QStringList row = lines[1].split(QLatin1Char('\t'));
    ASSERT_EQ(row.size(), 14);
    EXPECT_EQ(row[0], QStringLiteral("КРОД 5ДУ-4"));
    EXPECT_EQ(row[9], QStringLiteral("300^/400^"));

    cli.start(QStringLiteral(ZARNIK_BIN_DIR "/zarnik-cli"),
              common + QStringList{"--temperature", "20", "--class", "600"});
    ASSERT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), 1);
    cli.start(QStringLiteral(ZARNIK_BIN_DIR "/zarnik-cli"), common + QStringList{"--temperature", "-300"});
    ASSERT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), 2);
    EXPECT_TRUE(QString::fromUtf8(cli.readAllStandardError()).contains(SelectionText::TemperatureTooLow));
}

} // namespace
