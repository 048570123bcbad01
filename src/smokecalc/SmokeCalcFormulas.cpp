/*
 * Computes the smoke-exhaust fan duty. The smoke flow comes from one of four formulas chosen by
 * the room, and that flow is then carried through the valve, the branch and each shaft section,
 * air leakage, the gas density and temperature before the fan, a correction, the outlet duct and
 * natural draught. The result is the required fan flow and pressure. Each equation becomes a
 * numbered line of a ReportWriter. The first value the report rejects ends the run with the
 * report's failure messages, and otherwise the accepted result carries the report lines, Gv, Pv,
 * Tv and two flags.
 */
#include "smokecalc/SmokeCalcFormulas.h"

#include "common/NumberFormat.h"
#include "common/NumberedReport.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace zarnik {

namespace {

using std::numbers::pi;

// Every number in a report line goes through ReportNumber, so the shown values and the later
// checks use the same figures.
QString R(double x)
{
    return ReportNumber(x);
}

// Section numbers such as "26.3" are built from this.
QString I(int i)
{
    return QString::number(i);
}

// The report of this calculation, whose failure is the calculation's.
class ReportWriter : public NumberedReport
{
public:
    // Turns the messages the report gathered into a refused result, so each step returns the same
    // failure.
    Validated<SmokeCalcResult> failure() const
    {
        return Validated<SmokeCalcResult>::refuse(failureMessages());
    }
};

} // namespace

// Interpolates the door-width coefficient n linearly between five table widths. Example: a
// residential width of 1.0 falls between 0.9 and 1.2, giving 0.82 + (0.70 − 0.82) / 0.3 × 0.1 =
// 0.78.
double DoorWidthCoefficient(double width, bool residential)
{
    static const double kWidths[] = {0.6, 0.9, 1.2, 1.3, 2.4};
    static const double kResidential[] = {1.0, 0.82, 0.70, 0.51, 0.41};
    static const double kOther[] = {1.05, 0.91, 0.80, 0.62, 0.50};
    const double *v = residential ? kResidential : kOther;
    // Widths below 0.6 take the first value, and widths of 2.4 or more take the last value (0.41
    // or 0.50).
    if (width < kWidths[0])
        return v[0];
    if (width >= kWidths[4])
        return v[4];
    // Each interval is closed at its lower width, so a width of exactly 1.2 gives the tabulated
    // 0.70.
    for (int i = 0; i < 4; ++i) {
        if (kWidths[i] <= width && width < kWidths[i + 1])
            return v[i] + (v[i + 1] - v[i]) / (kWidths[i + 1] - kWidths[i]) * (width - kWidths[i]);
    }
    return v[4]; // a NaN width: never reached through the accepted inputs
}

// The equations are evaluated in IEEE arithmetic, where a division by zero gives an infinity or
// NaN, and every equation's value is checked to be finite before it is used or reported: that check,
// not the division, is what stops the calculation with the equation's number.
__attribute__((no_sanitize("float-divide-by-zero"))) Validated<SmokeCalcResult>
CalculateSmokeExhaust(const SmokeCalcAccepted &a)
{
    ReportWriter w;
    // Without a section there is no first section to read and no count to divide the mean diameter
    // by, so the run stops here.
    if (a.sections.empty())
        return Validated<SmokeCalcResult>::refuse(
            {QStringLiteral("Не задана площадь сечения и/или длина шахты?!")});
    // The large-fire correction of the smoke weight holds for this run only.
    double gamma = a.gamma;
    // This value stays at 1.2 unless the large-fire branch recomputes it from the outdoor
    // temperature.
    double rho = 1.2; // outdoor air density, computed by (5)
    double G = 0;
    const QString kgh = QStringLiteral(" кг/ч");
    const QString pa = QStringLiteral(" Па");

    // Smoke flow: (1), (2) with (2a), (3) or (5).
    if (a.room.residential || a.room.corridor) {
        // With byStandard off, n is 1 and the door width enters only through B.
        const double n = a.byStandard ? DoorWidthCoefficient(a.B, a.room.residential) : 1.0;
        const double h15 = std::pow(a.H, 1.5);
        if (a.room.residential) {
            G = 3420 * a.B * n * h15;
            if (!w.add(QStringLiteral("1"), QStringLiteral("Расход дыма:"),
                       QStringLiteral("G = 3420*B*n*СТЕПЕНЬ(H;1.5)"),
                       QStringLiteral("= 3420*") + R(a.B) + QStringLiteral("*") + R(n) + QStringLiteral("*") +
                           R(h15) + QStringLiteral(" = ") + R(G) + kgh,
                       {n, h15, G}))
                return w.failure();
        } else {
            // Example: Ke = 20 gives Kd = 0.8, and Ke = 25 or more gives 1.
            const double kd = a.Ke < 25 ? 0.8 : 1.0;
            G = 4300 * a.B * n * h15 * kd;
            if (!w.add(QStringLiteral("2"), QStringLiteral("Расход дыма:"),
                       QStringLiteral("G = 4300*B*n*СТЕПЕНЬ(H;1.5)*Kd"),
                       QStringLiteral("= 4300*") + R(a.B) + QStringLiteral("*") + R(n) + QStringLiteral("*") +
                           R(h15) + QStringLiteral("*") + R(kd) + QStringLiteral(" = ") + R(G) + kgh,
                       {n, h15, G}))
                return w.failure();
            // This line only explains the choice of Kd and has no values to check, so its return
            // value is not tested.
            w.add(QStringLiteral("2a"), QStringLiteral("Коэффициент Kd:"),
                  QStringLiteral("Если Кe < 25 то Kd = 0.8, иначе Kd = 1"),
                  QStringLiteral("Ke = ") + R(a.Ke) + QStringLiteral(" тогда Kd = ") + R(kd), {});
        }
    } else if (!a.largeFire) {
        // A room with a smoke reservoir uses its height Yz and any other room uses 2.5. A
        // sprinklered room uses a fixed 12 in place of the entered Pf.
        const double y = a.room.reservoir ? a.Yz : 2.5;
        const double pf = a.room.sprinklered ? 12.0 : a.Pf;
        const double y15 = std::pow(y, 1.5);
        G = 676.8 * pf * y15;
        if (!w.add(QStringLiteral("3"), QStringLiteral("Расход дыма:"),
                   QStringLiteral("G = 676.8*Pf*СТЕПЕНЬ(y;1.5)"),
                   QStringLiteral("= 676.8*") + R(pf) + QStringLiteral("*") + R(y15) + QStringLiteral(" = ") +
                       R(G) + kgh,
                   {y15, G}))
            return w.failure();
    } else {
        // Example: W = 20000 raises gamma by 0.05 × (20 − 10) = 0.5 for this run only.
        const double W = a.A * a.h;
        if (W > 10000)
            gamma += 0.05 * (W / 1000 - 10);
        const double ho = 0.5 * a.H + 0.2;
        // Example: Tn = 20 gives 351.6 / 293 = 1.2, the same as the default.
        rho = 351.6 / (a.Tn + 273);
        double sumA = 0;
        // Kd chooses the opening term. At 1 or below only Ad1 counts. At exactly 2 the term for
        // Ad2 is added, and any other value also adds the term for Ad3. Each added term is
        // (Ad1/Adn)², so a zero Ad2 or Ad3 makes it infinite and the check at (5) stops the run.
        if (a.Kd <= 1)
            sumA = 0.03 * a.Ke * a.Ad1;
        else if (a.Kd == 2)
            sumA = 0.05 * a.Ke * (1 / std::pow(a.Ad2 / a.Ad1, 2) + 1) * a.Ad1;
        else
            sumA =
                0.05 * a.Ke * (1 / std::pow(a.Ad2 / a.Ad1, 2) + 1 + 1 / std::pow(a.Ad3 / a.Ad1, 2)) * a.Ad1;
        const double v2 = a.V * a.V;
        G = 3584 * sumA * std::sqrt(ho * (9.8 * rho - gamma) * rho + 0.7 * v2 * rho);
        if (!w.add(QStringLiteral("5"), QStringLiteral("Расход дыма:"),
                   QStringLiteral("G = 3584*СУММ(A)*KOРЕНЬ(ho*(9.8*p-gamma)*p+0.7*КВАДРАТ(V)*p)"),
                   QStringLiteral("= 3584*") + R(sumA) + QStringLiteral("*КОРЕНЬ(") + R(ho) +
                       QStringLiteral("*(9.8*") + R(rho) + QStringLiteral("-") + R(gamma) +
                       QStringLiteral(")*") + R(rho) + QStringLiteral("+0.7*") + R(v2) + QStringLiteral("*") +
                       R(rho) + QStringLiteral(") = ") + R(G) + kgh,
                   {gamma, rho, sumA, v2, G}))
            return w.failure();
    }

    // Valve and branch.
    const SectionRecord &first = a.sections.front();
    // Dividing by gamma/9.8 turns the mass flow G in kg/h into a volume flow, which is shared
    // across Nk valves of area Fk.
    const double vk = 9.8 * G / 3600 / a.Fk / gamma / a.Nk;
    if (!w.add(QStringLiteral("20"), QStringLiteral("Скорость дыма в клапане:"),
               QStringLiteral("vk = 9.8*G/3600/Fk/gamma/nk"),
               QStringLiteral("= 9.8*") + R(G) + QStringLiteral("/3600/") + R(a.Fk) + QStringLiteral("/") +
                   R(gamma) + QStringLiteral("/") + R(a.Nk) + QStringLiteral(" = ") + R(vk) +
                   QStringLiteral(" м/с"),
               {vk}))
        return w.failure();
    // The valve's own coefficient plus the sudden expansion from the valve into the first section.
    const double r = a.Fk / first.Fi;
    // A zero first-section area makes r infinite. Because r is among the checked values, the run
    // then stops at (21).
    const double pk = (a.Gk + 1 - 1.8 * r + 0.8 * r * r) * gamma * vk * vk / 19.6;
    if (!w.add(QStringLiteral("21"), QStringLiteral("Падение давления в клапане:"),
               QStringLiteral("pk = Gk*gamma*КВАДРАТ(vk)/19.6"),
               QStringLiteral("= ") + R(a.Gk) + QStringLiteral("*") + R(gamma) + QStringLiteral("*КВАДРАТ(") +
                   R(vk) + QStringLiteral(")/19.6") + QStringLiteral(" = ") + R(pk) + pa,
               {r, pk}))
        return w.failure();
    // The branch carries the same flow as the valves through area Fo.
    const double vo = 9.8 * G / 3600 / a.Fo / gamma / a.Nk;
    if (!w.add(QStringLiteral("22"), QStringLiteral("Скорость дыма в ответвлениях:"),
               QStringLiteral("vo = 9.8*G/3600/Fo/gamma/nk"),
               QStringLiteral("= 9.8*") + R(G) + QStringLiteral("/3600/") + R(a.Fo) + QStringLiteral("/") +
                   R(gamma) + QStringLiteral("/") + R(a.Nk) + QStringLiteral(" = ") + R(vo) +
                   QStringLiteral(" м/с"),
               {vo}))
        return w.failure();
    const double dOut = std::sqrt(4 * a.Fo / pi);
    if (!w.add(QStringLiteral("23"), QStringLiteral("Диаметр ответвления:"),
               QStringLiteral("do = КОРЕНЬ(4*Fo/3.14)"),
               QStringLiteral("= КОРЕНЬ(4*") + R(a.Fo) + QStringLiteral("/3.14) = ") + R(dOut) +
                   QStringLiteral(" м"),
               {dOut}))
        return w.failure();
    const double vo2 = vo * vo;
    // The branch friction uses the first section's roughness Kc, because the branch leads into
    // that section.
    const double po = 0.017 * first.Kc * a.Lo * gamma * vo2 / 19.6 / dOut;
    if (!w.add(QStringLiteral("24"), QStringLiteral("Падение давления в ответвлении:"),
               QStringLiteral("po = 0.017*Kc*Lo*gamma*КВАДРАТ(vo)/19.6/do"),
               QStringLiteral("= 0.017*") + R(first.Kc) + QStringLiteral("*") + R(a.Lo) +
                   QStringLiteral("*") + R(gamma) + QStringLiteral("*") + R(vo2) + QStringLiteral("/19.6/") +
                   R(dOut) + QStringLiteral(" = ") + R(po) + pa,
               {vo2, po}))
        return w.failure();

    // Shaft sections in grid order.
    double sumPi = 0, sumDi = 0, firstDrop = 0, lastVelocity = 0;
    const int count = int(a.sections.size());
    // Sections are numbered from 1 so that the report lines read 26.1, 27.1, 28.1 and so on. The
    // vector index is i − 1.
    for (int i = 1; i <= count; ++i) {
        const SectionRecord &s = a.sections[size_t(i - 1)];
        // Each section carries the whole smoke flow G, and leakage is added only afterwards in the
        // totals.
        const double vi = 9.8 * G / 3600 / s.Fi / gamma;
        if (!w.add(QStringLiteral("26.") + I(i), QStringLiteral("Скорость дыма в шахте:"),
                   QStringLiteral("v") + I(i) + QStringLiteral("ш = 9.8*G1/3600/F") + I(i) +
                       QStringLiteral("ш/Gamma"),
                   QStringLiteral("= 9.8*") + R(G) + QStringLiteral("/3600/") + R(s.Fi) +
                       QStringLiteral("/") + R(gamma) + QStringLiteral(" = ") + R(vi) +
                       QStringLiteral(" м/сек"),
                   {vi}))
            return w.failure();
        const double di = std::sqrt(4 * s.Fi / pi);
        if (!w.add(QStringLiteral("27.") + I(i), QStringLiteral("Диаметр шахты:"),
                   QStringLiteral("d") + I(i) + QStringLiteral("ш = КОРЕНЬ(4*F") + I(i) +
                       QStringLiteral("ш/3.14)"),
                   QStringLiteral("= КОРЕНЬ(4*") + R(s.Fi) + QStringLiteral("/3.14) = ") + R(di) +
                       QStringLiteral(" м"),
                   {di}))
            return w.failure();
        // The friction term is 0.021·Kc·Li/di, and the section's own local coefficient Gi is added
        // to it. Both are then multiplied by the dynamic head gamma·v²/19.6.
        const double drop = (0.021 * s.Kc * s.Li / di + s.Gi) * gamma * vi * vi / 19.6;
        sumPi += drop;
        sumDi += di;
        if (!w.add(QStringLiteral("28.") + I(i),
                   QStringLiteral("Падение давления на ") + I(i) + QStringLiteral("-ом участке шахты:"),
                   QStringLiteral("p") + I(i) + QStringLiteral("ш = (0.021*Kc*L") + I(i) +
                       QStringLiteral("/d + Giш)*Gamma*КВАДРАТ(v") + I(i) + QStringLiteral("ш)/19.6"),
                   QStringLiteral("= (0.021*") + R(s.Kc) + QStringLiteral("*") + R(s.Li) +
                       QStringLiteral("/") + R(di) + QStringLiteral(" + ") + R(s.Gi) + QStringLiteral(")*") +
                       R(gamma) + QStringLiteral("*КВАДРАТ(") + R(vi) + QStringLiteral(")/19.6 = ") +
                       R(drop) + pa,
                   {drop, sumPi, sumDi}))
            return w.failure();
        // Only section 1 feeds p1 for the valve leakage at (31), and only the last section's
        // velocity feeds Ksh at (33) or (34).
        if (i == 1)
            firstDrop = drop;
        lastVelocity = vi;
    }

    // Totals.
    const double sumP = pk + po + sumPi;
    if (!w.add(QStringLiteral("29"), QStringLiteral("Ссумарное падение давления:"),
               QStringLiteral("СУММ(pi) = pk + po + СУММ(pi_ш)"),
               QStringLiteral("= ") + R(pk) + QStringLiteral(" + ") + R(po) + QStringLiteral(" + ") +
                   R(sumPi) + QStringLiteral(" = ") + R(sumP) + pa,
               {sumP}))
        return w.failure();
    // This pressure drop covers the path up to the first shaft section, so it differs from the
    // total at (29) whenever there is more than one section.
    const double p1 = pk + po + firstDrop;
    if (!w.add(QStringLiteral("30"), QStringLiteral("Падение давления на первом участке:"),
               QStringLiteral("p1 = pk + pо + p1ш"),
               QStringLiteral("= ") + R(pk) + QStringLiteral(" + ") + R(po) + QStringLiteral(" + ") +
                   R(firstDrop) + QStringLiteral(" = ") + R(p1) + pa,
               {p1}))
        return w.failure();
    const double root = std::sqrt(a.Fk * p1);
    // With N = 1 there is no leakage through the other valves, and Gkl is 0.
    const double Gkl = 40.3 * a.Nk * (a.N - 1) * root;
    if (!w.add(QStringLiteral("31"), QStringLiteral("Подсос воздуха через клапаны:"),
               QStringLiteral("Gk = 40.3*Nk*(N-1)*КОРЕНЬ(Fk*p1)"),
               QStringLiteral("= 40.3*") + R(a.Nk) + QStringLiteral("*(") + R(a.N) + QStringLiteral("-1)*") +
                   R(root) + QStringLiteral(" = ") + R(Gkl) + kgh,
               {root, Gkl}))
        return w.failure();
    // The count is at least 1 here, because an empty section list was refused at the start.
    const double dc = sumDi / count;
    if (!w.add(QStringLiteral("32"), QStringLiteral("Средний диаметр шахты:"),
               QStringLiteral("dс = СУММ(di_ш)/Nу"),
               QStringLiteral("= ") + R(sumDi) + QStringLiteral("/") + R(count) + QStringLiteral(" = ") +
                   R(dc) + QStringLiteral(" м"),
               {dc}))
        return w.failure();
    // Brick and plaster shafts (roughness 2 and more) leak three times as much as metal and concrete.
    const bool rough = a.sections.back().Kc >= 2.0;
    const QString constant = rough ? QStringLiteral("0.012") : QStringLiteral("0.004");
    const double sumPi067 = std::pow(sumPi, 0.67);
    // The result is printed with FormatGeneral at 15 digits instead of R, since this coefficient
    // is usually small.
    const double Ksh = (rough ? 0.012 : 0.004) * sumPi067 / (dc * lastVelocity);
    if (!w.add(rough ? QStringLiteral("34") : QStringLiteral("33"),
               QStringLiteral("Коэффициент подсоса воз-ха через участок шахты:"),
               QStringLiteral("Кш = ") + constant + QStringLiteral("*СТЕПЕНЬ(СУММ(pi);0.67)/(dc*v") +
                   I(count) + QStringLiteral("ш)"),
               QStringLiteral(" = ") + constant + QStringLiteral("*") + R(sumPi067) + QStringLiteral("/(") +
                   R(dc) + QStringLiteral("*") + R(lastVelocity) + QStringLiteral(") = ") +
                   FormatGeneral(Ksh, 15),
               {sumPi067, Ksh}))
        return w.failure();
    // Ksh is a percentage of G. Example: Ksh = 2 and G = 10000 give 200 kg/h.
    const double Gsh = Ksh * G / 100;
    if (!w.add(QStringLiteral("35"), QStringLiteral("Подсос воздуха через шахту:"),
               QStringLiteral("Gш = k_ш*G/100"),
               QStringLiteral("= ") + R(Ksh) + QStringLiteral("*") + R(G) + QStringLiteral("/100 = ") +
                   R(Gsh) + kgh,
               {Gsh}))
        return w.failure();
    const double Gc = Gkl + Gsh + G;
    if (!w.add(QStringLiteral("36"), QStringLiteral("Ссумарный расход воздуха:"),
               QStringLiteral("Gc = Gk + Gш + G"),
               QStringLiteral("= ") + R(Gkl) + QStringLiteral("+") + R(Gsh) + QStringLiteral("+") + R(G) +
                   QStringLiteral(" = ") + R(Gc) + kgh,
               {Gc}))
        return w.failure();
    // The mixture density weights the smoke density gamma/9.8 and the density 1.2 of the leaked
    // air by their mass flows. Example: G = 10000, gamma = 5 and 2000 kg/h of leakage give (5102 +
    // 2400) / 12000 ≈ 0.625.
    const double pv = (G * gamma / 9.8 + 1.2 * (Gkl + Gsh)) / Gc;
    if (!w.add(QStringLiteral("37"), QStringLiteral("Плотность газов перед вентилятором:"),
               QStringLiteral("pв = (G*gamma/9.8+1.2*(Gk+Gш))/Gc"),
               QStringLiteral("= (") + R(G) + QStringLiteral("*") + R(gamma) + QStringLiteral("/9.8+1.2*(") +
                   R(Gkl) + QStringLiteral("+") + R(Gsh) + QStringLiteral("))/") + R(Gc) +
                   QStringLiteral(" = ") + R(pv) + QStringLiteral(" кг/м3"),
               {pv}))
        return w.failure();
    // Example: pv = 0.625 gives 353 / 0.625 − 273 ≈ 292 °C.
    const double Tv = 353 / pv - 273;
    if (!w.add(QStringLiteral("38"), QStringLiteral("Температура газов перед вентилятором:"),
               QStringLiteral("Tв = 353/pв - 273"),
               QStringLiteral("= 353/") + R(pv) + QStringLiteral(" - 273 = ") + R(Tv) + QStringLiteral(" ^C"),
               {Tv}))
        return w.failure();
    const double ratio2 = std::pow(Gc / G, 2);
    // Example: Gc/G = 1.2 gives (1 + 1.44) / 2 = 1.22. Without any leakage the coefficient is 1.
    const double Kk = (1 + ratio2) / 2;
    if (!w.add(QStringLiteral("39"), QStringLiteral("Коэффициент коррекции:"),
               QStringLiteral("Kк = (1 + КВАДРАТ(Gc/G))/2"),
               QStringLiteral("= (1 + ") + R(ratio2) + QStringLiteral(")/2 = ") + R(Kk), {ratio2, Kk}))
        return w.failure();
    const double Pk = Kk * sumP;
    if (!w.add(QStringLiteral("40"), QStringLiteral("Корректированное падение давления:"),
               QStringLiteral("Pк = Kк*pc"),
               QStringLiteral("= ") + R(Kk) + QStringLiteral("*") + R(sumP) + QStringLiteral(" = ") + R(Pk) +
                   pa,
               {Pk}))
        return w.failure();

    // The outlet duct after the fan exists only for a fan other than a roof fan.
    const bool roof = a.fanType == 0;
    double Po = 0;
    if (!roof) {
        const double dv2 = a.dv * a.dv;
        const double Vo = 4 * Gc / pi / dv2 / 3600;
        if (!w.add(QStringLiteral("41"), QStringLiteral("Скорость газов на участке отвода от вентилятора:"),
                   QStringLiteral("Vo = 4*Gc/3.14/КВАДРАТ(dв)/3600"),
                   QStringLiteral("= 4*") + R(Gc) + QStringLiteral("/3.14/") + R(dv2) +
                       QStringLiteral("/3600 = ") + R(Vo) + QStringLiteral(" м/c"),
                   {dv2, Vo}))
            return w.failure();
        // The outdoor density computed by (5) is used only for the large-fire case in a room of
        // the other kind, and 1.2 is used otherwise.
        const double rhoOut = a.room.otherRoom && a.largeFire ? rho : 1.2;
        const double Vo2 = Vo * Vo;
        Po = (0.017 * a.Lv / a.dv + (1 + a.outlet)) * rhoOut * Vo2 / 2;
        if (!w.add(QStringLiteral("42"),
                   QStringLiteral("Падение давления на участке отвода газов от вентилятора:"),
                   QStringLiteral("Po = (0.017*Lв/dв+(1+кси))*p*КВАДРАТ(Vo)/2"),
                   QStringLiteral("= (0.017*") + R(a.Lv) + QStringLiteral("/") + R(a.dv) +
                       QStringLiteral("+(1+") + R(a.outlet) + QStringLiteral("))*") + R(rhoOut) +
                       QStringLiteral("*") + R(Vo2) + QStringLiteral("/2 = ") + R(Po) + pa,
                   {Vo2, Po}))
            return w.failure();
    }
    // The draught is positive when the gases are lighter than air at 1.2, and it then lowers the
    // pressure the fan must give.
    const double Pt = a.dH * (1.2 - pv) * 9.81;
    if (!w.add(QStringLiteral("43"), QStringLiteral("Давление естественной тяги:"),
               QStringLiteral("Pт = dH*(1.2 - pв)*9.81"),
               QStringLiteral("= ") + R(a.dH) + QStringLiteral("*(1.2 - ") + R(pv) +
                   QStringLiteral(")*9.81 = ") + R(Pt) + pa,
               {Pt}))
        return w.failure();
    const double Gv = Gc / pv;
    if (!w.add(QStringLiteral("44"), QStringLiteral("Требуемый расход вентилятора:"),
               QStringLiteral("Gв = Gc/pв"),
               QStringLiteral("= ") + R(Gc) + QStringLiteral("/") + R(pv) + QStringLiteral(" = ") + R(Gv) +
                   QStringLiteral(" м3/ч"),
               {Gv}))
        return w.failure();
    // The losses are rescaled from the gas density pv to air at 1.2 before the draught is
    // subtracted. For this reason the required pressure can come out negative.
    const double Pv = 1.2 * (Pk + Po) / pv - Pt;
    if (!w.add(QStringLiteral("45"), QStringLiteral("Требуемое давление созд. вентилятором:"),
               QStringLiteral("Pв = 1.2*(Pк + Po)/pв - Рт"),
               QStringLiteral("= 1.2*(") + R(Pk) + QStringLiteral("+") + R(Po) + QStringLiteral(")/") +
                   R(pv) + QStringLiteral(" - (") + R(Pt) + QStringLiteral(") = ") + R(Pv) + pa,
               {Pv}))
        return w.failure();

    SmokeCalcResult result;
    // The reason is given only when a negative pressure comes from a draught larger than the
    // losses. Otherwise an empty reason is passed.
    const QString why = Pv < 0 && Pt > 0 ? QStringLiteral("давление естественной тяги Pт = ") + R(Pt) +
                                               QStringLiteral(" Па больше потерь давления в сети")
                                         : QString();
    result.dutyCause =
        NegativeDutyCause(QStringLiteral("Вентилятор дымоудаления"), Gv, QStringLiteral("м3/ч"), Pv, why);
    // An empty cause means the duty is usable, and no note is added to the report.
    if (!result.dutyCause.isEmpty())
        w.addNote(result.dutyCause);
    result.report = w.lines();
    result.Gv = Gv;
    result.Pv = Pv;
    result.Tv = Tv;
    // Gases before the fan hotter than 400 °C set the hot flag.
    result.hot = Tv > 400;
    result.roof = roof;
    return Validated<SmokeCalcResult>::accept(result);
}

} // namespace zarnik
