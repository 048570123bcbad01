#pragma once
// A realistic fan for the report tests: a duct fan's curve, its operating point on the system
// curve through a duty point, the sheet values the chooser hands over, and the pictures the data
// folder holds beside the program.
#include "fanviews/FanReport.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

namespace zarnik::test {

inline FanCurve SampleCurve()
{
    FanCurve c;
    const double q[] = {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000};
    const double p[] = {820, 800, 765, 715, 645, 555, 440, 300};
    const double nw[] = {0.9, 1.1, 1.3, 1.5, 1.65, 1.75, 1.8, 1.82};
    for (int i = 0; i < 8; ++i)
        c.append(q[i], p[i], nw[i]);
    return c;
}

// The sheet values of the general chooser, in the sheet's order.
inline QStringList SampleSheetValues()
{
    return {QStringLiteral("5480"), QStringLiteral("596"),      QStringLiteral("400"),
            QStringLiteral("2800"), QStringLiteral("600*300"),  QStringLiteral("2"),
            QStringLiteral("3"),    QStringLiteral("78 dB(A)"), QStringLiteral("8,5"),
            QStringLiteral("2,2"),  QStringLiteral("64")};
}

inline FanReportRequest SampleRequest(const QString &name)
{
    FanReportRequest r;
    r.kind = FanFamily::General;
    r.fanName = name;
    r.curve = SampleCurve();
    r.Q = 5480;
    r.P = 596.4;
    r.QInput = 5000;
    r.PInput = 500;
    r.leftAxisTitle = QStringLiteral("Полное давление, Па");
    r.systemNumber = QStringLiteral("П1");
    r.rows = FanReportRows(5000, 500, QStringLiteral("Полное давление - Pv, Па"), SampleSheetValues(),
                           r.systemNumber);
    return r;
}

// A plain line drawing standing in for a product picture.
inline QImage SamplePicture(int width, int height, const QString &caption)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    p.drawRect(QRectF(width * 0.1, height * 0.15, width * 0.5, height * 0.7));
    p.drawEllipse(QPointF(width * 0.35, height * 0.5), height * 0.25, height * 0.25);
    p.drawLine(QPointF(width * 0.65, height * 0.15), QPointF(width * 0.65, height * 0.85));
    p.drawText(QRectF(width * 0.62, 0, width * 0.38, height), Qt::AlignCenter, caption);
    return image;
}

// Writes the logos, the bottom picture and a drawing for `drawingFile` into `folder`.
inline void WriteSamplePictures(const QString &folder, const QString &drawingFile)
{
    const QDir dir(folder);
    SamplePicture(320, 110, QStringLiteral("ЗАРНИК")).save(dir.filePath(QStringLiteral("zarnik.bmp")), "BMP");
    SamplePicture(320, 110, QStringLiteral("ТОРВАЛ")).save(dir.filePath(QStringLiteral("torval.bmp")), "BMP");
    SamplePicture(700, 90, QStringLiteral("ЗАРНИК")).save(dir.filePath(QStringLiteral("podval.bmp")), "BMP");
    if (!drawingFile.isEmpty())
        SamplePicture(900, 500, QStringLiteral("A = 600, B = 300")).save(dir.filePath(drawingFile), "BMP");
}

} // namespace zarnik::test
