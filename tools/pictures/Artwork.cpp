/*
 * Renders the program's raster pictures with QPainter: company logos, a scalable main-window
 * background, print-form scenes of the product groups, and per-series photo, icon and description
 * images. Each public function creates its own canvas, paints a backdrop and scene with the
 * private helpers below, and returns the image by value. Only the icon starts as a transparent
 * ARGB32 image; the others start from an opaque white RGB32 canvas. Fan bodies come from
 * PaintFanPicture, which paints into whatever rectangle it is given. SaveIndexedBmp is a separate
 * last step that quantises a finished image to 256 colours and writes it as BMP.
 */
#include "Artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <cmath>

namespace picturegen {

namespace {

// Shared title blue and near-black text ink. The smoke variants below use a literal dark red in
// place of kBrand.
const QColor kBrand(20, 70, 140);
const QColor kInk(40, 44, 52);

// Size is set in pixels rather than points, so text keeps a fixed size relative to the fixed
// canvas dimensions. The style hint lets Qt fall back to another sans-serif face when Arial is
// absent.
QFont font(int pixelSize, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// The image is filled at once because a newly created QImage holds undefined pixels. Every picture
// except SeriesIcon starts from this helper.
QImage canvas(int w, int h, QColor fill = Qt::white)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

// A stylised impeller: the emblem of the logos and a motif of the background.
void impeller(QPainter &p, QPointF c, double r, const QColor &colour, double width, int blades = 8)
{
    // The caller's pen and brush are saved and restored, so drawing an impeller between other
    // shapes leaves their styling untouched.
    p.save();
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Draws the outer rim and a hub at 28% of r, so each blade starts exactly on the hub's edge.
    p.drawEllipse(c, r, r);
    p.drawEllipse(c, r * 0.28, r * 0.28);
    // Each blade is a quadratic curve. It starts on the hub at angle t, bends through a control
    // point 0.25 rad ahead at 0.72r, and ends 0.75 rad ahead at 0.92r, so all blades sweep the
    // same way. With 8 blades t steps by about 0.785 rad, which places each tip almost at the next
    // blade's root angle.
    for (int i = 0; i < blades; ++i) {
        const double t = i * 2 * M_PI / blades;
        QPainterPath blade;
        blade.moveTo(c + QPointF(r * 0.28 * std::cos(t), r * 0.28 * std::sin(t)));
        const QPointF ctrl = c + QPointF(r * 0.72 * std::cos(t + 0.25), r * 0.72 * std::sin(t + 0.25));
        const QPointF tip = c + QPointF(r * 0.92 * std::cos(t + 0.75), r * 0.92 * std::sin(t + 0.75));
        blade.quadTo(ctrl, tip);
        p.drawPath(blade);
    }
    p.restore();
}

// Qt::TextWordWrap is always added to the caller's flags, so a text too long for r's width breaks
// onto further lines inside the rectangle.
void caption(QPainter &p, const QRectF &r, const QString &text, int size = 18, QColor colour = kInk,
             int flags = Qt::AlignCenter, bool bold = true)
{
    p.setPen(colour);
    p.setFont(font(size, bold));
    p.drawText(r, flags | Qt::TextWordWrap, text);
}

// Parallel jet lines of an air curtain from `from` along `dir`, spread across `across`.
void jet(QPainter &p, QPointF from, QPointF dir, QPointF across, int lines, QColor colour)
{
    p.save();
    for (int i = 0; i < lines; ++i) {
        // k runs evenly from -0.5 to +0.5 of across, which centres the lines on from; 3 lines give
        // -0.5, 0 and 0.5. A single line gets k = 0 rather than a division by lines - 1 = 0.
        const double k = lines == 1 ? 0 : double(i) / (lines - 1) - 0.5;
        const QPointF a = from + across * k;
        // cos(i * 1.7) varies each line's length between 0.7 and 1.0 of dir, so the front of the
        // jet is ragged instead of a straight edge.
        const QPointF b = a + dir * (0.85 + 0.15 * std::cos(i * 1.7));
        // The pen is set again on every pass because the arrow head at the end of the loop
        // switches it to NoPen.
        QPen pen(colour, 2.2, Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        QPainterPath path;
        path.moveTo(a);
        // Control points pushed 4% of across in opposite directions give each line a slight
        // S-bend.
        path.cubicTo(a + dir * 0.35 + across * 0.04, a + dir * 0.65 - across * 0.04, b);
        p.drawPath(path);
        // Arrow head at the end.
        const QPointF u = dir / std::hypot(dir.x(), dir.y());
        const QPointF n(-u.y(), u.x());
        p.setBrush(colour);
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF() << b + u * 8 << b - n * 5 << b + n * 5);
    }
    p.restore();
}

// Vertical three-stop gradient: lighter at the top, the base colour at 45% and darker at the
// bottom, so a filled rectangle looks lit from above. Its endpoints are absolute, so it must be
// built for the rectangle it will fill.
QBrush metal(const QRectF &r, QColor base)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, base.lighter(130));
    g.setColorAt(0.45, base);
    g.setColorAt(1, base.darker(130));
    return g;
}

// Pale top-to-bottom backdrop behind the product scenes. It is filled without antialiasing and
// leaves the pen unchanged.
void studio(QPainter &p, const QRectF &r)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(250, 251, 253));
    g.setColorAt(1, QColor(222, 228, 236));
    p.fillRect(r, g);
}

} // namespace

// Fixed 320 by 110 layout. On the left is a radially shaded disc of the brand colour with a white
// seven-blade impeller. On the right are the name at 40 px, a rule at y 70 and the tagline at 11
// px. A name too wide for 200 px wraps inside its 56 px box.
QImage CompanyLogo(const QString &name, const QColor &colour, const QString &tagline)
{
    QImage image = canvas(320, 110);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient disc(QPointF(55, 55), 48);
    disc.setColorAt(0, colour.lighter(150));
    disc.setColorAt(1, colour);
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(QPointF(55, 55), 48, 48);
    impeller(p, QPointF(55, 55), 36, Qt::white, 4, 7);
    caption(p, QRectF(112, 12, 200, 56), name, 40, colour, Qt::AlignLeft | Qt::AlignVCenter);
    p.setPen(QPen(colour, 2));
    p.drawLine(QPointF(114, 70), QPointF(306, 70));
    caption(p, QRectF(112, 74, 204, 30), tagline, 11, kInk, Qt::AlignLeft | Qt::AlignTop, false);
    return image;
}

// Everything after the gradient and grid is positioned and sized as fractions of width and height,
// so any requested size gives the same composition.
QImage Background(int width, int height)
{
    QImage image = canvas(width, height);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, QColor(236, 241, 246));
    g.setColorAt(1, QColor(206, 218, 230));
    p.fillRect(image.rect(), g);
    // The squared paper of a drawing office.
    p.setPen(QPen(QColor(255, 255, 255, 110), 1));
    for (int x = 0; x < width; x += 40)
        p.drawLine(x, 0, x, height);
    for (int y = 0; y < height; y += 40)
        p.drawLine(0, y, width, y);
    // Antialiasing is turned on only after the grid is drawn, so the one-pixel grid lines stay
    // sharp on whole pixels.
    p.setRenderHint(QPainter::Antialiasing);
    // A large, faint fan drawing: spiral casing with its impeller and centre lines.
    const QColor line(120, 145, 175, 120);
    const QPointF c(width * 0.68, height * 0.55);
    // r depends on height alone, so a wide image keeps a round drawing. At height 1000, r is 280
    // and the casing starts 294 px above the centre.
    const double r = height * 0.28;
    p.setPen(QPen(line, 2));
    QPainterPath spiral;
    // 201 points trace one full clockwise turn from the top, with x from sin and y from minus cos
    // because y grows downwards. The radius grows linearly from 1.05r to 1.47r, and those two
    // radii are where the outlet lines below attach.
    for (int i = 0; i <= 200; ++i) {
        const double t = 2 * M_PI * i / 200;
        const double rr = r * (1.05 + 0.42 * t / (2 * M_PI));
        const QPointF pt = c + QPointF(rr * std::sin(t), -rr * std::cos(t));
        i == 0 ? spiral.moveTo(pt) : spiral.lineTo(pt);
    }
    // Forms the outlet. The spiral's end runs straight right at height -1.47r, and a new subpath
    // from the spiral's start at -1.05r draws the lower edge, so the outlet is 0.42r high.
    spiral.lineTo(c + QPointF(r * 1.9, -r * 1.47));
    spiral.moveTo(c + QPointF(0, -r * 1.05));
    spiral.lineTo(c + QPointF(r * 1.9, -r * 1.05));
    p.drawPath(spiral);
    impeller(p, c, r * 0.9, line, 1.6, 12);
    p.setPen(QPen(line, 1, Qt::DashDotLine));
    p.drawLine(c - QPointF(r * 1.9, 0), c + QPointF(r * 2.1, 0));
    p.drawLine(c - QPointF(0, r * 1.8), c + QPointF(0, r * 1.7));
    // A characteristic curve in the corner, as on a selection chart.
    const QRectF chart(width * 0.06, height * 0.58, width * 0.3, height * 0.32);
    p.setPen(QPen(line, 1.5));
    p.drawLine(chart.bottomLeft(), chart.topLeft());
    p.drawLine(chart.bottomLeft(), chart.bottomRight());
    // Draws the falling fan characteristic from near the top-left to near the bottom-right, then a
    // dashed rising system parabola from the chart origin that crosses it.
    QPainterPath curve;
    curve.moveTo(chart.left(), chart.top() + chart.height() * 0.15);
    curve.cubicTo(chart.left() + chart.width() * 0.45, chart.top() + chart.height() * 0.05,
                  chart.left() + chart.width() * 0.75, chart.top() + chart.height() * 0.35, chart.right(),
                  chart.bottom() - chart.height() * 0.05);
    p.drawPath(curve);
    QPainterPath system;
    system.moveTo(chart.bottomLeft());
    system.quadTo(chart.left() + chart.width() * 0.6, chart.bottom(), chart.left() + chart.width() * 0.85,
                  chart.top() + chart.height() * 0.05);
    p.setPen(QPen(line, 1.5, Qt::DashLine));
    p.drawPath(system);
    p.setPen(QColor(120, 145, 175, 150));
    // Font sizes are fractions of the height and are truncated by int(). At height 600, the title
    // is 42 px and the subtitle is 14 px.
    p.setFont(font(int(height * 0.07), true));
    p.drawText(QRectF(width * 0.05, height * 0.08, width * 0.6, height * 0.12),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ЗАРНИК"));
    p.setFont(font(int(height * 0.024)));
    p.drawText(QRectF(width * 0.05, height * 0.2, width * 0.6, height * 0.06),
               Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Вентиляторы общего назначения и дымоудаления"));
    return image;
}

// Fixed 700 by 90 strip. A rule runs across the top, five 58 px fan pictures sit at 62 px steps
// from x 12 to x 306, and two right-aligned caption lines fill x 330 to 690.
QImage ReportFooter()
{
    QImage image = canvas(700, 90);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kBrand, 2));
    p.drawLine(10, 6, 690, 6);
    // The loop bound 5 must match this array's length; the array order only sets the left-to-right
    // order.
    const FanKind kinds[] = {FanKind::Radial, FanKind::Roof, FanKind::Axial, FanKind::DuctRound,
                             FanKind::DuctRect};
    for (int i = 0; i < 5; ++i)
        PaintFanPicture(p, QRectF(12 + i * 62, 14, 58, 66), kinds[i], false);
    caption(p, QRectF(330, 14, 360, 36), QStringLiteral("ООО \"ЗАРНИК\""), 20, kBrand,
            Qt::AlignRight | Qt::AlignVCenter);
    caption(p, QRectF(330, 48, 360, 30), QStringLiteral("Вентиляторы общего назначения и дымоудаления"), 12,
            kInk, Qt::AlignRight | Qt::AlignVCenter, false);
    return image;
}

// Four 155 px cells span x 10 to 630. Each fan picture gets its cell minus 8 px on each side and
// minus the bottom 30 px, and the group name sits in that strip.
QImage ProductRange()
{
    QImage image = canvas(640, 300);
    QPainter p(&image);
    studio(p, image.rect());
    const FanKind kinds[] = {FanKind::Radial, FanKind::Roof, FanKind::Axial, FanKind::DuctRect};
    // Byte strings in UTF-8, so each is converted with QString::fromUtf8 when drawn.
    const char *names[] = {"Радиальные", "Крышные", "Осевые", "Канальные"};
    for (int i = 0; i < 4; ++i) {
        const QRectF cell(10 + i * 155, 40, 155, 210);
        PaintFanPicture(p, cell.adjusted(8, 0, -8, -30), kinds[i], false);
        caption(p, QRectF(cell.left(), cell.bottom() - 28, cell.width(), 26), QString::fromUtf8(names[i]),
                15);
    }
    caption(p, QRectF(0, 6, 640, 30), QStringLiteral("Продукция ООО \"ЗАРНИК\""), 20, kBrand);
    caption(p, QRectF(0, 262, 640, 30),
            QStringLiteral("Вентиляторы общего назначения, подпора и дымоудаления"), 14, kInk,
            Qt::AlignCenter, false);
    return image;
}

// The smoke is painted before the fans, so the roof fan covers the base of the plume.
QImage SmokeFans()
{
    QImage image = canvas(640, 300);
    QPainter p(&image);
    studio(p, image.rect());
    p.setRenderHint(QPainter::Antialiasing);
    // Smoke rising from a roof fan.
    for (int i = 0; i < 7; ++i) {
        // Each of the seven puffs moves 9 px right and 14 px up and grows 6 px in radius; the last
        // sits at (244, 16) with radius 58. Each radial gradient fades from alpha 150 to fully
        // clear, so overlapping puffs blend into one plume.
        const double x = 190 + i * 9, y = 100 - i * 14, r = 22 + i * 6;
        QRadialGradient g(QPointF(x, y), r);
        g.setColorAt(0, QColor(90, 90, 95, 150));
        g.setColorAt(1, QColor(90, 90, 95, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(QPointF(x, y), r, r);
    }
    PaintFanPicture(p, QRectF(70, 110, 250, 170), FanKind::Roof, true);
    PaintFanPicture(p, QRectF(330, 70, 280, 200), FanKind::Radial, true);
    caption(p, QRectF(0, 6, 640, 30), QStringLiteral("Вентиляторы дымоудаления"), 20, QColor(150, 40, 30));
    caption(p, QRectF(0, 268, 640, 28), QStringLiteral("Исполнения на 300, 400 и 600 °С"), 14, kInk,
            Qt::AlignCenter, false);
    return image;
}

// Six sections are laid side by side in a 90 px band. x starts at 40 and accumulates the widths,
// ending at 560, which the outlet jet then uses as its starting point.
QImage ModularUnit()
{
    QImage image = canvas(640, 300);
    QPainter p(&image);
    studio(p, image.rect());
    p.setRenderHint(QPainter::Antialiasing);
    const char *parts[] = {"Клапан", "Фильтр", "Нагрев.", "Охлад.", "Вентил.", "Шумогл."};
    const double widths[] = {50, 90, 70, 80, 120, 110};
    double x = 40;
    // Only the top and height of this rectangle are read; its zero x and width are never used.
    const QRectF duct(0, 110, 0, 90);
    for (int i = 0; i < 6; ++i) {
        const QRectF r(x, duct.top(), widths[i], duct.height());
        p.setPen(QPen(kInk, 1.5));
        // Index 4, the fan section, gets the blue fill; every other section is grey steel.
        p.setBrush(metal(r, i == 4 ? QColor(30, 80, 150) : QColor(176, 184, 192)));
        p.drawRect(r);
        p.setBrush(Qt::NoBrush);
        // Each element's mark: louvres, pleats, tubes, fins, impeller, baffles.
        p.setPen(QPen(QColor(60, 66, 76), 1.2));
        // Each section's mark is chosen by its index, so reordering parts or widths also requires
        // changing these index tests.
        if (i == 0)
            for (int k = 1; k < 5; ++k)
                p.drawLine(QPointF(r.left() + 8, r.top() + k * 18),
                           QPointF(r.right() - 8, r.top() + k * 18 - 8));
        if (i == 1)
            for (int k = 0; k < 8; ++k)
                p.drawLine(QPointF(r.left() + 8 + k * 10, r.top() + 8),
                           QPointF(r.left() + 13 + k * 10, r.bottom() - 8));
        if (i == 2 || i == 3)
            for (int k = 1; k < 6; ++k)
                p.drawEllipse(QPointF(r.center().x(), r.top() + k * 15), 5, 5);
        if (i == 4)
            impeller(p, r.center(), 34, Qt::white, 2, 8);
        // Draws three baffles, 10 px wide, starting 21, 48 and 75 px from the section's left edge;
        // these offsets fit the 110 px width of this section.
        if (i == 5)
            for (int k = 1; k < 4; ++k)
                p.drawRect(QRectF(r.left() + k * 27 - 6, r.top() + 10, 10, r.height() - 20));
        caption(p, QRectF(r.left() - 10, r.bottom() + 6, r.width() + 20, 22), QString::fromUtf8(parts[i]), 12,
                kInk, Qt::AlignCenter, false);
        x += widths[i];
    }
    // The inlet jet ends at x 34, just before the first section at 40. The outlet jet starts 6 px
    // past the last section's right edge.
    jet(p, QPointF(8, 155), QPointF(26, 0), QPointF(0, 50), 3, QColor(40, 120, 200));
    jet(p, QPointF(x + 6, 155), QPointF(40, 0), QPointF(0, 50), 3, QColor(200, 90, 40));
    caption(p, QRectF(0, 20, 640, 40), QStringLiteral("Агрегат вентиляционный сборный ТЕРС"), 20, kBrand);
    caption(p, QRectF(0, 58, 640, 30), QStringLiteral("Наружный воздух  →  приточный воздух"), 13, kInk,
            Qt::AlignCenter, false);
    return image;
}

namespace {
// The wall is filled as metal with thin horizontal courses every 14 px, then the dark opening is
// drawn. The wall outline is stroked once more at the end, because the courses are drawn over its
// edges. Returns with the ink pen at 1.5 px and no brush, which the callers reuse.
void building(QPainter &p, const QRectF &wall, const QRectF &opening)
{
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(metal(wall, QColor(200, 190, 175)));
    p.drawRect(wall);
    p.setPen(QPen(QColor(120, 110, 98), 1));
    for (double y = wall.top() + 14; y < wall.bottom(); y += 14)
        p.drawLine(QPointF(wall.left(), y), QPointF(wall.right(), y));
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(60, 70, 84));
    p.drawRect(opening);
    p.setBrush(Qt::NoBrush);
    p.drawRect(wall);
}
} // namespace

// A tall unit at x 168 to 194, just left of the gate at x 200, sends six jet lines about 220 px
// across the opening. The lines angle slightly upwards and spread over 150 px of height.
QImage GateCurtain()
{
    QImage image = canvas(640, 300);
    QPainter p(&image);
    studio(p, image.rect());
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF wall(60, 50, 520, 230), gate(200, 100, 240, 180);
    building(p, wall, gate);
    const QRectF unit(168, 100, 26, 180);
    p.setBrush(metal(unit, QColor(176, 184, 192)));
    p.drawRect(unit);
    p.setBrush(QColor(30, 80, 150));
    p.drawRect(QRectF(unit.left() + 4, unit.top() + 8, 18, 26));
    jet(p, QPointF(196, 190), QPointF(220, -20), QPointF(0, 150), 6, QColor(230, 120, 40));
    caption(p, QRectF(0, 8, 640, 36), QStringLiteral("Воздушная завеса ОРМ у ворот"), 20, kBrand);
    return image;
}

// The unit spans the door plus 12 px on each side, just above it. Seven jets blow downwards,
// spread across 150 px of the 160 px door.
QImage DoorCurtain()
{
    QImage image = canvas(640, 300);
    QPainter p(&image);
    studio(p, image.rect());
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF wall(120, 50, 400, 230), door(240, 120, 160, 160);
    building(p, wall, door);
    const QRectF unit(228, 94, 184, 22);
    p.setBrush(metal(unit, QColor(235, 236, 238)));
    p.drawRect(unit);
    p.setPen(QPen(kInk, 1));
    // Short slanted strokes every 8 px along the unit's underside form the outlet grille. They
    // stop 6 px before the right end.
    for (double x = unit.left() + 10; x < unit.right() - 6; x += 8)
        p.drawLine(QPointF(x, unit.bottom() - 6), QPointF(x + 4, unit.bottom() - 2));
    jet(p, QPointF(320, 120), QPointF(8, 150), QPointF(150, 0), 7, QColor(230, 120, 40));
    caption(p, QRectF(0, 8, 640, 36), QStringLiteral("Тепловая завеса ТЕЛ над входом"), 20, kBrand);
    return image;
}

// Two columns of four modules stand at x 138, left of the gate, and x 474, right of it. Each
// column blows five jets; the x direction flips sign with side, so both jets point towards the
// middle of the gate.
QImage LargeGateCurtain()
{
    QImage image = canvas(640, 300);
    QPainter p(&image);
    studio(p, image.rect());
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF wall(40, 46, 560, 240), gate(170, 80, 300, 206);
    building(p, wall, gate);
    for (int side = 0; side < 2; ++side) {
        const double x = side == 0 ? 138 : 474;
        for (int k = 0; k < 4; ++k) {
            // Rows step 51 px for 49 px modules, leaving 2 px gaps, so the column runs from y 82
            // to 284 against a gate reaching 286.
            const QRectF module(x, 82 + k * 51, 28, 49);
            p.setPen(QPen(kInk, 1.2));
            p.setBrush(metal(module, QColor(176, 184, 192)));
            p.drawRect(module);
            impeller(p, module.center(), 10, QColor(30, 80, 150), 1.5, 5);
        }
        jet(p, QPointF(side == 0 ? 168 : 472, 184), QPointF(side == 0 ? 140 : -140, -10), QPointF(0, 180), 5,
            QColor(230, 120, 40));
    }
    caption(p, QRectF(0, 6, 640, 36), QStringLiteral("Завесы МАГР («Вилар») у больших ворот"), 20, kBrand);
    return image;
}

// A house with a pale stairwell strip, a blue supply fan on its roof, green jets pushed down the
// stairwell, and a pressure label beside it.
QImage Pressurization()
{
    QImage image = canvas(640, 300);
    QPainter p(&image);
    studio(p, image.rect());
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF house(180, 60, 280, 220);
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(metal(house, QColor(214, 206, 192)));
    p.drawRect(house);
    const QRectF stair(300, 60, 70, 220);
    p.setBrush(QColor(236, 242, 250));
    p.drawRect(stair);
    for (int k = 0; k < 5; ++k) { // floors and flights
        const double y = 60 + k * 44;
        p.drawLine(QPointF(house.left(), y), QPointF(house.right(), y));
        // Each flight rises from 40 px below its floor line at the left to 6 px below it at the
        // right, since y grows downwards.
        p.drawLine(QPointF(stair.left() + 6, y + 40), QPointF(stair.right() - 6, y + 6));
    }
    // The supply fan on the roof and the air it pushes down the stairwell.
    const QRectF fan(310, 30, 50, 30);
    p.setBrush(metal(fan, QColor(30, 80, 150)));
    p.drawRect(fan);
    impeller(p, fan.center(), 11, Qt::white, 1.5, 6);
    jet(p, QPointF(335, 66), QPointF(0, 190), QPointF(44, 0), 3, QColor(40, 140, 60));
    caption(p, QRectF(380, 120, 120, 40), QStringLiteral("+20 Па"), 18, QColor(40, 140, 60));
    caption(p, QRectF(0, 4, 640, 26), QStringLiteral("Подпор воздуха в лестничную клетку"), 20, kBrand);
    return image;
}

// Without a wall plate, the fan fills the 420 by 290 area. With one, a 280 px rounded square is
// centred in the area (y 25 to 305, inside 20 to 310), screws are placed 18 px in from each
// corner, and the fan is drawn 20 px inside the plate. Smoke switches the caption to red.
QImage SeriesPhoto(const QString &series, FanKind kind, bool smoke, bool wallPlate)
{
    QImage image = canvas(480, 360);
    QPainter p(&image);
    studio(p, image.rect());
    const QRectF area(30, 20, 420, 290);
    if (wallPlate) {
        // The small ЯРМА sizes come on a square wall plate.
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF plate(area.center().x() - 140, area.center().y() - 140, 280, 280);
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(metal(plate, QColor(196, 202, 210)));
        p.drawRoundedRect(plate, 10, 10);
        for (int i = 0; i < 4; ++i)
            p.drawEllipse(QPointF(i % 2 ? plate.right() - 18 : plate.left() + 18,
                                  i / 2 ? plate.bottom() - 18 : plate.top() + 18),
                          5, 5);
        PaintFanPicture(p, plate.adjusted(20, 20, -20, -20), kind, smoke);
    } else {
        PaintFanPicture(p, area, kind, smoke);
    }
    caption(p, QRectF(0, 318, 480, 34), QStringLiteral("Серия ") + series, 20,
            smoke ? QColor(150, 40, 30) : kBrand);
    return image;
}

QImage SeriesIcon(const QString &series, FanKind kind, bool smoke)
{
    // A transparent ARGB32 image with no studio backdrop, so the icon blends into any list
    // background.
    QImage image(128, 128, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    PaintFanPicture(p, QRectF(4, 2, 120, 100), kind, smoke);
    // Names longer than six characters drop from 16 px to 13 px, so they fit the 128 px width.
    QFont f = font(series.size() > 6 ? 13 : 16, true);
    p.setFont(f);
    p.setPen(smoke ? QColor(150, 40, 30) : kBrand);
    p.drawText(QRectF(0, 102, 128, 24), Qt::AlignCenter, series);
    return image;
}

QImage SeriesDescriptionPicture(const QString &series, FanKind kind, bool smoke)
{
    QImage image = canvas(600, 260);
    QPainter p(&image);
    studio(p, image.rect());
    PaintFanPicture(p, QRectF(20, 20, 260, 220), kind, smoke);
    // Indexed by int(kind), so this array's order must follow the enumerator order of FanKind.
    const char *kinds[] = {"Радиальный вентилятор", "Канальный вентилятор для круглых воздуховодов",
                           "Канальный вентилятор для прямоугольных воздуховодов", "Крышный вентилятор",
                           "Осевой вентилятор"};
    caption(p, QRectF(300, 50, 280, 50), QStringLiteral("Серия ") + series, 26,
            smoke ? QColor(150, 40, 30) : kBrand, Qt::AlignLeft | Qt::AlignVCenter);
    caption(p, QRectF(300, 110, 280, 60),
            QString::fromUtf8(kinds[int(kind)]) + (smoke ? QStringLiteral(" дымоудаления") : QString()), 15,
            kInk, Qt::AlignLeft | Qt::AlignTop, false);
    return image;
}

// Returns the result of QImage::save, which is false when the BMP cannot be written. The source
// image itself is left unchanged.
bool SaveIndexedBmp(const QImage &image, const QString &path)
{
    // A palette made for the picture keeps gradients smooth where a fixed colour cube would band.
    const QImage indexed =
        image.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither | Qt::PreferDither);
    return indexed.save(path, "BMP");
}

} // namespace picturegen
