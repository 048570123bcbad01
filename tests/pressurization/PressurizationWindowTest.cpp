// The pressurization window driven as a designer drives it: the steps of a scheme, a refused step,
// the duct section dialog, the fan duty grid, the project file and the hand-over to the selection.
#include "QtPrinters.h"
#include "TestPaths.h"
#include "TestSupport.h"
#include "WindowTestSupport.h"

#include "common/NumberFormat.h"
#include "common/ui/SectionDialog.h"
#include "common/ui/SectionGrid.h"
#include "common/ui/SpinEdit.h"
#include "common/ui/StepWizard.h"
#include "common/ui/WizardForm.h"
#include "platform/DataFolder.h"
#include "platform/DecimalSeparator.h"
#include "platform/Messages.h"
#include "platform/ui/FileDialogs.h"
#include "pressurization/PressurizationRun.h"
#include "pressurization/ui/PressurizationWindow.h"
#include "selection/ui/SelectionWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace zarnik;
using namespace zarnik::test;

namespace {

// A straight duct of 0,5 m diameter and 10 m, added to fan `fan`'s grid through the dialog.
void addDuct(PressurizationWindow &window, int fan)
{
    // The answer is queued before addSection opens the dialog. It picks kind 0 and fills 0,5, 10
    // and 0, written with commas to match the fixture's separator.
    AnswerSectionDialog([](SectionDialog *d) {
        ChooseSectionKind(d, 0);
        Field(d, "Input_Fi")->setText(QStringLiteral("0,5"));
        Field(d, "Input_Li")->setText(QStringLiteral("10"));
        Field(d, "Input_G")->setText(QStringLiteral("0"));
    });
    // Fans are numbered from 1, as the callers pass 1 to 3 for the three grids.
    window.sectionGrid(fan)->addSection();
}

// Each test gets its own work folder and a comma decimal separator for its duration. TearDown
// drops any file-dialog answers a test queued but did not use, so they cannot answer a later
// test's dialog.
class PressurizationWindowTest : public ::testing::Test
{
protected:
    void TearDown() override { FileDialogs::clearAnswers(); }
    ScopedWorkFolder work;
    ScopedDecimalSeparator comma{QLatin1Char(',')};
};

TEST_F(PressurizationWindowTest, SchemeThreeHasFourStepsAndTwoFans)
{
    MessageRecorder messages;
    PressurizationWindow window;
    StepWizard *wizard = window.wizard();
    // A new window starts with three steps and with Input_Nz hidden.
    EXPECT_EQ(wizard->stepCount(), 3);
    EXPECT_FALSE(window.findChild<SpinEdit *>(QStringLiteral("Input_Nz"))->isVisibleTo(&window));

    wizard->forward();
    ASSERT_EQ(wizard->currentStep(), 2);
    // Choosing RB_Vozduh_L1 on step 2 adds a fourth step for the second fan, whose heading
    // describes it.
    window.findChild<QRadioButton *>(QStringLiteral("RB_Vozduh_L1"))->click();
    EXPECT_EQ(wizard->stepCount(), 4);
    EXPECT_TRUE(window.findChild<QLabel *>(QStringLiteral("Label_Fan2"))
                    ->text()
                    .startsWith(QStringLiteral("ВЕНТИЛЯТОР 2: (подающий воздух в лестничную клетку)")));
    wizard->forward();
    addDuct(window, 1);
    // Step 3 is no longer the last, so the button still reads 'Далее >>'. On step 4 it reads
    // 'Расчет', and pressing it runs the calculation.
    EXPECT_EQ(wizard->forwardButton()->text(), QStringLiteral("Далее >>"));
    wizard->forward();
    ASSERT_EQ(wizard->currentStep(), 4);
    EXPECT_EQ(wizard->forwardButton()->text(), QStringLiteral("Расчет"));
    addDuct(window, 2);
    wizard->forward();
    // No message was raised, the result is current, and the output tabs switch to index 1.
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(window.resultCurrent());
    EXPECT_EQ(window.outputTabs()->currentIndex(), 1);

    // The same input is run directly, so the window's report and duty grid can be compared with
    // it.
    const PressurizationRunOutcome expected = RunPressurization(window.input());
    ASSERT_EQ(expected.status, CalcStatus::Done);
    EXPECT_EQ(window.reportLines(), expected.result.report);
    QTableWidget *duty = window.dutyGrid();
    // There is one duty row per fan: column 0 holds the fan number, and columns 1 and 2 hold the
    // flow and pressure as DutyCell formats them.
    ASSERT_EQ(duty->rowCount(), 2);
    EXPECT_EQ(duty->item(1, 0)->text(), QStringLiteral("2"));
    EXPECT_EQ(duty->item(1, 1)->text(), DutyCell(expected.result.fans[1].flow));
    EXPECT_EQ(duty->item(1, 2)->text(), DutyCell(expected.result.fans[1].pressure));
    auto *select = window.findChild<QPushButton *>(QStringLiteral("Button_SelectFan"));
    // The select button names the fan of the current duty row, fan 1 at first. Moving to row 1
    // renames it and bolds that row's flow cell instead of row 0's.
    EXPECT_EQ(select->text(), QStringLiteral("Подбор вентилятора 1"));
    duty->setCurrentCell(1, 1);
    EXPECT_EQ(select->text(), QStringLiteral("Подбор вентилятора 2"));
    EXPECT_TRUE(duty->item(1, 1)->font().bold());
    EXPECT_FALSE(duty->item(0, 1)->font().bold());

    // Back on step 2 a shaft-only scheme leaves three steps; the result tab stays open.
    wizard->back();
    wizard->back();
    window.findChild<QRadioButton *>(QStringLiteral("RB_Vozduh_SH"))->click();
    EXPECT_EQ(wizard->stepCount(), 3);
    EXPECT_TRUE(window.outputTabs()->isTabEnabled(1));
}

TEST_F(PressurizationWindowTest, ZeroWindKeepsStepOneWithTheFieldsText)
{
    MessageRecorder messages;
    PressurizationWindow window;
    // A wind of 0 is refused on step 1: the message quotes the field's own text, the wizard stays
    // where it is, and the result tab stays disabled.
    Field(&window, "Input_V")->setText(QStringLiteral("0"));
    window.wizard()->forward();
    EXPECT_EQ(window.wizard()->currentStep(), 1);
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("0 не может быть меньше или равно нулю?!")});
    EXPECT_FALSE(window.outputTabs()->isTabEnabled(1));
}

TEST_F(PressurizationWindowTest, DuctDialogRelabelsTheSizeFieldByKind)
{
    // The duct dialog is obtained per family through instance(), and its object name, title and
    // calculate button are checked as they appear.
    SectionDialog *dialog = SectionDialog::instance(SectionFamily::Duct);
    EXPECT_EQ(dialog->objectName(), QStringLiteral("TdgPodporYchastok"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Задайте параметры участка подвода"));
    ASSERT_NE(dialog->findChild<QPushButton *>(QStringLiteral("CalckBtn")), nullptr);
    auto *size = dialog->findChild<QLabel *>(QStringLiteral("Label_Fi"));
    auto *unit = dialog->findChild<QLabel *>(QStringLiteral("Label_FiUnit"));
    ASSERT_NE(size, nullptr);
    ASSERT_NE(unit, nullptr);
    // Kind 0 labels the size field as a diameter in m, and kind 1 as a cross-section area in m2.
    ChooseSectionKind(dialog, 0);
    EXPECT_EQ(size->text(), QStringLiteral("Диаметр, di:"));
    EXPECT_EQ(unit->text(), QStringLiteral("м"));
    ChooseSectionKind(dialog, 1);
    EXPECT_EQ(size->text(), QStringLiteral("Площадь сечения, Fi:"));
    EXPECT_EQ(unit->text(), QStringLiteral("м2"));
    Field(dialog, "Input_Value")->setText(QStringLiteral("0,5"));
    Field(dialog, "Input_Fi")->setText(QStringLiteral("0,5"));
    // With both Input_Value and Input_Fi at 0,5, CalckBtn writes 1 into Input_G.
    dialog->findChild<QPushButton *>(QStringLiteral("CalckBtn"))->click();
    EXPECT_EQ(Field(dialog, "Input_G")->text(), QStringLiteral("1"));
    // Kind 3 hides Input_Li, and returning to kind 0 brings the diameter label back, so the labels
    // follow the kind in both directions.
    ChooseSectionKind(dialog, 3); // a bend has no length
    EXPECT_FALSE(Field(dialog, "Input_Li")->isVisibleTo(dialog));
    ChooseSectionKind(dialog, 0);
    EXPECT_EQ(size->text(), QStringLiteral("Диаметр, di:"));
}

TEST_F(PressurizationWindowTest, ProjectLoadRestoresTheSchemeAndTheGrids)
{
    MessageRecorder messages;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.podporprj"));
    PressurizationWindow first;
    first.findChild<QLineEdit *>(QStringLiteral("Input_ProjectName"))->setText(QStringLiteral("Корпус"));
    // RB_Vozduh_L2 gives scheme 4, the scheme read back below, which uses the third grid filled
    // here.
    first.findChild<QRadioButton *>(QStringLiteral("RB_Vozduh_L2"))->click();
    Field(&first, "Input_Nz")->setText(QStringLiteral("6"));
    addDuct(first, 3);
    // setNextAnswer supplies the path the save dialog would ask for, so saveProject writes the
    // file without a real dialog.
    FileDialogs::setNextAnswer(path);
    first.saveProject();
    ASSERT_TRUE(QFileInfo::exists(path));

    PressurizationWindow second;
    // The second window is moved to step 2 first, to show that the load returns it to step 1 with
    // five steps and a 'Далее >>' button.
    second.wizard()->forward();
    FileDialogs::setNextAnswer(path);
    second.loadProject();
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(second.wizard()->currentStep(), 1);
    EXPECT_EQ(second.wizard()->stepCount(), 5);
    EXPECT_EQ(second.wizard()->forwardButton()->text(), QStringLiteral("Далее >>"));
    const PressurizationInput in = second.input();
    EXPECT_EQ(in.scheme, 4);
    EXPECT_EQ(in.Nz, QStringLiteral("6"));
    EXPECT_EQ(in.sections[2], first.input().sections[2]);
    // The loaded row's first cell reads 0,5, the value typed with a comma, shown under the comma
    // separator.
    EXPECT_EQ(in.sections[2][0].at(0), QStringLiteral("0,5"));

    // A smoke-exhaust project is refused and leaves the window as it was.
    const QString smoke = dir.filePath(QStringLiteral("smoke.podporprj"));
    QFile file(smoke);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The 2820-byte file of zeros is refused by the loader, as in the file test.
    file.write(QByteArray(2820, '\0'));
    file.close();
    FileDialogs::setNextAnswer(smoke);
    second.loadProject();
    EXPECT_EQ(messages.texts, (QStringList{QStringLiteral("Произошла ошибка чтения файла!"),
                                           QStringLiteral("Проверьте расширение открываемого файла")}));
    // After the refused load, the scheme and the third grid are still the ones loaded before.
    EXPECT_EQ(second.input().scheme, 4);
    EXPECT_EQ(second.input().sections[2], in.sections[2]);
}

TEST_F(PressurizationWindowTest, FanSelectionGetsTheRowsDutyOnTheStaticPressureTab)
{
    // The selection window is given the data folder in the build directory; it is reset to empty
    // at the end so later tests start without it.
    DataFolder::setPath(QStringLiteral(ZARNIK_BIN_DIR));
    MessageRecorder messages;
    PressurizationWindow window;
    EXPECT_EQ(window.selectFan(), nullptr); // nothing calculated yet
    // Two steps forward reach the last of the three starting steps, where one duct for fan 1 is
    // enough to calculate.
    window.wizard()->forward();
    window.wizard()->forward();
    addDuct(window, 1);
    window.wizard()->forward();
    ASSERT_TRUE(window.resultCurrent());
    const PressurizationRunOutcome expected = RunPressurization(window.input());
    // The caller owns the returned window, so a unique_ptr deletes it when the test ends.
    std::unique_ptr<QWidget> opened(window.selectFan());
    auto *selection = qobject_cast<SelectionWindow *>(opened.get());
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->family(), FanFamily::Pressurization);
    // The selection opens on tab 1 with every series there checked, and Q and Pstat carry fan 1's
    // flow and pressure as FormatRounded writes them.
    EXPECT_EQ(selection->tabs()->currentIndex(), 1);
    EXPECT_FALSE(selection->fullPressureTabActive());
    QListWidget *series = selection->seriesList(1);
    ASSERT_GT(series->count(), 0);
    for (int i = 0; i < series->count(); ++i)
        EXPECT_EQ(series->item(i)->checkState(), Qt::Checked);
    EXPECT_EQ(Field(selection, "Input_Q")->text(), FormatRounded(expected.result.fans[0].flow));
    EXPECT_EQ(Field(selection, "Input_Pstat")->text(), FormatRounded(expected.result.fans[0].pressure));
    EXPECT_EQ(selection->windowTitle(), QStringLiteral("Зарник-подбор"));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('\n')).toStdString();
    DataFolder::setPath(QString());
}

TEST_F(PressurizationWindowTest, NegativeFanFlowIsShownMarkedAndNotHandedToTheSelection)
{
    MessageRecorder messages;
    PressurizationWindow window;
    // Zones of two floors in a five-floor building with little smoke: the method's balance leaves
    // the lift shaft's fan a negative flow.
    Field(&window, "Input_N")->setText(QStringLiteral("5"));
    Field(&window, "Input_G")->setText(QStringLiteral("100"));
    window.wizard()->forward();
    window.findChild<QRadioButton *>(QStringLiteral("RB_Vozduh_L2"))->click();
    Field(&window, "Input_Nz")->setText(QStringLiteral("2"));
    // Each forward opens the next fan's step, and a duct is added to that fan's grid there; the
    // forward after the loop calculates.
    for (int fan = 1; fan <= 3; ++fan) {
        window.wizard()->forward();
        addDuct(window, fan);
    }
    window.wizard()->forward();
    ASSERT_TRUE(window.resultCurrent()) << messages.texts.join(QLatin1Char('\n')).toStdString();
    const PressurizationRunOutcome expected = RunPressurization(window.input());
    ASSERT_EQ(expected.status, CalcStatus::Done);
    ASSERT_LT(expected.result.fans[0].flow, 0);

    // Shown as computed, in red, with the reason beside it; the other fans as they are.
    QTableWidget *duty = window.dutyGrid();
    // The negative flow is shown as computed, in red, with an icon and the cause as its tooltip.
    // The pressure cell and the next row's flow cell get none of these marks.
    EXPECT_EQ(duty->item(0, 1)->text(), DutyCell(expected.result.fans[0].flow));
    EXPECT_EQ(duty->item(0, 1)->foreground().color(), QColor(Qt::red));
    EXPECT_FALSE(duty->item(0, 1)->icon().isNull()); // seen on the highlighted row too
    EXPECT_TRUE(duty->item(0, 2)->icon().isNull());
    EXPECT_NE(duty->item(0, 2)->foreground().color(), QColor(Qt::red));
    const QString cause = FanDutyCause(1, expected.result.fans[0]);
    EXPECT_TRUE(cause.startsWith(QStringLiteral("Вентилятор 1: расход -"))) << cause.toStdString();
    EXPECT_EQ(duty->item(0, 1)->toolTip(), cause);
    EXPECT_TRUE(duty->item(1, 1)->toolTip().isEmpty());
    EXPECT_NE(duty->item(1, 1)->foreground().color(), QColor(Qt::red));
    // The report carries the same cause after a 'ВНИМАНИЕ! ' prefix indented by two spaces.
    EXPECT_TRUE(window.reportLines().contains(QStringLiteral("  ВНИМАНИЕ! ") + cause));

    duty->setCurrentCell(0, 1);
    // Selecting the fan with the negative flow opens nothing and shows the cause as the only
    // message.
    EXPECT_EQ(window.selectFan(), nullptr);
    EXPECT_EQ(messages.texts, QStringList{cause});
    // Only when ZARNIK_SCREENSHOT_DIR is set is the window shown and this state saved as a
    // picture.
    if (const QString dir = qEnvironmentVariable("ZARNIK_SCREENSHOT_DIR"); !dir.isEmpty()) {
        window.resize(1366, 660);
        window.show();
        QApplication::processEvents();
        window.grab().save(QDir(dir).filePath(QStringLiteral("pressurization_negative_flow.png")));
    }
}

// Pictures of the window at its steps on a 1366x768 screen, for a look by eye: run with
// ZARNIK_SCREENSHOT_DIR set; skipped otherwise.
TEST(Screenshots, PressurizationWindow)
{
    const QString dir = qEnvironmentVariable("ZARNIK_SCREENSHOT_DIR");
    // Without the variable the test is skipped, so ordinary runs neither show windows nor write
    // files.
    if (dir.isEmpty())
        GTEST_SKIP() << "set ZARNIK_SCREENSHOT_DIR to take the pictures";
    // The folder is created if it is missing, since each picture is saved into it.
    QDir().mkpath(dir);
    DataFolder::setPath(QStringLiteral(ZARNIK_BIN_DIR));
    ScopedWorkFolder work;
    ScopedDecimalSeparator comma{QLatin1Char(',')};
    MessageRecorder messages;
    PressurizationWindow window;
    window.resize(1366, 660);
    window.show();
    // Each picture is taken after pending events are processed and a 200 ms wait, so the current
    // step is painted before grab.
    const auto grab = [&](const QString &name) {
        QApplication::processEvents();
        QTest::qWait(200);
        window.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    };
    grab(QStringLiteral("podpor_step1"));
    window.wizard()->forward();
    // Scheme 4 with Nz 6 gives five steps; a duct is added to each fan's grid on its own step, and
    // the final forward calculates.
    window.findChild<QRadioButton *>(QStringLiteral("RB_Vozduh_L2"))->click();
    Field(&window, "Input_Nz")->setText(QStringLiteral("6"));
    grab(QStringLiteral("podpor_step2_scheme4"));
    window.wizard()->forward();
    addDuct(window, 1);
    grab(QStringLiteral("podpor_step3"));
    window.wizard()->forward();
    addDuct(window, 2);
    window.wizard()->forward();
    addDuct(window, 3);
    grab(QStringLiteral("podpor_step5"));
    window.wizard()->forward();
    grab(QStringLiteral("podpor_result"));
    // The duct dialog is shown on kind 1, with its area labels, for a picture of its own, then
    // hidden again.
    SectionDialog *dialog = SectionDialog::instance(SectionFamily::Duct);
    dialog->show();
    ChooseSectionKind(dialog, 1);
    QApplication::processEvents();
    QTest::qWait(200);
    dialog->grab().save(QDir(dir).filePath(QStringLiteral("podpor_section_dialog.png")));
    dialog->hide();
    DataFolder::setPath(QString());
}

} // namespace
