// The curtain windows as a user drives them: the first refusal and its message, a run that fills
// the results window, the slot index box, the visibility rules, a project load, and the settings
// written on close. Screenshots go to ZARNIK_SCREENSHOT_DIR when it is set.
#include "curtains/ui/CurtainWindow.h"
#include "TestPaths.h"
#include "TestSupport.h"
#include "app/ui/CalcWindowFactory.h"
#include "common/ui/SpinEdit.h"
#include "curtains/CurtainProjectFile.h"
#include "curtains/ui/CurtainResultWindow.h"
#include "platform/DataFolder.h"
#include "platform/DecimalSeparator.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "platform/ui/Chart.h"
#include "platform/ui/FileDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace zarnik;

namespace {

class CurtainWindowTest : public ::testing::Test
{
protected:
    // Points the data folder at the build's binary folder, where the windows look for their files.
    // It also removes each family's settings group, so every window opens on its defaults rather
    // than on what an earlier test closed with.
    void SetUp() override
    {
        DataFolder::setPath(QStringLiteral(ZARNIK_BIN_DIR));
        auto settings = Settings::open();
        for (const CurtainFamily f : {CurtainFamily::ORM, CurtainFamily::TEL, CurtainFamily::MAGR})
            settings->remove(FamilyTexts(f).settingsGroup);
    }
    // Clears the data folder path so no later test inherits it.
    void TearDown() override { DataFolder::setPath(QString()); }

    // Sets the SpinEdit's text directly, found by object name. The calculation's checks see the
    // raw text, including values beyond the editor's range.
    static void type(QWidget *window, const char *field, const QString &text)
    {
        auto *w = window->findChild<SpinEdit *>(QLatin1String(field));
        ASSERT_NE(w, nullptr) << field;
        w->setText(text);
    }
    // Clicks the first push button whose caption matches exactly. When none matches, the test
    // fails with that caption.
    static void clickButton(QWidget *window, const QString &caption)
    {
        for (QPushButton *b : window->findChildren<QPushButton *>()) {
            if (b->text() == caption) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        }
        FAIL() << caption.toStdString();
    }
    // Radio buttons are taken in the order findChildren returns them inside the named group box,
    // and item must be below their count. The click lands 5 pixels from the button's left edge at
    // mid height rather than at its centre.
    static void chooseItem(QWidget *window, const char *group, int item)
    {
        auto *box = window->findChild<QGroupBox *>(QLatin1String(group));
        ASSERT_NE(box, nullptr) << group;
        const auto buttons = box->findChildren<QRadioButton *>();
        ASSERT_LT(item, buttons.size());
        QTest::mouseClick(buttons[item], Qt::LeftButton, {}, QPoint(5, buttons[item]->height() / 2));
    }
    // Saves a grab of the widget only when ZARNIK_SCREENSHOT_DIR is set; otherwise nothing is
    // written.
    static void screenshot(QWidget *w, const QString &name)
    {
        const QString dir = qEnvironmentVariable("ZARNIK_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            w->grab().save(QDir(dir).filePath(name));
    }

    // Dot separator for every window test, so texts such as "1.5" typed below read as numbers.
    ScopedDecimalSeparator dot{QLatin1Char('.')};
};

} // namespace

TEST_F(CurtainWindowTest, RefusalShowsTheMessageAndNothingElse)
{
    // B = 0 and v = -2 are both wrong, yet only B's message appears: the check stops at the first
    // bad field.
    CurtainWindow window(CurtainFamily::ORM);
    window.show();
    type(&window, "Input_B", QStringLiteral("0"));
    type(&window, "Input_v", QStringLiteral("-2"));
    // The results window is one per family and outlives a test. It is hidden first so the
    // visibility check shows this run left it hidden.
    CurtainResultWindow::instance(CurtainFamily::ORM)->hide();
    MessageRecorder recorder;
    clickButton(&window, QStringLiteral("Расчет"));
    EXPECT_EQ(recorder.texts,
              QStringList{QStringLiteral("Ширина воротного проема, B не может быть меньше или равна 0?!")});
    EXPECT_FALSE(CurtainResultWindow::instance(CurtainFamily::ORM)->isVisible());

    // A typed value beyond the editor's range: one message naming it, the focus on the field.
    type(&window, "Input_B", QStringLiteral("1000"));
    // B is now beyond its 0 to 50 range while v is valid, so the range message is the only one.
    type(&window, "Input_v", QStringLiteral("4"));
    recorder.texts.clear();
    clickButton(&window, QStringLiteral("Расчет"));
    EXPECT_EQ(recorder.texts,
              QStringList{QStringLiteral("Ширина воротного проема, B: допустимые значения от 0 до 50.")});
    ASSERT_NE(window.focusWidget(), nullptr);
    EXPECT_EQ(window.focusWidget()->objectName(), QStringLiteral("Input_B"));
    EXPECT_FALSE(CurtainResultWindow::instance(CurtainFamily::ORM)->isVisible());
}

TEST_F(CurtainWindowTest, RunFillsTheResultsAndTheIndexBoxRerunsThePath)
{
    CurtainWindow window(CurtainFamily::ORM);
    window.show();
    screenshot(&window, QStringLiteral("curtain_orm.png"));
    MessageRecorder recorder;
    // calculate returns true on success. On failure the messages recorded so far, joined with "|",
    // explain why.
    ASSERT_TRUE(window.calculate()) << recorder.texts.join(QLatin1Char('|')).toStdString();
    // instance gives the family's single results window, which calculate has shown and filled.
    CurtainResultWindow *results = CurtainResultWindow::instance(CurtainFamily::ORM);
    ASSERT_TRUE(results->isVisible());
    EXPECT_EQ(results->objectName(), QStringLiteral("TFormVozdZavesaResORM"));
    // Default ORM input gives 8 result rows, 3 chart series, 5 labels and 8 slot indices, the same
    // 8 rows the command line prints.
    EXPECT_EQ(results->grid()->rowCount(), 8);
    EXPECT_EQ(results->grid()->item(0, 1)->text(), QStringLiteral("ОРМ-4.208 "));
    EXPECT_EQ(results->chart()->seriesCount(), 3);
    EXPECT_EQ(results->chart()->labelCount(), 5);
    EXPECT_EQ(results->slotIndexBox()->count(), 8);
    screenshot(results, QStringLiteral("curtain_orm_results.png"));

    // Changing the slot index reruns the calculation at once: the name becomes ОРМ-4.203 and
    // choice.b becomes 0.075.
    results->slotIndexBox()->setCurrentText(QStringLiteral("03"));
    EXPECT_EQ(results->grid()->item(0, 1)->text(), QStringLiteral("ОРМ-4.203 "));
    EXPECT_EQ(results->result().choice.b, 0.075);
    const Report report = results->report();
    const QStringList texts = report.page(0).texts();
    if (!qEnvironmentVariableIsEmpty("ZARNIK_SCREENSHOT_DIR")) {
        // 794 by 1123 pixels is an A4 page at 96 dots per inch. The painted page is only saved as
        // a screenshot, never checked.
        QImage page(794, 1123, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        report.page(0).paint(painter, 1);
        painter.end();
        page.save(QDir(qEnvironmentVariable("ZARNIK_SCREENSHOT_DIR"))
                      .filePath(QStringLiteral("curtain_orm_report.png")));
    }
    // The report is built from the rerun result, so its texts show the slot index label and
    // "450x2000 мм".
    EXPECT_TRUE(texts.contains(QStringLiteral("Индекс завесы:")));
    EXPECT_TRUE(texts.contains(QStringLiteral("450x2000 мм")));
    // Neither the run nor the rerun raised any message.
    EXPECT_TRUE(recorder.texts.isEmpty());
    results->hide();
}

TEST_F(CurtainWindowTest, TemperatureMarksOfNeighbouringStepsStandApart)
{
    CurtainWindow window(CurtainFamily::ORM);
    window.show();
    MessageRecorder recorder;
    ASSERT_TRUE(window.calculate()) << recorder.texts.join(QLatin1Char('|')).toStdString();
    CurtainResultWindow *results = CurtainResultWindow::instance(CurtainFamily::ORM);
    // A path whose last step comes two steps after step 40 (here 38 and 40 of a real path): the two
    // temperature marks must not cover each other.
    CurtainResult crowded = results->result();
    // At least 41 axis points, so step 40 exists for the added mark to sit on.
    ASSERT_GE(crowded.path.axis.size(), 41);
    QVector<JetMark> marks;
    // Keeps the real run's marks that are not on the axis series. The axis marks are replaced with
    // three made-up ones at steps 30, 38 and 40, the last two close together.
    for (const JetMark &m : crowded.path.marks) {
        if (m.series != JetMark::Axis)
            marks << m;
    }
    marks << JetMark{JetMark::Axis, 30, QStringLiteral("11 ^C")}
          << JetMark{JetMark::Axis, 38, QStringLiteral("7 ^C")}
          << JetMark{JetMark::Axis, 40, QStringLiteral("7 ^C")};
    crowded.path.marks = marks;
    // showResult redraws from the altered result, and processEvents lets the chart lay out its
    // labels before their rectangles are read.
    results->showResult(crowded);
    QApplication::processEvents();
    Chart *chart = results->chart();
    // One label per mark, so the last two labels belong to steps 38 and 40.
    ASSERT_EQ(chart->labelCount(), marks.size());
    const int last = chart->labelCount() - 1;
    const QRectF a = chart->labelRect(last - 1), b = chart->labelRect(last);
    ASSERT_FALSE(a.isEmpty());
    EXPECT_FALSE(a.intersects(b)) << a.x() << "," << a.width() << " / " << b.x() << "," << b.width();
    // One pixel of touch is allowed between the two label rectangles.
    EXPECT_LE(a.right(), b.left() + 1);
    screenshot(results, QStringLiteral("curtain_orm_crowded_marks.png"));
    results->hide();
}

TEST_F(CurtainWindowTest, VisibilityFollowsTheChoices)
{
    CurtainWindow orm(CurtainFamily::ORM);
    orm.show();
    // A group box counts only when it exists and isVisible, which also needs its window shown;
    // hence show() before every check.
    auto visible = [](QWidget *w, const char *name) {
        auto *box = w->findChild<QGroupBox *>(QLatin1String(name));
        return box && box->isVisible();
    };
    EXPECT_TRUE(visible(&orm, "RadioGroupb1_b2"));
    EXPECT_FALSE(visible(&orm, "RG_2_3"));
    // ORM: item 1 of RadioGroupb_v hides RadioGroupb1_b2. RG_Tip item 1 then shows RG_2_3 with
    // tw1, and item 3 swaps RG_2_3 for RG_P1_P2.
    chooseItem(&orm, "RadioGroupb_v", 1);
    EXPECT_FALSE(visible(&orm, "RadioGroupb1_b2"));
    chooseItem(&orm, "RG_Tip", 1);
    EXPECT_TRUE(visible(&orm, "RG_2_3"));
    EXPECT_TRUE(orm.findChild<QWidget *>(QStringLiteral("Input_tw1"))->isVisible());
    screenshot(&orm, QStringLiteral("curtain_orm_water_top.png"));
    chooseItem(&orm, "RG_Tip", 3);
    EXPECT_TRUE(visible(&orm, "RG_P1_P2"));
    EXPECT_FALSE(visible(&orm, "RG_2_3"));

    CurtainWindow tel(CurtainFamily::TEL);
    tel.show();
    // TEL: RG_I stays hidden until item 0 of RG is chosen.
    EXPECT_FALSE(visible(&tel, "RG_I"));
    chooseItem(&tel, "RG", 0);
    EXPECT_TRUE(visible(&tel, "RG_I"));
    screenshot(&tel, QStringLiteral("curtain_tel.png"));

    CurtainWindow magr(CurtainFamily::MAGR);
    magr.show();
    EXPECT_FALSE(visible(&magr, "RadioGroupb1_b2")); // a top curtain by default
    // MAGR opens with RB_YES checked and RadioGroupb1_b2 hidden.
    EXPECT_TRUE(magr.findChild<QRadioButton *>(QStringLiteral("RB_YES"))->isChecked());
    screenshot(&magr, QStringLiteral("curtain_magr.png"));
    MessageRecorder recorder;
    ASSERT_TRUE(magr.calculate()) << recorder.texts.join(QLatin1Char('|')).toStdString();
    CurtainResultWindow *results = CurtainResultWindow::instance(CurtainFamily::MAGR);
    // MAGR results have 10 rows and no slot index box, matching the 10 lines the command line
    // prints for it.
    EXPECT_EQ(results->grid()->rowCount(), 10);
    EXPECT_FALSE(results->slotIndexBox()->isVisible());
    screenshot(results, QStringLiteral("curtain_magr_results.png"));
    if (!qEnvironmentVariableIsEmpty("ZARNIK_SCREENSHOT_DIR")) {
        QImage page(794, 1123, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        results->report().page(0).paint(painter, 1);
        painter.end();
        page.save(QDir(qEnvironmentVariable("ZARNIK_SCREENSHOT_DIR"))
                      .filePath(QStringLiteral("curtain_magr_report.png")));
    }
    results->hide();
}

TEST_F(CurtainWindowTest, TelSectionLimitMovesVisibly)
{
    // The factory returns a plain QWidget, owned here through unique_ptr. The cast checks it is a
    // CurtainWindow, and the name check ties it to TEL.
    std::unique_ptr<QWidget> created(CreateCurtainWindowTEL());
    auto *window = qobject_cast<CurtainWindow *>(created.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), QStringLiteral("TMDIChildVozdZavesaTEL"));
    window->show();
    chooseItem(window, "RadioGroupb_v", 1);
    chooseItem(window, "RG", 0);
    // Chosen in order, since RG_I becomes clickable only after RG item 0 shows it.
    chooseItem(window, "RG_I", 1); // "500мм"
    type(window, "Input_B", QStringLiteral("1.5"));
    type(window, "Input_tc", QStringLiteral("5"));
    MessageRecorder recorder;
    // Gr = 2903 m3/h is not one block of 3600: the limit moves to "450мм" and stays there.
    ASSERT_TRUE(window->calculate()) << recorder.texts.join(QLatin1Char('|')).toStdString();
    // The calculation writes the moved limit back into the window's input: 0, down from the 1
    // chosen above.
    EXPECT_EQ(window->input().sectionLimit, 0);
    CurtainResultWindow::instance(CurtainFamily::TEL)->hide();
}

TEST_F(CurtainWindowTest, MissingDocumentAndPhotographAreReported)
{
    // A scoped data folder holding none of the window's files, so both lookups fail.
    zarnik::test::ScopedDataFolder empty;
    CurtainWindow window(CurtainFamily::MAGR);
    MessageRecorder recorder;
    // Each call reports its missing file as one message, in call order, with no exception or empty
    // window.
    window.showDescription();
    window.showPhoto();
    EXPECT_EQ(recorder.texts,
              (QStringList{
                  QStringLiteral("Не удается найти файл:VozdZavesaMAGR.rtf  ?!"),
                  QStringLiteral("Не найден файл:  МАГР.bmp   в каталоге из которого запущена программа")}));
    // Hides any other top-level window left visible so it does not carry into later tests.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isWindow() && w != &window && w->isVisible())
            w->hide();
    }
}

TEST_F(CurtainWindowTest, ProjectLoadAndSettingsOnClose)
{
    QTemporaryDir dir;
    CurtainInput in = DefaultCurtainInput(CurtainFamily::TEL);
    in.projectName = QStringLiteral("Цех");
    in.B = QStringLiteral("4.5");
    in.sectionLimited = 0;
    in.sectionLimit = 2;
    const QString file = dir.filePath(QStringLiteral("p.telprj"));
    ASSERT_TRUE(SaveCurtainProject(CurtainFamily::TEL, file, in, nullptr));
    {
        CurtainWindow window(CurtainFamily::TEL);
        // The next file dialog answers with this path, so loadProject reads it without user input.
        FileDialogs::setNextAnswer(file);
        window.loadProject();
        // Loading fills every field, project name and section limit included.
        EXPECT_EQ(window.input(), in);
        // Closing writes the settings; the block ends the window before the next one reads them.
        window.close();
    }
    // The new window takes B and sectionLimit from the settings written on close. The project name
    // is not kept in settings, so it comes back empty.
    CurtainWindow again(CurtainFamily::TEL);
    EXPECT_EQ(again.input().B, QStringLiteral("4.5"));
    EXPECT_EQ(again.input().sectionLimit, 2);
    EXPECT_EQ(again.input().projectName, QString());

    MessageRecorder recorder;
    // A path that does not exist: loadProject refuses it with one message asking for an existing
    // .telprj file.
    FileDialogs::setNextAnswer(dir.filePath(QStringLiteral("missing.telprj")));
    again.loadProject();
    EXPECT_EQ(recorder.texts,
              QStringList{QStringLiteral("Выберите существующий файл с расширением *.telprj")});
}
