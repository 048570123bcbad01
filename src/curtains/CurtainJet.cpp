/*
 * Holds the jet model shared by the curtain families in three stages that return their values
 * together with a failure message instead of throwing. DesignCurtain derives the relative jet
 * temperature, air densities, wind and stack pressures, the velocity w through the doorway, the
 * required slot width br and flow Gr. WalkJetPath takes w with a chosen flow G and slot width b
 * and steps the flat jet across the opening, producing the chart series, marks, end temperature
 * and slot velocity U. CurtainEfficiency takes w, that end temperature and U and builds the heat
 * balance and efficiency. Any non-finite intermediate value ends a stage with a "no solution"
 * message.
 */
#include "curtains/CurtainJet.h"

#include "common/Calculation.h"
#include "common/NumberFormat.h"

#include <QSet>

#include <cmath>

namespace zarnik {

namespace {

constexpr double kPi = 3.14159265358979323846;
// 12.4 degrees in radians: the spread of the jet added to its angle.
constexpr double kSpread = 0.21642082724729686;

double radians(double degrees)
{
    return degrees * kPi / 180.0;
}

// True only when every listed value is finite; an empty list gives true.
bool finite(std::initializer_list<double> values)
{
    for (double v : values) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

// Wraps a cause into the shared "no solution" sentence used by all three stages.
QString noResult(const QString &cause)
{
    return QStringLiteral("Расчет не имеет решения при заданных исходных данных: ") + cause +
           QStringLiteral(". Уточните исходные данные.");
}

} // namespace

double JetInputs::pathLength() const
{
    switch (placement) {
    case CurtainPlacement::SideSinglePost:
        return B;
    case CurtainPlacement::SideTwoPost:
        return B / 2;
    case CurtainPlacement::Top:
        return H;
    }
    // Reached only for a value outside the three enumerators; it falls back to the single-post
    // width.
    return B;
}

double JetInputs::slotLength() const
{
    return IsSide(placement) ? H : B;
}

QString TwoDecimals(double x)
{
    // Scales by 100, rounds with RoundEven and scales back: 14.567 becomes 1456.7, then 1457, then
    // 14.57.
    return FormatShortest(double(RoundEven(x * 100.0)) / 100.0);
}

QString EqualTemperaturesMessage()
{
    return QStringLiteral("Температура воздуха внутри помещения не может быть равна температуре воздуха "
                          "снаружи. Расчет не имеет смысла. Уточните исходные данные.");
}

std::optional<QString> JetTemperatureProblem(double tv, double tn, double tc, double dt)
{
    if (tv == tn)
        return EqualTemperaturesMessage();
    // The jet must lie strictly between the mean of inside and outside and the heated curtain air:
    // tn -20, tv 20, dt 15 gives 0 and 35, so tc 14 passes.
    const double mean = (tn + tv) / 2;
    const double heated = tv + dt;
    if (tn < tv) {
        if (mean < tc && tc < heated)
            return std::nullopt;
        return TwoDecimals(mean) + QStringLiteral("^С  <  Ср.темп-ра струи ") + FormatShortest(tc) +
               QStringLiteral("  <  ") + TwoDecimals(heated) + QStringLiteral("^С") + QStringLiteral("\n\n") +
               QStringLiteral("Средняя температура струи должна быть меньше, чем сумма температуры воздуха "
                              "внутри помещения и понижения температуры воздуха в завесе, и больше полусуммы "
                              "температур наружного воздуха и воздуха внутри помещения. Уточните исходные "
                              "данные.");
    }
    // With the outside warmer the bounds swap: tc must lie between tv + dt and the mean.
    if (heated < tc && tc < mean)
        return std::nullopt;
    return TwoDecimals(heated) + QStringLiteral("^С  <  Ср.темп-ра струи ") + FormatShortest(tc) +
           QStringLiteral("  <  ") + TwoDecimals(mean) + QStringLiteral("^С") + QStringLiteral("\n\n") +
           QStringLiteral(
               "Средняя температура струи должна быть больше, чем сумма температуры воздуха "
               "внутри помещения и понижения температуры воздуха в завесе, и меньше полусуммы "
               "температур наружного воздуха и воздуха внутри помещения. Уточните исходные данные.");
}

JetDesignOutcome DesignCurtain(const JetInputs &in)
{
    JetDesignOutcome out;
    JetDesign &d = out.design;
    const double mean = (in.tn + in.tv) / 2;
    // Jet excess over the mean relative to the heated air's excess: mean 0, tv + dt 35, tc 14
    // gives q 0.4; the floor of 0.16 bounds Qrel below.
    d.q = (in.tc - mean) / ((in.tv + in.dt) - mean);
    if (d.q < 0.16)
        d.q = 0.16;
    // Densities 352 / (t + 273): tn -20 gives about 1.391, tv 20 about 1.201 kg/m3; a temperature
    // at or below -273 gives infinity or a non-positive density, both refused below.
    d.rhoN = 352.0 / (in.tn + 273.0);
    d.rhoV = 352.0 / (in.tv + 273.0);
    // With k 0.2 and v 4 the wind gives about 1.78 Pa; for H 2 the stack term 4.9 · 2 · 0.190
    // gives about 1.86 Pa.
    d.Pw = 0.4 * in.k * in.v * in.v * d.rhoN;
    d.Ps = 4.9 * in.H * (d.rhoN - d.rhoV);
    if (!finite({d.q, d.rhoN, d.rhoV, d.Pw, d.Ps}) || d.rhoN <= 0 || d.rhoV <= 0) {
        out.failure = noResult(QStringLiteral("плотность воздуха или относительная температура струи не "
                                              "определены"));
        return out;
    }
    // In summer the stack pressure works against the wind; when it wins, no outside air enters
    // the doorway and there is nothing for a curtain to stop.
    if (d.Pw + d.Ps <= 0) {
        out.failure =
            QStringLiteral("Наружный воздух не поступает в проем: сумма ветрового и гравитационного "
                           "давлений (") +
            FormatGeneral(d.Pw + d.Ps, 4) +
            QStringLiteral(" Па) не больше нуля. Расчет завесы не имеет смысла. Уточните исходные "
                           "данные.");
        return out;
    }
    // Continuing the example: 0.9 · sqrt(3.64 / 1.391) is about 1.46 m/s.
    d.w = 0.9 * std::sqrt((d.Pw + d.Ps) / d.rhoN);
    // q 0.4 gives Qrel about 44.4, so a single post across B 3 needs br = 6 / 44.4, about 0.135 m.
    d.Qrel = 7.11 / (d.q * d.q);
    d.br = 2 * in.pathLength() / d.Qrel;
    // The whole doorway area enters; tan of 27.4 degrees is about 0.518, so the example gives Gr
    // near 9300 m3/h, halved for two posts because each unit feeds one jet.
    d.Gr = 1914.0 * in.H * in.B * d.q * d.w / std::sqrt(std::tan(radians(kJetAngleDegrees + 12.4)));
    if (in.placement == CurtainPlacement::SideTwoPost)
        d.Gr /= 2;
    if (!finite({d.w, d.Qrel, d.br, d.Gr}))
        out.failure = noResult(QStringLiteral("требуемый расход или ширина щели завесы не определены"));
    return out;
}

JetPathOutcome WalkJetPath(const JetInputs &in, double w, double G, double b, double slotLength)
{
    JetPathOutcome out;
    JetPath &p = out.path;
    const double Lj = in.pathLength();
    // Slot velocity from m3/h: G 3600 through a 0.1 m slot 2 m long gives 5 m/s.
    p.U = G / 3600.0 / b / slotLength;
    // r, the doorway air velocity over slot velocity, bends the axis polynomials below.
    const double r = Quotient(w, p.U);
    const double beta = radians(90.0 + kJetAngleDegrees);
    const double cotBeta = std::cos(beta) / std::sin(beta);
    const double s4 = std::pow(std::sin(beta), 4);
    // x counts slot widths (X = x · b · 1000 mm), so a fortieth of the path is Lj / 40 / b: Lj 3,
    // b 0.1 gives 0.75 widths, 75 mm.
    const double dx = Lj / 40.0 / b;
    const double heated = in.tv + in.dt;
    const double mean = (in.tn + in.tv) / 2;
    // A non-positive U or step would never let the walk advance, so both are refused before the
    // loop.
    if (!finite({p.U, r, dx}) || p.U <= 0 || dx <= 0) {
        out.failure = noResult(QStringLiteral("скорость струи на выходе из щели не определена"));
        return out;
    }
    double x = 0, xPrev = 0, S = 0;
    for (int step = 0;; ++step) {
        if (step >= kMaxJetSteps) {
            out.failure =
                QStringLiteral("Внешняя граница струи не достигает противоположной стороны проема за ") +
                QString::number(kMaxJetSteps) +
                QStringLiteral(" шагов расчета траектории. Уточните исходные данные.");
            return out;
        }
        // yc is the axis displacement and m its slope, both in slot widths; S adds the arc length
        // sqrt(m² + 1) · Δx along the axis.
        const double yc = x * cotBeta + (0.433 / s4) * r * r * x * x * (0.247 * r * x + 1);
        const double m = cotBeta + (0.866 / s4) * r * r * x + (0.32 / s4) * r * r * r * x * x;
        const double root = std::sqrt(m * m + 1);
        S += root * (x - xPrev);
        // Decay K1 and jet thickness h (mm) change formula at an arc length of 7.2 slot widths.
        const double K1 = S <= 7.2 ? 0.059 * S + 1 : 0.375 * std::sqrt(2 * S);
        const double h = (S <= 7.2 ? (0.301 * S + 1) : 0.44 * S) * b * 1000;
        const double X = x * b * 1000;
        const double Y = yc * b * 1000;
        // The boundaries sit half the thickness away along the normal to the axis: h / (2 · root)
        // vertically, shifted back along the slope.
        const double Yi = Y + 0.5 * h / root;
        const double Xi = X - m * (Yi - Y);
        const double Yo = Y - 0.5 * h / root;
        const double Xo = X - m * (Yo - Y);
        // At K1 1 the jet is at tv + dt; as K1 grows it tends to the mean temperature.
        const double t = heated / K1 + mean * (1 - 1 / K1);
        if (!finite({X, Y, Xi, Yi, Xo, Yo, t, K1})) {
            out.failure = noResult(QStringLiteral("траектория струи не определена"));
            return out;
        }
        p.axis << QPointF(X, Y);
        p.inner << QPointF(Xi, Yi);
        p.outer << QPointF(Xo, Yo);
        p.temperature << t;
        // Overwritten each step, so after the loop they hold the last step's values, which the end
        // velocity uses.
        p.tend = t;
        p.K1 = K1;
        // The step whose outer boundary reaches the far side (Lj in mm) is kept as the last point.
        if (Xo >= Lj * 1000)
            break;
        xPrev = x;
        x += dx;
    }
    p.Vend = 0.64 * p.U / p.K1;
    const int last = int(p.axis.size()) - 1;
    if (last >= 6)
        p.marks.push_back({JetMark::Inner, 6, QStringLiteral("Внутренняя граница струи")});
    if (last >= 10)
        p.marks.push_back({JetMark::Outer, 10, QStringLiteral("Внешняя граница струи")});
    // Temperature labels go at steps 20, 30, 40 and the last; the set stops a duplicate when the
    // last step is one of these, so a last step of 40 gives three labels.
    QSet<int> marked;
    for (int step : {20, 30, 40, last}) {
        if (step > last || marked.contains(step))
            continue;
        marked.insert(step);
        p.marks.push_back({JetMark::Axis, step, FormatRounded(p.temperature[step]) + QStringLiteral(" ^C")});
    }
    return out;
}

EfficiencyOutcome CurtainEfficiency(const JetInputs &in, double w, double tend, double G, double b, double U)
{
    EfficiencyOutcome out;
    Efficiency &e = out.value;
    const double tv = in.tv, tn = in.tn, dt = in.dt;
    const double mean = (tv + tn) / 2;
    // Loss through the open doorway: B 3, H 2, w 1.46, 40 K gives about 420 kW.
    e.Q0 = 1.2 * in.B * in.H * w * (tv - tn);
    e.theta = (tend - mean) / ((tv + dt) - mean);
    // theta divides A, K and Qjet, so a zero is refused here.
    if (!std::isfinite(e.theta) || e.theta == 0) {
        out.failure = noResult(
            QStringLiteral("относительная температура струи в конце пути равна нулю или не определена"));
        return out;
    }
    e.A = 1000 * b / (e.theta * e.theta * 280);
    // A is held at least the doorway side the jet runs along.
    const double least = IsSide(in.placement) ? in.B : in.H;
    if (e.A < least)
        e.A = least;
    e.K = 3.55 * (w / U) * (w / U) / (e.theta * e.theta) * (351.6 / (tv + 273)) /
          ((tv + 273 + dt) * 0.004095563139931741);
    e.T = std::tan(std::atan(e.K) - radians(kJetAngleDegrees) - kSpread);
    e.g = e.T * e.A / (0.44 * e.A + b);
    e.Qjet = (tv - tend) * G / (3000 * e.theta);
    e.Qair = 1.2 * 0.44 * e.g * in.B * in.H * w * (tv - tn);
    e.Qheat = G * dt / 3000;
    e.Qc = e.Qjet + e.Qair + e.Qheat;
    // g falls below zero when atan K is smaller than the jet angle plus the spread.
    if (e.g < 0) {
        // Where the jet is bent back into the room, the temperature profile across the doorway
        // adds the heat carried by the jet's own spread.
        e.profileCorrection = true;
        const double tx = tend / 0.62 - 0.3 * (tv - tn);
        const double z = std::fabs(e.g) / 100;
        double u = 0, Sw = 0, St = 0;
        // Samples 101 points of the profile in steps of |g| / 100; Sw sums the weights F and St
        // the weighted temperatures L, so tm is the profile's weighted mean.
        for (int i = 0; i < 101; ++i) {
            double L, F;
            if (u <= 0.5) {
                L = tn + (tx - tn) * std::pow(2 * u, 1.5);
                F = std::pow(1 - std::pow(1 - 2 * u, 1.5), 2);
            } else if (u <= 1) {
                L = tv + (tx - tv) * std::pow(2 * (1 - u), 1.5);
                F = std::pow(1 - std::pow(2 * u - 1, 1.5), 2);
            } else {
                L = tv;
                F = std::pow(1 - std::pow(2 * u - 1, 1.5), 2);
            }
            const double f = F / 100 / 0.45;
            Sw += f;
            St += f * L;
            u += z;
        }
        const double tm = St / Sw;
        const double half = (1 - e.theta) / 2;
        // When (1 - theta) / 2 reaches Sw only the profile term counts; otherwise the excess Sw -
        // half adds the full tv - tn difference.
        if (half >= Sw)
            e.M = (tm - tn) * Sw * G / (3000 * e.theta);
        else
            e.M = ((Sw - half) * (tv - tn) + (tm - tn) * Sw) * G / (3000 * e.theta);
        e.Qc = e.M + e.Qjet + e.Qair + e.Qheat;
    }
    // Share of the open-doorway loss the curtain saves; it is negative when Qc exceeds Q0, and Q0
    // of 0 (tv equal to tn or w 0) is refused below.
    e.eta = (e.Q0 - e.Qc) / e.Q0 * 100;
    if (!finite({e.Q0, e.A, e.K, e.T, e.g, e.Qc, e.eta}) || e.Q0 == 0)
        out.failure = noResult(QStringLiteral("эффективность завесы не определена"));
    return out;
}

QString JetChartBottomTitle(CurtainPlacement placement)
{
    // Matches pathLength: side jets run along the width, a top jet along the height.
    return IsSide(placement) ? QStringLiteral("Расстояние по ширине ворот, мм")
                             : QStringLiteral("Расстояние по высоте ворот, мм");
}

QString JetChartLeftTitle()
{
    return QStringLiteral("Продольное смещение струи, мм");
}

} // namespace zarnik
