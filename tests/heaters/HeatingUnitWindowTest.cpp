// The TORN window driven as a designer drives it: the power choice, a run into the results
// window, a column chosen and printed, a refused run, the project file and the inputs kept on close.
#include "QtPrinters.h"
#include "TestPaths.h"
#include "TestSupport.h"
#include "WindowTestSupport.h"

#include "app/ui/CalcWindowFactory.h"
#include "common/ui/SpinEdit.h"
#include "heaters/TornProjectFile.h"
#include "heaters/ui/HeatingUnitReportForm.h"
#include "heaters/ui/HeatingUnitResultWindow.h"
#include "heaters/ui/HeatingUnitWindow.h"
#include "platform/DataFolder.h"
#include "platform/DecimalSeparator.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "platform/ui/FileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zarnik;
using namespace zarnik::test;

namespace {

// Each test gets its own settings file, and the data folder points at an empty scoped folder. That
// is why the picture and description lookups below report missing files.
class HeatingUnitWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every test starts from an empty settings file: a window closed by an earlier test must
        // not change the next one's fields.
        static QTemporaryDir settings;
        // The static counter gives each SetUp a new name, torn-1.ini, torn-2.ini and so on, inside
        // one temporary folder that lasts for the whole run.
        static int count = 0;
        Settings::setFileForTests(settings.filePath(QStringLiteral("torn-%1.ini").arg(++count)));
        DataFolder::setPath(data.path());
    }
    // The result window is a shared instance, and queued dialog answers would carry over to the
    // next test, so both are reset here.
    void TearDown() override
    {
        FileDialogs::clearAnswers();
        DataFolder::setPath(QString());
        HeatingUnitResultWindow::instance()->hide();
    }

    ScopedDataFolder data;
    ScopedWorkFolder work;
    ScopedDecimalSeparator comma{QLatin1Char(',')};
};

TEST_F(HeatingUnitWindowTest, PowerChoiceShowsEitherThePowerOrTheBuilding)
{
    QPointer<QWidget> window = CreateHeatingUnitWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), QStringLiteral("TMDIChildVozdAgregatTORN"));
    // isVisibleTo checks visibility relative to the window, so it works even though the window is
    // never shown on screen.
    const auto shown = [&](const char *name) {
        return window->findChild<QWidget *>(QString::fromLatin1(name))->isVisibleTo(window);
    };
    EXPECT_EQ(Field(window, "Input_tv")->text(), QStringLiteral("20"));
    EXPECT_EQ(Field(window, "Input_tn")->text(), QStringLiteral("-20"));
    EXPECT_EQ(Field(window, "Input_V")->text(), QStringLiteral("1000"));
    EXPECT_TRUE(RadioItem(window, "RG_Y", 0)->isChecked());
    EXPECT_EQ(RadioItem(window, "RG_Y", 4)->text(), QStringLiteral("-90"));
    EXPECT_TRUE(shown("RadioGroupTip") && shown("Input_V") && shown("Input_Qp"));
    EXPECT_FALSE(shown("Input_Q"));
    // RG_Rasch item 1 (given power) hides the building type, volume and gains inputs and shows
    // Input_Q; item 0 reverses this.
    RadioItem(window, "RG_Rasch", 1)->click();
    EXPECT_FALSE(shown("RadioGroupTip") || shown("Input_V") || shown("Input_Qp"));
    EXPECT_TRUE(shown("Input_Q"));
    RadioItem(window, "RG_Rasch", 0)->click();
    EXPECT_TRUE(shown("Input_V"));
    EXPECT_FALSE(shown("Input_Q"));
    delete window.data();
}

TEST_F(HeatingUnitWindowTest, RunFillsTheResultsAndTheChosenColumnIsPrinted)
{
    MessageRecorder messages;
    HeatingUnitWindow window;
    window.findChild<QLineEdit *>(QStringLiteral("Input_ProjectName"))->setText(QStringLiteral(" Цех "));
    // RG_Y item 1 selects the -30 angle, which row 5 of the grid shows.
    RadioItem(&window, "RG_Y", 1)->click();
    window.findChild<QPushButton *>(QStringLiteral("Button_Calc"))->click();
    EXPECT_TRUE(messages.texts.isEmpty());

    HeatingUnitResultWindow *results = HeatingUnitResultWindow::instance();
    EXPECT_TRUE(results->isVisible());
    EXPECT_EQ(results->windowTitle(), QStringLiteral("Результаты расчета: "));
    QTableWidget *grid = results->grid();
    ASSERT_EQ(grid->rowCount(), 25);
    ASSERT_EQ(grid->columnCount(), 7);
    // The expected grid is calculated from the window's own input, so all 25 × 7 cells are
    // compared, including the caption column 0.
    const TornResult expected = *RunTorn(window.input()).accepted;
    for (int r = 0; r < 25; ++r) {
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(grid->item(r, c)->text(), expected.grid[size_t(r)][c]) << r << ',' << c;
    }
    EXPECT_EQ(grid->item(10, 1)->text(), QStringLiteral("12,07"));
    EXPECT_EQ(grid->item(5, 1)->text(), QStringLiteral("-30"));

    // A click on a cell of the fifth model chooses its column: bold on yellow, the others plain.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(12, 5)).center());
    EXPECT_EQ(results->chosenColumn(), 5);
    EXPECT_TRUE(grid->item(12, 5)->font().bold());
    EXPECT_EQ(grid->item(12, 5)->background().color(), QColor(Qt::yellow));
    EXPECT_FALSE(grid->item(12, 1)->font().bold());
    EXPECT_NE(grid->item(12, 1)->background().color(), QColor(Qt::yellow));
    // The title column chooses nothing.
    results->chooseColumn(0);
    EXPECT_EQ(results->chosenColumn(), 5);

    bool previewed = false;
    // The zero timer fires inside the modal loop opened by the print click. It rejects the preview
    // dialog so the click returns, and records that the dialog appeared.
    QTimer::singleShot(0, [&] {
        if (auto *preview = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget())) {
            previewed = true;
            preview->reject();
        }
    });
    results->findChild<QPushButton *>(QStringLiteral("Button_Print"))->click();
    EXPECT_TRUE(previewed);
    EXPECT_FALSE(results->isVisible());
    // No picture in this data folder: said once, and the print goes on.
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Не удается найти файл:TORNw.bmp ?!")});
    const TornReportData &d = HeatingUnitReportForm::instance()->data();
    EXPECT_EQ(d.projectName, QStringLiteral("Цех"));
    EXPECT_EQ(d.modelHeading, QStringLiteral("ТОРН 3-2"));
    // Report value 9 maps to grid row 10, because the report drops the heading row 0.
    EXPECT_EQ(d.values[9], expected.grid[10][5]);
    EXPECT_EQ(d.total, QStringLiteral("Итого c НДС: 33540 руб."));
    const QStringList texts = HeatingUnitReportForm::instance()->report().page(0).texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Итого c НДС: 33540 руб.")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Расход воздуха (не менее):")));
}

TEST_F(HeatingUnitWindowTest, RefusedRunShowsTheMessageFocusesTheFieldAndShowsNoResult)
{
    MessageRecorder messages;
    HeatingUnitWindow window;
    // 90 is not below the default inlet temperature of 80. The refusal moves focus to the inlet
    // field Input_tw1, not to the field just edited.
    Field(&window, "Input_tw2")->setText(QStringLiteral("90"));
    // calculate returns false and leaves the result window hidden.
    EXPECT_FALSE(window.calculate());
    EXPECT_EQ(messages.texts, QStringList{TornText::WaterOutletNotLower});
    ASSERT_NE(window.focusWidget(), nullptr);
    EXPECT_EQ(window.focusWidget()->objectName(), QStringLiteral("Input_tw1"));
    EXPECT_FALSE(HeatingUnitResultWindow::instance()->isVisible());
}

TEST_F(HeatingUnitWindowTest, DescriptionMissingFromTheDataFolderIsReported)
{
    MessageRecorder messages;
    HeatingUnitWindow window;
    window.findChild<QPushButton *>(QStringLiteral("Button_Description"))->click();
    // The description file is looked up in the empty data folder; this message has two spaces
    // before "?!".
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Не удается найти файл:VozdAgregatTORN.rtf  ?!")});
}

TEST_F(HeatingUnitWindowTest, ProjectSavedLoadedAndInputsKeptAfterClose)
{
    MessageRecorder messages;
    auto *window = new HeatingUnitWindow;
    window->findChild<QLineEdit *>(QStringLiteral("Input_ProjectName"))->setText(QStringLiteral("Гараж"));
    Field(window, "Input_tv")->setText(QStringLiteral("16,5"));
    RadioItem(window, "RadioGroupTip", 2)->click();
    RadioItem(window, "RG_Y", 3)->click();
    RadioItem(window, "RG_Rasch", 1)->click();
    Field(window, "Input_Q")->setText(QStringLiteral("75"));
    const QString path = QDir(work.path()).filePath(QStringLiteral("Гараж"));
    // The queued answer stands in for the save dialog; the ".tornprj" extension is appended to it,
    // giving a file of 236 bytes.
    FileDialogs::setNextAnswer(path);
    window->saveProject();
    EXPECT_EQ(QFileInfo(path + QStringLiteral(".tornprj")).size(), 236);
    const TornInput saved = window->input();
    window->close(); // deletes itself and keeps the inputs for the next window

    HeatingUnitWindow next;
    // The next window restores every kept input except the project name.
    TornInput kept = saved;
    kept.projectName.clear();
    EXPECT_EQ(TornProjectValues(next.input()), TornProjectValues(kept));
    EXPECT_TRUE(next.findChild<QWidget *>(QStringLiteral("Input_Q"))->isVisibleTo(&next));

    // A fresh window loads the project; a missing file changes nothing.
    Settings::setFileForTests(QDir(work.path()).filePath(QStringLiteral("empty.ini")));
    HeatingUnitWindow loaded;
    FileDialogs::setNextAnswer(QDir(work.path()).filePath(QStringLiteral("нет.tornprj")));
    // A path that does not exist only produces the message; the inputs stay at defaults.
    loaded.loadProject();
    EXPECT_EQ(messages.texts,
              QStringList{QStringLiteral("Выберите существующий файл с расширением *.tornprj")});
    EXPECT_EQ(TornProjectValues(loaded.input()), TornProjectValues(TornInput()));
    FileDialogs::setNextAnswer(path + QStringLiteral(".tornprj"));
    loaded.loadProject();
    EXPECT_EQ(TornProjectValues(loaded.input()), TornProjectValues(saved));
    // The loaded project has given power, so Input_V is hidden.
    EXPECT_FALSE(loaded.findChild<QWidget *>(QStringLiteral("Input_V"))->isVisibleTo(&loaded));
    EXPECT_FALSE(HeatingUnitResultWindow::instance()->isVisible()); // loading does not run
}

// Pictures of the window and the results for a look by eye: set ZARNIK_SCREENSHOT_DIR.
TEST(Screenshots, HeatingUnitWindow)
{
    const QString dir = qEnvironmentVariable("ZARNIK_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set ZARNIK_SCREENSHOT_DIR to take the pictures";
    QDir().mkpath(dir);
    static QTemporaryDir settings;
    Settings::setFileForTests(settings.filePath(QStringLiteral("shots.ini")));
    // This test has no fixture, so it sets up the settings and data folder itself, using the
    // build's binary folder as data, and resets the data folder at the end.
    DataFolder::setPath(QStringLiteral(ZARNIK_BIN_DIR));
    ScopedDecimalSeparator comma{QLatin1Char(',')};
    MessageRecorder messages;
    HeatingUnitWindow window;
    window.resize(1366, 660);
    window.show();
    // Pending events are processed and the test waits 200 ms so the widget is laid out before it
    // is rendered to PNG.
    const auto grab = [&](QWidget *w, const QString &name) {
        QApplication::processEvents();
        QTest::qWait(200);
        w->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    };
    grab(&window, QStringLiteral("torn_window"));
    RadioItem(&window, "RG_Rasch", 1)->click();
    grab(&window, QStringLiteral("torn_window_given"));
    RadioItem(&window, "RG_Rasch", 0)->click();
    RadioItem(&window, "RG_Y", 1)->click();
    ASSERT_TRUE(window.calculate());
    HeatingUnitResultWindow *results = HeatingUnitResultWindow::instance();
    results->chooseColumn(3);
    results->resize(1300, 700); // the offscreen screen is smaller than a designer's
    grab(results, QStringLiteral("torn_results"));
    HeatingUnitReportForm *form = HeatingUnitReportForm::instance();
    // The report form is filled directly with column 3 of a fresh calculation.
    form->setData(TornReport(QStringLiteral("Склад"), *RunTorn(window.input()).accepted, 3));
    const Report report = form->report();
    QImage page(794, 1123, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    // Page 0 is painted onto a white image at scale 1 and saved.
    report.page(0).paint(p, 1);
    p.end();
    page.save(QDir(dir).filePath(QStringLiteral("torn_report.png")));
    results->hide();
    DataFolder::setPath(QString());
}

} // namespace
