#pragma once
// The outline of a fan as the catalogue describes it, drawn two ways: as a dimension drawing (thin
// black lines with dimension lines, for the 1-bit drawings of the characteristic sheets) and as a
// shaded picture (the series photographs and list pictures).
#include <QPainter>
#include <QRectF>
#include <QString>

namespace picturegen {

// How a series is built; decides the views that are drawn.
enum class FanKind { Radial, DuctRound, DuctRect, Roof, Axial };

struct FanSizes
{
    double D = 400; // impeller diameter, mm
    double A = 400; // duct connection: diameter or side A, mm
    double B = 0;   // side B, mm (0: round or square)
    double L = 0;   // length, mm (0: estimated from the other sizes)
    bool round = false;
};

FanKind KindOfSeries(const QString &series, bool round, bool roof);

// The dimension drawing of one fan: name, front and side view with the main dimensions.
void PaintDimensionDrawing(QPainter &p, const QRectF &area, const QString &fanName, FanKind kind,
                           const FanSizes &sizes);

// A shaded picture of a fan of the kind, filling `area` (no text).
void PaintFanPicture(QPainter &p, const QRectF &area, FanKind kind, bool smoke);

} // namespace picturegen
