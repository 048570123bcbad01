// The program's start-up: the frame shows first, with its background picture, and the shared
// windows follow the first paint.
#include "app/ui/Startup.h"
#include "TestSupport.h"
#include "app/ui/AboutDialog.h"
#include "app/ui/MainWindow.h"
#include "platform/ui/SharedWindow.h"
#include "selection/ui/FanChooserWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMdiArea>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using namespace zarnik;

namespace {

template<class Condition> bool waitFor(Condition condition, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < ms)
        QTest::qWait(10);
    return condition();
}

// A 200x100 palette picture: a grey border around a red left half and a blue right half.
void writeBackground(const test::ScopedDataFolder &data)
{
    QImage picture(200, 100, QImage::Format_Indexed8);
    picture.setColorTable({qRgb(128, 128, 128), qRgb(220, 0, 0), qRgb(0, 0, 220)});
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            const bool border = x < 10 || x >= 190 || y < 10 || y >= 90;
            picture.setPixel(x, y, border ? 0 : x < 100 ? 1 : 2);
        }
    }
    ASSERT_TRUE(picture.save(data.filePath(QStringLiteral("fon.bmp")), "BMP"));
}

TEST(StartupTest, FrameShowsItsPictureAndSharedWindowsFollowTheFirstPaint)
{
    test::ScopedDataFolder data;
    data.writeFile(QStringLiteral("Org.txt"), "1\n");
    writeBackground(data);

    QPointer<MainWindow> frame = OpenMainWindow(*qApp);
    ASSERT_TRUE(frame);
    // Nothing but the frame yet: the choosers, sheets and report forms come after it is painted.
    EXPECT_TRUE(frame->findChildren<AboutDialog *>().isEmpty());
    EXPECT_TRUE(frame->findChildren<FanChooserWindow *>().isEmpty());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.data()));
    // Well before the fallback that makes them for a frame never painted.
    EXPECT_TRUE(waitFor([&] { return frame->findChildren<FanChooserWindow *>().size() == 2; }, 1000));
    EXPECT_EQ(frame->findChildren<AboutDialog *>().size(), 1);

    // The picture is scaled to fit, centred, and the margins take its border colour.
    QWidget *viewport = frame->MdiArea()->viewport();
    const QImage shown = viewport->grab().toImage();
    const QPoint centre(shown.width() / 2, shown.height() / 2);
    const int step = std::min(shown.width(), shown.height()) / 5; // well inside each half
    EXPECT_EQ(QColor(shown.pixel(centre - QPoint(step, 0))), QColor(220, 0, 0));
    EXPECT_EQ(QColor(shown.pixel(centre + QPoint(step, 0))), QColor(0, 0, 220));
    EXPECT_EQ(QColor(shown.pixel(1, 1)), QColor(128, 128, 128));
    EXPECT_EQ(QColor(shown.pixel(shown.width() - 2, shown.height() - 2)), QColor(128, 128, 128));

    delete frame.data();
    SetSharedWindowOwner(nullptr);
}

} // namespace
