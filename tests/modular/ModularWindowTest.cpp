// The modular unit window driven as a user would: the run from the input page, a component check,
// the fan hand-over, a refused run, and screenshots of its pages when asked for.
#include "ModularTestSupport.h"
#include "common/ui/SpinEdit.h"
#include "modular/HeatExchangers.h"
#include "modular/ui/ModularUnitWindow.h"
#include "modular/ui/PieceCountDialog.h"
#include "modular/ui/SystemKindDialog.h"
#include "platform/DecimalSeparator.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/SharedWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace zarnik;
using zarnik::test::ShippedModularCatalogue;

namespace {

// Each test writes its settings to a file in its own temporary folder. TearDown drops that file
// and deletes the shared windows, so no state carries over to the next test.
class ModularWindowTest : public ::testing::Test
{
protected:
    void SetUp() override { Settings::setFileForTests(m_dir.filePath(QStringLiteral("settings.ini"))); }
    void TearDown() override
    {
        Settings::setFileForTests(QString());
        DeleteSharedWindows();
    }
    // Builds a shown window of the given kind over the shipped tables at 1280x760, so that cell
    // rectangles used for clicks have real geometry.
    std::unique_ptr<ModularUnitWindow> window(int kind)
    {
        auto w = std::make_unique<ModularUnitWindow>(ShippedModularCatalogue(), kind);
        w->resize(1280, 760);
        w->show();
        return w;
    }
    // Finds a child widget by object name and type; findChild gives null when none matches.
    template<class T> T *child(QWidget *w, const char *name)
    {
        return w->findChild<T *>(QLatin1String(name));
    }

    // The point separator holds for the whole fixture, which is why window tests type "3600" and
    // read "3" plainly.
    ScopedDecimalSeparator m_separator{QLatin1Char('.')};
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ModularWindowTest, RunFromInputPageShowsCandidatesCoolerAndTotals)
{
    auto w = window(1);
    // A window of kind 1 opens on its input page at index 1; kind 0 opens on index 0.
    EXPECT_EQ(w->pages()->currentIndex(), 1);
    EXPECT_EQ(w->pages()->tabText(1), QStringLiteral("С нагревателем и охладителем"));
    EXPECT_EQ(w->input().vmax, QStringLiteral("3")); // lowered for a unit with a cooler
    auto *fan = child<QPushButton>(w.get(), "Button_PodborVentilatora");
    // The fan button stays disabled until a run has been done.
    EXPECT_FALSE(fan->isEnabled());

    // Next runs the exchangers and moves to the result page.
    QTest::mouseClick(child<QPushButton>(w.get(), "Button_Next"), Qt::LeftButton);
    EXPECT_EQ(w->pages()->currentIndex(), 2);
    auto *candidates = child<QTableWidget>(w.get(), "StringGrid_Teploob");
    ASSERT_TRUE(candidates->isVisible());
    // One header column plus one column for each of the five candidates.
    EXPECT_EQ(candidates->columnCount(), 6);
    EXPECT_EQ(candidates->item(0, 1)->text(), QStringLiteral(" > ВНВ-2 <"));
    EXPECT_EQ(candidates->item(1, 1)->background().color(), QColor(Qt::yellow));
    EXPECT_EQ(child<QTableWidget>(w.get(), "StringGrid_Oxl")->item(0, 1)->text(),
              QStringLiteral("ЛАНФ-80x50"));
    EXPECT_TRUE(fan->isEnabled());
    EXPECT_EQ(child<QLabel>(w.get(), "Label_Kind")->text(), QStringLiteral("(с нагр. и охл.):"));

    // Checking a damper adds it to the composition and the totals.
    const QString costBefore = child<QLabel>(w.get(), "Label_SumStoimost")->text();
    auto *dampers = child<QListWidget>(w.get(), "CheckListBox_Klapana");
    ASSERT_GT(dampers->count(), 0);
    // Changing the check state alone is enough: the window recalculates totals and composition
    // from the list's change.
    dampers->item(0)->setCheckState(Qt::Checked);
    EXPECT_NE(child<QLabel>(w.get(), "Label_SumStoimost")->text(), costBefore);
    EXPECT_EQ(child<QListWidget>(w.get(), "ListBox_Sostav")->count(), 1);

    // A click on a checked silencer asks for its count.
    auto *silencers = child<QListWidget>(w.get(), "CheckListBox_Glush");
    silencers->item(0)->setCheckState(Qt::Checked);
    silencers->setProperty("toggled", false);
    // The count dialog's next answer is fixed beforehand, so editCount stores three without
    // waiting for input.
    PieceCountDialog::setNextAnswer(3);
    w->editCount(ComponentKind::Silencer, 0);
    EXPECT_EQ(w->unit().componentCount(ComponentKind::Silencer, 0), 3);
    EXPECT_TRUE(
        child<QListWidget>(w.get(), "ListBox_Sostav")->item(1)->text().endsWith(QStringLiteral(" / 3 шт.")));

    // Another candidate column is applied by a click.
    const QRect cell = candidates->visualRect(candidates->model()->index(3, 4));
    // The click goes through the viewport at the centre of the cell in row 3, column 4, and that
    // column is applied.
    QTest::mouseClick(candidates->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(w->unitState().currentColumn, 4);

    // The fan button produces the hand-over, and the applied candidate becomes its heater.
    fan->click();
    ASSERT_TRUE(w->lastHandOver().has_value());
    EXPECT_EQ(w->lastHandOver()->elements.front().name, QStringLiteral("Теплообменник"));
    EXPECT_EQ(w->lastHandOver()->elements.front().model, w->unitState().candidates[3].model);

    // Back returns to the input page.
    QTest::mouseClick(child<QPushButton>(w.get(), "Button_Back"), Qt::LeftButton);
    EXPECT_EQ(w->pages()->currentIndex(), 1);
}

TEST_F(ModularWindowTest, HeaterShortOfTheRequiredOutletIsMarkedInItsColumn)
{
    auto w = window(1);
    // The required outlet of 45 is typed into its editor, and the run is started directly.
    w->findChild<SpinEdit *>(QStringLiteral("Input_tv2"))->setText(QStringLiteral("45"));
    w->runWithExchangers();
    auto *candidates = child<QTableWidget>(w.get(), "StringGrid_Teploob");
    const std::vector<HeaterCandidate> &found = w->unitState().candidates;
    ASSERT_EQ(candidates->columnCount(), int(found.size()) + 1);
    int marked = 0;
    for (int c = 1; c < candidates->columnCount(); ++c) {
        const HeaterCandidate &h = found[size_t(c - 1)];
        // A 0.01 margin keeps a candidate that reaches 45 only after rounding from being marked
        // short.
        const bool isShort = h.airOutlet < 45 - 0.01;
        QTableWidgetItem *outlet = candidates->item(kCandidateAirOutletRow, c);
        EXPECT_EQ(outlet->foreground().color() == QColor(Qt::red), isShort) << h.model.toStdString();
        // Every column carries the shortfall tooltip, whether it is short or not.
        EXPECT_EQ(outlet->toolTip(), HeaterShortfall(h, 45)) << h.model.toStdString();
        EXPECT_NE(candidates->item(0, c)->foreground().color(), QColor(Qt::red));
        // The model name is never cut.
        EXPECT_GE(candidates->columnWidth(c),
                  QFontMetrics(candidates->item(8, c)->font()).horizontalAdvance(h.model));
        marked += isShort ? 1 : 0;
    }
    // At 45 some candidates fall short and some do not, so both kinds of marking are checked.
    EXPECT_GT(marked, 0);
    EXPECT_LT(marked, candidates->columnCount() - 1);
}

TEST_F(ModularWindowTest, RefusedRunShowsTheMessageAndFocusesTheField)
{
    auto w = window(2);
    ModularInput in = w->input();
    in.tv2 = QStringLiteral("-30");
    // The bad outlet goes in through setInput. MessageRecorder collects the message that would
    // otherwise show in a box.
    w->setInput(in);
    MessageRecorder recorder;
    QTest::mouseClick(child<QPushButton>(w.get(), "Button_Next"), Qt::LeftButton);
    EXPECT_EQ(recorder.texts,
              QStringList{QStringLiteral("Температура воздуха на выходе из приточной системы должна "
                                         "быть больше, чем на входе при подборе теплообменника.")});
    // The refused run leaves the window on the input page with no result.
    EXPECT_EQ(w->pages()->currentIndex(), 1);
    EXPECT_FALSE(w->unitState().runDone);
}

TEST_F(ModularWindowTest, DuctPageMirrorsTheFlowAndClosingKeepsTheInputs)
{
    auto w = window(0);
    EXPECT_EQ(w->pages()->currentIndex(), 0);
    // Typing in the duct page's flow editor updates the window's input at once, and the duct grid
    // has a row per duct.
    child<SpinEdit>(w.get(), "Input_Gv_without")->setText(QStringLiteral("3600"));
    EXPECT_EQ(w->input().flow, QStringLiteral("3600"));
    auto *ducts = child<QTableWidget>(w.get(), "StringGrid_Kanal");
    EXPECT_EQ(ducts->rowCount(), int(ShippedModularCatalogue().ducts.size()));
    QTest::mouseClick(child<QPushButton>(w.get(), "Button_NextWithout"), Qt::LeftButton);
    EXPECT_EQ(w->pages()->currentIndex(), 2);
    EXPECT_EQ(w->unitState().ductSection, QStringLiteral("700*400"));
    // With nothing checked and the default free pressure, the total resistance reads 0 Pa.
    EXPECT_EQ(child<QLabel>(w.get(), "Label_SumSoprotivl")->text(), QStringLiteral("0 Па"));
    // Closing stores the inputs in the fixture's settings file, and a window of another kind reads
    // the same flow back.
    w->close();
    auto second = window(2);
    EXPECT_EQ(second->input().flow, QStringLiteral("3600"));
}

TEST_F(ModularWindowTest, SavedProjectReopensWithItsColumnAndChecks)
{
    auto w = window(2);
    ModularInput in = w->input();
    in.projectName = QStringLiteral("Офис");
    w->setInput(in);
    w->runWithExchangers();
    w->applyCandidate(3);
    child<QListWidget>(w.get(), "CheckListBox_Reshetki")->item(0)->setCheckState(Qt::Checked);
    const QString path = m_dir.filePath(QStringLiteral("office.pritochprj"));
    // The file dialog's next answer is set, so saveProject writes to the temporary folder without
    // asking.
    FileDialogs::setNextAnswer(path);
    w->saveProject();
    ASSERT_TRUE(QFileInfo::exists(path));

    auto other = window(2);
    FileDialogs::setNextAnswer(path);
    other->loadProject();
    // Loading reopens the result page with the saved column and grille check, and the totals text
    // matches the saved window.
    EXPECT_EQ(other->pages()->currentIndex(), 2);
    EXPECT_EQ(other->input().projectName, QStringLiteral("Офис"));
    EXPECT_EQ(other->unitState().currentColumn, 3);
    EXPECT_EQ(child<QListWidget>(other.get(), "CheckListBox_Reshetki")->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(child<QLabel>(other.get(), "Label_SumStoimost")->text(),
              child<QLabel>(w.get(), "Label_SumStoimost")->text());

    // A file of the wrong size changes nothing.
    const QString shortPath = m_dir.filePath(QStringLiteral("short.pritochprj"));
    QFile shortFile(shortPath);
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    // Hundred bytes make a file of the wrong size. The load shows two messages and keeps the
    // previous project.
    shortFile.write(QByteArray(100, 'x'));
    shortFile.close();
    MessageRecorder recorder;
    FileDialogs::setNextAnswer(shortPath);
    other->loadProject();
    EXPECT_EQ(recorder.texts, (QStringList{QStringLiteral("Произошла ошибка чтения файла!"),
                                           QStringLiteral("Проверьте расширение открываемого файла")}));
    EXPECT_EQ(other->input().projectName, QStringLiteral("Офис"));
    EXPECT_EQ(other->unitState().currentColumn, 3);
}

TEST_F(ModularWindowTest, MenuCommandOpensTheChosenKindEvenWithoutTables)
{
    // The shared kind dialog is preset to kind 3, and createAfterAskingKind takes that choice.
    SystemKindDialog::instance()->checkKind(3);
    MessageRecorder recorder;
    DataFolder::setCataloguePath(QStringLiteral(ZARNIK_BIN_DIR "/zarnik.sqlite"));
    std::unique_ptr<QWidget> made(ModularUnitWindow::createAfterAskingKind());
    auto *w = qobject_cast<ModularUnitWindow *>(made.get());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->kind(), 3);
    EXPECT_EQ(w->objectName(), QStringLiteral("TMDIChildPritoch"));
    EXPECT_TRUE(recorder.texts.isEmpty());

    // A path to a missing file still yields a window, with one message naming the file.
    DataFolder::setCataloguePath(m_dir.filePath(QStringLiteral("none.sqlite")));
    std::unique_ptr<QWidget> empty(ModularUnitWindow::createAfterAskingKind());
    // The catalogue is closed and the path cleared so that later tests do not see the missing
    // file.
    CloseCatalogue();
    DataFolder::setCataloguePath(QString());
    ASSERT_NE(empty, nullptr);
    ASSERT_EQ(recorder.texts.size(), 1);
    EXPECT_TRUE(recorder.texts[0].contains(QStringLiteral("none.sqlite")));
}

TEST_F(ModularWindowTest, KindDialogGivesTheKindOfTheButtonAndKeepsTheChoice)
{
    SystemKindDialog *dialog = SystemKindDialog::instance();
    // The dialog first offers kind 1.
    EXPECT_EQ(dialog->checkedKind(), 1); // "С нагревателем и охладителем" at first
    dialog->show();
    auto *noChange = child<QWidget>(dialog, "RB_Kind1");
    // A double click on the "RB_Kind1" button accepts the dialog with kind 0, and the shared
    // instance keeps that choice.
    QTest::mouseDClick(noChange, Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->checkedKind(), 0);
    EXPECT_EQ(SystemKindDialog::instance()->checkedKind(), 0);
    dialog->checkKind(3);
    EXPECT_EQ(dialog->checkedKind(), 3);
}

TEST_F(ModularWindowTest, Screenshots)
{
    // The test runs only when the environment names a folder for the images.
    const QString folder = qEnvironmentVariable("ZARNIK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "ZARNIK_SCREENSHOT_DIR not set";
    QDir().mkpath(folder);
    // For kinds 1 and 3 it saves both input pages, then runs, checks a damper and the last
    // silencer with two pieces, and saves the result page.
    for (int kind : {1, 3}) {
        auto w = window(kind);
        for (int page : {0, 1}) {
            w->pages()->setCurrentIndex(page);
            w->grab().save(QStringLiteral("%1/modular_kind%2_page%3.png").arg(folder).arg(kind).arg(page));
        }
        w->pages()->setCurrentIndex(1);
        w->runWithExchangers();
        auto *dampers = child<QListWidget>(w.get(), "CheckListBox_Klapana");
        dampers->item(1)->setCheckState(Qt::Checked);
        auto *silencers = child<QListWidget>(w.get(), "CheckListBox_Glush");
        silencers->item(silencers->count() - 1)->setCheckState(Qt::Checked);
        PieceCountDialog::setNextAnswer(2);
        w->editCount(ComponentKind::Silencer, silencers->count() - 1);
        // The client area of a maximised child on the two screens.
        for (const QSize size : {QSize(1366, 640), QSize(1920, 960)}) {
            w->resize(size);
            // Events are processed so that the new size is laid out before the grab.
            QApplication::processEvents();
            w->grab().save(
                QStringLiteral("%1/modular_kind%2_page2_%3.png").arg(folder).arg(kind).arg(size.width()));
        }
    }
}
