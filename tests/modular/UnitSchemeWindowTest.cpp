// The unit's windows driven as a designer does: hand-over, the fan run into the chooser,
// "Модульная система", "Схема", reordering and printing.
#include "modular/ui/UnitSchemeWindow.h"
#include "TestPaths.h"
#include "TestSupport.h"
#include "UnitFanFixture.h"
#include "catalogue/CatalogueDb.h"
#include "modular/SchemeTable.h"
#include "modular/ui/UnitFanWindow.h"
#include "modular/ui/UnitReportForm.h"
#include "modular/ui/UnitSummaryWindow.h"
#include "platform/DecimalSeparator.h"
#include "platform/Messages.h"
#include "selection/SelectionInput.h"
#include "selection/ui/FanChooserWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace zarnik;
using namespace zarnik::test;

namespace {

// Each test gets a fresh fixture. The members are built before SetUp and destroyed after TearDown
// in reverse order, so the folders, the comma separator and the recorder hold while the windows
// are hidden at the end.
struct UnitWindows : ::testing::Test
{
    ScopedDataFolder data;
    ScopedWorkFolder work;
    // The printout checks expect a comma in numbers, as in "4,2 кВт", and this separator supplies
    // it for the whole test.
    ScopedDecimalSeparator comma{QLatin1Char(',')};
    // Messages the windows raise are collected here. The tests read the last one, and summaryOf
    // prints them all when the fan run fails.
    MessageRecorder messages;

    void SetUp() override
    {
        // Screenshots show the program's own pictures.
        if (!qEnvironmentVariableIsEmpty("ZARNIK_SCREENSHOT_DIR")) {
            // ZARNIK_BIN_DIR is a compile-time path. Each .bmp found there is copied into the
            // test's data folder, and QFile::copy leaves a file that already exists untouched.
            const QDir bin(QStringLiteral(ZARNIK_BIN_DIR));
            for (const QString &f : bin.entryList({QStringLiteral("*.bmp")}, QDir::Files))
                QFile::copy(bin.filePath(f), data.filePath(f));
        }
        // The catalogue is closed before its file is written and again in TearDown, so each test
        // reads the catalogue UnitFanCatalogue describes. If the write fails, the ASSERT ends the
        // test before its body runs.
        CloseCatalogue();
        ASSERT_TRUE(WriteUnitCatalogue(data.filePath(QStringLiteral("zarnik.sqlite")), UnitFanCatalogue()));
    }
    void TearDown() override
    {
        // These are shared instances that outlive a test, so all four are hidden to keep one
        // test's visible windows out of the next.
        for (QWidget *w :
             QList<QWidget *>{UnitFanWindow::instance(), UnitSummaryWindow::instance(),
                              UnitSchemeWindow::instance(), FanChooserWindow::of(FanFamily::General)})
            w->hide();
        CloseCatalogue();
    }

    // Hand-over, "Подбор" and "Модульная система" for the first fan.
    UnitSummaryWindow *summaryOf(const UnitComposition &unit)
    {
        EXPECT_TRUE(UnitFanWindow::handOver(unit));
        EXPECT_TRUE(UnitFanWindow::instance()->runSelection()) << messages.texts.join('\n').toStdString();
        FanChooserWindow::of(FanFamily::General)->modularButton()->click();
        return UnitSummaryWindow::instance();
    }

    // Events are processed even without a screenshot folder, so pending layout and painting finish
    // before any grab. The picture is saved only when ZARNIK_SCREENSHOT_DIR is set.
    void screenshot(QWidget *w, const QString &name)
    {
        const QString dir = qEnvironmentVariable("ZARNIK_SCREENSHOT_DIR");
        QApplication::processEvents();
        if (!dir.isEmpty())
            w->grab().save(QDir(dir).filePath(name));
    }
};

} // namespace

TEST_F(UnitWindows, HandOverPresetsTheFanWindowAndTheRunShowsTheModularButton)
{
    ASSERT_TRUE(UnitFanWindow::handOver(DocumentedUnit()));
    UnitFanWindow *w = UnitFanWindow::instance();
    // DocumentedUnit presets flow 3000 and pressure 300 and checks its 500*300 duct alone. The
    // duct list is enabled and the diameter list disabled.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Подбор вентилятора к модульной системе:"));
    EXPECT_EQ(w->input().flow, QStringLiteral("3000"));
    EXPECT_EQ(w->input().pressure, QStringLiteral("300"));
    EXPECT_EQ(w->input().checkedDucts, QStringList{"500*300"});
    EXPECT_TRUE(w->ductList()->isEnabled());
    EXPECT_FALSE(w->diameterList()->isEnabled());
    EXPECT_EQ(w->seriesList()->count(), 3);

    // At least one supply kind stays checked.
    auto *one = w->findChild<QCheckBox *>(QStringLiteral("CheckBox1Faz"));
    auto *three = w->findChild<QCheckBox *>(QStringLiteral("CheckBox3Faz"));
    // Unchecking both boxes in turn still leaves CheckBox1Faz checked. Both are then checked again
    // so the later runs use both supply kinds.
    one->setChecked(false);
    three->setChecked(false);
    EXPECT_TRUE(one->isChecked());
    one->setChecked(true);
    three->setChecked(true);

    // Unchecking the duct: the run stops with the duct message and nothing is shown.
    w->ductList()->item(0)->setCheckState(Qt::Unchecked);
    // With no duct checked the run returns false. The duct is checked again before the real run.
    EXPECT_FALSE(w->runSelection());
    EXPECT_EQ(messages.texts.last(),
              QStringLiteral("Отметьте галочкой хотя бы один! размер канала вентиляционной "
                             "системы, чтобы произвести подбор?!"));
    w->ductList()->item(0)->setCheckState(Qt::Checked);

    // The run shows the General chooser with one row, and column 6 holds the duct size.
    ASSERT_TRUE(w->runSelection());
    FanChooserWindow *c = FanChooserWindow::of(FanFamily::General);
    EXPECT_TRUE(c->isVisible());
    EXPECT_FALSE(c->modularButton()->isHidden());
    EXPECT_EQ(c->table()->rowCount(), 1);
    EXPECT_EQ(c->table()->item(0, 6)->text(), QStringLiteral("500*300"));
    EXPECT_TRUE(
        c->table()->horizontalHeaderItem(6)->text().startsWith(QStringLiteral("Размер сечения канала")));
    screenshot(w, QStringLiteral("unit_fan_window.png"));

    // The series button swaps all checks and its caption; the band shows in its field.
    auto *all = w->findChild<QPushButton *>(QStringLiteral("Button_All"));
    // The first click clears every series check and changes the caption, so a run fails with
    // NoSeriesChecked. The second click checks all three again.
    all->click();
    EXPECT_EQ(all->text(), QStringLiteral("Выделить ВСЕ"));
    EXPECT_TRUE(w->input().checkedSeries.isEmpty());
    EXPECT_FALSE(w->runSelection());
    EXPECT_EQ(messages.texts.last(), SelectionText::NoSeriesChecked);
    all->click();
    EXPECT_EQ(w->input().checkedSeries.size(), 3);
    w->findChild<QSlider *>(QStringLiteral("TrackBar1"))->setValue(30);
    EXPECT_EQ(w->findChild<QLineEdit *>(QStringLiteral("Input_DIAP"))->text(), QStringLiteral("30"));

    // "<< Назад" puts the duct choice back to all sizes; a second hand-over keeps the lists of the
    // first showing and checks the new unit's duct alone again.
    w->findChild<QPushButton *>(QStringLiteral("Button_Back"))->click();
    // After Button_Back all three ducts are checked and the list is disabled. Handing over
    // PlainUnit keeps three series and checks 500*300 alone.
    EXPECT_EQ(w->input().checkedDucts.size(), 3);
    EXPECT_FALSE(w->ductList()->isEnabled());
    ASSERT_TRUE(UnitFanWindow::handOver(PlainUnit()));
    EXPECT_EQ(w->seriesList()->count(), 3);
    EXPECT_EQ(w->input().checkedDucts, QStringList{"500*300"});
}

TEST_F(UnitWindows, SummarySchemeReorderAndPrint)
{
    UnitSummaryWindow *s = summaryOf(DocumentedUnit());
    ASSERT_TRUE(s->isVisible());
    // The fan is the last of the six composition rows, at row 5, and row 12 of the value table
    // carries the total cost without ККБ.
    EXPECT_EQ(s->compositionTable()->rowCount(), 6);
    EXPECT_EQ(s->compositionTable()->horizontalHeaderItem(5)->text(), QStringLiteral("Цена за шт, руб."));
    EXPECT_EQ(s->compositionTable()->item(5, 0)->text(), QStringLiteral("Вентилятор"));
    EXPECT_EQ(s->valueTable()->item(12, 0)->text(), QStringLiteral("Общая стоимость без ККБ, включая НДС:"));
    screenshot(s, QStringLiteral("unit_summary.png"));

    ASSERT_TRUE(s->openScheme());
    UnitSchemeWindow *scheme = UnitSchemeWindow::instance();
    ASSERT_TRUE(scheme->isVisible());
    // The ККБ is not listed; its panel shows the dimensions.
    EXPECT_EQ(scheme->elementList()->count(), 6); // the silencer counted twice is listed twice
    // The ККБ panel shows its dimensions. The 3710 mm total is the same length passed to collect
    // later.
    EXPECT_FALSE(scheme->condenserPanel()->isHidden());
    EXPECT_EQ(scheme->condenserLabel()->text(), QStringLiteral("1100x400x850 мм"));
    EXPECT_EQ(scheme->totalLabel()->text(), QStringLiteral("Общая длина модульной системы: 3710 мм"));
    // The up button starts disabled, and place 6 holds the 500*300 channel picture.
    EXPECT_FALSE(scheme->upButton()->isEnabled());
    EXPECT_EQ(scheme->placePictures().value(0), QStringLiteral("Y_Клапан_Обратный.bmp"));
    EXPECT_EQ(scheme->placePictures().value(6), QStringLiteral("Kanal_500_300.bmp"));

    // The fan (third) moved to the top by the buttons, then the last silencer dragged onto the first item.
    scheme->selectItem(1);
    // Row 1 moved up lands at row 0 and is the fan. With the last row, 5, selected, the down
    // button is disabled.
    scheme->moveUp();
    EXPECT_TRUE(scheme->elementList()->item(0)->text().startsWith(QStringLiteral("Вентилятор: ")));
    scheme->selectItem(5);
    EXPECT_FALSE(scheme->downButton()->isEnabled());
    // Dropping row 5 onto row 1 puts the last silencer there and makes row 1 current.
    scheme->dropItem(5, 1);
    EXPECT_EQ(scheme->elementList()->currentRow(), 1);
    EXPECT_TRUE(scheme->elementList()->item(1)->text().startsWith(QStringLiteral("Глушитель: ")));
    screenshot(scheme, QStringLiteral("unit_scheme.png"));

    // The order is the table's: reactivation keeps it, and the printout's lines start with the fan.
    ASSERT_TRUE(scheme->activate());
    EXPECT_TRUE(scheme->elementList()->item(0)->text().startsWith(QStringLiteral("Вентилятор: ")));
    QString error;
    // On failure collect returns an empty optional and fills error, which the ASSERT prints.
    const auto data = UnitReportForm::collect(scheme->order().items(), "500*300", 3710,
                                              DocumentedUnit().texts, s->summary().values, &error);
    ASSERT_TRUE(data.has_value()) << error.toStdString();
    EXPECT_EQ(data->records.front().name, QStringLiteral("Вентилятор"));
    const Report report = UnitReportForm::report(*data);
    QStringList texts;
    // All pages' texts are pooled, so each check holds wherever its line falls.
    for (int i = 0; i < report.pageCount(); ++i)
        texts << report.page(i).texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Модульная система: Корпус 2")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Темп-ра воздуха на входе (зима/лето):")));
    EXPECT_TRUE(texts.contains(QStringLiteral("-26/35 град. Ц.")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Параметры компрессорно-конденсаторного блока:")));
    EXPECT_TRUE(texts.contains(QStringLiteral("4,2 кВт")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Параметры водяного теплообменного элемента:")));
    const QString dir = qEnvironmentVariable("ZARNIK_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        for (int i = 0; i < report.pageCount(); ++i) {
            // Each page is painted on a white 794x1123 image, with pages numbered from 1.
            QImage page(794, 1123, QImage::Format_RGB32);
            page.fill(Qt::white);
            QPainter painter(&page);
            report.page(i).paint(painter, i + 1);
            painter.end();
            page.save(QDir(dir).filePath(QStringLiteral("unit_report_%1.png").arg(i + 1)));
        }
    }
}

TEST_F(UnitWindows, UnitWithoutCoolerOrFanPrints)
{
    UnitSummaryWindow *s = summaryOf(PlainUnit());
    ASSERT_TRUE(s->openScheme());
    UnitSchemeWindow *scheme = UnitSchemeWindow::instance();
    // PlainUnit has no ККБ, so its panel is hidden, and the printout is collected with a length of
    // 0.
    EXPECT_TRUE(scheme->condenserPanel()->isHidden());
    QString error;
    auto data = UnitReportForm::collect(scheme->order().items(), "500*300", 0, PlainUnit().texts,
                                        s->summary().values, &error);
    ASSERT_TRUE(data.has_value());
    const QStringList texts = UnitReportForm::report(*data).page(0).texts();
    // Without a cooler the first page has a single inlet temperature line and no ККБ section.
    EXPECT_TRUE(texts.contains(QStringLiteral("Температура воздуха на входе:")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Параметры компрессорно-конденсаторного блока:")));

    // A scheme table without a fan is refused with a message, and no preview opens.
    std::vector<UnitSummaryRow> rows = s->summary().rows;
    // The summary's last row is dropped and the rest is written as the scheme table. Once activate
    // reads it, printUnit returns false and NoFanMessage is the last message.
    rows.pop_back();
    ASSERT_TRUE(WriteSchemeTable(rows, &error));
    ASSERT_TRUE(scheme->activate());
    EXPECT_FALSE(scheme->printUnit());
    EXPECT_EQ(messages.texts.last(), UnitReportForm::NoFanMessage);
}
