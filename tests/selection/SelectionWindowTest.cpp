#include "SelectionFixture.h"
#include "TestPaths.h"
#include "TestSupport.h"

#include "platform/DecimalSeparator.h"
#include "platform/Messages.h"
#include "platform/ui/Chart.h"
#include "selection/ChosenFan.h"
#include "selection/SelectionInput.h"
#include "selection/ui/FanChooser.h"
#include "selection/ui/SelectionWindow.h"

#include "common/ui/SpinEdit.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPdfDocument>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace zarnik;
using namespace zarnik::test;

namespace {

class SelectionWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FanRecord radial = MakeFan(QStringLiteral("ЛР-40-15 4"), 400, 2, true, 900, 8000);
        radial.Davlen = true;
        ASSERT_TRUE(WriteCatalogue(data.filePath(QStringLiteral("zarnik.sqlite")),
                                   {MakeFan(QStringLiteral("ТН 5"), 500, 4, true, 900, 8000),
                                    MakeFan(QStringLiteral("ТН 5,6"), 560, 4, false, 800, 9000),
                                    MakeFan(QStringLiteral("ГОМС 6,3"), 630, 6, true, 700, 10000), radial,
                                    MakeFan(QStringLiteral("ВРП 4"), 400, 2, true, 900, 8000)}));
    }
    ScopedDataFolder data;
    ScopedWorkFolder work;
    ScopedDecimalSeparator comma{QLatin1Char(',')};
};

TEST_F(SelectionWindowTest, ListsByModeAndFollowsTheTabWithThePressureKind)
{
    TMDIChild general(1);
    EXPECT_EQ(general.tabs()->currentIndex(), 1);
    QListWidget *statics = general.seriesList(1);
    ASSERT_EQ(statics->count(), 2);
    EXPECT_EQ(statics->item(0)->text(), QStringLiteral("ГОМС"));
    EXPECT_EQ(general.seriesList(0)->count(), 1); // ЛР-40-15; ВРП is not a general-purpose series
    auto *inputP = general.findChild<QWidget *>(QStringLiteral("Input_P"));
    auto *inputPstat = general.findChild<QWidget *>(QStringLiteral("Input_Pstat"));
    EXPECT_FALSE(inputP->isEnabled());
    EXPECT_TRUE(inputPstat->isEnabled());
    general.tabs()->setCurrentIndex(0);
    EXPECT_TRUE(inputP->isEnabled());
    EXPECT_FALSE(inputPstat->isEnabled());

    TMDIChild pressurization(0);
    EXPECT_EQ(pressurization.tabs()->currentIndex(), 0);
    int listed = pressurization.seriesList(0)->count() + pressurization.seriesList(1)->count();
    EXPECT_EQ(listed, 2); // ЛР-40-15 and ВРП, never ТН or ГОМС
}

TEST_F(SelectionWindowTest, ValidationMessagesComeInOrderWithTheFocus)
{
    TMDIChild window(1);
    window.show();
    QApplication::setActiveWindow(&window);
    MessageRecorder recorder;
    auto *q = window.findChild<SpinEdit *>(QStringLiteral("Input_Q"));
    q->setText(QStringLiteral("abc"));
    EXPECT_FALSE(window.runSelection());
    ASSERT_EQ(recorder.texts.size(), 3);
    EXPECT_EQ(recorder.texts[0], QStringLiteral("Ошибочная запись числа: abc"));
    EXPECT_TRUE(q->hasFocus());

    recorder.texts.clear();
    q->setText(QStringLiteral("5000"));
    EXPECT_FALSE(window.runSelection()); // nothing checked
    EXPECT_EQ(recorder.texts, QStringList{SelectionText::NoSeriesChecked});

    recorder.texts.clear();
    window.findChild<QRadioButton *>(QStringLiteral("RadioButton4"))->setChecked(true);
    QTest::mouseClick(window.findChild<QToolButton *>(QStringLiteral("b_tip_clear")), Qt::LeftButton);
    EXPECT_FALSE(window.runSelection());
    EXPECT_EQ(recorder.texts, QStringList{SelectionText::NoSizeChecked});
}

TEST_F(SelectionWindowTest, RunPickSecondCurveAndHandOnDetails)
{
    TMDIChild window(1);
    window.show();
    for (int i = 0; i < window.seriesList(1)->count(); ++i)
        window.seriesList(1)->item(i)->setCheckState(Qt::Checked);
    SheetHandoff handed;
    int calls = 0;
    FanChooser::setSheetHandler(SelectionKind::General, [&](const SheetHandoff &s) {
        handed = s;
        ++calls;
    });
    ASSERT_TRUE(window.runSelection());
    FanChooser *chooser = window.chooser();
    ASSERT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->fanCount(), 3);
    EXPECT_EQ(chooser->table()->rowCount(), 5);
    EXPECT_EQ(chooser->table()->item(4, 0)->text(), QStringLiteral("3"));
    // Series are run in list order: ГОМС first, then ТН.
    EXPECT_EQ(chooser->nameList()->item(0)->text(), QStringLiteral("ГОМС 6,3-6-3"));

    chooser->resize(1200, 820);
    chooser->chart()->clickAt(chooser->curvePointOf(2));
    EXPECT_EQ(chooser->nameList()->currentRow(), 1);
    EXPECT_EQ(chooser->table()->currentRow(), 3);
    const QString name2 = chooser->nameList()->item(1)->text();

    QTest::mouseClick(chooser->findChild<QPushButton *>(QStringLiteral("Button_Podrobno")), Qt::LeftButton);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(GeneralChosenFan().Name, name2);
    EXPECT_EQ(GeneralChosenFan().D, 500);
    EXPECT_DOUBLE_EQ(GeneralChosenFan().QInput, 5000);
    EXPECT_EQ(handed.groupCaption, QStringLiteral("Характеристики выбранного вентилятора:  ") + name2);
    EXPECT_EQ(handed.rows[1].first, QStringLiteral("Статическое давление - Psv, Па"));
    EXPECT_EQ(handed.chartLeftAxisTitle, QStringLiteral("Статическое давление, Па"));
    FanChooser::setSheetHandler(SelectionKind::General, nullptr);
    chooser->close();
}

TEST_F(SelectionWindowTest, CommandLineGivesTheChooserRows)
{
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TEMP"), work.path());
    cli.setProcessEnvironment(env);
    cli.start(QStringLiteral(ZARNIK_BIN_DIR "/zarnik-cli"),
              {QStringLiteral("select"), QStringLiteral("--catalogue"),
               data.filePath(QStringLiteral("zarnik.sqlite")), QStringLiteral("--mode"),
               QStringLiteral("general"), QStringLiteral("--flow"), QStringLiteral("5000"),
               QStringLiteral("--pressure"), QStringLiteral("500"), QStringLiteral("--series"),
               QStringLiteral("ТН")});
    ASSERT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    const QStringList lines =
        QString::fromUtf8(cli.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Наименование\tИст. Расход Qи (м3/час)")));
    const QStringList first = lines[1].split(QLatin1Char('\t'));
    ASSERT_EQ(first.size(), 19);
    EXPECT_EQ(first[0], QStringLiteral("ТН 5-4-3"));
    EXPECT_NEAR(first[18].toDouble(), first[1].toDouble(), 0.5);

    // The one-page report of a named fan, written without a display.
    const QString pdf = work.path() + QStringLiteral("/report.pdf");
    cli.start(QStringLiteral(ZARNIK_BIN_DIR "/zarnik-cli"),
              {QStringLiteral("select"), QStringLiteral("--catalogue"),
               data.filePath(QStringLiteral("zarnik.sqlite")), QStringLiteral("--mode"),
               QStringLiteral("general"), QStringLiteral("--flow"), QStringLiteral("5000"),
               QStringLiteral("--pressure"), QStringLiteral("500"), QStringLiteral("--report"), pdf,
               QStringLiteral("--fan"), QStringLiteral("ТН 5,6-4-1")});
    ASSERT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    QPdfDocument document;
    ASSERT_EQ(document.load(pdf), QPdfDocument::Error::None);
    EXPECT_EQ(document.pageCount(), 1);
    const QString text = document.getAllText(0).text();
    EXPECT_TRUE(text.contains(QStringLiteral("ТН 5,6-4-1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Исходные данные: Расход - Q, м3/час")));

    // A series of another tab is an input error; no accepted fan is exit code 1.
    cli.start(QStringLiteral(ZARNIK_BIN_DIR "/zarnik-cli"),
              {QStringLiteral("select"), QStringLiteral("--catalogue"),
               data.filePath(QStringLiteral("zarnik.sqlite")), QStringLiteral("--mode"),
               QStringLiteral("general"), QStringLiteral("--flow"), QStringLiteral("5000"),
               QStringLiteral("--pressure"), QStringLiteral("500"), QStringLiteral("--series"),
               QStringLiteral("ЛР-40-15")});
    ASSERT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), 2);
    cli.start(QStringLiteral(ZARNIK_BIN_DIR "/zarnik-cli"),
              {QStringLiteral("select"), QStringLiteral("--catalogue"),
               data.filePath(QStringLiteral("zarnik.sqlite")), QStringLiteral("--mode"),
               QStringLiteral("general"), QStringLiteral("--flow"), QStringLiteral("5000"),
               QStringLiteral("--pressure"), QStringLiteral("500"), QStringLiteral("--band"),
               QStringLiteral("0")});
    ASSERT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(cli.readAllStandardError()).contains(SelectionText::NoFanAccepted1));
}

} // namespace
