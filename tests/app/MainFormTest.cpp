/*
 * Drives the main window through its menu actions, keyboard shortcuts and close paths. It checks
 * window numbering, the menu layout and status tips, the shared windows, project save prompts and
 * the persisted all-commands choice. Each fixture test starts from a temporary data folder holding
 * Org.txt with "1" and a frame that is shown and active, so key clicks sent to the frame reach its
 * shortcuts. MessageRecorder collects message texts and offered button lists and supplies answers
 * from its choices list. FileDialogs takes queued path answers, so the save and close flows run
 * without real dialogs. Parameterized tables cover each open command and each calculator that
 * keeps a project.
 */
#include "QtPrinters.h"
#include "TestSupport.h"
#include "app/ui/AboutDialog.h"
#include "app/ui/CalcWindowFactory.h"
#include "app/ui/MainWindow.h"
#include "app/ui/SharedWindows.h"
#include "app/ui/Startup.h"
#include "catalogue/FanFamily.h"
#include "common/Company.h"
#include "common/ui/ProjectWindow.h"
#include "common/ui/SpinEdit.h"
#include "curtains/ui/CurtainWindow.h"
#include "heaters/ui/HeatingUnitWindow.h"
#include "modular/ui/ModularUnitWindow.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/SharedWindow.h"
#include "pressurization/ui/PressurizationWindow.h"
#include "selection/ui/FanChooserWindow.h"
#include "smokecalc/ui/SmokeCalcWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace zarnik;

namespace {

// A main window on a temporary data folder, shown and active so window shortcuts reach it.
class MainFormFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Org.txt is written before the frame is constructed, because the frame reads it when
        // created (see FrameReadsOrgTxtWhenCreated).
        data.writeFile(QStringLiteral("Org.txt"), "1\n");
        form = std::make_unique<MainWindow>();
        form->show();
        form->activateWindow();
        // Window-context shortcuts only fire in the active window, so the test stops here if the
        // frame never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // Returns nullptr when no action has that object name.
    QAction *item(const char *name) const { return form->findChild<QAction *>(QString::fromLatin1(name)); }

    QString activeCaption() const
    {
        QMdiSubWindow *sub = form->MdiArea()->activeSubWindow();
        // An empty string when no subwindow is active or the active one has no widget.
        return sub && sub->widget() ? sub->widget()->windowTitle() : QString();
    }

    QStringList openCaptions() const
    {
        QStringList captions;
        for (QMdiSubWindow *sub : form->MdiArea()->subWindowList()) {
            // A closed subwindow can stay in subWindowList until its deferred deletion runs;
            // skipping hidden ones leaves only the windows still open.
            if (!sub->isHidden())
                captions << sub->widget()->windowTitle();
        }
        return captions;
    }

    // Ctrl+O is the shortcut of N26, the general-purpose fan selection in the command table.
    void openGeneralSelection() { QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier); }

    test::ScopedDataFolder data;
    MessageRecorder messages;
    std::unique_ptr<MainWindow> form;
};

TEST_F(MainFormFixture, FrameReadsOrgTxtWhenCreated)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Зарник:"));
    // The index comes from the "1" that SetUp wrote to Org.txt.
    EXPECT_EQ(Company::OrgIndex(), 1);
    EXPECT_EQ(MainWindow::instance(), form.get());
    EXPECT_TRUE(messages.texts.isEmpty()); // nothing to report on a missing background picture
}

TEST_F(MainFormFixture, NumbersCountOpenWindows)
{
    const QString prefix = QStringLiteral("Подбор вентиляторов общего назначения: Вариант-");
    openGeneralSelection();
    EXPECT_EQ(activeCaption(), prefix + QStringLiteral("1"));
    openGeneralSelection();
    openGeneralSelection();
    // The three windows were numbered 1, 2 and 3 in turn.
    EXPECT_EQ(form->CalcWindowCount(), 3);

    // Closing the first of three and opening another repeats the number 3.
    form->MdiArea()->subWindowList().first()->close();
    EXPECT_EQ(form->CalcWindowCount(), 2);
    // With two windows open the new one gets 2 + 1 = 3, repeating the last window's number, so
    // numbering follows the open count and not the highest number used.
    openGeneralSelection();
    EXPECT_EQ(openCaptions(), (QStringList{prefix + QStringLiteral("2"), prefix + QStringLiteral("3"),
                                           prefix + QStringLiteral("3")}));

    // Once the closed window is really gone the count is still right; with all closed, 1 again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form->MdiArea()->subWindowList().size(), 3);
    form->MdiArea()->closeAllSubWindows();
    EXPECT_EQ(form->CalcWindowCount(), 0);
    // With nothing open, a window of a different kind also starts at 1.
    QTest::keyClick(form.get(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(activeCaption(), QStringLiteral("Подбор вентиляторов дымоудаления: Вариант-1"));
}

TEST_F(MainFormFixture, ClosedWindowIsDestroyed)
{
    openGeneralSelection();
    // The QPointer becomes null once the widget is deleted. close() only schedules that deletion,
    // so the flush on the next lines is needed before checking.
    QPointer<QWidget> window = form->MdiArea()->activeSubWindow()->widget();
    ASSERT_TRUE(window);
    form->MdiArea()->activeSubWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

// One command of the "Открыть" menu: how it is reached and what it opens.
struct CommandCase
{
    // The action's object name, as found by item().
    const char *item;
    const char *caption; // menu caption
    // Expected visibility of the action in the menu; hidden actions are still checked through
    // their keys.
    bool visible;
    const char *shortcut; // empty: none
    // Compared with the new window's objectName().
    const char *windowClass;
    const char *prefix; // caption prefix of the new window
};

// Makes gtest print only the action name for a parameter in failure output.
void PrintTo(const CommandCase &c, std::ostream *os)
{
    *os << c.item;
}

class MenuCommandTest : public MainFormFixture, public ::testing::WithParamInterface<CommandCase>
{
};

TEST_P(MenuCommandTest, OpensNumberedWindow)
{
    const CommandCase &c = GetParam();
    QAction *action = item(c.item);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(action->isVisible(), c.visible);
    // An empty shortcut string makes an empty QKeySequence, so a case with "" expects the action
    // to have no shortcut.
    EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(c.shortcut)));

    const QKeySequence keys(QString::fromLatin1(c.shortcut));
    // Cases with a key go through the keyboard and the others through trigger(), so each command
    // is reached the way a user could reach it.
    const auto run = [&] {
        if (keys.isEmpty()) {
            action->trigger();
        } else {
            // Hidden or not, the key works from the frame.
            QTest::keySequence(form.get(), keys);
        }
    };
    run();
    // Stops before activeSubWindow() is dereferenced if nothing opened.
    ASSERT_EQ(form->CalcWindowCount(), 1);
    QWidget *window = form->MdiArea()->activeSubWindow()->widget();
    EXPECT_EQ(window->objectName(), QString::fromLatin1(c.windowClass));
    // The number is appended straight to the prefix, so a prefix ending in "Вариант" without a
    // dash gives "...: Вариант1".
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.prefix) + QStringLiteral("1"));
    EXPECT_TRUE(form->MdiArea()->activeSubWindow()->isMaximized());
    // The first window is still open, so the second one gets 1 + 1 = 2.
    run();
    EXPECT_EQ(activeCaption(), QString::fromUtf8(c.prefix) + QStringLiteral("2"));
}

// The name generator uses the action name as the test name, which is a valid identifier for every
// case in the table.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuCommandTest,
    ::testing::Values(
        CommandCase{"FileNewItem", "&Подбор вентиляторов подпора", true, "Ctrl+N", "TMDIChild",
                    "Подбор вентиляторов подпора: Вариант-"},
        CommandCase{"N26", "&Подбор вентиляторов общего назначения", true, "Ctrl+O", "TMDIChild",
                    "Подбор вентиляторов общего назначения: Вариант-"},
        CommandCase{"FileNewItem_XAR", "Характеристики вентиляторов подпора и общего назначения", true,
                    "Ctrl+S", "TFormChildUtility",
                    " Групповые характеристики общеобменных вентиляторов по сериям : Вариант"},
        CommandCase{"N5", "Подбор вентиляторов &дымоудаления", true, "Ctrl+D", "TMDIChildSMK",
                    "Подбор вентиляторов дымоудаления: Вариант-"},
        CommandCase{"N6", "Характеристики вентиляторов дымоудаления", true, "Ctrl+H", "TFormChildUtilitySMK",
                    " Групповые характеристики по сериям вентиляторов дымоудаления: Вариант"},
        CommandCase{"N9", "Подбор агрегатов вентиляционных сборных", false, "Ctrl+P", "TMDIChildPritoch",
                    " Подбор агрегатов вентиляционных сборных: Вариант-"},
        CommandCase{"N13", "Расчет системы дымоудаления", false, "Ctrl+G", "TMDIChildSmkCalk",
                    " Расчет системы дымоудаления: Вариант-"},
        CommandCase{"N12", "Расчет системы противодымной защиты", false, "Ctrl+Alt+P", "TMDIChildPodpor",
                    " Расчет системы противодымной защиты: Вариант-"},
        CommandCase{"N14", "Расчет воздушных завес ОРМ", false, "Ctrl+W", "TMDIChildVozdZavesaORM",
                    " Расчет воздушной завесы ОРМ: Вариант-"},
        CommandCase{"N22", "Расчет воздушных завес ТЕЛ", false, "Ctrl+Z", "TMDIChildVozdZavesaTEL",
                    " Расчет воздушной завесы ТЕЛ: Вариант-"},
        CommandCase{"N11", "Расчет воздушных завес МАГР (\"Вилар\")", false, "Ctrl+R",
                    "TMDIChildVozdZavesaMAGR", " Расчет воздушных завес серии \"Вилар\": Вариант-"},
        // Hidden without a shortcut: unreachable for the user, still wired.
        CommandCase{"N24", "Расчет агрегатов воздушных тепловых ТОРН", false, "", "TMDIChildVozdAgregatTORN",
                    " Расчет воздушных тепловых агрегатов ТОРН: Вариант-"},
        // Beyond the documented menu: the duty schedule.
        CommandCase{"ScheduleItem", "Пакетный подбор...", true, "", "ScheduleWindow",
                    " Пакетный подбор вентиляторов: Вариант-"}),
    [](const auto &info) { return std::string(info.param.item); });

TEST_F(MainFormFixture, MenuLayoutAndHints)
{
    const QList<QAction *> top = form->menuBar()->actions();
    // The third top-level menu exists but is hidden until all commands are shown.
    ASSERT_EQ(top.size(), 3);
    EXPECT_EQ(top[0]->text(), QStringLiteral("&Открыть"));
    EXPECT_EQ(top[1]->text(), QStringLiteral("О системах ПДВ"));
    EXPECT_EQ(top[2]->text(), QStringLiteral("&Помощь"));
    EXPECT_TRUE(top[0]->isVisible() && top[1]->isVisible());
    EXPECT_FALSE(top[2]->isVisible());

    QStringList order;
    for (QAction *a : top[0]->menu()->actions())
        order << a->objectName();
    EXPECT_EQ(order, QStringList({"FileNewItem",
                                  "N26",
                                  "FileNewItem_XAR",
                                  "N8",
                                  "N5",
                                  "N6",
                                  "N7",
                                  "N9",
                                  "N13",
                                  "N12",
                                  "N19",
                                  "N14",
                                  "N22",
                                  "N11",
                                  "N24",
                                  "ScheduleItem",
                                  "N1",
                                  "QRP1",
                                  "AllCommandsItem",
                                  "N20",
                                  "FileExitItem",
                                  "Menu_RusToLat"}));

    // Only the long part of a hint reaches the status bar.
    EXPECT_EQ(item("FileNewItem")->statusTip(), QStringLiteral("Выбирите для подбора вентиляторов подпора"));
    EXPECT_EQ(item("N11")->statusTip(),
              QStringLiteral("Выбирите для расчета воздушных завес МАГР (\"Вилар\")"));
    // The top-level menus have no long part, so their tip is the caption without the ampersand.
    EXPECT_EQ(top[1]->statusTip(), QStringLiteral("О системах ПДВ"));
    EXPECT_EQ(top[2]->statusTip(), QStringLiteral("Помощь"));

    QStringList shownDocs;
    // Only the visible items count; the hidden documents appear once all commands are shown.
    for (QAction *a : top[1]->menu()->actions()) {
        if (a->isVisible())
            shownDocs << a->text();
    }
    EXPECT_EQ(shownDocs,
              QStringList({QStringLiteral("О компании"),
                           QStringLiteral("Описание вентиляторов систем противодымной вентиляции")}));
    // Hidden and without a key, this item is reachable only by trigger() or after all commands are
    // shown.
    EXPECT_FALSE(item("Menu_RusToLat")->isVisible());
    EXPECT_TRUE(item("Menu_RusToLat")->shortcut().isEmpty());
}

TEST_F(MainFormFixture, HiddenStatusTipShowsInStatusBar)
{
    // Sends the tip event to the frame directly, as hovering the item would, and checks that the
    // frame puts the text in its status bar.
    QStatusTipEvent tip(item("N5")->statusTip());
    QCoreApplication::sendEvent(form.get(), &tip);
    EXPECT_EQ(form->statusBar()->currentMessage(),
              QStringLiteral("Выбирите для подбора вентиляторов дымоудаления"));
}

TEST_F(MainFormFixture, CtrlXClosesFrame)
{
    openGeneralSelection();
    // The general selection window keeps no project, so no question is asked and the frame closes
    // with all its windows.
    QTest::keyClick(form.get(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->CalcWindowCount(), 0);
}

TEST_F(MainFormFixture, DocumentItemsReachTheViewerHook)
{
    // Both documents are missing from the temporary folder, so each item reports through the
    // message hook and opens no window.
    item("N3")->trigger();
    item("N25")->trigger();
    EXPECT_EQ(messages.texts, (QStringList{QStringLiteral("Не удается найти файл Manual.rtf?!"),
                                           QStringLiteral("Не удается найти файл:VozdZavesa.rtf  ?!")}));
    EXPECT_EQ(form->CalcWindowCount(), 0);
}

TEST_F(MainFormFixture, TransliterationLogsIntoHiddenList)
{
    EXPECT_FALSE(form->LogDock()->isVisible());
    // With no file to rename, no line is logged and the dock stays hidden.
    item("Menu_RusToLat")->trigger(); // nothing to copy: the list stays hidden
    EXPECT_FALSE(form->LogDock()->isVisible());

    data.writeFile(QStringLiteral("ТЕЛw.bmp"), "picture");
    // Only the file with a Cyrillic name is logged. zarnik.bmp is already Latin and adds no line,
    // so the count is exactly 1.
    data.writeFile(QStringLiteral("zarnik.bmp"), "logo");
    item("Menu_RusToLat")->trigger();
    ASSERT_EQ(form->LogList()->count(), 1);
    EXPECT_EQ(form->LogList()->item(0)->text(), QStringLiteral("ТЕЛw.bmp -> TELw.bmp"));
    EXPECT_TRUE(form->LogDock()->isVisible());
    EXPECT_TRUE(QFile::exists(data.filePath(QStringLiteral("TELw.bmp"))));
}

TEST_F(MainFormFixture, SharedWindowsCreatedOnceAndHidden)
{
    // The about box is created hidden and parented to the frame.
    CreateSharedWindows(form.get());
    QPointer<AboutDialog> about = AboutDialog::instance();
    QPointer<FanChooserWindow> chooser = FanChooserWindow::of(FanFamily::Pressurization);
    ASSERT_TRUE(about);
    EXPECT_FALSE(about->isVisible());
    EXPECT_EQ(about->windowTitle(), QStringLiteral("О программе..."));
    EXPECT_EQ(about->parent(), form.get());
    // Pressurization fans are shown by the general chooser; smoke-exhaust fans have their own.
    EXPECT_EQ(chooser.data(), FanChooserWindow::of(FanFamily::General));
    EXPECT_EQ(chooser->objectName(), QStringLiteral("TFormGrPodbor"));
    EXPECT_EQ(FanChooserWindow::of(FanFamily::Smoke)->objectName(), QStringLiteral("TFormGrPodborSMK"));
    // A second call keeps the existing windows; the instance is unchanged.
    CreateSharedWindows(form.get());
    EXPECT_EQ(AboutDialog::instance(), about.data());
    // They belong to the frame and go with it.
    form.reset();
    EXPECT_TRUE(about.isNull());
    EXPECT_TRUE(chooser.isNull());
    // Resets the shared-window owner, since the frame it pointed at has been destroyed.
    SetSharedWindowOwner(nullptr);
}

// A calculation window that may refuse to close, counting how often it is asked.
class RefusingWindow : public QWidget
{
public:
    // When true, closeEvent ignores the close.
    bool refuse = false;
    // Counts every close request, whether it came from the widget or from its frame.
    int asked = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++asked;
        event->setAccepted(!refuse);
    }
};

TEST_F(MainFormFixture, ClosingAWindowClosesItsFrame)
{
    // The windows with a close button of their own, from the menu and from a calculator.
    struct Case
    {
        const char *keys; // empty: a selection window handed a duty by a calculator
        const char *button;
    };
    // Five rounds. The two selection windows and the handed window close with Button_Close; the
    // two characteristics windows (Ctrl+S, Ctrl+H) close with Button1.
    for (const Case &c : {Case{"Ctrl+O", "Button_Close"}, Case{"Ctrl+D", "Button_Close"},
                          Case{"", "Button_Close"}, Case{"Ctrl+S", "Button1"}, Case{"Ctrl+H", "Button1"}}) {
        SCOPED_TRACE(c.keys);
        openGeneralSelection();
        // An empty key string selects the calculator path: a pressurization selection window is
        // created and added to the frame directly.
        if (*c.keys) {
            QTest::keySequence(form.get(), QKeySequence(QString::fromLatin1(c.keys)));
        } else {
            QWidget *handed = CreateSelectionWindow(FanFamily::Pressurization);
            handed->setWindowTitle(QStringLiteral("Зарник-подбор"));
            form->AddCalcWindow(handed);
        }
        // The general selection window plus the one under test.
        ASSERT_EQ(form->CalcWindowCount(), 2);
        QWidget *window = form->MdiArea()->activeSubWindow()->widget();
        auto *close = window->findChild<QPushButton *>(QString::fromLatin1(c.button));
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->text(), QStringLiteral("Закрыть"));
        QTest::mouseClick(close, Qt::LeftButton);
        // Flushes the deferred deletion so the subwindow count below reflects what the close
        // button left.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // No empty frame stays behind: the next window takes number 2 again.
        EXPECT_EQ(form->MdiArea()->subWindowList().size(), 1);
        openGeneralSelection();
        EXPECT_EQ(activeCaption(), QStringLiteral("Подбор вентиляторов общего назначения: Вариант-2"));
        // Each round ends with no subwindows, so the next round's numbering again starts from 1.
        form->MdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(form->MdiArea()->subWindowList().isEmpty());
    }
}

TEST_F(MainFormFixture, FrameAsksItsWindowOnceAndKeepsARefusingOne)
{
    // Created without a parent; OpenCalcWindow puts it into a subwindow of the frame.
    auto *window = new RefusingWindow;
    window->refuse = true;
    QMdiSubWindow *frame = form->OpenCalcWindow(window, QStringLiteral("Проба: Вариант-"));
    // A direct close asks the widget once (asked 1). It refuses, so the window stays open and
    // counted.
    window->close();
    EXPECT_EQ(window->asked, 1);
    EXPECT_EQ(form->CalcWindowCount(), 1);
    EXPECT_TRUE(window->isVisible());
    // Closing the frame asks the widget again (asked 2), and the refusal keeps the frame as well.
    frame->close();
    EXPECT_EQ(window->asked, 2);
    EXPECT_EQ(form->CalcWindowCount(), 1);
    window->refuse = false;
    // The third request (asked 3) is accepted, which removes the window and brings the count to 0.
    window->close();
    EXPECT_EQ(window->asked, 3);
    EXPECT_EQ(form->CalcWindowCount(), 0);
}

TEST_F(MainFormFixture, MenuKeysWinOverTheFocusedField)
{
    openGeneralSelection();
    QPointer<QLineEdit> field = form->MdiArea()
                                    ->activeSubWindow()
                                    ->widget()
                                    ->findChild<SpinEdit *>(QStringLiteral("Input_Q"))
                                    ->findChild<QLineEdit *>();
    ASSERT_TRUE(field);
    field->setFocus();
    field->selectAll();
    // The field's text is replaced by "7300" so there is typing an undo could take back.
    QTest::keyClicks(field, QStringLiteral("7300"));
    ASSERT_EQ(field->text(), QStringLiteral("7300"));
    // Ctrl+Z opens the TEL curtain window instead of undoing the typing.
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("7300"));
    // The general selection window is still open, so the new curtain window is number 2.
    EXPECT_EQ(activeCaption(), QStringLiteral(" Расчет воздушной завесы ТЕЛ: Вариант-2"));

    // Ctrl+X in a plain text field ends the program instead of cutting the text.
    QPointer<QLineEdit> name = form->MdiArea()->activeSubWindow()->widget()->findChild<QLineEdit *>(
        QStringLiteral("Input_ProjectName"));
    ASSERT_TRUE(name);
    name->setFocus();
    name->setText(QStringLiteral("Склад"));
    name->selectAll();
    // Choice 1 is "Не сохранять" in the save question's button list, so the prompt about the
    // changed curtain project lets the program end.
    messages.choices = {1}; // the changed curtain project is not saved
    QTest::keyClick(name, Qt::Key_X, Qt::ControlModifier);
    // The frame is only closed, not destroyed, so the field still exists; its unchanged text shows
    // nothing was cut.
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), QStringLiteral("Склад"));
    EXPECT_FALSE(form->isVisible());
}

// The calculator windows that keep a project, by the key or menu item that opens them.
struct ProjectCase
{
    const char *item;
    // File extension used to build the saved project's path.
    const char *extension;
};

void PrintTo(const ProjectCase &c, std::ostream *os)
{
    *os << c.item;
}

// The window's own "open project" command.
void loadProjectOf(QWidget *window)
{
    // Each calculator class has its own loadProject, so the window is matched against each in
    // turn. loadProject takes its path from the next queued FileDialogs answer.
    if (auto *w = dynamic_cast<SmokeCalcWindow *>(window))
        w->loadProject();
    else if (auto *w = dynamic_cast<PressurizationWindow *>(window))
        w->loadProject();
    else if (auto *w = dynamic_cast<ModularUnitWindow *>(window))
        w->loadProject();
    else if (auto *w = dynamic_cast<CurtainWindow *>(window))
        w->loadProject();
    else if (auto *w = dynamic_cast<HeatingUnitWindow *>(window))
        w->loadProject();
    else
        ADD_FAILURE() << "not a calculator window";
}

class ProjectStateTest : public MainFormFixture, public ::testing::WithParamInterface<ProjectCase>
{
};

TEST_P(ProjectStateTest, ChangedOnlyUntilSavedOrLoaded)
{
    QAction *open = item(GetParam().item);
    ASSERT_NE(open, nullptr);
    open->trigger();
    QWidget *window = form->MdiArea()->activeSubWindow()->widget();
    auto *project = dynamic_cast<ProjectWindow *>(window);
    ASSERT_NE(project, nullptr);
    auto *name = window->findChild<QLineEdit *>(QStringLiteral("Input_ProjectName"));
    ASSERT_NE(name, nullptr);
    const QString opened = name->text();
    EXPECT_FALSE(project->projectModified()); // as it opened, with the user's last values

    name->setText(QStringLiteral("Корпус 2"));
    EXPECT_TRUE(project->projectModified());
    // The modified state compares against the opened values, so restoring the text clears it
    // without a save.
    name->setText(opened); // back as it was: nothing to save
    EXPECT_FALSE(project->projectModified());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Корпус.") + QString::fromLatin1(GetParam().extension));
    name->setText(QStringLiteral("Корпус 2"));
    // An empty answer stands for a cancelled dialog: the save reports false and the project stays
    // modified.
    FileDialogs::setNextAnswer(QString()); // the save dialog cancelled
    EXPECT_FALSE(project->saveProjectBeforeExit());
    EXPECT_TRUE(project->projectModified());
    FileDialogs::setNextAnswer(path);
    // With a path queued, the save writes the file and the project counts as unchanged again.
    EXPECT_TRUE(project->saveProjectBeforeExit());
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(project->projectModified());

    name->setText(QStringLiteral("Корпус 3"));
    EXPECT_TRUE(project->projectModified());
    // Loading the saved project: what the window holds is the file again.
    open->trigger();
    QWidget *second = form->MdiArea()->activeSubWindow()->widget();
    FileDialogs::setNextAnswer(path);
    loadProjectOf(second);
    EXPECT_EQ(second->findChild<QLineEdit *>(QStringLiteral("Input_ProjectName"))->text(),
              QStringLiteral("Корпус 2"));
    EXPECT_FALSE(dynamic_cast<ProjectWindow *>(second)->projectModified());
    // Drops unused queued answers so they cannot reach later tests.
    FileDialogs::clearAnswers();
}

INSTANTIATE_TEST_SUITE_P(Table, ProjectStateTest,
                         ::testing::Values(ProjectCase{"N13", "smkprj"}, ProjectCase{"N12", "podporprj"},
                                           ProjectCase{"N9", "pritochprj"}, ProjectCase{"N14", "ormprj"},
                                           ProjectCase{"N22", "telprj"}, ProjectCase{"N11", "vilarprj"},
                                           ProjectCase{"N24", "tornprj"}),
                         [](const auto &info) { return std::string(info.param.item); });

TEST_F(MainFormFixture, LeavingAsksOnceForTheChangedProjects)
{
    // Opens windows numbered 1 to 4: Ctrl+G smoke calculation, Ctrl+R curtain, Ctrl+Alt+P
    // pressurization, then the general selection. Only windows 1 and 3 get a changed project name.
    QTest::keySequence(form.get(), QKeySequence(QStringLiteral("Ctrl+G")));
    QWidget *smoke = form->MdiArea()->activeSubWindow()->widget();
    QTest::keySequence(form.get(), QKeySequence(QStringLiteral("Ctrl+R"))); // left as it opened
    QTest::keySequence(form.get(), QKeySequence(QStringLiteral("Ctrl+Alt+P")));
    QWidget *pressurization = form->MdiArea()->activeSubWindow()->widget();
    for (QWidget *w : {smoke, pressurization})
        w->findChild<QLineEdit *>(QStringLiteral("Input_ProjectName"))->setText(QStringLiteral("Корпус"));
    openGeneralSelection(); // no project at all

    const QStringList buttons{QStringLiteral("Сохранить"), QStringLiteral("Не сохранять"),
                              QStringLiteral("Отмена")};
    // Index 2 of the buttons list below is "Отмена".
    messages.choices = {2}; // "Отмена": nothing closes
    QTest::keyClick(form.get(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->CalcWindowCount(), 4);
    // One question was offered, naming both changed projects but not the unchanged curtain or the
    // project-less selection.
    ASSERT_EQ(messages.offered, QList<QStringList>{buttons});
    EXPECT_EQ(messages.texts.constLast(), QStringLiteral("Изменения проектов не сохранены:\n\n"
                                                         "Расчет системы дымоудаления: Вариант-1\n"
                                                         "Расчет системы противодымной защиты: Вариант-3\n\n"
                                                         "Сохранить перед выходом?"));

    // "Сохранить": each window saves in turn; a cancelled dialog keeps the program open.
    QTemporaryDir dir;
    // Two answers for the two saves in order: a path for the smoke project, then an empty answer
    // that cancels the pressurization save and keeps the program open.
    FileDialogs::setNextAnswer(dir.filePath(QStringLiteral("Корпус.smkprj")));
    FileDialogs::setNextAnswer(QString());
    messages.choices = {0};
    form->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->CalcWindowCount(), 4);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("Корпус.smkprj"))));
    // The window whose save was cancelled is left active.
    EXPECT_EQ(form->MdiArea()->activeSubWindow()->widget(), pressurization);

    // Now only the pressurization project is named; "Не сохранять" ends the program.
    messages.choices = {1};
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->CalcWindowCount(), 0);
    // One question from each of the three close attempts. The last one uses the singular wording
    // because only one project is still changed.
    EXPECT_EQ(messages.offered.size(), 3);
    EXPECT_EQ(messages.texts.constLast(), QStringLiteral("Изменения проекта не сохранены:\n\n"
                                                         "Расчет системы противодымной защиты: Вариант-3\n\n"
                                                         "Сохранить перед выходом?"));
    FileDialogs::clearAnswers();
}

TEST_F(MainFormFixture, AllCommandsShowEveryHiddenItemAndKeepTheKeys)
{
    // Items hidden by default; each must appear once all commands are shown.
    const QStringList hidden{"N9",  "N13", "N12", "N14", "N22", "N11", "N24", "Menu_RusToLat",
                             "N15", "N16", "N25", "N18", "N23", "N21", "N17"};
    QAction *allCommands = item("AllCommandsItem");
    ASSERT_NE(allCommands, nullptr);
    EXPECT_EQ(allCommands->text(), QStringLiteral("Показывать все команды"));
    EXPECT_TRUE(allCommands->isCheckable());
    EXPECT_FALSE(allCommands->isChecked());
    QAction *helpMenu = form->menuBar()->actions().at(2);
    for (const QString &name : hidden)
        EXPECT_FALSE(item(name.toLatin1().constData())->isVisible()) << name.toStdString();

    // Triggering the checkable item checks it and shows the hidden items together with the help
    // menu.
    allCommands->trigger();
    EXPECT_TRUE(form->allCommandsShown());
    for (const QString &name : hidden)
        EXPECT_TRUE(item(name.toLatin1().constData())->isVisible()) << name.toStdString();
    EXPECT_TRUE(helpMenu->isVisible());
    EXPECT_TRUE(item("N4")->isVisible());
    // A shown item answers its key once: one window per press, no ambiguous twin.
    QTest::keySequence(form.get(), QKeySequence(QStringLiteral("Ctrl+W")));
    EXPECT_EQ(form->CalcWindowCount(), 1);
    EXPECT_EQ(activeCaption(), QStringLiteral(" Расчет воздушной завесы ОРМ: Вариант-1"));

    // The choice is the user's: kept when the program ends, read by the next frame.
    form->close();
    form = std::make_unique<MainWindow>();
    EXPECT_TRUE(form->allCommandsShown());
    EXPECT_TRUE(item("N24")->isVisible());
    EXPECT_TRUE(item("AllCommandsItem")->isChecked());
    // Unchecking hides the items and the help menu again.
    item("AllCommandsItem")->trigger();
    EXPECT_FALSE(item("N24")->isVisible());
    EXPECT_FALSE(form->menuBar()->actions().at(2)->isVisible());
    // The new frame must be shown and active before its shortcuts can take keys.
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keySequence(form.get(), QKeySequence(QStringLiteral("Ctrl+W")));
    // A hidden item still answers its key, and opens exactly one window.
    EXPECT_EQ(form->CalcWindowCount(), 1);
    form->close();
    form = std::make_unique<MainWindow>();
    EXPECT_FALSE(form->allCommandsShown());
    // The program's option shows them for one run without changing the user's choice.
    form->setAllCommandsShown(true);
    EXPECT_TRUE(item("N17")->isVisible());
    form->close();
    // A temporary frame is built just to read the stored choice after the close.
    EXPECT_FALSE(MainWindow().allCommandsShown());
}

TEST(ProgramOptionsTest, AllCommandsHelpAndRefusals)
{
    QString message;
    bool help = false;
    const auto parse = [&](const QStringList &args) {
        // The program name is prepended, since the first argument is treated as the program and
        // not as an option.
        return ParseProgramOptions(QStringList{QStringLiteral("zarnik")} + args, &message, &help);
    };
    ASSERT_TRUE(parse({}));
    // Each call returns a fresh result, so the parse is repeated to read its allCommands.
    EXPECT_FALSE(parse({})->allCommands);
    ASSERT_TRUE(parse({QStringLiteral("--all-commands")}));
    EXPECT_TRUE(parse({QStringLiteral("--all-commands")})->allCommands);

    // Help yields no options; it sets the help flag and puts the usage text, which names the
    // option, in the message.
    EXPECT_FALSE(parse({QStringLiteral("--help")}));
    EXPECT_TRUE(help);
    EXPECT_TRUE(message.contains(QStringLiteral("--all-commands")));
    // An unknown option fails with the help flag cleared and a non-empty message.
    EXPECT_FALSE(parse({QStringLiteral("--all")}));
    EXPECT_FALSE(help);
    EXPECT_FALSE(message.isEmpty());
    // A positional argument is refused with a message naming it.
    EXPECT_FALSE(parse({QStringLiteral("project.smkprj")}));
    EXPECT_EQ(message, QStringLiteral("Лишний аргумент: project.smkprj"));
}

} // namespace
