// The background picture is scaled from its 8-bit pixels; it must look like Qt's smooth scaling.
#include "platform/PictureScaling.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace zarnik;

namespace {

// Builds a reproducible 8-bit picture: the seed fixes the 256 palette colours and the noise. For
// width 320, the index at x 10, y 0 is 70 / 5 = 14 plus noise 0 to 3. At x 200 it is 280 plus
// noise plus 100, modulo 256, giving 124 to 127, which makes the hard edge at the middle.
QImage palettePicture(int width, int height, quint32 seed)
{
    QImage picture(width, height, QImage::Format_Indexed8);
    QRandomGenerator random(seed);
    QList<QRgb> palette;
    for (int i = 0; i < 256; ++i)
        palette.append(qRgb(random.bounded(256), random.bounded(256), random.bounded(256)));
    picture.setColorTable(palette);
    // Smooth regions with noise on top, like a photograph, and a few hard edges.
    for (int y = 0; y < height; ++y) {
        uchar *line = picture.scanLine(y);
        for (int x = 0; x < width; ++x)
            line[x] = uchar(((x * 7 + y * 3) / 5 + random.bounded(4) + (x > width / 2 ? 100 : 0)) % 256);
    }
    return picture;
}

// Returns the largest difference in any colour channel over all pixels, with alpha ignored. It
// walks a's size, so callers check that the sizes match first.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

TEST(PictureScalingTest, HalvingAveragesEachBlockOfFour)
{
    QImage picture(4, 2, QImage::Format_Indexed8);
    picture.setColorTable({qRgb(0, 0, 0), qRgb(200, 100, 40), qRgb(10, 20, 30)});
    const uchar rows[2][4] = {{0, 1, 2, 2}, {1, 1, 2, 0}};
    for (int y = 0; y < 2; ++y)
        std::copy(rows[y], rows[y] + 4, picture.scanLine(y));
    // A 2x5 area keeps the 2:1 aspect ratio, so the 4x2 picture halves to 2x1. The second pixel
    // averages indices 2, 2, 2 and 0, so its red is 30 / 4 = 7.5, which gives 8.
    const QImage half = ScaledToFit(picture, QSize(2, 5));
    ASSERT_EQ(half.size(), QSize(2, 1));
    EXPECT_EQ(half.pixel(0, 0), qRgb(150, 75, 30)); // (0 + 200 * 3) / 4, ...
    EXPECT_EQ(half.pixel(1, 0), qRgb(8, 15, 23));   // 22.5 rounds up
}

TEST(PictureScalingTest, PaletteDownscaleMatchesQtSmoothScaling)
{
    const QImage picture = palettePicture(320, 200, 7);
    // Exact and fractional ratios, wide and tall areas, a one-pixel line.
    for (const QSize area :
         {QSize(160, 100), QSize(317, 500), QSize(1000, 131), QSize(97, 97), QSize(300, 1)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(area.width()).arg(area.height()).toStdString());
        // Each area must take the palette path, and the result must be RGB32 and within 3 per
        // channel of Qt's smooth scaling of the same picture.
        ASSERT_TRUE(ScalesFromPalette(picture, area));
        const QImage ours = ScaledToFit(picture, area);
        const QImage qt = picture.convertToFormat(QImage::Format_RGB32)
                              .scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        ASSERT_EQ(ours.size(), qt.size());
        EXPECT_EQ(ours.format(), QImage::Format_RGB32);
        EXPECT_LE(largestDifference(ours, qt), 3);
    }
}

TEST(PictureScalingTest, EnlargingAndOtherFormatsAreLeftToQt)
{
    const QImage picture = palettePicture(40, 30, 3);
    // Enlarging, or scaling an RGB32 picture, skips the palette path, and ScaledToFit then equals
    // Qt's smooth scaling. A 40x30 picture fits 80x80 as 80x60, and a null picture or a zero width
    // gives a null image.
    EXPECT_FALSE(ScalesFromPalette(picture, QSize(80, 80))); // larger
    const QImage wide = picture.convertToFormat(QImage::Format_RGB32);
    EXPECT_FALSE(ScalesFromPalette(wide, QSize(20, 20)));
    EXPECT_EQ(ScaledToFit(wide, QSize(20, 20)),
              wide.scaled(20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    EXPECT_EQ(ScaledToFit(picture, QSize(80, 80)).size(), QSize(80, 60));
    EXPECT_TRUE(ScaledToFit(QImage(), QSize(10, 10)).isNull());
    EXPECT_TRUE(ScaledToFit(picture, QSize(0, 10)).isNull());

    // Kept for repeated scaling, the palette picture gives the same pictures both ways.
    FitPicture kept(picture);
    const QImage wideEnlarged = wide.scaled(80, 80, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // FitPicture gives the same results when sizes alternate, so enlarging again after a reduction
    // still matches Qt.
    EXPECT_EQ(kept.scaledToFit(QSize(80, 80)), wideEnlarged);
    EXPECT_EQ(kept.scaledToFit(QSize(20, 20)), ScaledToFit(picture, QSize(20, 20)));
    EXPECT_EQ(kept.scaledToFit(QSize(80, 80)), wideEnlarged);
    EXPECT_TRUE(FitPicture().scaledToFit(QSize(10, 10)).isNull());
}

} // namespace
