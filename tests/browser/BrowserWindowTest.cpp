// The browser windows as a designer drives them: names and tabs, a name's fans in the grid and on
// the chart, the highlight of the selected fan, a label moved with the dialog and kept in the
// catalogue, and the browser sheet with its chart.
#include "BrowserFixture.h"

#include "browser/ui/SeriesBrowserWindow.h"
#include "browser/ui/SeriesReportForm.h"
#include "catalogue/CatalogueDb.h"
#include "fanviews/SheetReportInput.h"
#include "fanviews/ui/FanChartWindow.h"
#include "fanviews/ui/FanSheetWindow.h"
#include "platform/DecimalSeparator.h"
#include "platform/Messages.h"
#include "platform/ui/Chart.h"
#include "platform/ui/SharedWindow.h"
#include "viewers/ui/LabelShiftDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <qcustomplot.h>

using namespace zarnik;
using namespace zarnik::test;

namespace {

// Each test gets a fresh catalogue and work folder, a comma as decimal separator, and a recorder
// for the program's messages.
class BrowserWindowTest : public ::testing::Test
{
protected:
    // The sheet and chart windows opened by openDetails are shared, so they are deleted here,
    // before the fixture's members are destroyed.
    void TearDown() override { DeleteSharedWindows(); }

    // Presses the label dialog's buttons one after another as it comes up.
    void answerLabelDialog(const QStringList &buttons)
    {
        // The timer is parented to the application so it outlives this call, and it deletes itself
        // once every button is pressed. The modal dialog runs its own event loop, so the timer
        // still fires while moveLabel is blocked.
        auto *timer = new QTimer(qApp);
        // The list is shared so that every copy of the lambda takes buttons off the one list.
        auto remaining = std::make_shared<QStringList>(buttons);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, remaining] {
            auto *dialog = qobject_cast<LabelShiftDialog *>(QApplication::activeModalWidget());
            // Ticks that come before the dialog is up, or while another modal widget is active, do
            // nothing.
            if (!dialog || !dialog->isVisible())
                return;
            if (remaining->isEmpty()) {
                timer->deleteLater();
                return;
            }
            // One button is pressed per tick, found by object name; each given name must be a
            // button in the dialog.
            dialog->findChild<QPushButton *>(remaining->takeFirst())->click();
            if (remaining->isEmpty())
                timer->deleteLater();
        });
        timer->start(20);
    }

    BrowserCatalogue catalogue;
    // Numbers are shown with a comma, as the expected texts such as "72,5" assume.
    ScopedDecimalSeparator comma{QLatin1Char(',')};
    // Collects message texts instead of showing them, so a test can check that no message, or a
    // given one, was raised.
    MessageRecorder messages;
};

// Returns the texts of the list's items in row order.
QStringList itemTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

} // namespace

TEST_F(BrowserWindowTest, NamesTabsAndTheFansOfAName)
{
    SeriesBrowserWindow w(FanFamily::General);
    EXPECT_EQ(w.objectName(), QStringLiteral("TFormChildUtility"));
    // The fixture writes the names in another order, but the list holds each name once, sorted.
    EXPECT_EQ(itemTexts(w.nameList()), (QStringList{"ВРП \"Ко\" 5", "ТН 3,15", "ЯРМА 4"}));
    QStringList tabs;
    for (int i = 0; i < w.tabs()->count(); ++i)
        tabs << w.tabs()->tabText(i);
    // The first tab shows all three names; each of the others is a name's leading part, such as ТН
    // for ТН 3,15.
    EXPECT_EQ(tabs, (QStringList{"Все", "ВРП", "ТН", "ЯРМА"}));
    // Tab 2 (ТН) narrows the list to its one name.
    w.tabs()->setCurrentIndex(2);
    EXPECT_EQ(itemTexts(w.nameList()), QStringList{"ТН 3,15"});
    EXPECT_TRUE(w.nameList()->item(0)->icon().isNull());

    w.findChild<QPushButton *>(QStringLiteral("Button4"))->isEnabled();
    // No name is chosen after the tab change, so Button4 stays disabled until a row is set.
    EXPECT_FALSE(w.findChild<QPushButton *>(QStringLiteral("Button4"))->isEnabled());
    w.nameList()->setCurrentRow(0);
    EXPECT_TRUE(w.findChild<QPushButton *>(QStringLiteral("Button4"))->isEnabled());
    QTableWidget *grid = w.grid();
    // All three ТН 3,15 fans are in the grid. Column 1 holds the built name, here ТН 3,15-2-3 for
    // the fan with Polus 2.
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("ТН 3,15-2-3"));
    EXPECT_EQ(w.chart()->leftAxisTitle(), QStringLiteral("Статическое давление, Па"));

    // The first fan is selected: swapped into the last slot, drawn wide, its label highlighted.
    EXPECT_EQ(w.selectedFan(), 0);
    // Slot 2 is drawn last, on top. The selected fan 0 trades places with fan 2, which moves to
    // slot 0.
    EXPECT_EQ(w.fanInSlot(2), 0);
    EXPECT_EQ(w.fanInSlot(0), 2);
    EXPECT_EQ(w.chart()->seriesPenWidth(w.curveSeries(2)), 2);
    EXPECT_EQ(w.chart()->seriesPenWidth(w.curveSeries(0)), 1);
    EXPECT_EQ(w.chart()->labelBackground(w.labelItem(2)), QColor(255, 255, 207));
    EXPECT_EQ(w.chart()->labelFrameWidth(w.labelItem(2)), 3);
    EXPECT_EQ(w.chart()->labelFrameWidth(w.labelItem(0)), 1);
    // blink(false) shows the off phase of the highlight: the ordinary pen width and a white label
    // background.
    w.blink(false);
    EXPECT_EQ(w.chart()->seriesPenWidth(w.curveSeries(2)), 1);
    EXPECT_EQ(w.chart()->labelBackground(w.labelItem(2)), QColor(Qt::white));

    // Clicking the second row brings its fan to the top; the third fan is back in its own slot.
    grid->setCurrentCell(1, 1);
    EXPECT_EQ(w.selectedFan(), 1);
    EXPECT_EQ(w.fanInSlot(2), 1);
    EXPECT_EQ(w.fanInSlot(1), 2);
    EXPECT_EQ(w.fanInSlot(0), 0);
}

TEST_F(BrowserWindowTest, AClickOnACurveSelectsItsRow)
{
    SeriesBrowserWindow w(FanFamily::General);
    // The window is sized and shown so the chart has real geometry when clickAt maps the point.
    w.resize(1000, 800);
    w.show();
    ASSERT_TRUE(w.selectName(QStringLiteral("ТН 3,15")));
    QApplication::processEvents();
    // A point of the third fan's curve away from every label.
    const QPointF onCurve = w.listing().fans[2].drawn[3];
    // The click is given in chart units, and the grid's current row follows the chart's selection.
    w.chart()->clickAt(onCurve);
    EXPECT_EQ(w.selectedFan(), 2);
    EXPECT_EQ(w.grid()->currentRow(), 2);
}

TEST_F(BrowserWindowTest, MovedLabelIsStoredInTheCatalogue)
{
    SeriesBrowserWindow w(FanFamily::General);
    ASSERT_TRUE(w.selectName(QStringLiteral("ТН 3,15")));
    // Fan 2 (last flow 6000) stands at 48 %: 2880; right by 100 twice, then OK.
    const int slot = 1; // fan 2 stays in its own slot while fan 1 is selected
    ASSERT_EQ(w.fanInSlot(slot), 1);
    // The answers are set up before moveLabel, which opens the modal dialog and returns only after
    // OK.
    answerLabelDialog({"Button_Right", "Button_Right", "Button_OK"});
    w.moveLabel(slot);
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
    // 2880 + 2 × 100 = 3080, both in the listing and on the chart label.
    EXPECT_NEAR(w.listing().fans[1].label->at.x(), 3080, 1e-9);
    EXPECT_NEAR(w.chart()->labelPosition(w.labelItem(slot)).x(), 3080, 1e-9);

    QString error;
    // The value is read back through the program's own connection: LogMarks must be set and the
    // new flow stored.
    QSqlQuery q(OpenCatalogue(&error));
    q.exec(
        QStringLiteral("SELECT LogMarks, MarksPosition FROM razmkvm WHERE Name = 'ТН 3,15' AND Polus = 2"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 3080);
    q.finish();

    // A new window shows it there at once.
    SeriesBrowserWindow again(FanFamily::General);
    ASSERT_TRUE(again.selectName(QStringLiteral("ТН 3,15")));
    EXPECT_NEAR(again.listing().fans[1].label->at.x(), 3080, 1e-9);
}

TEST_F(BrowserWindowTest, ClickOnALabelAndOkWithoutAMoveStoresItsPresentFlow)
{
    SeriesBrowserWindow w(FanFamily::General);
    w.resize(1000, 800);
    w.show();
    ASSERT_TRUE(w.selectName(QStringLiteral("ТН 3,15")));
    QApplication::processEvents();
    // The refresh is done so the label's rectangle on the plot is known before it is clicked.
    w.chart()->refresh();
    const QRectF rect = w.chart()->labelRect(w.labelItem(0)); // fan 3, at its curve's end (1000)
    ASSERT_FALSE(rect.isEmpty());
    answerLabelDialog({"Button_OK"});
    // The click on the label opens the dialog, and OK is pressed without moving the label.
    QTest::mouseClick(w.chart()->plot(), Qt::LeftButton, Qt::KeyboardModifiers(), rect.center().toPoint());
    QString error;
    // Returns the stored flow of the Polus 6 fan, or -1 while its LogMarks is not yet set.
    auto stored = [&] {
        QSqlQuery q(OpenCatalogue(&error));
        q.exec(QStringLiteral(
            "SELECT LogMarks, MarksPosition FROM razmkvm WHERE Name = 'ТН 3,15' AND Polus = 6"));
        return q.next() && q.value(0).toInt() == 1 ? q.value(1).toDouble() : -1.0;
    };
    // Polls for up to 60 × 50 ms = 3 s, since the dialog opens through the event loop after the
    // click.
    for (int i = 0; i < 60 && stored() < 0; ++i)
        QTest::qWait(50);
    // OK alone stores the label's present flow: 1000, the end of its curve.
    EXPECT_DOUBLE_EQ(stored(), 1000.0);
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(BrowserWindowTest, ALockedCatalogueKeepsTheMovedLabelUntilTheWindowCloses)
{
    SeriesBrowserWindow w(FanFamily::General);
    ASSERT_TRUE(w.selectName(QStringLiteral("ТН 3,15")));
    // Another program holds the catalogue: the write cannot go through.
    QSqlDatabase locker = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
    locker.setDatabaseName(catalogue.cataloguePath());
    locker.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    ASSERT_TRUE(locker.open());
    QSqlQuery(QStringLiteral("BEGIN EXCLUSIVE"), locker);
    {
        // The program's own connection is set not to wait as well, so its write fails at once
        // against the lock.
        QSqlDatabase catalogueDb = OpenCatalogue(nullptr);
        QSqlQuery(QStringLiteral("PRAGMA busy_timeout = 0"), catalogueDb);
    }
    answerLabelDialog({"Button_Left", "Button_OK"});
    // One press of Left moves the label by -100, from 2880 to 2780. The write fails and one
    // message is raised.
    w.moveLabel(1);
    QSqlQuery(QStringLiteral("ROLLBACK"), locker);
    locker.close();
    // The handle is dropped before removeDatabase so that no copy of the connection is still held.
    locker = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("locker"));
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].startsWith(QStringLiteral("Не удается сохранить положение ярлычка")));
    // Shown again in this window the label stays where the designer put it.
    ASSERT_TRUE(w.selectName(QStringLiteral("ТН 3,15")));
    // 2780 = 2880 − 100, so the failed write did not undo the move in this window.
    EXPECT_NEAR(w.listing().fans[1].label->at.x(), 2780, 1e-9);
}

TEST_F(BrowserWindowTest, MoreThan35FansAreListedAndTheStatusBarSaysSo)
{
    SeriesBrowserWindow w(FanFamily::General);
    ASSERT_TRUE(w.selectName(QStringLiteral("ЯРМА 4")));
    EXPECT_EQ(w.grid()->rowCount(), 40);
    // At most 35 curves are drawn, while all 40 rows are in the grid and the status bar gives the
    // count.
    EXPECT_EQ(w.drawnCount(), 35);
    EXPECT_TRUE(w.statusBar()->currentMessage().contains(QStringLiteral("40")))
        << w.statusBar()->currentMessage().toStdString();
    w.selectFan(38); // not on the chart: nothing breaks
    EXPECT_EQ(w.selectedFan(), 38);
}

TEST_F(BrowserWindowTest, DetailsOpenTheBrowserSheetAndItsChartAt85Percent)
{
    SeriesBrowserWindow w(FanFamily::General);
    ASSERT_TRUE(w.selectName(QStringLiteral("ТН 3,15")));
    w.openDetails();
    FanSheetWindow *sheet = FanSheetWindow::of(FanFamily::General, FanSource::Browser);
    EXPECT_EQ(sheet->objectName(), QStringLiteral("TForm_ResImage_Utility"));
    EXPECT_TRUE(sheet->isVisible());
    // This is the sheet of the selected fan 0 (Polus 4). For the browser source it has 14 data
    // rows, and neither Button5 nor a system number field.
    EXPECT_EQ(sheet->dataGrid()->rowCount(), 14);
    EXPECT_EQ(sheet->dataGrid()->item(0, 1)->text(), QStringLiteral("1420   об/мин"));
    EXPECT_EQ(sheet->findChild<QPushButton *>(QStringLiteral("Button5")), nullptr);
    EXPECT_EQ(sheet->systemNumber(), nullptr);
    // The outlet level 80.5 with the ordinary offsets: 72,5 at 63 Hz.
    ASSERT_EQ(sheet->octaveGrid()->rowCount(), 2);
    EXPECT_EQ(sheet->octaveGrid()->item(1, 1)->text(), QStringLiteral("72,5"));
    sheet->openChart();
    FanChartWindow *chart = sheet->chartWindow();
    EXPECT_EQ(chart->objectName(), QStringLiteral("TResult_Form_Utility"));
    EXPECT_DOUBLE_EQ(chart->curves().DutyFlow, 3600); // last flow 4230
    EXPECT_EQ(chart->windowTitle(),
              QStringLiteral("Зарник: Графики характеристик вентилятора:  ТН 3,15-4-3"));
    EXPECT_EQ(chart->entryText().trimmed(), QStringLiteral("3600"));
    const std::optional<FanReportRequest> request = sheet->reportRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->source, FanSource::Browser);
    EXPECT_EQ(request->rows.size(), 7);
}

TEST_F(BrowserWindowTest, MissingDescriptionAndPhotographAreReported)
{
    SeriesBrowserWindow w(FanFamily::General);
    ASSERT_TRUE(w.selectName(QStringLiteral("ТН 3,15")));
    w.openDescription();
    w.openPhoto();
    // Each missing file gives one message, description first. The file is named after the name's
    // leading part, ТН.
    EXPECT_EQ(messages.texts, (QStringList{QStringLiteral("Не удается найти файл:ТН.rtf  ?!"),
                                           QStringLiteral("Не найден файл:  ТН.bmp   в каталоге из которого "
                                                          "запущена программа")}));
}

TEST_F(BrowserWindowTest, LowNoiseRoofFanGetsOrdinaryOctavesButRoofFanHeadingsOnPaper)
{
    // A hand-made handoff with seven rows, in the form the browser passes them; row 4 is the sound
    // level of 80 dB(A).
    FanHandoff fan;
    fan.source = FanSource::Browser;
    fan.name = QStringLiteral("ПЛОН 5-4-3");
    fan.rows = {{QString(), QStringLiteral("1420   об/мин")},
                {QString(), QStringLiteral("4")},
                {QString(), QStringLiteral("3")},
                {QString(), QStringLiteral("1,2 (на валу) кВт")},
                {QString(), QStringLiteral("80   dB(A)")},
                {QString(), QStringLiteral("1,5   кВт")},
                {QString(), QStringLiteral("40   кг")}};
    FanSheetWindow *sheet = FanSheetWindow::of(FanFamily::General, FanSource::Browser);
    sheet->showFan(fan);
    // 80 with the ordinary offsets -8 ... -16, in the one level row.
    EXPECT_EQ(sheet->octaveGrid()->item(1, 1)->text(), QStringLiteral("72"));
    EXPECT_EQ(sheet->octaveGrid()->item(1, 8)->text(), QStringLiteral("64"));
    FanCurve curve;
    for (int i = 1; i <= 5; ++i)
        curve.append(1000.0 * i, 500.0 - 50.0 * i, 1.0);
    // The report is built from the handoff and curve alone, with no system text given.
    const FanReportData report = MakeFanReportData(MakeFanReportRequest(fan, curve, QString()));
    EXPECT_EQ(report.heading, QStringLiteral("Характеристики крышного вентилятора с пониж. уровнем шума"));
    EXPECT_EQ(report.drawingHeading, QStringLiteral("Основные размеры крышного вентилятора:"));
    EXPECT_TRUE(report.chart.system.isEmpty());
    EXPECT_TRUE(report.chart.operatingMark.isEmpty());
    // A flat power curve fixes the right axis from 0 to the power + 1.
    ASSERT_TRUE(report.powerAxisMaximum);
    // 1.0 + 1 = 2.0.
    EXPECT_DOUBLE_EQ(*report.powerAxisMaximum, 2.0);
    EXPECT_EQ(report.rows[4].value, QStringLiteral("80   dB(A)"));
}

TEST_F(BrowserWindowTest, SmokeBrowserShowsThreeRowsAndItsOwnColumns)
{
    SeriesBrowserWindow w(FanFamily::Smoke);
    EXPECT_EQ(w.objectName(), QStringLiteral("TFormChildUtilitySMK"));
    // The smoke grid has 12 columns. Column 9 joins the class flags, leaving an empty place for
    // 400 in the third fan, and column 10 is hidden.
    EXPECT_EQ(w.grid()->columnCount(), 12);
    ASSERT_TRUE(w.selectName(QStringLiteral("ВОД 5,6")));
    EXPECT_EQ(w.grid()->item(2, 9)->text(), QStringLiteral("300^//600^"));
    EXPECT_TRUE(w.grid()->isColumnHidden(10));
    w.openDetails();
    FanSheetWindow *sheet = FanSheetWindow::of(FanFamily::Smoke, FanSource::Browser);
    EXPECT_EQ(sheet->objectName(), QStringLiteral("TForm_ResImage_UtilitySMK"));
    // The smoke sheet has 8 data rows and no octave grid; row 4 lists all three classes of the
    // first fan.
    EXPECT_EQ(sheet->dataGrid()->rowCount(), 8);
    EXPECT_EQ(sheet->dataGrid()->item(4, 1)->text(), QStringLiteral("300^/400^/600^"));
    EXPECT_EQ(sheet->octaveGrid(), nullptr);
}

TEST_F(BrowserWindowTest, ANewBrowserLoadsNoNameUntilOneIsPicked)
{
    // The browser writes this working table when a name is loaded, so while it is absent nothing
    // has been loaded.
    const QString table = QDir(catalogue.work.path()).filePath(QStringLiteral("ventutil.db"));
    SeriesBrowserWindow w(FanFamily::General);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Reaching the list from the keyboard makes its first name current, not chosen.
    w.nameList()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_NE(w.nameList()->currentItem(), nullptr);
    EXPECT_TRUE(w.nameList()->selectedItems().isEmpty());
    EXPECT_TRUE(w.listing().name.isEmpty());
    EXPECT_FALSE(QFile::exists(table));
    EXPECT_FALSE(w.findChild<QPushButton *>(QStringLiteral("Button4"))->isEnabled());

    // Picking a name, by mouse or by the arrow keys, loads it.
    QListWidget *names = w.nameList();
    // A click on item 1 selects and loads ТН 3,15, and the table file appears.
    QTest::mouseClick(names->viewport(), Qt::LeftButton, Qt::KeyboardModifiers(),
                      names->visualItemRect(names->item(1)).center());
    EXPECT_EQ(w.listing().name, QStringLiteral("ТН 3,15"));
    EXPECT_TRUE(QFile::exists(table));
    // The Down key moves to item 2, ЯРМА 4, which is loaded at once.
    QTest::keyClick(names, Qt::Key_Down);
    EXPECT_EQ(w.listing().name, QStringLiteral("ЯРМА 4"));
}

TEST_F(BrowserWindowTest, AClickOnAnEmptyRowPicksTheWholeRow)
{
    SeriesBrowserWindow w(FanFamily::Smoke);
    w.resize(1200, 800);
    w.show();
    ASSERT_TRUE(w.selectName(QStringLiteral("ОСД 4")));
    QTableWidget *grid = w.grid();
    ASSERT_EQ(grid->rowCount(), 3); // two fans and one empty row
    // A cell in column 3 of the empty third row.
    const QRect cell = grid->visualRect(grid->model()->index(2, 3));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::KeyboardModifiers(), cell.center());
    const QModelIndexList rows = grid->selectionModel()->selectedRows();
    // The click selects the whole row, not just the cell.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.front().row(), 2);
    // The chart keeps the fan picked before.
    EXPECT_EQ(w.selectedFan(), 0);
}
