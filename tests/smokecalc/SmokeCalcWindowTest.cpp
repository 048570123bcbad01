// The smoke-exhaust window driven as a designer drives it: the five steps, a refused step, the
// section dialog, the project file, the exports and the hand-over to the fan selection.
#include "QtPrinters.h"
#include "TestPaths.h"
#include "TestSupport.h"
#include "WindowTestSupport.h"

#include "common/NumberFormat.h"
#include "common/ui/SectionDialog.h"
#include "common/ui/SpinEdit.h"
#include "common/ui/StepWizard.h"
#include "platform/DataFolder.h"
#include "platform/DecimalSeparator.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "platform/TextCodec.h"
#include "platform/ui/FileDialogs.h"
#include "selection/ui/SelectionWindow.h"
#include "smokecalc/SmokeCalcRun.h"
#include "smokecalc/SmokeProjectFile.h"
#include "smokecalc/ui/SmokeCalcWindow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

using namespace zarnik;
using namespace zarnik::test;

namespace {

// A straight metal section of 2.5 m2 and 3 m, added through the dialog; `area` as typed under the
// test's decimal separator.
void addStraightSection(SmokeCalcWindow &window, const QString &area = QStringLiteral("2,5"))
{
    // The answer is registered before addSection, which opens the dialog and has it filled by this
    // callback. Kind 0 is the straight section and material item 0 the metal one.
    AnswerSectionDialog([area](SectionDialog *d) {
        ChooseSectionKind(d, 0);
        RadioItem(d, "RG_Material", 0)->click();
        Field(d, "Input_Fi")->setText(area);
        Field(d, "Input_Li")->setText(QStringLiteral("3"));
        Field(d, "Input_G")->setText(QStringLiteral("0"));
    });
    window.addSection();
}

// Missing items read as empty strings, so every row yields one cell per column and compares with a
// fixed list.
QStringList gridRow(QTableWidget *grid, int row)
{
    QStringList cells;
    for (int c = 0; c < grid->columnCount(); ++c)
        cells << (grid->item(row, c) ? grid->item(row, c)->text() : QString());
    return cells;
}

class SmokeCalcWindowTest : public ::testing::Test
{
protected:
    // Clears queued file-dialog answers so one test's leftover answer never reaches the next.
    void TearDown() override { FileDialogs::clearAnswers(); }

    // Steps 1 to 5 with "Далее >>", then "Расчет".
    void runAllSteps(SmokeCalcWindow &window)
    {
        // Four presses of "Далее >>" reach step 5; the fifth is "Расчет" and computes without
        // leaving step 5.
        for (int i = 0; i < 5; ++i)
            window.wizard()->forward();
    }

    // Files the window writes go to a work folder of the test's own.
    ScopedWorkFolder work;
    // Numbers are typed with a comma in the window tests, hence areas like "2,5".
    ScopedDecimalSeparator comma{QLatin1Char(',')};
};

TEST_F(SmokeCalcWindowTest, FiveStepsWithTheDefaultsGiveTheModelsReport)
{
    MessageRecorder messages;
    SmokeCalcWindow window;
    StepWizard *wizard = window.wizard();
    // On step 1 there is nothing to go back to.
    EXPECT_FALSE(wizard->backButton()->isEnabled());
    EXPECT_EQ(wizard->forwardButton()->text(), QStringLiteral("Далее >>"));
    // Tab 1 is the result tab; it is enabled only once a result exists.
    EXPECT_FALSE(window.outputTabs()->isTabEnabled(1)); // no result yet
    addStraightSection(window);

    for (int step = 1; step <= 4; ++step) {
        wizard->forward();
        EXPECT_EQ(wizard->currentStep(), step + 1);
    }
    EXPECT_TRUE(wizard->backButton()->isEnabled());
    EXPECT_EQ(wizard->forwardButton()->text(), QStringLiteral("Расчет"));
    // The press on step 5 computes and stays there.
    wizard->forward();
    EXPECT_EQ(wizard->currentStep(), 5);
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('\n')).toStdString();

    // The window shows what the model computes from the same inputs.
    SmokeCalcInput in;
    // The same straight metal section as addStraightSection, with the comma the fixture's
    // separator expects.
    in.sections = {{QStringLiteral("2,5"), QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("Металл"),
                    QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1")}};
    const SmokeCalcRunOutcome expected = RunSmokeCalc(in);
    ASSERT_EQ(expected.status, CalcStatus::Done);
    // The whole text export, echo and report, must match the model's own export for these inputs.
    EXPECT_EQ(SmokeTextExport(window.echoLines(), window.reportLines()), expected.exportLines);
    EXPECT_TRUE(window.resultCurrent());
    EXPECT_EQ(window.outputTabs()->currentIndex(), 1);
    // Index 2 skips the report's heading and blank line.
    EXPECT_TRUE(window.reportLines().contains(expected.result.report.at(2)));
    // An empty project name is still echoed as item 1.
    EXPECT_EQ(window.echoLines().at(1), QStringLiteral("    1. : Наименование проекта: "));

    // Changing the fan type makes the result out of date: back to the inputs, result tab closed.
    RadioItem(&window, "RG_5_1", 1)->click();
    EXPECT_FALSE(window.resultCurrent());
    EXPECT_EQ(window.outputTabs()->currentIndex(), 0);
    EXPECT_FALSE(window.outputTabs()->isTabEnabled(1));
    EXPECT_TRUE(window.findChild<QWidget *>(QStringLiteral("Input_hv"))->isVisibleTo(&window));

    wizard->back();
    EXPECT_EQ(wizard->currentStep(), 4);
    EXPECT_EQ(wizard->forwardButton()->text(), QStringLiteral("Далее >>"));
}

struct RefusalCase
{
    const char *field;
    const char *text;
    QStringList messages;
    QString lastEcho; // the echo keeps what was read before the failing field
};

TEST_F(SmokeCalcWindowTest, RefusedStepShowsTheMessagesFocusesTheFieldAndStays)
{
    // Under the comma separator "2.5" is refused with the hint lines. The door height is read
    // before the width, so a bad width still leaves the height echoed as item 3.
    const RefusalCase cases[] = {
        {"Input_H",
         "2.5",
         {QStringLiteral("Ошибочная запись числа: 2.5"), kBadNumberHint1, kBadNumberHint2},
         QStringLiteral("    2. Задано : Тип помещения: Жилое")},
        {"Input_B",
         "0",
         {QStringLiteral("Значение не может быть меньше или равно нулю.")},
         QStringLiteral("    3. Задано : Высота двери, H: 2 м")},
    };
    for (const RefusalCase &c : cases) {
        SCOPED_TRACE(c.field);
        MessageRecorder messages;
        SmokeCalcWindow window;
        // The defaults of a new window hold for every field except the one under test.
        Field(&window, c.field)->setText(QString::fromUtf8(c.text));
        window.wizard()->forward();
        EXPECT_EQ(messages.texts, c.messages);
        EXPECT_EQ(window.wizard()->currentStep(), 1);
        ASSERT_NE(window.focusWidget(), nullptr);
        EXPECT_EQ(window.focusWidget()->objectName(), QString::fromLatin1(c.field));
        EXPECT_EQ(window.echoLines().last(), c.lastEcho);
    }
}

TEST_F(SmokeCalcWindowTest, TypedValueBeyondItsEditorIsRefusedWithOneMessage)
{
    // The arrows stop at 2 valves for a residential building; typed 9 meets the same limit.
    MessageRecorder messages;
    SmokeCalcWindow window;
    // The defaults pass steps 1 and 2 unchanged.
    window.wizard()->forward();
    window.wizard()->forward();
    ASSERT_EQ(window.wizard()->currentStep(), 3);
    Field(&window, "Input_Nk")->setText(QStringLiteral("9"));
    window.wizard()->forward();
    EXPECT_EQ(messages.texts,
              QStringList{QStringLiteral(
                  "Количество клапанов дымоудаления на одном этаже, Nк: допустимые значения от 0 до 2.")});
    EXPECT_EQ(window.wizard()->currentStep(), 3);
    ASSERT_NE(window.focusWidget(), nullptr);
    EXPECT_EQ(window.focusWidget()->objectName(), QStringLiteral("Input_Nk"));
}

TEST_F(SmokeCalcWindowTest, SectionAddedThroughTheDialogThenEditedAndRemoved)
{
    MessageRecorder messages;
    SmokeCalcWindow window;
    auto *grid = window.findChild<QTableWidget *>(QStringLiteral("StringGrid_Ychastki"));
    ASSERT_NE(grid, nullptr);

    // A bend: its coefficient from "> Расчет <", its length nought.
    AnswerSectionDialog([](SectionDialog *d) {
        // Kind 1 is a bend, whose length field is hidden.
        ChooseSectionKind(d, 1);
        EXPECT_TRUE(d->findChild<QWidget *>(QStringLiteral("Input_Li"))->isHidden());
        Field(d, "Input_Fi")->setText(QStringLiteral("0,785"));
        Field(d, "Input_Value")->setText(QStringLiteral("1"));
        // The calculation button fills the coefficient from Input_Value: 0,379923 in the dialog.
        d->findChild<QPushButton *>(QStringLiteral("CalkBtn"))->click();
        EXPECT_EQ(Field(d, "Input_G")->text(), QStringLiteral("0,379923"));
    });
    window.addSection();
    ASSERT_EQ(grid->rowCount(), 1); // the empty first row is filled, not followed
    // The grid shows the area with two decimals and the coefficient with four, so 0,785 reads 0,78
    // and 0,379923 reads 0,3799.
    EXPECT_EQ(gridRow(grid, 0), QStringList({"1", "0,78", "0", "0,3799", "Металл", "1", "1", "1", "1"}));

    // A straight brick section with a typed coefficient goes below it.
    AnswerSectionDialog([](SectionDialog *d) {
        ChooseSectionKind(d, 0);
        // Material item 2 is brick, which brings roughness 2,1. The area is not typed, so the
        // dialog keeps the 0,78 of the bend.
        RadioItem(d, "RG_Material", 2)->click();
        Field(d, "Input_Li")->setText(QStringLiteral("10"));
        Field(d, "Input_G")->setText(QStringLiteral("0,5"));
    });
    window.addSection();
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(gridRow(grid, 1), QStringList({"2", "0,78", "10", "0,5", "Кирпич", "2,1", "0", "0", "1"}));

    // Editing the bend while the dialog still shows the straight kind keeps the bend's coefficient.
    grid->setCurrentCell(0, 1);
    AnswerSectionDialog([](SectionDialog *d) {
        // The dialog is filled from the row, not from its last state: kind Bend, material 0,
        // coefficient 0,3799.
        EXPECT_EQ(d->input().kind, SectionKind::Bend);
        EXPECT_EQ(d->input().material, 0);
        EXPECT_EQ(Field(d, "Input_G")->text(), QStringLiteral("0,3799"));
        Field(d, "Input_Fi")->setText(QStringLiteral("1,5"));
    });
    window.editSection();
    ASSERT_EQ(grid->rowCount(), 2);
    // Only the area changes; the bend's coefficient is kept.
    EXPECT_EQ(gridRow(grid, 0), QStringList({"1", "1,5", "0", "0,3799", "Металл", "1", "1", "1", "1"}));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('\n')).toStdString();

    // Removing asks first; the last row left is reset, never removed.
    messages.answers = {true, true};
    grid->setCurrentCell(0, 1);
    window.removeSection();
    ASSERT_EQ(grid->rowCount(), 1);
    // The brick row moves up and is renumbered 1.
    EXPECT_EQ(gridRow(grid, 0).mid(0, 5), QStringList({"1", "0,78", "10", "0,5", "Кирпич"}));
    window.removeSection();
    EXPECT_EQ(messages.texts, QStringList({QStringLiteral("Удалить участок под номером 1 ?"),
                                           QStringLiteral("Удалить участок под номером 1 ?")}));
    // The only row left is reset to zeros and empty cells instead of being removed.
    EXPECT_EQ(gridRow(grid, 0), QStringList({"1", "0,00", "0,00", "0,00", "", "", "", "", ""}));
}

TEST_F(SmokeCalcWindowTest, ProjectSavedAndLoadedBackThroughTheWindow)
{
    MessageRecorder messages;
    SmokeCalcWindow window;
    window.findChild<QLineEdit *>(QStringLiteral("Input_ProjectName"))->setText(QStringLiteral("Корпус 2"));
    // The same two choices the large-fire test uses to set up a smoke reservoir.
    window.findChild<QRadioButton *>(QStringLiteral("RB_D"))->click();
    window.findChild<QRadioButton *>(QStringLiteral("RB_P"))->click();
    Field(&window, "Input_A")->setText(QStringLiteral("750,5"));
    // Without branches, which the loaded window must show by disabling Input_Lo.
    window.findChild<QRadioButton *>(QStringLiteral("RB_3_Otv_without"))->click();
    addStraightSection(window);
    const QString path = QDir(work.path()).filePath(QStringLiteral("Корпус 2.smkprj"));
    FileDialogs::setNextAnswer(path);
    window.saveProject();
    // A saved project always has the fixed size kSmokeProjectSize.
    EXPECT_EQ(QFileInfo(path).size(), kSmokeProjectSize);

    SmokeCalcWindow loaded;
    // A missing file changes nothing.
    FileDialogs::setNextAnswer(QDir(work.path()).filePath(QStringLiteral("нет.smkprj")));
    // The missing file gives one message and leaves the window as it was.
    loaded.loadProject();
    EXPECT_EQ(messages.texts,
              QStringList({QStringLiteral("Выберите существующий файл с расширением *.smkprj")}));
    EXPECT_TRUE(loaded.findChild<QLineEdit *>(QStringLiteral("Input_ProjectName"))->text().isEmpty());

    // Moves past step 1 so the load can be seen returning to it.
    loaded.wizard()->forward(); // the load goes back to step 1
    FileDialogs::setNextAnswer(path);
    loaded.loadProject();
    EXPECT_EQ(loaded.wizard()->currentStep(), 1);
    const SmokeCalcInput a = window.input(), b = loaded.input();
    EXPECT_EQ(b.projectName, QStringLiteral("Корпус 2"));
    EXPECT_EQ(b.residential, a.residential);
    EXPECT_FALSE(b.corridor);
    EXPECT_EQ(b.A, QStringLiteral("750,5"));
    EXPECT_FALSE(b.branches);
    EXPECT_EQ(b.sections, a.sections);
    // The loaded choices lay out step 1 and step 3.
    EXPECT_TRUE(loaded.findChild<QWidget *>(QStringLiteral("Input_A"))->isVisibleTo(&loaded));
    EXPECT_FALSE(loaded.findChild<QWidget *>(QStringLiteral("Input_H"))->isVisibleTo(&loaded));
    EXPECT_FALSE(loaded.findChild<QWidget *>(QStringLiteral("Input_Lo"))->isEnabled());
    // The missing-file message is still the only one, so the real load raised none.
    EXPECT_EQ(messages.texts.size(), 1);
}

TEST_F(SmokeCalcWindowTest, TextExportWritesTheEchoAndTheReport)
{
    MessageRecorder messages;
    SmokeCalcWindow window;
    addStraightSection(window);
    runAllSteps(window);
    const QString path = QDir(work.path()).filePath(QStringLiteral("отчет.txt"));
    FileDialogs::setNextAnswer(path);
    window.exportText();
    EXPECT_EQ(messages.texts, QStringList({QStringLiteral("Файл ") + path + QStringLiteral(" сохранен.")}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The text export is CP1251 with CRLF line ends. Its trailing CRLF leaves an empty last
    // element, which mid drops.
    const QStringList lines = fromCp1251(file.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.mid(0, lines.size() - 1), SmokeTextExport(window.echoLines(), window.reportLines()));
}

// Stands in for the desktop: catches the document the Word export asks it to open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Each URL the window asks the desktop to open, in order.
    QList<QUrl> urls;
public slots:
    // Invoked by name through the "open" member passed to setUrlHandler.
    void open(const QUrl &url) { urls << url; }
};

TEST_F(SmokeCalcWindowTest, WordExportWritesAnOpenDocumentTextAndOpensIt)
{
    MessageRecorder messages;
    UrlCatcher desktop;
    // Sends every file URL opened through QDesktopServices to the catcher instead of the desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");
    SmokeCalcWindow window;
    addStraightSection(window);
    runAllSteps(window);
    window.exportWord();
    window.exportWord();
    // Unregistered before the checks, so a failed ASSERT leaves no handler behind.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(desktop.urls.size(), 2);
    // Each export is a document of its own in the work folder, so an open one is never overwritten.
    EXPECT_NE(desktop.urls[0], desktop.urls[1]);
    const QFileInfo info(desktop.urls[0].toLocalFile());
    EXPECT_EQ(info.absolutePath(), QFileInfo(work.path()).absoluteFilePath());
    EXPECT_EQ(info.suffix(), QStringLiteral("odt"));
    QFile file(info.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // An OpenDocument package stores its mimetype entry uncompressed, so the media type can be
    // found in the raw bytes.
    EXPECT_TRUE(file.readAll().contains("application/vnd.oasis.opendocument.text"));
}

TEST_F(SmokeCalcWindowTest, WordExportWithoutAnApplicationSaysWhereTheReportIs)
{
    MessageRecorder messages;
    SmokeCalcWindow window;
    addStraightSection(window);
    runAllSteps(window);
    window.exportWord(); // the offscreen desktop opens nothing
    ASSERT_EQ(messages.texts.size(), 1);
    const QString text = messages.texts[0];
    EXPECT_TRUE(text.startsWith(QStringLiteral("Возникли ошибки при выгрузке в Word. ")));
    const QString marker = QStringLiteral("Отчет записан в файл ");
    ASSERT_TRUE(text.contains(marker)) << text.toStdString();
    // The path runs from the end of the marker to the message's end; chop then removes the full
    // stop.
    QString path = text.mid(text.indexOf(marker) + marker.size());
    path.chop(1); // the closing full stop
    // The message gives the path in native separators.
    const QFileInfo info(QDir::fromNativeSeparators(path));
    EXPECT_TRUE(info.isAbsolute());
    EXPECT_TRUE(info.isFile());
    EXPECT_EQ(info.absolutePath(), QFileInfo(work.path()).absoluteFilePath());
}

TEST_F(SmokeCalcWindowTest, LargeFireAsksTheDoorHeightSoEveryHistoryGivesOneResult)
{
    ScopedDecimalSeparator dot{QLatin1Char('.')}; // the command line reads the project with a dot
    MessageRecorder messages;
    const QString path = QDir(work.path()).filePath(QStringLiteral("Склад.smkprj"));
    {
        // A smoke reservoir with Yз above 4 m: a large fire, and its door height is asked on step 2.
        SmokeCalcWindow author;
        // Shown so that isVisible reflects what the designer sees on each step.
        author.show();
        author.findChild<QRadioButton *>(QStringLiteral("RB_D"))->click();
        author.findChild<QRadioButton *>(QStringLiteral("RB_P"))->click();
        Field(&author, "Input_Yz")->setText(QStringLiteral("5"));
        Field(&author, "Input_Pf")->setText(QStringLiteral("10"));
        // The area is typed with a dot, the separator this test sets.
        addStraightSection(author, QStringLiteral("2.5"));
        // For a large fire the door height is absent from step 1 and appears on step 2.
        EXPECT_FALSE(Field(&author, "Input_H")->isVisible());
        author.wizard()->forward();
        ASSERT_EQ(author.wizard()->currentStep(), 2);
        EXPECT_TRUE(Field(&author, "Input_H")->isVisible());
        Field(&author, "Input_H")->setText(QStringLiteral("3.5"));
        FileDialogs::setNextAnswer(path);
        author.saveProject();
    }

    // History 1: a new window opens the project. History 2: a window that had computed a residence
    // with a 1.5 m door before.
    SmokeCalcWindow fresh;
    FileDialogs::setNextAnswer(path);
    fresh.loadProject();
    runAllSteps(fresh);
    SmokeCalcWindow used;
    // The 1.5 m door and the computed residence must leave no trace once the project is loaded.
    Field(&used, "Input_H")->setText(QStringLiteral("1.5"));
    addStraightSection(used, QStringLiteral("2.5"));
    runAllSteps(used);
    ASSERT_TRUE(used.resultCurrent());
    FileDialogs::setNextAnswer(path);
    // Loading into a window with a current result replaces every input, including the door height
    // asked on step 2.
    used.loadProject();
    runAllSteps(used);
    ASSERT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('\n')).toStdString();

    EXPECT_EQ(used.reportLines(), fresh.reportLines());
    EXPECT_EQ(used.echoLines(), fresh.echoLines());
    EXPECT_TRUE(fresh.echoLines().contains(QStringLiteral("    9. Задано : Высота двери, H: 3.5 м")));
    // ho = 0.5*3.5 + 0.2
    EXPECT_TRUE(fresh.reportLines().join(QLatin1Char('\n')).contains(QStringLiteral("*КОРЕНЬ(1.95*(9.8*")));
    // And the command line.
    const CliRun cli = RunZarnikCliUtf8({QStringLiteral("smokecalc"), path});
    EXPECT_EQ(cli.exitCode, 0) << cli.err.toStdString();
    // The command line prints the export joined with "\n" and ends with one more newline.
    EXPECT_EQ(cli.out, SmokeTextExport(fresh.echoLines(), fresh.reportLines()).join(QLatin1Char('\n')) +
                           QLatin1Char('\n'));
}

TEST_F(SmokeCalcWindowTest, NegativeFanPressureIsShownMarkedAndNotHandedToTheSelection)
{
    MessageRecorder messages;
    SmokeCalcWindow window;
    addStraightSection(window);
    // A shaft this tall draws more than it loses: the fan would have to hold the smoke back.
    Field(&window, "Input_dH")->setText(QStringLiteral("1000"));
    runAllSteps(window);
    ASSERT_TRUE(window.resultCurrent());
    const QString report = window.reportLines().join(QLatin1Char('\n'));
    EXPECT_TRUE(report.contains(QStringLiteral("  ВНИМАНИЕ! Вентилятор дымоудаления: давление -")))
        << report.toStdString();
    // No selection window opens for a negative pressure; one message explains it instead.
    EXPECT_EQ(window.selectFan(), nullptr);
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].startsWith(QStringLiteral("Вентилятор дымоудаления: давление -")));
    EXPECT_TRUE(messages.texts[0].contains(QStringLiteral("давление естественной тяги Pт = ")));
    // The same text is part of the report.
    EXPECT_TRUE(report.contains(messages.texts[0]));
}

TEST_F(SmokeCalcWindowTest, FileDialogsStartInTheLastFolderOfTheirKind)
{
    // Removes the stored folders so each kind starts from the documents folder.
    Settings::open()->remove(QStringLiteral("LastFolders"));
    MessageRecorder messages;
    SmokeCalcWindow window;
    const QString documents = FileDialogs::documentsFolder();
    // A project without a name is offered as a visible file in the documents folder.
    FileDialogs::setNextAnswer(QString());
    window.saveProject();
    EXPECT_EQ(FileDialogs::lastStartingPoint(), QDir(documents).filePath(QStringLiteral("Проект.smkprj")));
    const QString path = QDir(work.path()).filePath(QStringLiteral("Вариант.smkprj"));
    FileDialogs::setNextAnswer(path);
    window.saveProject();
    FileDialogs::setNextAnswer(QString());
    window.loadProject();
    // Loading starts in the folder of the last saved project.
    EXPECT_EQ(FileDialogs::lastStartingPoint(), QFileInfo(path).absolutePath());
    // A text report is a kind of its own.
    addStraightSection(window);
    runAllSteps(window);
    FileDialogs::setNextAnswer(QString());
    window.exportText();
    // The text report does not share the project folder; it starts in the documents folder with
    // the name Отчет.txt.
    EXPECT_EQ(FileDialogs::lastStartingPoint(), QDir(documents).filePath(QStringLiteral("Отчет.txt")));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('\n')).toStdString();
}

struct FanCase
{
    int fanType;
    // The tab the selection window should open on, which is also the index of its series list.
    int page;
    // The field that receives the pressure: the static pressure for the roof fan, the total
    // pressure for the other fan.
    const char *pressureField;
};

TEST_F(SmokeCalcWindowTest, FanSelectionGetsTheDutyTheFireClassAndTheFanKind)
{
    // Points the data folder at the build folder so the selection window can find its fan data.
    DataFolder::setPath(QStringLiteral(ZARNIK_BIN_DIR));
    const FanCase cases[] = {{0, 0, "Input_Pst"}, {1, 1, "Input_Ptotal"}};
    for (const FanCase &c : cases) {
        SCOPED_TRACE(c.fanType);
        MessageRecorder messages;
        SmokeCalcWindow window;
        addStraightSection(window);
        RadioItem(&window, "RG_5_1", c.fanType)->click();
        runAllSteps(window);
        ASSERT_TRUE(window.resultCurrent());

        SmokeCalcInput in = window.input();
        const SmokeCalcRunOutcome expected = RunSmokeCalc(in);
        ASSERT_EQ(expected.status, CalcStatus::Done);
        // The caller owns the window selectFan returns; the unique_ptr deletes it after each case.
        std::unique_ptr<QWidget> opened(window.selectFan());
        auto *selection = qobject_cast<SelectionWindow *>(opened.get());
        ASSERT_NE(selection, nullptr);
        EXPECT_EQ(selection->family(), FanFamily::Smoke);
        EXPECT_EQ(selection->tabs()->currentIndex(), c.page);
        QListWidget *series = selection->seriesList(c.page);
        // Every series of the opened page starts checked, and there must be at least one.
        ASSERT_GT(series->count(), 0);
        for (int i = 0; i < series->count(); ++i)
            EXPECT_EQ(series->item(i)->checkState(), Qt::Checked) << series->item(i)->text().toStdString();
        // The flow and pressure arrive formatted by FormatRounded from the model's values for the
        // same inputs.
        EXPECT_EQ(Field(selection, "Input_Q")->text(), FormatRounded(expected.result.Gv));
        EXPECT_EQ(Field(selection, c.pressureField)->text(), FormatRounded(expected.result.Pv));
        // Fire class 1 for a smoke temperature above 400, otherwise 0.
        EXPECT_EQ(selection->input().fireClass, expected.result.Tv > 400 ? 1 : 0);
        EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('\n')).toStdString();
    }
    // Clears the data folder so later tests do not see it.
    DataFolder::setPath(QString());
}

// Pictures of the window at every step on a 1366x768 screen, for a look by eye: run under a display
// with ZARNIK_SCREENSHOT_DIR set; skipped otherwise.
TEST(Screenshots, SmokeCalcWindow)
{
    const QString dir = qEnvironmentVariable("ZARNIK_SCREENSHOT_DIR");
    // The pictures are taken only when the variable names a folder.
    if (dir.isEmpty())
        GTEST_SKIP() << "set ZARNIK_SCREENSHOT_DIR to take the pictures";
    QDir().mkpath(dir);
    DataFolder::setPath(QStringLiteral(ZARNIK_BIN_DIR));
    ScopedWorkFolder work;
    ScopedDecimalSeparator comma{QLatin1Char(',')};
    MessageRecorder messages;
    SmokeCalcWindow window;
    // The client area of a maximised child under the main window's menu and status bar.
    window.resize(1366, 660);
    window.show();
    // Events are processed and 200 ms waited so layout and painting finish before each picture.
    const auto grab = [&](const QString &name) {
        QApplication::processEvents();
        QTest::qWait(200);
        window.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    };
    window.findChild<QRadioButton *>(QStringLiteral("RB_D"))->click();
    window.findChild<QRadioButton *>(QStringLiteral("RB_P"))->click();
    Field(&window, "Input_Yz")->setText(QStringLiteral("5"));
    Field(&window, "Input_Pf")->setText(QStringLiteral("10"));
    grab(QStringLiteral("smokecalc_step1_other_room"));
    window.wizard()->forward();
    grab(QStringLiteral("smokecalc_step2_large_fire"));
    window.wizard()->forward();
    grab(QStringLiteral("smokecalc_step3"));
    window.wizard()->forward();
    addStraightSection(window);
    grab(QStringLiteral("smokecalc_step4"));
    window.wizard()->forward();
    RadioItem(&window, "RG_5_1", 1)->click();
    grab(QStringLiteral("smokecalc_step5_other_fan"));
    window.wizard()->forward();
    grab(QStringLiteral("smokecalc_result"));
    // Section dialog kind 2 is opened and grabbed separately, since the steps above never show it.
    SectionDialog *dialog = SectionDialog::instance(SectionFamily::Shaft);
    dialog->show();
    ChooseSectionKind(dialog, 2);
    QApplication::processEvents();
    QTest::qWait(200);
    dialog->grab().save(QDir(dir).filePath(QStringLiteral("smokecalc_section_dialog.png")));
    dialog->hide();
    // Clears the data folder set at the start.
    DataFolder::setPath(QString());
}

} // namespace

#include "SmokeCalcWindowTest.moc"
