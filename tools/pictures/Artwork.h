#pragma once
// The pictures of the product data other than the dimension drawings: company logos, the main
// window's background, the pictures of the print forms, the series photographs and list pictures.
#include "FanGeometry.h"

#include <QImage>
#include <QString>

namespace picturegen {

QImage CompanyLogo(const QString &name, const QColor &colour, const QString &tagline);
QImage Background(int width, int height);
QImage ReportFooter();

// The print pictures of the descriptions (and the photographs of the calculators' products).
QImage ProductRange();     // Manual.jpg
QImage SmokeFans();        // Manualsmk.bmp
QImage ModularUnit();      // ТЕРСw.bmp, ТЕРС.bmp
QImage GateCurtain();      // ОРМw.bmp, ОРМ.bmp
QImage DoorCurtain();      // ТЕЛw.bmp, ТЕЛ.bmp
QImage LargeGateCurtain(); // МАГРw.bmp, МАГР.bmp
QImage Pressurization();   // Manual.bmp

// The photograph of a series (a clean shaded drawing with the series name).
QImage SeriesPhoto(const QString &series, FanKind kind, bool smoke, bool wallPlate = false);
// The 128 x 128 picture of a series for the selection window's lists.
QImage SeriesIcon(const QString &series, FanKind kind, bool smoke);
// The picture of a series description's print form.
QImage SeriesDescriptionPicture(const QString &series, FanKind kind, bool smoke);

// Writes a picture as an 8-bit BMP (256 colours) to keep the data folder small.
bool SaveIndexedBmp(const QImage &image, const QString &path);

} // namespace picturegen
