#pragma once
// Smooth scaling of a picture to fit an area with its proportions kept, as QImage::scaled with
// Qt::KeepAspectRatio and Qt::SmoothTransformation does. A palette picture made smaller is
// averaged straight from its 8-bit pixels: Qt's smooth scaling would first convert the whole
// picture to 32 bits, and for a large background that conversion (megabytes of fresh memory) costs
// more than the scaling itself.
#include <QImage>
#include <QSize>
#include <utility>

namespace zarnik {

// True when ScaledToFit(picture, area) averages the 8-bit pixels itself: an opaque palette picture
// made no larger in either direction. Otherwise the picture is best handed over in 32 bits, once,
// since Qt would convert it on every call.
bool ScalesFromPalette(const QImage &picture, const QSize &area);

// The picture scaled smoothly to the largest size that fits `area` with its proportions kept.
QImage ScaledToFit(const QImage &picture, const QSize &area);

// A picture scaled again and again to the sizes of an area (a window's background): ScaledToFit,
// with a 32-bit copy made once, the first time Qt has to do the scaling, instead of Qt converting
// the picture on every call.
class FitPicture
{
public:
    FitPicture() = default;
    explicit FitPicture(QImage picture) : m_picture(std::move(picture)) {}

    const QImage &picture() const { return m_picture; }
    bool isNull() const { return m_picture.isNull(); }
    QImage scaledToFit(const QSize &area);

private:
    QImage m_picture;
    QImage m_wide; // the 32-bit copy, once one is needed
};

} // namespace zarnik
