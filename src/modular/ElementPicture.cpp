/*
 * Renders one place of the scheme strip as an RGB32 image: the named bitmap, else the empty-place
 * bitmap, else a blank white 64×96 image, with the piece's length drawn near the bottom.
 */
#include "modular/ElementPicture.h"

#include "viewers/DataFileLookup.h"

#include <QFont>
#include <QPainter>

#include <cmath>

namespace zarnik {

namespace {

constexpr int kBlankWidth = 64, kBlankHeight = 96;

QImage loadPicture(const QString &name)
{
    QImage image;
    LoadPictureWithFallback(image, name);
    return image;
}

} // namespace

QImage SchemePlaceImage(const SchemePlace &place, bool print)
{
    QImage image = loadPicture(place.picture);
    if (image.isNull())
        image = loadPicture(EmptyPlacePictureName(print));
    if (image.isNull()) {
        image = QImage(kBlankWidth, kBlankHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
    }
    // QPainter cannot paint on indexed-colour images, so the image is converted first. This also
    // gives every place the same pixel format.
    image = image.convertToFormat(QImage::Format_RGB32);
    if (!place.text.isEmpty()) {
        QPainter painter(&image);
        QFont font;
        font.setPointSize(kSchemeFontSize);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // For a 64×96 picture at 6 pt: x = 32 − 9 = 23 and y = 96 − 15 = 81, leaving 15 pixels of
        // height for the text.
        const int x = int(std::lround(image.width() / 2.0 - 9));
        const int y = image.height() - int(std::lround(2.5 * kSchemeFontSize));
        painter.drawText(QRect(x, y, image.width() - x, image.height() - y), Qt::AlignLeft | Qt::AlignTop,
                         place.text);
    }
    return image;
}

} // namespace zarnik
