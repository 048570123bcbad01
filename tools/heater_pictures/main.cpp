// Draws TORNw.bmp, the picture of the TORN air heating unit window and its print form: a side view
// of the unit on its wall blowing a warm jet down into the hall, with the occupied zone of 1.5 m,
// the minimum mounting height Hmin and the strip of floor between Xmin and Xmax that the jet
// covers (the quantities the calculation reports).
//
// Usage: zarnik-heater-picturegen FILE.bmp
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

const QColor kInk(30, 30, 30);
const QColor kWall(200, 200, 200);
const QColor kUnit(70, 110, 160);
const QColor kJet(220, 80, 40);
const QColor kZone(40, 140, 60);

void arrowHead(QPainter &p, QPointF tip, QPointF from)
{
    const QLineF line(tip, from);
    QLineF a = line;
    a.setLength(9);
    a.setAngle(line.angle() + 22);
    QLineF b = line;
    b.setLength(9);
    b.setAngle(line.angle() - 22);
    p.drawLine(a);
    p.drawLine(b);
}

// A dimension line between two points with arrows at both ends and its text beside the middle.
void dimension(QPainter &p, QPointF a, QPointF b, const QString &text, QPointF textOffset)
{
    p.drawLine(a, b);
    arrowHead(p, a, b);
    arrowHead(p, b, a);
    const QPointF mid = (a + b) / 2 + textOffset;
    p.drawText(QRectF(mid.x() - 60, mid.y() - 12, 120, 24), Qt::AlignCenter, text);
}

QImage draw()
{
    QImage image(720, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(15);
    p.setFont(font);

    const double floorY = 228, wallX = 70;
    // Wall and floor, hatched.
    p.fillRect(QRectF(wallX - 22, 14, 22, floorY - 14), kWall);
    p.fillRect(QRectF(wallX - 22, floorY, 660, 6), kWall);
    p.setPen(QPen(kInk, 2));
    p.drawLine(QPointF(wallX, 14), QPointF(wallX, floorY));
    p.drawLine(QPointF(wallX, floorY), QPointF(690, floorY));

    // The unit on its bracket, outlet louvres turned down.
    const QRectF unit(wallX + 6, 40, 74, 56);
    p.setBrush(kUnit);
    p.drawRoundedRect(unit, 4, 4);
    p.setPen(QPen(Qt::white, 2));
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(unit.right() - 4, unit.top() + 10 + i * 11),
                   QPointF(unit.right() + 8, unit.top() + 16 + i * 11));
    p.setPen(QPen(kInk, 1.5));
    p.drawText(QRectF(unit.left(), unit.top() - 24, 120, 20), Qt::AlignLeft, QStringLiteral("ТОРН"));

    // The occupied zone.
    const double zoneY = floorY - 84;
    p.setPen(QPen(kZone, 1.5, Qt::DashLine));
    p.drawLine(QPointF(wallX, zoneY), QPointF(690, zoneY));
    p.setPen(kZone);
    p.drawText(QRectF(560, zoneY - 24, 130, 20), Qt::AlignRight, QStringLiteral("рабочая зона"));

    // The warm jet: leaves the outlet level, bends down as it cools and widens.
    const QPointF outlet(unit.right() + 8, unit.center().y());
    const QPointF lowest(430, zoneY + 2);
    QPainterPath axis(outlet);
    axis.cubicTo(QPointF(260, outlet.y() - 6), QPointF(360, zoneY - 40), lowest);
    QPainterPath upper(outlet);
    upper.cubicTo(QPointF(280, outlet.y() - 30), QPointF(460, zoneY - 60), QPointF(560, floorY));
    QPainterPath lower(outlet);
    lower.cubicTo(QPointF(220, outlet.y() + 20), QPointF(300, zoneY), QPointF(330, floorY));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kJet, 1.5, Qt::DashLine));
    p.drawPath(upper);
    p.drawPath(lower);
    p.setPen(QPen(kJet, 2.5));
    p.drawPath(axis);
    arrowHead(p, lowest, axis.pointAtPercent(0.96));

    // The covered strip F between Xmin and Xmax.
    p.fillRect(QRectF(330, floorY - 5, 230, 5), QColor(250, 180, 150));
    p.setPen(QPen(kInk, 1.2));
    // Both bounds are measured from the wall.
    p.drawLine(QPointF(330, floorY), QPointF(330, floorY + 34));
    p.drawLine(QPointF(560, floorY), QPointF(560, floorY + 64));
    dimension(p, QPointF(wallX, floorY + 28), QPointF(330, floorY + 28), QStringLiteral("Xmin"), {0, -12});
    dimension(p, QPointF(wallX, floorY + 58), QPointF(560, floorY + 58), QStringLiteral("Xmax"), {0, -12});
    dimension(p, QPointF(330, floorY - 22), QPointF(560, floorY - 22), QStringLiteral("F"), {0, -12});

    // Heights: Hmin to the bottom of the unit, 1.5 m of the occupied zone.
    dimension(p, QPointF(wallX + 110, unit.bottom()), QPointF(wallX + 110, floorY), QStringLiteral("Hmin"),
              {34, 0});
    p.drawLine(QPointF(unit.right(), unit.bottom()), QPointF(wallX + 118, unit.bottom()));
    dimension(p, QPointF(640, zoneY), QPointF(640, floorY), QStringLiteral("1,5 м"), {-32, 0});
    p.end();
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: zarnik-heater-picturegen FILE.bmp\n");
        return 2;
    }
    const QImage indexed = draw().convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    if (!indexed.save(args[1], "BMP")) {
        std::fprintf(stderr, "zarnik-heater-picturegen: cannot write %s\n", qPrintable(args[1]));
        return 1;
    }
    return 0;
}
