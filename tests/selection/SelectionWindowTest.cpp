/*
 * Drives the selection window, its fan chooser and the command-line tool against one catalogue
 * file. The fixture writes five fans into a database in a scoped data folder. Each test opens a
 * SelectionWindow of one family, sets its widgets by object name and runs the selection, recording
 * the messages shown with MessageRecorder. A passing run opens the chooser, whose chart, lists and
 * details button are exercised; the details go to a sheet handler registered per family. The last
 * test runs zarnik-cli as a separate process on the same file and reads its output, exit codes and
 * PDF report.
 */
#include "SelectionFixture.h"
#include "TestPaths.h"
#include "TestSupport.h"

#include "platform/DecimalSeparator.h"
#include "platform/Messages.h"
#include "platform/ui/Chart.h"
#include "selection/FanHandoff.h"
#include "selection/SelectionInput.h"
#include "selection/ui/FanChooserWindow.h"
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
        // With Davlen set, this row's series goes on tab 0 of the general window, the tab that
        // enables Input_P. ТН and ГОМС sit on tab 1.
        FanRecord radial = MakeFan(QStringLiteral("ЛР-40-15 4"), 400, 2, true, 900, 8000);
        radial.Davlen = true;
        // The five fans: ТН 5 (4 poles, three-phase), ТН 5,6 (4 poles, single-phase), ГОМС 6,3 (6
        // poles), and ЛР-40-15 4 and ВРП 4 (both 2 poles).
        ASSERT_TRUE(WriteCatalogue(data.filePath(QStringLiteral("zarnik.sqlite")),
                                   {MakeFan(QStringLiteral("ТН 5"), 500, 4, true, 900, 8000),
                                    MakeFan(QStringLiteral("ТН 5,6"), 560, 4, false, 800, 9000),
                                    MakeFan(QStringLiteral("ГОМС 6,3"), 630, 6, true, 700, 10000), radial,
                                    MakeFan(QStringLiteral("ВРП 4"), 400, 2, true, 900, 8000)}));
    }
    // These members are built in declaration order before SetUp runs, so the data folder exists
    // when the catalogue is written. The comma separator holds for every test.
    ScopedDataFolder data;
    ScopedWorkFolder work;
    ScopedDecimalSeparator comma{QLatin1Char(',')};
};

TEST_F(SelectionWindowTest, ListsByModeAndFollowsTheTabWithThePressureKind)
{
    SelectionWindow general(FanFamily::General);
    // A general window opens on tab 1, whose list holds ГОМС then ТН, with only the static
    // pressure field enabled.
    EXPECT_EQ(general.tabs()->currentIndex(), 1);
    QListWidget *statics = general.seriesList(1);
    ASSERT_EQ(statics->count(), 2);
    EXPECT_EQ(statics->item(0)->text(), QStringLiteral("ГОМС"));
    EXPECT_EQ(general.seriesList(0)->count(), 1); // ЛР-40-15; ВРП is not a general-purpose series
    auto *inputP = general.findChild<QWidget *>(QStringLiteral("Input_P"));
    auto *inputPstat = general.findChild<QWidget *>(QStringLiteral("Input_Pstat"));
    EXPECT_FALSE(inputP->isEnabled());
    EXPECT_TRUE(inputPstat->isEnabled());
    // Switching the tab swaps which pressure field is enabled.
    general.tabs()->setCurrentIndex(0);
    EXPECT_TRUE(inputP->isEnabled());
    EXPECT_FALSE(inputPstat->isEnabled());

    SelectionWindow pressurization(FanFamily::Pressurization);
    EXPECT_EQ(pressurization.tabs()->currentIndex(), 0);
    int listed = pressurization.seriesList(0)->count() + pressurization.seriesList(1)->count();
    EXPECT_EQ(listed, 2); // ЛР-40-15 and ВРП, never ТН or ГОМС
}

TEST_F(SelectionWindowTest, ValidationMessagesComeInOrderWithTheFocus)
{
    SelectionWindow window(FanFamily::General);
    window.show();
    QApplication::setActiveWindow(&window);
    // Records the message texts shown from here on.
    MessageRecorder recorder;
    auto *q = window.findChild<SpinEdit *>(QStringLiteral("Input_Q"));
    auto *pstat = window.findChild<SpinEdit *>(QStringLiteral("Input_Pstat"));
    // The field at fault gets the focus, wherever the focus was.
    pstat->setFocus();
    q->setText(QStringLiteral("abc"));
    EXPECT_FALSE(window.runSelection());
    // A bad number gives three messages, the first naming the typed text.
    ASSERT_EQ(recorder.texts.size(), 3);
    EXPECT_EQ(recorder.texts[0], QStringLiteral("Ошибочная запись числа: abc"));
    EXPECT_TRUE(q->hasFocus());

    recorder.texts.clear();
    q->setText(QStringLiteral("5000"));
    pstat->setText(QStringLiteral("0"));
    EXPECT_FALSE(window.runSelection());
    // The general family reports a non-positive static pressure with the same message as a
    // non-positive full pressure.
    EXPECT_EQ(recorder.texts, QStringList{QStringLiteral("Создаваемый напор должен быть больше нуля!!!")});
    EXPECT_TRUE(pstat->hasFocus());

    recorder.texts.clear();
    pstat->setText(QStringLiteral("500"));
    EXPECT_FALSE(window.runSelection()); // nothing checked
    EXPECT_EQ(recorder.texts,
              QStringList{QStringLiteral("Отметьте галочкой, из каких серий вентиляторов необходимо "
                                         "произвести подбор?!, или нажмите кнопку <<Выделить ВСЕ>>")});

    recorder.texts.clear();
    // After these two clicks the run stops on the size check, although no series is checked
    // either, so sizes are checked before series.
    window.findChild<QRadioButton *>(QStringLiteral("RadioButton4"))->setChecked(true);
    QTest::mouseClick(window.findChild<QToolButton *>(QStringLiteral("b_tip_clear")), Qt::LeftButton);
    EXPECT_FALSE(window.runSelection());
    EXPECT_EQ(recorder.texts, QStringList{QStringLiteral(
                                  "Отметьте галочкой хотя бы один типоразмер, чтобы произвести подбор?!")});
}

TEST_F(SelectionWindowTest, RunPickSecondCurveAndHandOnDetails)
{
    SelectionWindow window(FanFamily::General);
    window.show();
    // Checks every series on tab 1, ГОМС and ТН.
    for (int i = 0; i < window.seriesList(1)->count(); ++i)
        window.seriesList(1)->item(i)->setCheckState(Qt::Checked);
    FanHandoff handed;
    int calls = 0;
    // The handler is a static per family and captures locals by reference, so it is reset to
    // nullptr before the test ends.
    FanChooserWindow::setSheetHandler(FanFamily::General, [&](const FanHandoff &s) {
        handed = s;
        ++calls;
    });
    ASSERT_TRUE(window.runSelection());
    FanChooserWindow *chooser = window.chooser();
    ASSERT_TRUE(chooser->isVisible());
    // Three fans pass: ГОМС 6,3 and both ТН rows, the single-phase one included.
    EXPECT_EQ(chooser->fanCount(), 3);
    EXPECT_EQ(chooser->table()->rowCount(), 3); // the two header rows are the table's header
    // Column 0 numbers the rows from 1, so row 2 shows 3.
    EXPECT_EQ(chooser->table()->item(2, 0)->text(), QStringLiteral("3"));
    // Series are run in list order: ГОМС first, then ТН.
    EXPECT_EQ(chooser->nameList()->item(0)->text(), QStringLiteral("ГОМС 6,3-6-3"));

    // The chooser gets a fixed size before the click, so the point computed for a curve lands on
    // the drawn chart.
    chooser->resize(1200, 820);
    // Clicking curve 2 selects row 1 in both the name list and the table, because curves are
    // numbered from 1.
    chooser->chart()->clickAt(chooser->curvePointOf(2));
    EXPECT_EQ(chooser->nameList()->currentRow(), 1);
    EXPECT_EQ(chooser->table()->currentRow(), 1);
    const QString name2 = chooser->nameList()->item(1)->text();

    // Button_Podrobno hands the selected fan to the handler, once.
    QTest::mouseClick(chooser->findChild<QPushButton *>(QStringLiteral("Button_Podrobno")), Qt::LeftButton);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(handed.name, name2);
    // D 500 shows that the picked row is ТН 5, not ТН 5,6.
    EXPECT_EQ(handed.D, 500);
    EXPECT_DOUBLE_EQ(handed.Qd, 5000);
    EXPECT_DOUBLE_EQ(handed.Pd, 500);
    EXPECT_EQ(handed.family, FanFamily::General);
    // The first detail row carries the operating flow Q as QString::number prints it.
    EXPECT_EQ(handed.rows[0].second, QString::number(handed.Q));
    EXPECT_EQ(handed.groupCaption, QStringLiteral("Характеристики выбранного вентилятора:  ") + name2);
    EXPECT_EQ(handed.rows[1].first, QStringLiteral("Статическое давление - Psv, Па"));
    EXPECT_EQ(handed.chartLeftAxisTitle, QStringLiteral("Статическое давление, Па"));
    FanChooserWindow::setSheetHandler(FanFamily::General, nullptr);
    chooser->close();
}

TEST_F(SelectionWindowTest, UncheckedPoleBoxesLeaveTheirFansOut)
{
    SelectionWindow window(FanFamily::General);
    window.show();
    for (int i = 0; i < window.seriesList(1)->count(); ++i)
        window.seriesList(1)->item(i)->setCheckState(Qt::Checked);
    // 4-pole fans (both ТН) out: only the 6-pole ГОМС is left.
    window.findChild<QCheckBox *>(QStringLiteral("CheckBox2"))->setChecked(false);
    // Clicking Button_Podbor starts the selection.
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("Button_Podbor")), Qt::LeftButton);
    FanChooserWindow *chooser = window.chooser();
    ASSERT_EQ(chooser->fanCount(), 1);
    EXPECT_EQ(chooser->nameList()->item(0)->text(), QStringLiteral("ГОМС 6,3-6-3"));
    chooser->close();

    // Every pole box unchecked refuses the run.
    MessageRecorder recorder;
    // CheckBox2 is already off, so unchecking these three leaves no pole box checked.
    for (const char *box : {"CheckBox1", "CheckBox3", "CheckBox4"})
        window.findChild<QCheckBox *>(QString::fromLatin1(box))->setChecked(false);
    EXPECT_FALSE(window.runSelection());
    // Only the no-pole message is shown.
    ASSERT_EQ(recorder.texts.size(), 1);
    EXPECT_TRUE(recorder.texts[0].startsWith(QStringLiteral("Отметьте галочкой хотя бы одну! позицию")));
}

TEST_F(SelectionWindowTest, CommandLineGivesTheChooserRows)
{
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Points the tool's TEMP at the scoped work folder, so what it writes there stays inside the
    // test's folder.
    env.insert(QStringLiteral("TEMP"), work.path());
    cli.setProcessEnvironment(env);
    cli.start(QStringLiteral(ZARNIK_BIN_DIR "/zarnik-cli"),
              {QStringLiteral("select"), QStringLiteral("--catalogue"),
               data.filePath(QStringLiteral("zarnik.sqlite")), QStringLiteral("--mode"),
               QStringLiteral("general"), QStringLiteral("--flow"), QStringLiteral("5000"),
               QStringLiteral("--pressure"), QStringLiteral("500"), QStringLiteral("--series"),
               QStringLiteral("ТН")});
    // Each run is given up to 30 seconds.
    ASSERT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    const QStringList lines =
        QString::fromUtf8(cli.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A header line plus one line for each of the two ТН fans.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Наименование\tИст. Расход Qи (м3/час)")));
    const QStringList first = lines[1].split(QLatin1Char('\t'));
    ASSERT_EQ(first.size(), 21); // the chooser's 18 columns, Qop, η and SFP
    EXPECT_EQ(first[0], QStringLiteral("ТН 5-4-3"));
    // Column 18 holds Qop, close to the flow in column 1. Column 19, η, lies between 0.1 and 1.
    EXPECT_NEAR(first[18].toDouble(), first[1].toDouble(), 0.5);
    EXPECT_GT(first[19].toDouble(), 0.1);
    EXPECT_LT(first[19].toDouble(), 1.0);

    // The one-page report of a named fan, written without a display.
    const QString pdf = work.path() + QStringLiteral("/report.pdf");
    // Without --series, --report writes the one-page PDF of the fan named by --fan. ТН 5,6-4-1 is
    // built from D 560 (5,6), 4 poles and 1 for single-phase.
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
    // ЛР-40-15 is on tab 0 of the general window, so asking for it in general mode is an input
    // error with exit code 2.
    EXPECT_EQ(cli.exitCode(), 2);
    cli.start(QStringLiteral(ZARNIK_BIN_DIR "/zarnik-cli"),
              {QStringLiteral("select"), QStringLiteral("--catalogue"),
               data.filePath(QStringLiteral("zarnik.sqlite")), QStringLiteral("--mode"),
               QStringLiteral("general"), QStringLiteral("--flow"), QStringLiteral("5000"),
               QStringLiteral("--pressure"), QStringLiteral("500"), QStringLiteral("--band"),
               QStringLiteral("0")});
    ASSERT_TRUE(cli.waitForFinished(30000));
    // Band 0 accepts no curve, giving exit code 1 and the window's no-curve message on standard
    // error.
    EXPECT_EQ(cli.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(cli.readAllStandardError())
                    .contains(QStringLiteral("В область заданной рабочей точки с выбранным диапазоном не "
                                             "попала ни одна характеристика ?!")));
}

} // namespace
