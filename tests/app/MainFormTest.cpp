#include "QtPrinters.h"
#include "TestSupport.h"
#include "app/ui/AboutDialog.h"
#include "app/ui/MainWindow.h"
#include "app/ui/SharedWindows.h"
#include "catalogue/FanFamily.h"
#include "common/Company.h"
#include "platform/Messages.h"
#include "platform/ui/SharedWindow.h"
#include "selection/ui/FanChooserWindow.h"

#include <QAction>
#include <QDockWidget>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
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
        data.writeFile(QStringLiteral("Org.txt"), "1\n");
        form = std::make_unique<MainWindow>();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    QAction *item(const char *name) const { return form->findChild<QAction *>(QString::fromLatin1(name)); }

    QString activeCaption() const
    {
        QMdiSubWindow *sub = form->MdiArea()->activeSubWindow();
        return sub && sub->widget() ? sub->widget()->windowTitle() : QString();
    }

    QStringList openCaptions() const
    {
        QStringList captions;
        for (QMdiSubWindow *sub : form->MdiArea()->subWindowList()) {
            if (!sub->isHidden())
                captions << sub->widget()->windowTitle();
        }
        return captions;
    }

    void openGeneralSelection() { QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier); }

    test::ScopedDataFolder data;
    MessageRecorder messages;
    std::unique_ptr<MainWindow> form;
};

TEST_F(MainFormFixture, FrameReadsOrgTxtWhenCreated)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Зарник:"));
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
    EXPECT_EQ(form->CalcWindowCount(), 3);

    // Closing the first of three and opening another repeats the number 3.
    form->MdiArea()->subWindowList().first()->close();
    EXPECT_EQ(form->CalcWindowCount(), 2);
    openGeneralSelection();
    EXPECT_EQ(openCaptions(), (QStringList{prefix + QStringLiteral("2"), prefix + QStringLiteral("3"),
                                           prefix + QStringLiteral("3")}));

    // Once the closed window is really gone the count is still right; with all closed, 1 again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form->MdiArea()->subWindowList().size(), 3);
    form->MdiArea()->closeAllSubWindows();
    EXPECT_EQ(form->CalcWindowCount(), 0);
    QTest::keyClick(form.get(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(activeCaption(), QStringLiteral("Подбор вентиляторов дымоудаления: Вариант-1"));
}

TEST_F(MainFormFixture, ClosedWindowIsDestroyed)
{
    openGeneralSelection();
    QPointer<QWidget> window = form->MdiArea()->activeSubWindow()->widget();
    ASSERT_TRUE(window);
    form->MdiArea()->activeSubWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

// One command of the "Открыть" menu: how it is reached and what it opens.
struct CommandCase
{
    const char *item;
    const char *caption; // menu caption
    bool visible;
    const char *shortcut; // empty: none
    const char *windowClass;
    const char *prefix; // caption prefix of the new window
};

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
    EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(c.shortcut)));

    const QKeySequence keys(QString::fromLatin1(c.shortcut));
    const auto run = [&] {
        if (keys.isEmpty()) {
            action->trigger();
        } else {
            // Hidden or not, the key works from the frame.
            QTest::keySequence(form.get(), keys);
        }
    };
    run();
    ASSERT_EQ(form->CalcWindowCount(), 1);
    QWidget *window = form->MdiArea()->activeSubWindow()->widget();
    EXPECT_EQ(window->objectName(), QString::fromLatin1(c.windowClass));
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.prefix) + QStringLiteral("1"));
    EXPECT_TRUE(form->MdiArea()->activeSubWindow()->isMaximized());
    run();
    EXPECT_EQ(activeCaption(), QString::fromUtf8(c.prefix) + QStringLiteral("2"));
}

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
    ASSERT_EQ(top.size(), 3);
    EXPECT_EQ(top[0]->text(), QStringLiteral("&Открыть"));
    EXPECT_EQ(top[1]->text(), QStringLiteral("О системах ПДВ"));
    EXPECT_EQ(top[2]->text(), QStringLiteral("&Помощь"));
    EXPECT_TRUE(top[0]->isVisible() && top[1]->isVisible());
    EXPECT_FALSE(top[2]->isVisible());

    QStringList order;
    for (QAction *a : top[0]->menu()->actions())
        order << a->objectName();
    EXPECT_EQ(order, QStringList({"FileNewItem",  "N26",          "FileNewItem_XAR",
                                  "N8",           "N5",           "N6",
                                  "N7",           "N9",           "N13",
                                  "N12",          "N19",          "N14",
                                  "N22",          "N11",          "N24",
                                  "ScheduleItem", "N1",           "QRP1",
                                  "N20",          "FileExitItem", "Menu_RusToLat"}));

    // Only the long part of a hint reaches the status bar.
    EXPECT_EQ(item("FileNewItem")->statusTip(), QStringLiteral("Выбирите для подбора вентиляторов подпора"));
    EXPECT_EQ(item("N11")->statusTip(),
              QStringLiteral("Выбирите для расчета воздушных завес МАГР (\"Вилар\")"));
    EXPECT_EQ(top[1]->statusTip(), QStringLiteral("О системах ПДВ"));
    EXPECT_EQ(top[2]->statusTip(), QStringLiteral("Помощь"));

    QStringList shownDocs;
    for (QAction *a : top[1]->menu()->actions()) {
        if (a->isVisible())
            shownDocs << a->text();
    }
    EXPECT_EQ(shownDocs,
              QStringList({QStringLiteral("О компании"),
                           QStringLiteral("Описание вентиляторов систем противодымной вентиляции")}));
    EXPECT_FALSE(item("Menu_RusToLat")->isVisible());
    EXPECT_TRUE(item("Menu_RusToLat")->shortcut().isEmpty());
}

TEST_F(MainFormFixture, HiddenStatusTipShowsInStatusBar)
{
    QStatusTipEvent tip(item("N5")->statusTip());
    QCoreApplication::sendEvent(form.get(), &tip);
    EXPECT_EQ(form->statusBar()->currentMessage(),
              QStringLiteral("Выбирите для подбора вентиляторов дымоудаления"));
}

TEST_F(MainFormFixture, CtrlXClosesFrame)
{
    openGeneralSelection();
    QTest::keyClick(form.get(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->CalcWindowCount(), 0);
}

TEST_F(MainFormFixture, DocumentItemsReachTheViewerHook)
{
    item("N3")->trigger();
    item("N25")->trigger();
    EXPECT_EQ(messages.texts, (QStringList{QStringLiteral("Не удается найти файл Manual.rtf?!"),
                                           QStringLiteral("Не удается найти файл:VozdZavesa.rtf  ?!")}));
    EXPECT_EQ(form->CalcWindowCount(), 0);
}

TEST_F(MainFormFixture, TransliterationLogsIntoHiddenList)
{
    EXPECT_FALSE(form->LogDock()->isVisible());
    item("Menu_RusToLat")->trigger(); // nothing to copy: the list stays hidden
    EXPECT_FALSE(form->LogDock()->isVisible());

    data.writeFile(QStringLiteral("ТЕЛw.bmp"), "picture");
    data.writeFile(QStringLiteral("zarnik.bmp"), "logo");
    item("Menu_RusToLat")->trigger();
    ASSERT_EQ(form->LogList()->count(), 1);
    EXPECT_EQ(form->LogList()->item(0)->text(), QStringLiteral("ТЕЛw.bmp -> TELw.bmp"));
    EXPECT_TRUE(form->LogDock()->isVisible());
    EXPECT_TRUE(QFile::exists(data.filePath(QStringLiteral("TELw.bmp"))));
}

TEST_F(MainFormFixture, SharedWindowsCreatedOnceAndHidden)
{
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
    CreateSharedWindows(form.get());
    EXPECT_EQ(AboutDialog::instance(), about.data());
    // They belong to the frame and go with it.
    form.reset();
    EXPECT_TRUE(about.isNull());
    EXPECT_TRUE(chooser.isNull());
    SetSharedWindowOwner(nullptr);
}

} // namespace
