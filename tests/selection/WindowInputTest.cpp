// How the selection window takes the user's keys: the band scale and Enter in any field.
#include "SelectionFixture.h"
#include "TestPaths.h"
#include "TestSupport.h"

#include "common/ui/BandSlider.h"
#include "common/ui/SpinEdit.h"
#include "platform/DataFolder.h"
#include "platform/DecimalSeparator.h"
#include "platform/Messages.h"
#include "selection/ui/SelectionWindow.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace zarnik;
using namespace zarnik::test;

namespace {

TEST(BandSliderTest, MarksGrowDownwardAndTheKeysFollowThem)
{
    BandSlider slider;
    slider.setRange(0, 30);
    slider.setMarks({5, 15, 30});
    slider.resize(slider.sizeHint().width(), 200);
    slider.setValue(15);
    // 0 % at the top, each mark below the smaller one.
    EXPECT_LT(slider.positionOf(0), slider.positionOf(5));
    EXPECT_LT(slider.positionOf(5), slider.positionOf(15));
    EXPECT_LT(slider.positionOf(15), slider.positionOf(30));
    // Down moves the handle toward the larger marks, Up back.
    QTest::keyClick(&slider, Qt::Key_Down);
    EXPECT_EQ(slider.value(), 16);
    QTest::keyClick(&slider, Qt::Key_Up);
    QTest::keyClick(&slider, Qt::Key_Up);
    EXPECT_EQ(slider.value(), 14);
}

class WindowInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WriteCatalogue(data.filePath(QStringLiteral("zarnik.sqlite")),
                                   {MakeFan(QStringLiteral("ТН 5"), 500, 4, true, 900, 8000)}));
    }
    ScopedDataFolder data;
    ScopedWorkFolder work;
    ScopedDecimalSeparator comma{QLatin1Char(',')};
};

TEST_F(WindowInputTest, EnterInAFieldRunsTheSelection)
{
    SelectionWindow window(FanFamily::General);
    window.show();
    MessageRecorder recorder;
    auto *q = window.findChild<SpinEdit *>(QStringLiteral("Input_Q"));
    q->setText(QStringLiteral("0"));
    QTest::keyClick(q->findChild<QLineEdit *>(), Qt::Key_Return);
    EXPECT_EQ(recorder.texts,
              QStringList{QStringLiteral("Количество подаваемого воздуха должено быть больше нуля!!!")});
    // The field's hint also reaches the status bar.
    EXPECT_EQ(q->statusTip(), QStringLiteral("Введите требуемый расход воздуха (м3/час)"));
}

// Pictures of the selection windows with the shipped catalogue, for a look by eye: run under a
// display with ZARNIK_SCREENSHOT_DIR set (see tests/viewers/ScreenshotTest.cpp); skipped otherwise.
TEST(Screenshots, SelectionWindows)
{
    const QString dir = qEnvironmentVariable("ZARNIK_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set ZARNIK_SCREENSHOT_DIR to take the pictures";
    QDir().mkpath(dir);
    DataFolder::setPath(QStringLiteral(ZARNIK_BIN_DIR));
    ScopedWorkFolder work;
    for (FanFamily family : {FanFamily::General, FanFamily::Pressurization, FanFamily::Smoke}) {
        SelectionWindow window(family);
        window.show();
        QApplication::processEvents();
        QTest::qWait(300);
        window.grab().save(QDir(dir).filePath(Profile(family).selectionObjectName + QLatin1Char('_') +
                                              QString::number(int(family)) + QStringLiteral(".png")));
    }
    DataFolder::setPath(QString());
}

} // namespace
