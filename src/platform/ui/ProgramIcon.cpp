/*
 * Draws a six-bladed impeller and gathers it at several sizes into one QIcon, so each place that
 * shows the icon can take a pixmap drawn for a size near its own. impeller paints on a transparent
 * square: a blue disc, six pale curved blades and a dark hub.
 */
#include "platform/ui/ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

namespace zarnik {

namespace {
QPixmap impeller(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(size / 2.0, size / 2.0);
    const double r = size * 0.46;
    // The outline grows with the side but stays at least 1 px: 16 gives 1, 48 gives 2.
    p.setPen(QPen(QColor(20, 60, 130), std::max(1.0, size / 24.0)));
    p.setBrush(QColor(70, 130, 210));
    p.drawEllipse(c, r, r);
    p.setBrush(QColor(235, 242, 252));
    const int blades = 6;
    for (int i = 0; i < blades; ++i) {
        // Blades are 60 degrees apart. Each one runs from 0.22 r out to 0.9 r at angle a + 0.35
        // and back in to 0.22 r at a - 0.4, so they all lean the same way.
        const double a = 2 * M_PI * i / blades;
        QPainterPath blade;
        blade.moveTo(c + QPointF(std::cos(a), std::sin(a)) * r * 0.22);
        blade.quadTo(c + QPointF(std::cos(a + 0.9), std::sin(a + 0.9)) * r * 0.75,
                     c + QPointF(std::cos(a + 0.35), std::sin(a + 0.35)) * r * 0.9);
        blade.quadTo(c + QPointF(std::cos(a + 0.35), std::sin(a + 0.35)) * r * 0.45,
                     c + QPointF(std::cos(a - 0.4), std::sin(a - 0.4)) * r * 0.22);
        blade.closeSubpath();
        p.drawPath(blade);
    }
    p.setBrush(QColor(20, 60, 130));
    p.drawEllipse(c, r * 0.2, r * 0.2);
    return pm;
}
} // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    // Each size is drawn separately rather than scaled, so the small ones keep sharp edges.
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(impeller(size));
    return icon;
}

} // namespace zarnik
