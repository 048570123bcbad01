/*
 * Builds two-view outline geometry for five fan kinds from catalogue sizes in millimetres, with y
 * growing downwards and each part roughly centred on the origin. It then paints that geometry
 * either as a dimensioned drawing or as a shaded picture. viewsOf dispatches to one builder per
 * kind; each builder returns shapes tagged with a Role, plus dimensions whose endpoints are in
 * model millimetres. PaintDimensionDrawing finds one scale that fits every view into its half of
 * the area, strokes shapes through fitTransform, and draws dimensions in pixel space.
 * PaintFanPicture uses fixed sample sizes, picks one characteristic view and fills its shapes by
 * role.
 */
#include "FanGeometry.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>
#include <vector>

namespace picturegen {

namespace {

// Role drives the styling in both painters. In the dimension drawing, Body and Flange get the 2 px
// pen, Impeller is dashed and Centre is dash-dotted. PaintFanPicture skips Impeller and Centre and
// fills every other role.
enum class Role { Body, Flange, Motor, Impeller, Opening, Detail, Centre };

struct Shape
{
    QPainterPath path;
    Role role;
};

// A dimension: a linear one between two points, its line set off by `offset` mm (to the left of
// a->b for positive values), or a diameter leader from a point outwards.
struct Dimension
{
    // For a leader, a is the circle's centre and b a point on its rim; the arrow points at b.
    QPointF a;
    QPointF b;
    // The offset is in model millimetres; drawDimension turns it into pixels with the view's
    // scale.
    double offset = 0;
    QString text;
    bool leader = false;
};

struct View
{
    QString title;
    std::vector<Shape> shapes;
    std::vector<Dimension> dims;
    // Unites the bounding rectangle of every shape, centre lines included, so the fit leaves room
    // for them. Dimension lines and text are not counted, which is why the painters reserve extra
    // margins.
    QRectF extent() const
    {
        QRectF r;
        for (const Shape &s : shapes)
            r = r.united(s.path.boundingRect());
        return r;
    }
};

QString mm(double v)
{
    // Labels show whole millimetres: 512.6 becomes "513".
    return QString::number(qRound(v));
}

QPainterPath rect(double x, double y, double w, double h)
{
    QPainterPath p;
    p.addRect(QRectF(x, y, w, h));
    return p;
}

QPainterPath circle(QPointF c, double d)
{
    QPainterPath p;
    p.addEllipse(c, d / 2, d / 2);
    return p;
}

QPainterPath line(QPointF a, QPointF b)
{
    QPainterPath p;
    p.moveTo(a);
    p.lineTo(b);
    return p;
}

double lengthOr(double given, double estimate)
{
    // A catalogue length of zero or less means unknown, so the builder's estimate is used instead.
    return given > 0 ? given : estimate;
}

// --- the five kinds, in millimetres, y downwards -------------------------------------------------

std::vector<View> radialViews(const FanSizes &s)
{
    const double D = s.D;
    // The spiral's growth over one turn equals the outlet height. A is clamped to 0.3D to 1.1D so
    // that unusual catalogue values still give a recognisable casing; the A= label still prints
    // s.A as given.
    const double gap = std::clamp(s.A, 0.3 * D, 1.1 * D); // outlet height = growth of the spiral
    const double r0 = 0.56 * D;
    // radius(t) is an Archimedean spiral, starting at r0 = 0.56D at the top and growing by gap per
    // turn; at(t) places it clockwise, with y upwards negative.
    auto radius = [&](double t) { return r0 + gap * t / (2 * M_PI); };
    auto at = [&](double t) { // clockwise from the top
        const double r = radius(t);
        return QPointF(r * std::sin(t), -r * std::cos(t));
    };
    // Worked example with D = 500 and A = 520: gap is 520 and r0 is 280. At 90 degrees the radius
    // is 410, so the outlet face is at x 470. At 180 degrees the bottom is at 540, and after a
    // full turn the top is at -800.
    const double outletEnd = radius(M_PI / 2) + 0.12 * D;
    const double bottom = radius(M_PI);

    View front;
    front.title = QStringLiteral("Вид со стороны всасывания");
    QPainterPath casing;
    casing.moveTo(at(0));
    // 96 segments trace one turn. The path then runs right to the outlet face at the final radius,
    // drops to the start radius r0, and closes back to the starting point.
    for (int i = 1; i <= 96; ++i)
        casing.lineTo(at(2 * M_PI * i / 96));
    casing.lineTo(outletEnd, -radius(2 * M_PI));
    casing.lineTo(outletEnd, -r0);
    casing.closeSubpath();
    front.shapes.push_back({casing, Role::Body});
    // The outlet flange is a plate 0.03D thick on the outlet face, extending 0.04D beyond the
    // opening at each end.
    front.shapes.push_back(
        {rect(outletEnd - 0.03 * D, -radius(2 * M_PI) - 0.04 * D, 0.03 * D, gap + 0.08 * D), Role::Flange});
    front.shapes.push_back({circle({0, 0}, D), Role::Impeller});
    front.shapes.push_back({circle({0, 0}, 0.72 * D), Role::Opening});
    front.shapes.push_back({rect(-0.55 * D, bottom + 0.02 * D, 1.1 * D, 0.06 * D), Role::Flange});
    front.shapes.push_back({line({-1.6 * r0, 0}, {outletEnd + 0.05 * D, 0}), Role::Centre});
    front.shapes.push_back({line({0, -radius(2 * M_PI) - 0.1 * D}, {0, bottom + 0.12 * D}), Role::Centre});
    // The leader runs from the centre at 45 degrees to the impeller rim, since 0.354D is about
    // 0.5D divided by the square root of 2.
    front.dims.push_back(
        {QPointF(0, 0), QPointF(0.354 * D, 0.354 * D), 0, QStringLiteral("Ø") + mm(D), true});
    front.dims.push_back({QPointF(outletEnd, -radius(2 * M_PI)), QPointF(outletEnd, -r0), 0.12 * D,
                          QStringLiteral("A=") + mm(s.A)});
    const double top = -radius(2 * M_PI);
    const double left = -radius(1.5 * M_PI);
    // The height is measured at the spiral's leftmost point (270 degrees), from the base flange's
    // underside up to the casing top. With the numbers above, H is 540 + 40 + 800 = 1380. The
    // positive offset puts the line to the left.
    front.dims.push_back({QPointF(left, bottom + 0.08 * D), QPointF(left, top), 0.12 * D,
                          QStringLiteral("H=") + mm(bottom + 0.08 * D - top)});

    View side;
    side.title = QStringLiteral("Вид сбоку");
    // Uses the catalogue width clamped to 0.25D to D, or 0.45D when none is given.
    const double width = s.B > 0 ? std::clamp(s.B, 0.25 * D, 1.0 * D) : 0.45 * D;
    const double collar = 0.12 * D;
    // Parts run from left to right: inlet collar, casing, a 0.08D shaft piece, then the motor. The
    // motor length takes up whatever remains of L but is never below 0.3D. With D = 500 and no B
    // or L, L is 735 and the motor is 410.
    const double L = lengthOr(s.L, collar + width + 0.9 * D);
    const double motor = std::max(0.3 * D, L - collar - width - 0.08 * D);
    // x0 centres the whole chain on the origin; in the example above it is -367.5.
    const double x0 = -(collar + width + 0.08 * D + motor) / 2;
    side.shapes.push_back({rect(x0, -0.36 * D, collar, 0.72 * D), Role::Flange});
    side.shapes.push_back({rect(x0 + collar, top, width, bottom - top), Role::Body});
    side.shapes.push_back({rect(x0 + collar + width, -0.05 * D, 0.08 * D, 0.1 * D), Role::Detail});
    side.shapes.push_back({rect(x0 + collar + width + 0.08 * D, -0.28 * D, motor, 0.56 * D), Role::Motor});
    side.shapes.push_back(
        {rect(x0 + collar + width + 0.08 * D, bottom - 0.0 * D, motor, 0.08 * D), Role::Flange}); // frame
    side.shapes.push_back(
        {rect(x0 + collar + width + 0.08 * D, 0.28 * D, 0.08 * D, bottom - 0.28 * D), Role::Detail});
    side.shapes.push_back({line({x0 - 0.05 * D, 0}, {x0 + L + 0.05 * D, 0}), Role::Centre});
    const double right = x0 + collar + width + 0.08 * D + motor;
    // L is measured from x0 to the motor's far end, below the base; the negative offset moves it
    // further down.
    side.dims.push_back({QPointF(x0, bottom + 0.08 * D), QPointF(right, bottom + 0.08 * D), -0.12 * D,
                         QStringLiteral("L=") + mm(L)});
    side.dims.push_back({QPointF(x0 + collar, top), QPointF(x0 + collar + width, top), 0.1 * D,
                         QStringLiteral("B=") + mm(width)});
    return {front, side};
}

std::vector<View> ductRoundViews(const FanSizes &s)
{
    const double A = s.A;
    // The impeller is limited to 98% of the bore A, so its dashed circle stays inside the body. f,
    // the flange width, is 8% of A.
    const double D = std::min(s.D, 0.98 * A);
    const double f = 0.08 * A;
    const double L = lengthOr(s.L, 1.1 * A);

    View front;
    front.title = QStringLiteral("Вид со стороны нагнетания");
    front.shapes.push_back({circle({0, 0}, A + 2 * f), Role::Flange});
    front.shapes.push_back({circle({0, 0}, A), Role::Body});
    front.shapes.push_back({circle({0, 0}, D), Role::Impeller});
    front.shapes.push_back({circle({0, 0}, 0.36 * A), Role::Motor});
    for (int i = 0; i < 4; ++i) {
        // Four struts at 45, 135, 225 and 315 degrees run from 0.18A, the edge of the motor disc,
        // to the body wall at 0.5A.
        const double t = M_PI / 4 + i * M_PI / 2;
        front.shapes.push_back({line({0.18 * A * std::cos(t), 0.18 * A * std::sin(t)},
                                     {0.5 * A * std::cos(t), 0.5 * A * std::sin(t)}),
                                Role::Detail});
    }
    for (int i = 0; i < 8; ++i) { // bolt holes
        const double t = i * M_PI / 4;
        // Holes lie on the middle of the flange ring, at radius A/2 + f/2, every 45 degrees.
        front.shapes.push_back(
            {circle({(A / 2 + f / 2) * std::cos(t), (A / 2 + f / 2) * std::sin(t)}, 0.025 * A),
             Role::Detail});
    }
    front.shapes.push_back({line({-A / 2 - 1.4 * f, 0}, {A / 2 + 1.4 * f, 0}), Role::Centre});
    front.shapes.push_back({line({0, -A / 2 - 1.4 * f}, {0, A / 2 + 1.4 * f}), Role::Centre});
    // The diameter is measured along the horizontal axis. The negative offset of A/2 + 2.2f moves
    // it below the flange, because for a left-to-right line the left side is upwards on screen.
    front.dims.push_back(
        {QPointF(-A / 2, 0), QPointF(A / 2, 0), -(A / 2 + 2.2 * f), QStringLiteral("ØA=") + mm(A)});
    front.dims.push_back(
        {QPointF(0, 0), QPointF(-0.3 * A, -0.42 * A), 0, QStringLiteral("Ø") + mm(s.D), true});

    View side;
    side.title = QStringLiteral("Вид сбоку");
    side.shapes.push_back({rect(-L / 2, -A / 2, L, A), Role::Body});
    side.shapes.push_back({rect(-L / 2, -A / 2 - f, 0.03 * A, A + 2 * f), Role::Flange});
    side.shapes.push_back({rect(L / 2 - 0.03 * A, -A / 2 - f, 0.03 * A, A + 2 * f), Role::Flange});
    // The motor inside the duct uses the Impeller role, so it is drawn dashed as hidden and
    // omitted from pictures.
    side.shapes.push_back({rect(-0.22 * L, -0.18 * A, 0.5 * L, 0.36 * A), Role::Impeller}); // motor inside
    side.shapes.push_back(
        {rect(-0.1 * L, -A / 2 - 0.12 * A, 0.2 * L, 0.12 * A), Role::Motor}); // terminal box
    side.shapes.push_back({line({-L / 2 - f, 0}, {L / 2 + f, 0}), Role::Centre});
    side.dims.push_back(
        {QPointF(-L / 2, A / 2 + f), QPointF(L / 2, A / 2 + f), -1.4 * f, QStringLiteral("L=") + mm(L)});
    return {front, side};
}

std::vector<View> ductRectViews(const FanSizes &s)
{
    const double A = s.A;
    // When no B is given, B defaults to A, giving a square duct.
    const double B = s.B > 0 ? s.B : s.A;
    // The impeller is kept within 95% of the smaller side, and f is 6% of the larger one.
    const double D = std::min(s.D, 0.95 * std::min(A, B));
    const double f = 0.06 * std::max(A, B);
    const double L = lengthOr(s.L, 1.2 * A);

    View front;
    front.title = QStringLiteral("Вид со стороны нагнетания");
    front.shapes.push_back({rect(-A / 2 - f, -B / 2 - f, A + 2 * f, B + 2 * f), Role::Flange});
    front.shapes.push_back({rect(-A / 2, -B / 2, A, B), Role::Body});
    front.shapes.push_back({circle({0, 0}, D), Role::Impeller});
    front.shapes.push_back({circle({0, 0}, 0.4 * D), Role::Motor});
    front.shapes.push_back({circle({0, 0}, 0.12 * D), Role::Detail});
    front.shapes.push_back({line({-A / 2 - 1.5 * f, 0}, {A / 2 + 1.5 * f, 0}), Role::Centre});
    front.shapes.push_back({line({0, -B / 2 - 1.5 * f}, {0, B / 2 + 1.5 * f}), Role::Centre});
    front.dims.push_back(
        {QPointF(-A / 2, B / 2 + f), QPointF(A / 2, B / 2 + f), -1.5 * f, QStringLiteral("A=") + mm(A)});
    // This line runs upwards on the left flange; its positive offset puts the B dimension further
    // left.
    front.dims.push_back(
        {QPointF(-A / 2 - f, B / 2), QPointF(-A / 2 - f, -B / 2), 1.5 * f, QStringLiteral("B=") + mm(B)});
    front.dims.push_back(
        {QPointF(0, 0), QPointF(0.3 * D, -0.42 * D), 0, QStringLiteral("Ø") + mm(s.D), true});

    View side;
    side.title = QStringLiteral("Вид сбоку");
    side.shapes.push_back({rect(-L / 2, -B / 2, L, B), Role::Body});
    side.shapes.push_back({rect(-L / 2, -B / 2 - f, 0.025 * L, B + 2 * f), Role::Flange});
    side.shapes.push_back({rect(L / 2 - 0.025 * L, -B / 2 - f, 0.025 * L, B + 2 * f), Role::Flange});
    side.shapes.push_back({rect(-0.15 * L, -0.2 * B, 0.45 * L, 0.4 * B), Role::Impeller});
    side.shapes.push_back(
        {rect(-0.3 * L, -B / 2 + 0.04 * B, 0.02 * L, B - 0.08 * B), Role::Detail});           // inlet cone
    side.shapes.push_back({rect(0.1 * L, -B / 2 - 0.1 * B, 0.16 * L, 0.1 * B), Role::Motor}); // terminal box
    side.shapes.push_back({line({-L / 2 - f, 0}, {L / 2 + f, 0}), Role::Centre});
    side.dims.push_back(
        {QPointF(-L / 2, B / 2 + f), QPointF(L / 2, B / 2 + f), -1.5 * f, QStringLiteral("L=") + mm(L)});
    return {front, side};
}

std::vector<View> roofViews(const FanSizes &s)
{
    const double D = s.D;
    const double A = s.A;
    const double plate = A * 1.3;
    // The base plate is 1.3A square. The housing is the wider of 1.4D and 1.05A, so it always
    // overhangs the throat.
    const double housing = std::max(1.4 * D, A * 1.05);
    // Heights from the roof plate upwards; scaled so the total is the catalogue length when given.
    double hThroat = 0.25 * D, hHousing = 0.4 * D, hHood = 0.3 * D, hCap = 0.32 * D;
    const double natural = hThroat + hHousing + hHood + hCap;
    if (s.L > 0) {
        // k is clamped to 0.6 to 2, so H equals L only inside that range. With D = 500 the natural
        // height is 125 + 200 + 150 + 160 = 635; L = 900 gives k of about 1.42 and H = 900, while
        // L = 2000 stops at H = 1270.
        const double k = std::clamp(s.L / natural, 0.6, 2.0);
        hThroat *= k, hHousing *= k, hHood *= k, hCap *= k;
    }
    const double H = hThroat + hHousing + hHood + hCap;
    const double t = 0.03 * A;

    View elevation;
    elevation.title = QStringLiteral("Вид сбоку");
    // The plate fills -t to 0, so y = 0 is the roof surface and everything else stands above it at
    // negative y.
    elevation.shapes.push_back({rect(-plate / 2, -t, plate, t), Role::Flange});
    elevation.shapes.push_back({rect(-A / 2, -hThroat, A, hThroat - t), Role::Body});
    QPainterPath body;
    // The housing outline has straight sides up to its full height, then tapers to a 0.52D neck
    // under the motor cap.
    body.moveTo(-housing / 2, -hThroat);
    body.lineTo(housing / 2, -hThroat);
    body.lineTo(housing / 2, -hThroat - hHousing);
    body.lineTo(0.26 * D, -hThroat - hHousing - hHood);
    body.lineTo(-0.26 * D, -hThroat - hHousing - hHood);
    body.lineTo(-housing / 2, -hThroat - hHousing);
    body.closeSubpath();
    elevation.shapes.push_back({body, Role::Body});
    elevation.shapes.push_back({rect(-0.23 * D, -H, 0.46 * D, hCap), Role::Motor});
    // The impeller band sits 55% of the way up the housing and is 30% of its height.
    elevation.shapes.push_back({rect(-D / 2, -hThroat - 0.55 * hHousing, D, 0.3 * hHousing), Role::Impeller});
    elevation.shapes.push_back({line({0, t + 0.05 * D}, {0, -H - 0.05 * D}), Role::Centre});
    elevation.dims.push_back(
        {QPointF(-A / 2, 0), QPointF(A / 2, 0), -0.14 * D, QStringLiteral("A=") + mm(A)});
    elevation.dims.push_back({QPointF(-D / 2, -hThroat - 0.55 * hHousing),
                              QPointF(D / 2, -hThroat - 0.55 * hHousing), 0.0, QStringLiteral("Ø") + mm(D)});
    elevation.dims.push_back(
        {QPointF(housing / 2, 0), QPointF(housing / 2, -H), -0.14 * D, QStringLiteral("H=") + mm(H)});

    View plan;
    plan.title = QStringLiteral("Вид сверху");
    plan.shapes.push_back({rect(-plate / 2, -plate / 2, plate, plate), Role::Flange});
    plan.shapes.push_back({circle({0, 0}, housing), Role::Body});
    plan.shapes.push_back({circle({0, 0}, D), Role::Impeller});
    plan.shapes.push_back({circle({0, 0}, 0.52 * D), Role::Body});
    plan.shapes.push_back({circle({0, 0}, 0.46 * D), Role::Motor});
    for (int i = 0; i < 4; ++i) {
        // Four anchor holes are set 0.42 of the plate's width from its centre, one in each corner.
        const double x = (i % 2 ? 1 : -1) * plate * 0.42, y = (i / 2 ? 1 : -1) * plate * 0.42;
        plan.shapes.push_back({circle({x, y}, 0.04 * plate), Role::Detail});
    }
    plan.shapes.push_back({line({-plate / 2 - 0.05 * D, 0}, {plate / 2 + 0.05 * D, 0}), Role::Centre});
    plan.shapes.push_back({line({0, -plate / 2 - 0.05 * D}, {0, plate / 2 + 0.05 * D}), Role::Centre});
    plan.dims.push_back({QPointF(-plate / 2, plate / 2), QPointF(plate / 2, plate / 2), -0.14 * D,
                         QStringLiteral("") + mm(plate)});
    return {elevation, plan};
}

std::vector<View> axialViews(const FanSizes &s)
{
    const double D = s.D;
    // Dc, the casing bore, is the catalogue A but always at least 2% larger than the impeller.
    const double Dc = std::max(s.A, 1.02 * D);
    const double f = 0.07 * Dc;
    const double L = lengthOr(s.L, 0.55 * D);

    View front;
    front.title = QStringLiteral("Вид со стороны всасывания");
    front.shapes.push_back({circle({0, 0}, Dc + 2 * f), Role::Flange});
    front.shapes.push_back({circle({0, 0}, Dc), Role::Opening});
    const double hub = 0.32 * D;
    // Six blades at 60 degree steps. Each is closed by three quadratic curves: from the hub out to
    // about 0.49D, across the tip near 0.5D, and back to the hub, skewed so the blade leans with
    // the rotation.
    for (int i = 0; i < 6; ++i) {
        const double t = i * M_PI / 3;
        auto polar = [&](double r, double a) { return QPointF(r * std::cos(a), r * std::sin(a)); };
        QPainterPath blade;
        blade.moveTo(polar(hub / 2, t - 0.28));
        blade.quadTo(polar(0.36 * D, t - 0.42), polar(0.49 * D, t - 0.36));
        blade.quadTo(polar(0.5 * D, t + 0.05), polar(0.49 * D, t + 0.3));
        blade.quadTo(polar(0.34 * D, t + 0.22), polar(hub / 2, t + 0.28));
        blade.closeSubpath();
        front.shapes.push_back({blade, Role::Body});
    }
    front.shapes.push_back({circle({0, 0}, hub), Role::Motor});
    front.shapes.push_back({circle({0, 0}, D), Role::Impeller});
    front.shapes.push_back({line({-Dc / 2 - 1.4 * f, 0}, {Dc / 2 + 1.4 * f, 0}), Role::Centre});
    front.shapes.push_back({line({0, -Dc / 2 - 1.4 * f}, {0, Dc / 2 + 1.4 * f}), Role::Centre});
    front.dims.push_back(
        {QPointF(-Dc / 2, 0), QPointF(Dc / 2, 0), -(Dc / 2 + 2.2 * f), QStringLiteral("ØA=") + mm(Dc)});
    front.dims.push_back({QPointF(0, 0), QPointF(-0.34 * D, 0.38 * D), 0, QStringLiteral("Ø") + mm(D), true});

    View side;
    side.title = QStringLiteral("Вид сбоку");
    side.shapes.push_back({rect(-L / 2, -Dc / 2, L, Dc), Role::Body});
    side.shapes.push_back({rect(-L / 2, -Dc / 2 - f, 0.04 * Dc, Dc + 2 * f), Role::Flange});
    side.shapes.push_back({rect(L / 2 - 0.04 * Dc, -Dc / 2 - f, 0.04 * Dc, Dc + 2 * f), Role::Flange});
    side.shapes.push_back({rect(-0.1 * L, -0.17 * D, 0.5 * L, 0.34 * D), Role::Impeller}); // motor inside
    side.shapes.push_back({rect(-0.45 * L, -D / 2, 0.12 * L, D), Role::Impeller});         // blades
    side.shapes.push_back({rect(-L / 2 + 0.05 * L, Dc / 2 + f, 0.12 * L, 0.08 * Dc), Role::Flange}); // feet
    side.shapes.push_back({rect(L / 2 - 0.17 * L, Dc / 2 + f, 0.12 * L, 0.08 * Dc), Role::Flange});
    side.shapes.push_back({line({-L / 2 - f, 0}, {L / 2 + f, 0}), Role::Centre});
    // Running left to right, the positive offset puts the L dimension above the upper flange.
    side.dims.push_back(
        {QPointF(-L / 2, -Dc / 2 - f), QPointF(L / 2, -Dc / 2 - f), 1.3 * f, QStringLiteral("L=") + mm(L)});
    return {front, side};
}

std::vector<View> viewsOf(FanKind kind, const FanSizes &s)
{
    switch (kind) {
    case FanKind::Radial:
        return radialViews(s);
    case FanKind::DuctRound:
        return ductRoundViews(s);
    case FanKind::DuctRect:
        return ductRectViews(s);
    case FanKind::Roof:
        return roofViews(s);
    case FanKind::Axial:
        return axialViews(s);
    }
    // A value outside the five cases gives no views.
    return {};
}

// --- drawing aids --------------------------------------------------------------------------------

void arrowHead(QPainter &p, QPointF tip, QPointF from)
{
    // Draws a filled triangle, 9 px long and 6 px wide, in pixel space, pointing at tip from the
    // direction of from. A zero-length direction draws nothing. The brush is taken from the pen's
    // colour and cleared afterwards.
    const QPointF d = tip - from;
    const double len = std::hypot(d.x(), d.y());
    if (len < 1e-6)
        return;
    const QPointF u = d / len;
    const QPointF n(-u.y(), u.x());
    QPolygonF head;
    head << tip << tip - u * 9 + n * 3 << tip - u * 9 - n * 3;
    p.setBrush(p.pen().color());
    p.drawPolygon(head);
    p.setBrush(Qt::NoBrush);
}

void drawDimension(QPainter &p, const QTransform &t, const Dimension &dim)
{
    // The endpoints are mapped by the view's transform while the painter itself is untransformed,
    // so arrows and text keep their screen size at any scale.
    const QPointF a = t.map(dim.a);
    const QPointF b = t.map(dim.b);
    QPen pen(Qt::black, 1);
    p.setPen(pen);
    QFontMetricsF fm(p.font());
    if (dim.leader) {
        // From the centre outwards past the circle, the text on a short shelf.
        const QPointF u = (b - a) / std::max(1e-6, std::hypot(b.x() - a.x(), b.y() - a.y()));
        const QPointF end = b + u * 26;
        p.drawLine(b, end);
        arrowHead(p, b, end);
        const double w = fm.horizontalAdvance(dim.text) + 6;
        const QPointF shelf = end + QPointF(u.x() >= 0 ? w : -w, 0);
        p.drawLine(end, shelf);
        const QRectF box = u.x() >= 0 ? QRectF(end.x(), end.y() - fm.height(), w, fm.height())
                                      : QRectF(shelf.x(), end.y() - fm.height(), w, fm.height());
        // The white patch is shrunk by 1 px, so it masks lines behind the text without hiding the
        // shelf line along its bottom edge.
        p.fillRect(box.adjusted(1, 1, -1, -1), Qt::white);
        p.drawText(box, Qt::AlignCenter, dim.text);
        return;
    }
    // The offset direction in pixels: the mm offset turned with the view (y grows downwards in both).
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    if (len < 1e-6)
        return;
    const QPointF u = d / len;
    const QPointF n(u.y(), -u.x()); // left of a->b on screen
    // m11 is the scale factor, which fitTransform applies uniformly without rotation, so it turns
    // millimetres into pixels; 60 mm at scale 0.2 gives 12 px.
    const double off = dim.offset * t.m11();
    const QPointF a2 = a + n * off;
    const QPointF b2 = b + n * off;
    // Extension lines are drawn only for offsets over 1 px, and they overshoot the dimension line
    // by 4 px.
    if (std::abs(off) > 1) {
        const QPointF over = n * (off > 0 ? 4 : -4);
        p.drawLine(a, a2 + over);
        p.drawLine(b, b2 + over);
    }
    p.drawLine(a2, b2);
    // Each arrow points outwards at its own end of the dimension line.
    arrowHead(p, a2, b2);
    arrowHead(p, b2, a2);
    const QPointF mid = (a2 + b2) / 2;
    const double w = fm.horizontalAdvance(dim.text) + 6;
    const double h = fm.height();
    p.save();
    p.translate(mid);
    // Lines pointing leftwards are turned by 180 degrees so the text never reads upside down; 180
    // becomes 360 and -135 becomes 45. The 0.1 degree margin keeps exactly vertical lines at plus
    // or minus 90 degrees.
    double angle = qRadiansToDegrees(std::atan2(u.y(), u.x()));
    if (angle > 90.1 || angle < -90.1)
        angle += 180; // text reads from below or from the right
    p.rotate(angle);
    // The text sits on the side of the line away from the part.
    const QPointF outward = off >= 0 ? n : -n;
    const double rad = qDegreesToRadians(angle);
    const QPointF localY(-std::sin(rad), std::cos(rad));
    // localY is the rotated text frame's downward axis. When the outward side agrees with it, the
    // text box goes 1 px under the line, otherwise above it. A horizontal line with a negative
    // offset puts its text below.
    const bool below = outward.x() * localY.x() + outward.y() * localY.y() > 0;
    const QRectF box(-w / 2, below ? 1 : -h - 1, w, h);
    p.fillRect(box, Qt::white);
    p.drawText(box, Qt::AlignCenter, dim.text);
    p.restore();
}

QTransform fitTransform(const QRectF &extent, const QRectF &area, double scale)
{
    // Maps the centre of extent to the centre of area at a uniform scale; the steps apply in
    // reverse order. With an extent centre of (0, -300), scale 0.2 and an area centre of (200,
    // 250), model point (100, -300) lands at (220, 250).
    QTransform t;
    t.translate(area.center().x(), area.center().y());
    t.scale(scale, scale);
    t.translate(-extent.center().x(), -extent.center().y());
    return t;
}

} // namespace

FanKind KindOfSeries(const QString &series, bool round, bool roof)
{
    // Tests run in order: the roof flag or a roof series name wins first, then the axial names,
    // then the named round and rectangular duct series. The round flag decides only for other
    // names, and everything else is radial. Names are upper-cased first, so the input's case does
    // not matter.
    const QString s = series.toUpper();
    if (roof || s == QStringLiteral("ГОМС") || s == QStringLiteral("ПЛОН") || s == QStringLiteral("КРОП") ||
        s.startsWith(QStringLiteral("ДУ-К")))
        return FanKind::Roof;
    if (s == QStringLiteral("ЯРМА") || s == QStringLiteral("ОСП") || s.startsWith(QStringLiteral("ДУ-О")))
        return FanKind::Axial;
    if (s == QStringLiteral("ТН"))
        return FanKind::DuctRound;
    if (s == QStringLiteral("ТНР") || s == QStringLiteral("ТНЛ"))
        return FanKind::DuctRect;
    if (round)
        return FanKind::DuctRound;
    return FanKind::Radial;
}

void PaintDimensionDrawing(QPainter &p, const QRectF &area, const QString &fanName, FanKind kind,
                           const FanSizes &sizes)
{
    // Fills and frames the area itself. The fan name on the left and the units note on the right
    // share one 24 px row above a rule at y + 34.
    p.fillRect(area, Qt::white);
    p.setPen(QPen(Qt::black, 1));
    QFont titleFont(QStringLiteral("Arial"));
    // The NoAntialias strategy makes Qt render these glyphs without antialiasing.
    titleFont.setStyleHint(QFont::SansSerif, QFont::NoAntialias);
    titleFont.setPixelSize(17);
    titleFont.setBold(true);
    QFont textFont = titleFont;
    textFont.setBold(false);
    textFont.setPixelSize(12);

    p.setFont(titleFont);
    p.drawText(QRectF(area.left() + 12, area.top() + 6, area.width() - 24, 24),
               Qt::AlignLeft | Qt::AlignVCenter, fanName);
    p.setFont(textFont);
    p.drawText(QRectF(area.left() + 12, area.top() + 6, area.width() - 24, 24),
               Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Основные размеры, мм"));
    p.drawLine(QPointF(area.left() + 8, area.top() + 34), QPointF(area.right() - 8, area.top() + 34));
    p.drawRect(area.adjusted(2, 2, -3, -3));

    const std::vector<View> views = viewsOf(kind, sizes);
    const double top = area.top() + 44;
    const double bottom = area.bottom() - 30;
    const double half = area.width() / 2;
    // One scale for both views, leaving room for the dimension lines around them.
    double scale = 1e9;
    for (const View &v : views) {
        const QRectF e = v.extent();
        scale = std::min({scale, (half - 110) / std::max(1.0, e.width()),
                          (bottom - top - 80) / std::max(1.0, e.height())});
    }
    for (size_t i = 0; i < views.size(); ++i) {
        const View &v = views[i];
        // Each builder returns exactly two views, and view i takes the i-th half of the area.
        const QRectF region(area.left() + i * half, top, half, bottom - top);
        // The region is trimmed 6 px at the top and 16 px at the bottom, where the view's title
        // goes.
        const QTransform t = fitTransform(v.extent(), region.adjusted(0, 6, 0, -16), scale);
        p.save();
        p.setTransform(t, true);
        for (const Shape &s : v.shapes) {
            QPen pen(Qt::black, s.role == Role::Body || s.role == Role::Flange ? 2 : 1);
            // A cosmetic pen keeps its 1 or 2 px width in pixels instead of scaling with the
            // drawing.
            pen.setCosmetic(true);
            if (s.role == Role::Impeller)
                pen.setStyle(Qt::DashLine);
            else if (s.role == Role::Centre)
                pen.setStyle(Qt::DashDotLine);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawPath(s.path);
        }
        // The painter is restored before the dimensions are drawn, so they apply t only to points
        // and keep pixel-sized text and arrows.
        p.restore();
        p.setFont(textFont);
        for (const Dimension &d : v.dims)
            drawDimension(p, t, d);
        p.drawText(QRectF(region.left(), region.bottom() - 16, region.width(), 16), Qt::AlignCenter, v.title);
    }
    p.setFont(textFont);
    p.drawText(QRectF(area.left() + 12, area.bottom() - 26, area.width() - 24, 20),
               Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("ООО \"ЗАРНИК\""));
}

void PaintFanPicture(QPainter &p, const QRectF &area, FanKind kind, bool smoke)
{
    // Fixed sample sizes in millimetres give every picture the same proportions; only the ratios
    // matter because the view is scaled to fit. Rectangular duct fans use a 600 by 350 duct.
    FanSizes sizes;
    sizes.D = 500;
    sizes.A = kind == FanKind::DuctRect ? 600 : 520;
    sizes.B = kind == FanKind::DuctRect ? 350 : 0;
    std::vector<View> views = viewsOf(kind, sizes);
    // The characteristic view of the kind: the spiral of a radial fan, the blades of an axial one,
    // the side of duct and roof fans.
    const View &v =
        (kind == FanKind::Radial || kind == FanKind::Axial) ? views[0] : views[kind == FanKind::Roof ? 0 : 1];
    const QRectF e = v.extent();
    // The view fills 86% of the area along its tighter side, leaving a margin around it.
    const double scale = std::min(area.width() * 0.86 / e.width(), area.height() * 0.86 / e.height());
    const QTransform t = fitTransform(e, area, scale);

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A soft floor shadow under the fan.
    QRadialGradient shadow(area.center().x(), area.bottom() - area.height() * 0.06, area.width() * 0.4);
    shadow.setColorAt(0, QColor(0, 0, 0, 60));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(QPointF(area.center().x(), area.bottom() - area.height() * 0.06), area.width() * 0.4,
                  area.height() * 0.05);

    p.setTransform(t, true);
    // Gradients are built in model coordinates over the whole view's extent, running diagonally,
    // so every part shares one light direction rather than each shape getting its own.
    const QRectF te = e;
    auto metal = [&](QColor base) {
        QLinearGradient g(te.topLeft(), te.bottomRight());
        g.setColorAt(0, base.lighter(135));
        g.setColorAt(0.5, base);
        g.setColorAt(1, base.darker(135));
        return QBrush(g);
    };
    // Smoke variants get darker steel and a red motor in place of the blue one.
    const QColor steel = smoke ? QColor(120, 124, 130) : QColor(176, 184, 192);
    const QColor motor = smoke ? QColor(150, 40, 30) : QColor(30, 80, 150);
    // Shapes are filled in the builder's order, so later ones cover earlier ones, as the hub disc
    // covers the blade roots in the axial front view.
    for (const Shape &s : v.shapes) {
        QPen pen(QColor(40, 44, 52), 1.6);
        pen.setCosmetic(true);
        p.setPen(pen);
        switch (s.role) {
        case Role::Body:
            p.setBrush(metal(steel));
            break;
        case Role::Flange:
            p.setBrush(metal(steel.darker(115)));
            break;
        case Role::Motor:
            p.setBrush(metal(motor));
            break;
        case Role::Opening:
            p.setBrush(QColor(50, 54, 60));
            break;
        case Role::Detail:
            p.setBrush(QColor(90, 96, 104));
            break;
        case Role::Impeller: // hidden inside the casing: not in a photograph
        case Role::Centre:
            continue;
        }
        p.drawPath(s.path);
    }
    p.restore();
}

} // namespace picturegen
