/*
 * Works out the fans of a pressurization calculation in one of four schemes and writes every step
 * as a numbered line of a report. CalculatePressurization first refuses any scheme whose fans lack
 * duct sections. It then builds a Run, which holds the input, the quantities every scheme shares
 * and the NumberedReport, and hands it to scheme1 to scheme4. Each scheme computes its values in
 * order and passes each through Run::eq. The first eq that returns false ends the scheme with the
 * report's failure messages. Otherwise Run::done checks the fans' flows and pressures and returns
 * the report lines with the fan duties. The tables and fits below supply Pкш, the zone
 * coefficients and the figure curves.
 */
#include "pressurization/PressurizationFormulas.h"

#include "common/NumberFormat.h"
#include "common/NumberedReport.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zarnik {

namespace {

// Every computed value in the report text goes through R; only the whole counts N, n and Nз use I.
QString R(double x)
{
    return ReportNumber(x);
}

// The whole numbers N, n and Nз as the report writes them.
QString I(double x)
{
    return FormatRounded(x);
}

// The unit strings start with a space, because they are appended straight after a value.
const QString kPa = QStringLiteral(" Па");
const QString kKgh = QStringLiteral(" кг/час");
const QString kM3h = QStringLiteral(" м3/час");

// Row 1 of the Pкш table holds the vestibule pressures, rows 2..6 the values.
const double kPksh[6][6] = {
    {20, 40, 60, 80, 100, 120},  {152, 133, 110, 95, 75, 57}, {128, 100, 70, 40, 12, 17},
    {140, 125, 110, 95, 68, 40}, {105, 90, 70, 50, 30, 10},   {123, 110, 98, 85, 72, 59},
};

// Anchors of the zone table and of the figure-7 fit.
const double kZoneFloors[4] = {5, 7, 9, 11};

// Interpolates linearly between anchors 2 floors apart, which is why it divides by 2. Below 5
// floors the first value holds, and from 11 floors on the last. Example: for {10, 12.5, 15, 25}
// and Nz = 8, 8 < 9 picks i = 1, giving 12.5 + (15 - 12.5)*(8 - 7)/2 = 13.75.
double anchored(const double (&values)[4], double Nz)
{
    if (Nz <= kZoneFloors[0])
        return values[0];
    if (Nz >= kZoneFloors[3])
        return values[3];
    for (int i = 0; i < 3; ++i) {
        if (Nz < kZoneFloors[i + 1])
            return values[i] + (values[i + 1] - values[i]) * (Nz - kZoneFloors[i]) / 2;
    }
    // Reached only when Nz is NaN, since every comparison above is then false.
    return values[3];
}

// The figure-4 fit of scheme 2: Gк = C1*Pш1^e1*(Pкш + Pш1) - C2*Pш1^e2.
struct Figure4Scheme2Fit
{
    double e1, C1, e2, C2;
};

// K 14 and 20 each have one set for m exactly 2 and one for any other m. Any other K takes the
// last line, where m exactly 4 has its own set. Example: K = 14, m = 2 gives Gк =
// 339*Pш1^-0.176*(Pкш + Pш1) - 0.066*Pш1^2.19.
Figure4Scheme2Fit figure4Scheme2(int K, double m)
{
    if (K == 14)
        return m == 2 ? Figure4Scheme2Fit{-0.176, 339, 2.19, 0.066}
                      : Figure4Scheme2Fit{-0.165, 340, 1.7, 2.0};
    if (K == 20)
        return m == 2 ? Figure4Scheme2Fit{-0.188, 327, 3.27, 0.0002}
                      : Figure4Scheme2Fit{-0.083, 231, 1.95, 0.77};
    return m == 4 ? Figure4Scheme2Fit{-0.098, 238, 2.44, 0.094} : Figure4Scheme2Fit{-0.084, 219, 2.31, 0.114};
}

// Gк = 10^(p1*Pш1 + p2)*(Pкш + Pш1)^(p3*Pш1 + p4), so both the scale and the exponent move
// linearly with Pш1. Example: with the K = 27 fit {-0.0093, 3.8, 0.0039, 0.24}, Pш1 = 100 and Pкш
// = 50 give 10^2.87 * 150^0.63, about 741*23.5, or roughly 17400.
double powerFit(const PowerFit &p, double Psh1, double Pksh)
{
    return std::pow(10.0, p.p1 * Psh1 + p.p2) * std::pow(Pksh + Psh1, p.p3 * Psh1 + p.p4);
}

// The report of this calculation, with the quantities every scheme shares.
class Run
{
public:
    // rho = 353/(273 + tn), and dgamma is the per-metre factor behind every N*h*(Y~Y) term.
    // Example: tn = -25 gives rho = 353/248, about 1.423, and dgamma = 0.4 + 0.7325 = 1.1325. K
    // and f come from FloorClass and SchemeFlowFactor. Members are initialised in their
    // declaration order, which matches this list.
    explicit Run(const PressurizationAccepted &a)
        : a(a), rho(Quotient(353, 273 + a.tn)), dgamma(0.4 - 0.0293 * a.tn), K(FloorClass(a.N)),
          f(SchemeFlowFactor(a.scheme))
    {}

    // Returns what report.add returns, with computed holding the values the step produced. Every
    // caller stops at the first false and answers failure().
    bool eq(const char *number, const QString &title, const QString &formula, const QString &values,
            std::initializer_list<double> computed)
    {
        return report.add(QString::fromUtf8(number), title, formula, values, computed);
    }

    // Fans are numbered from 1, so fan 1 reads sections[0]. CalculatePressurization has refused
    // the run unless every fan of the scheme has a non-empty section list.
    double loss(int fan, double Q) const { return DuctLoss(a.sections[size_t(fan - 1)], Q, f); }

    // (1) of every scheme: the pressure at the first floor from the wind.
    bool windPressure(const QString &title, const QString &formula, double &P)
    {
        // Example: v = 5 m/s and rho = 1.423 give 0.7*25*1.423 + 20, about 44.9 Pa. The same
        // formula serves as Pш1 in scheme 1 and as Pвс in schemes 2 to 4.
        const double v2 = a.v * a.v;
        P = 0.7 * v2 * rho + 20;
        return eq("1", title, formula,
                  QStringLiteral("= 0.7*") + R(v2) + QStringLiteral("*") + R(rho) + QStringLiteral(" + 20") +
                      QStringLiteral(" = ") + R(P) + kPa,
                  {rho, P});
    }

    // (5) of schemes 2 to 4: the air through the entrance door.
    bool doorFlow(double Pvs, double &Gdv)
    {
        // The vestibule (tambur) raises the factor from 2075 to 2875. Example: without it, A = 2
        // and Pвс = 44.9 give 2075*2*6.70, about 27800 kg/h.
        const double k = a.tambur ? 2875 : 2075;
        Gdv = k * a.A * std::sqrt(Pvs);
        // The text of the factor has to stay in step with k above, since the report prints ks and
        // not k.
        const QString ks = a.tambur ? QStringLiteral("2875") : QStringLiteral("2075");
        return eq("5", QStringLiteral("Расход воздуха через входную дверь здания:"),
                  QStringLiteral("Gдв = ") + ks + QStringLiteral("*A*КОРЕНЬ(Pвс)"),
                  QStringLiteral("= ") + ks + QStringLiteral("*") + R(a.A) + QStringLiteral("*КОРЕНЬ(") +
                      R(Pvs) + QStringLiteral(")") + QStringLiteral(" = ") + R(Gdv) + kKgh,
                  {Gdv});
    }

    // (4) of schemes 2 and 3: the figure-3 fit.
    bool figure3Flow(double Psh1, double &Gsr)
    {
        // X adds the stack term K*h*dgamma to Pш1. The fit's fields come from Figure3 by floor
        // class and n. X goes into computed even though only Gср is printed.
        const Figure3Fit fit = Figure3(K, a.n);
        const double X = K * a.h * dgamma + Psh1;
        Gsr = fit.c * std::pow(X, fit.a);
        return eq("4", QStringLiteral("Cредний расход воздуха на каждом этаже:"),
                  QStringLiteral("определяем по рис.3 МДС 41-1.99 в зависимости от Pш1 и этажности здания."),
                  QStringLiteral(" Gср = ") + R(Gsr) + kKgh, {X, Gsr});
    }

    // (2) of schemes 3 and 4: Pкш by the rule, with the formula text that says where it came from.
    bool pkshLine(const QString &dependence, double Pvs, double &Pksh)
    {
        // Whenever the rule yields exactly 50, the formula reads "Pкш = 50" instead of the
        // dependence text. Since PkshRule returns 50 for every case outside the table's open
        // range, this covers all the fallbacks.
        Pksh = PkshRule(K, a.m, a.n, Pvs);
        return eq("2", QStringLiteral("Разность давлений в лестничной шахте и лестничной клетке:"),
                  Pksh == 50 ? QStringLiteral("Pкш = 50") : dependence, QStringLiteral(" = ") + R(Pksh) + kPa,
                  {Pksh});
    }

    // Refuses with whatever failure messages the report has gathered so far.
    Validated<PressurizationResult> failure() const
    {
        return Validated<PressurizationResult>::refuse(report.failureMessages());
    }

    // Any non-finite flow or pressure refuses the whole result. Notes go into a copy of the
    // report, so the Run's own report is left as it was. Fans are numbered from 1 in the order
    // given, and an empty cause adds no note. The loop reads fans[i] before fans is moved into the
    // result, so that order must stay.
    Validated<PressurizationResult> done(std::vector<FanDuty> fans) const
    {
        for (const FanDuty &fan : fans) {
            if (!std::isfinite(fan.flow) || !std::isfinite(fan.pressure))
                return failure();
        }
        NumberedReport marked = report;
        for (size_t i = 0; i < fans.size(); ++i) {
            const QString cause = FanDutyCause(int(i) + 1, fans[i]);
            if (!cause.isEmpty())
                marked.addNote(cause);
        }
        PressurizationResult r;
        r.report = marked.lines();
        r.fans = std::move(fans);
        return Validated<PressurizationResult>::accept(r);
    }

    // A reference, so the input must outlive the Run; CalculatePressurization keeps both in one
    // scope.
    const PressurizationAccepted &a;
    const double rho, dgamma;
    const int K;
    const double f;
    NumberedReport report;
};

// One fan into the lift shaft: wind pressure, first-floor flow, the average floor flow, the fan
// flow, then its pressure over the duct sections of fan 1.
Validated<PressurizationResult> scheme1(Run &r)
{
    const PressurizationAccepted &a = r.a;
    double Psh1 = 0;
    if (!r.windPressure(QStringLiteral("Давление в лифтовой шахте на 1-м этаже:"),
                        QStringLiteral("Pш1 = 0.7*КВАДРАТ(v)*Ro + 20"), Psh1))
        return r.failure();
    // (2): the first-floor flow of two or three lifts, with or without a straight vestibule.
    struct Line
    {
        double base, k, minus;
        const char *baseText, *kText, *minusText;
    };
    // The vestibule flag and m exactly 2 choose the line; any other m takes the three-lift line.
    // The texts repeat the numbers so the formula shows them as written rather than through R.
    Line l;
    if (a.tambur)
        l = a.m == 2 ? Line{1930, 11, 10, "1930", "11", "10"} : Line{3230, 18.5, 12, "3230", "18.5", "12"};
    else
        l = a.m == 2 ? Line{2950, 8.8, 12, "2950", "8.8", "12"}
                     : Line{4350, 12.95, 11.5, "4350", "12.95", "11.5"};
    const QString base = QString::fromLatin1(l.baseText), k = QString::fromLatin1(l.kText),
                  minus = QString::fromLatin1(l.minusText);
    // Example: no vestibule, m = 2 and Pш1 = 44.9 give 2950 + 1000*sqrt(8.8*44.9 - 12) = 2950 +
    // 1000*19.57, about 22520 kg/h.
    double Gsh1 = l.base + 1000 * std::sqrt(l.k * Psh1 - l.minus);
    if (!r.eq("2", QStringLiteral("Расход воздуха, выходящего на 1-м этаже:"),
              QStringLiteral("Gш1 = ") + base + QStringLiteral(" + 1000*КОРЕНЬ(") + k +
                  QStringLiteral("*Pш1 - ") + minus + QStringLiteral(")"),
              QStringLiteral("= ") + base + QStringLiteral(" + 1000*КОРЕНЬ(") + k + QStringLiteral("*") +
                  R(Psh1) + QStringLiteral(" - ") + minus + QStringLiteral(")") + QStringLiteral(" = ") +
                  R(Gsh1) + kKgh,
              {Gsh1}))
        return r.failure();
    // Exact comparison: only a width of exactly 0.6 skips step 2а. The factor 1.67*b is about 1 at
    // 0.6; example b = 0.9 multiplies Gш1 by 1.503.
    if (a.b != 0.6) {
        const double before = Gsh1;
        Gsh1 = 1.67 * a.b * before;
        if (!r.eq("2а", QStringLiteral("Ширина створки дверей отлична от 0.6м Поправка:"),
                  QStringLiteral("Gш1 = 1.67*b*Gш1"),
                  QStringLiteral("= 1.67*") + R(a.b) + QStringLiteral("*") + R(before) +
                      QStringLiteral(" = ") + R(Gsh1) + kKgh,
                  {Gsh1}))
            return r.failure();
    }
    const double root = std::sqrt(Psh1);
    // Example: Pш1 = 44.9 (root 6.70), N = 16 and n = 8 give 1050 + 34.8 + 300 + 120, about 1504.8
    // kg/h.
    const double Gsr = 1050 + 5.2 * root + 20 * (a.N - 1) + 30 * (a.n - 4);
    if (!r.eq("3", QStringLiteral("Средний расход воздуха на каждом этаже:"),
              QStringLiteral("Gср = 1050 + 5.2*КОРЕНЬ(Pш1) + 20*(N - 1) + 30*(n - 4)"),
              QStringLiteral("= 1050 + 5.2*") + R(root) + QStringLiteral(" + 20*(") + I(a.N) +
                  QStringLiteral(" - 1) + 30*(") + I(a.n) + QStringLiteral(" - 4)") + QStringLiteral(" = ") +
                  R(Gsr) + kKgh,
              {root, Gsr}))
        return r.failure();
    // Each of the N - 1 upper floors adds Gср less 5*(tn + 25); at tn = -25 that correction is
    // zero.
    const double Gsh = Gsh1 + (Gsr - 5 * (a.tn + 25)) * (a.N - 1);
    if (!r.eq("4", QStringLiteral("Расход воздуха, подаваемый вентилятором:"),
              QStringLiteral("Gш = Gш1 + (Gср - 5*(tn + 25))*(N - 1)"),
              QStringLiteral("= ") + R(Gsh1) + QStringLiteral(" + (") + R(Gsr) + QStringLiteral(" - 5*(") +
                  R(a.tn) + QStringLiteral(" + 25))*(") + I(a.N) + QStringLiteral(" - 1)") +
                  QStringLiteral(" = ") + R(Gsh) + kKgh,
              {Gsh}))
        return r.failure();
    // Every Q in this file is the matching kg/h flow divided by 1.2, giving m3/h.
    const double Qsh = Gsh / 1.2;
    if (!r.eq("4а", QStringLiteral("Расход воздуха, подаваемый вентилятором:"), QStringLiteral("Qш = Gш/1.2"),
              QStringLiteral("= ") + R(Gsh) + QStringLiteral("/1.2") + QStringLiteral(" = ") + R(Qsh) + kM3h,
              {Qsh}))
        return r.failure();
    const double Pc = r.loss(1, Qsh);
    // Fan pressure is the duct loss at Qш, plus the shaft's first-floor pressure, plus the stack
    // term over all N floors.
    const double Pv = Pc + Psh1 + a.N * a.h * r.dgamma;
    if (!r.eq("5", QStringLiteral("Давление вентилятора:"), QStringLiteral("Pв = Pc + Pш1 + N*h*(Y~Y)"),
              QStringLiteral("= ") + R(Pc) + QStringLiteral(" + ") + R(Psh1) + QStringLiteral(" + ") +
                  I(a.N) + QStringLiteral("*") + R(a.h) + QStringLiteral("*") + R(r.dgamma) +
                  QStringLiteral(" = ") + R(Pv) + kPa,
              {Pc, Pv}))
        return r.failure();
    return r.done({{Qsh, Pv}});
}

// (3) of schemes 2 and 3: the lift shaft's first-floor pressure, by the number of lifts.
bool shaftPressure(Run &r, const double (&coefficients)[3][3], const char *const (&texts)[3][3], double Pvs,
                   double Pksh, double &Psh1)
{
    // Picks the row by lift count: m = 2 gives row 0, 3 gives row 1, and 4 or more gives row 2. A
    // smaller m is clamped to row 0, and a fractional m is truncated, so 2.5 reads row 0.
    const int i = std::clamp(int(r.a.m) - 2, 0, 2);
    const double c0 = coefficients[i][0], c1 = coefficients[i][1], c2 = coefficients[i][2];
    const QString t0 = QString::fromLatin1(texts[i][0]), t1 = QString::fromLatin1(texts[i][1]),
                  t2 = QString::fromLatin1(texts[i][2]);
    // Example with scheme 2's first row {0, 2, 0.1}: Pвс = 44.9 and Pкш = 100 give 89.8 - 10 =
    // 79.8 Pa.
    Psh1 = c0 + c1 * Pvs - c2 * Pksh;
    // Scheme 2 has no constant term: its formula starts with the factor of Pвс.
    const QString lead = t0.isEmpty() ? QString() : t0 + QStringLiteral(" + ");
    return r.eq("3", QStringLiteral("Давление воздуха на 1-м этаже в лифтовой шахте:"),
                QStringLiteral("Pш1 = ") + lead + t1 + QStringLiteral("*Pвс - ") + t2 +
                    QStringLiteral("*Pкш"),
                QStringLiteral("= ") + lead + t1 + QStringLiteral("*") + R(Pvs) + QStringLiteral(" - ") + t2 +
                    QStringLiteral("*") + R(Pksh) + QStringLiteral(" = ") + R(Psh1) + kPa,
                {Psh1});
}

// (6) and (6а) of schemes 2 and 3: the air into the staircase.
bool staircaseFlow(Run &r, double Gsr, double Gdv, const QString &titleQ, double &Gob, double &Qob)
{
    const PressurizationAccepted &a = r.a;
    // Gоб adds Gср for each of the N - 1 upper floors, the door flow and Gд. Scheme 2 passes the
    // resulting Qоб to its fan; scheme 3 only derives the shaft flow from it.
    Gob = Gsr * (a.N - 1) + Gdv + a.G;
    if (!r.eq("6", QStringLiteral("Общий расход воздуха, подаваемого в лестничную клетку:"),
              QStringLiteral("Gоб = Gср*(N - 1) + Gдв + Gд"),
              QStringLiteral("= ") + R(Gsr) + QStringLiteral("*(") + I(a.N) + QStringLiteral(" - 1) + ") +
                  R(Gdv) + QStringLiteral(" + ") + R(a.G) + QStringLiteral(" = ") + R(Gob) + kKgh,
              {Gob}))
        return false;
    Qob = Gob / 1.2;
    return r.eq("6а", titleQ, QStringLiteral("Qоб = Gоб/1.2"),
                QStringLiteral("= ") + R(Gob) + QStringLiteral("/1.2") + QStringLiteral(" = ") + R(Qob) +
                    kM3h,
                {Qob});
}

// One fan into the staircase with Pкш fixed at 100. Steps 3 to 6а are shared with scheme 3, and Gк
// comes from the figure-4 fit of this scheme.
Validated<PressurizationResult> scheme2(Run &r)
{
    const PressurizationAccepted &a = r.a;
    double Pvs = 0;
    if (!r.windPressure(QStringLiteral("Давление в вестибюле на 1-м этаже:"),
                        QStringLiteral("Pвс = 0.7*КВАДРАТ(v)*Ro + 20"), Pvs))
        return r.failure();
    const double Pksh = 100;
    if (!r.eq("2", QStringLiteral("Разность давлений в лестничной шахте и лестничной клетке:"),
              QStringLiteral("Pкш = 100"), QStringLiteral(" = ") + R(Pksh) + kPa, {Pksh}))
        return r.failure();
    // The numbers and their texts must agree row for row, because the formula prints the texts and
    // the arithmetic uses the numbers.
    static const double kCoefficients[3][3] = {{0, 2, 0.1}, {0, 1.56, 0.067}, {0, 1.4, 0.053}};
    static const char *const kTexts[3][3] = {{"", "2", "0.1"}, {"", "1.56", "0.067"}, {"", "1.4", "0.053"}};
    double Psh1 = 0, Gsr = 0, Gdv = 0, Gob = 0, Qob = 0;
    if (!shaftPressure(r, kCoefficients, kTexts, Pvs, Pksh, Psh1) || !r.figure3Flow(Psh1, Gsr) ||
        !r.doorFlow(Pvs, Gdv) ||
        !staircaseFlow(r, Gsr, Gdv, QStringLiteral("Расход воздуха, подаваемый вентилятором:"), Gob, Qob))
        return r.failure();
    const Figure4Scheme2Fit fit = figure4Scheme2(r.K, a.m);
    // Example for K = 14, m = 2: Gк = 339*Pш1^-0.176*(100 + Pш1) - 0.066*Pш1^2.19.
    const double Gk = fit.C1 * std::pow(Psh1, fit.e1) * (Pksh + Psh1) - fit.C2 * std::pow(Psh1, fit.e2);
    if (!r.eq("7", QStringLiteral("Расход наружного воздуха, для создания подпора в лестничной клетке:"),
              QStringLiteral(
                  "определяем по рис.4 МДС 41-1.99 в зависимости от Pш1,Pкш, числа лифтов и этажности "
                  "здания."),
              QStringLiteral(" Gк = ") + R(Gk) + kKgh, {Gk}))
        return r.failure();
    // Gш is reported only; the fan's duty below stays Qоб.
    const double Gsh = Gob - Gk;
    if (!r.eq("8", QStringLiteral("Расход воздуха, который необходимо пропустить в лифтовую шахту:"),
              QStringLiteral("Gш = Gоб - Gк"),
              QStringLiteral("= ") + R(Gob) + QStringLiteral(" - ") + R(Gk) + QStringLiteral(" = ") + R(Gsh) +
                  kKgh,
              {Gsh}))
        return r.failure();
    const double Pc = r.loss(1, Qob);
    // Unlike scheme 1, the staircase fan also has to overcome Pкш.
    const double Pv = Pc + Psh1 + a.N * a.h * r.dgamma + Pksh;
    if (!r.eq("9", QStringLiteral("Давление вентилятора:"), QStringLiteral("Pв = Pc + Pш1 + N*h*(Y~Y) + Pкш"),
              QStringLiteral("= ") + R(Pc) + QStringLiteral(" + ") + R(Psh1) + QStringLiteral(" + ") +
                  I(a.N) + QStringLiteral("*") + R(a.h) + QStringLiteral("*") + R(r.dgamma) +
                  QStringLiteral(" + ") + R(Pksh) + QStringLiteral(" = ") + R(Pv) + kPa,
              {Pc, Pv}))
        return r.failure();
    return r.done({{Qob, Pv}});
}

// Two fans: fan 1 carries Gш into the lift shaft and fan 2 carries Gк into the staircase. Each has
// its own section list and pressure.
Validated<PressurizationResult> scheme3(Run &r)
{
    const PressurizationAccepted &a = r.a;
    double Pvs = 0, Pksh = 0;
    if (!r.windPressure(QStringLiteral("Давление в вестибюле на 1-м этаже:"),
                        QStringLiteral("Pвс = 0.7*КВАДРАТ(v)*Ro + 20"), Pvs) ||
        !r.pkshLine(QStringLiteral("Pкш (в зависимости от N,m,n,Pвс)"), Pvs, Pksh))
        return r.failure();
    // Unlike scheme 2, each row here has a constant term, so the formula text gets a lead.
    static const double kCoefficients[3][3] = {{25, 1.9, 0.22}, {15, 1.7, 0.2}, {5, 1.4, 0.18}};
    static const char *const kTexts[3][3] = {
        {"25", "1.9", "0.22"}, {"15", "1.7", "0.2"}, {"5", "1.4", "0.18"}};
    double Psh1 = 0, Gsr = 0, Gdv = 0, Gob = 0, Qob = 0;
    if (!shaftPressure(r, kCoefficients, kTexts, Pvs, Pksh, Psh1) || !r.figure3Flow(Psh1, Gsr) ||
        !r.doorFlow(Pvs, Gdv) ||
        !staircaseFlow(r, Gsr, Gdv, QStringLiteral("Общий расход воздуха, подаваемого в лестничную клетку:"),
                       Gob, Qob))
        return r.failure();
    // Gк is needed by (7) and written at (8).
    const double Gk = powerFit(Figure4Scheme3(r.K, a.m, a.n), Psh1, Pksh);
    // Gк goes into the computed list of step 7 as well, so a bad fit value fails there, before
    // step 8 prints it.
    const double Gsh = Gob - Gk;
    if (!r.eq("7", QStringLiteral("Расход воздуха, который необходимо пропустить в лифтовую шахту:"),
              QStringLiteral("Gш = Gоб - Gк"),
              QStringLiteral("= ") + R(Gob) + QStringLiteral(" - ") + R(Gk) + QStringLiteral(" = ") + R(Gsh) +
                  kKgh,
              {Gk, Gsh}))
        return r.failure();
    const double Qsh = Gsh / 1.2;
    if (!r.eq("7a", QStringLiteral("Расход воздуха, вентилятора подачи воздуха в лифтовую шахту:"),
              QStringLiteral("Qш = Gш/1.2"),
              QStringLiteral("= ") + R(Gsh) + QStringLiteral("/1.2") + QStringLiteral(" = ") + R(Qsh) + kM3h,
              {Qsh}))
        return r.failure();
    if (!r.eq("8", QStringLiteral("Расход наружного воздуха, для создания подпора в лестничной клетке:"),
              QStringLiteral(
                  "определяем по рис.4 МДС 41-1.99 в зависимости от Pш1, Pкш, числа лифтов и этажности "
                  "здания."),
              QStringLiteral(" Gк = ") + R(Gk) + kKgh, {Gk}))
        return r.failure();
    const double Qk = Gk / 1.2;
    if (!r.eq("8а", QStringLiteral("Расход наружного воздуха, для создания подпора в лестничной клетке:"),
              QStringLiteral("Qк = Gк/1.2"),
              QStringLiteral("= ") + R(Gk) + QStringLiteral("/1.2") + QStringLiteral(" = ") + R(Qk) + kM3h,
              {Qk}))
        return r.failure();
    // The stack term and its text are shared by 9a and 9б.
    const double height = a.N * a.h * r.dgamma;
    const QString heightText = I(a.N) + QStringLiteral("*") + R(a.h) + QStringLiteral("*") + R(r.dgamma);
    // Fan 1's sections carry the shaft flow and fan 2's the staircase flow, matching the order
    // passed to done.
    const double Pc1 = r.loss(1, Qsh);
    const double Pvsh = Pc1 + Psh1 + height;
    if (!r.eq("9a", QStringLiteral("Давление вентилятора, подающего воздух в лифтовую шахту:"),
              QStringLiteral("Pвш = Pcш + Pш1 + N*h*(Y~Y)"),
              QStringLiteral("= ") + R(Pc1) + QStringLiteral(" + ") + R(Psh1) + QStringLiteral(" + ") +
                  heightText + QStringLiteral(" = ") + R(Pvsh) + kPa,
              {Pc1, Pvsh}))
        return r.failure();
    const double Pc2 = r.loss(2, Qk);
    const double Pvk = Pc2 + Psh1 + height + Pksh;
    if (!r.eq("9б", QStringLiteral("Давление вентилятора, подающего воздух в лестничную клетку:"),
              QStringLiteral("Pвк = Pcк + Pш1 + N*h*(Y~Y) + Pкш"),
              QStringLiteral("= ") + R(Pc2) + QStringLiteral(" + ") + R(Psh1) + QStringLiteral(" + ") +
                  heightText + QStringLiteral(" + ") + R(Pksh) + QStringLiteral(" = ") + R(Pvk) + kPa,
              {Pc2, Pvk}))
        return r.failure();
    return r.done({{Qsh, Pvsh}, {Qk, Pvk}});
}

// Three fans for a building split into a lower zone of Nз floors and an upper zone. Fan 1 feeds
// the lift shafts, fan 2 the upper zone of the staircase and fan 3 its lower zone.
Validated<PressurizationResult> scheme4(Run &r)
{
    const PressurizationAccepted &a = r.a;
    double Pvs = 0, Pksh = 0;
    if (!r.windPressure(QStringLiteral("Давление в вестибюле на 1-м этаже:"),
                        QStringLiteral("Pвс = 0.7*КВАДРАТ(v)*Ro + 20"), Pvs) ||
        !r.pkshLine(QStringLiteral("Pкш (в зависимости от N, m, n, Pвс)"), Pvs, Pksh))
        return r.failure();
    // Example: m = 2 and Nз = 8 give a = 13.75, б = 1.72 + 0.12*0.5 = 1.78 and д = 0.47 - 0.14*0.5
    // = 0.40.
    const ZoneCoefficients z = ZoneTable(a.m, a.Nz);
    const double Psh1 = z.a + z.b * Pvs - z.d * Pksh;
    if (!r.eq("3", QStringLiteral("Давление воздуха на 1-м этаже в лифтовой шахте:"),
              QStringLiteral("Pш1 = a + б*Pвс - д*Pкш"),
              QStringLiteral("= ") + R(z.a) + QStringLiteral(" + ") + R(z.b) + QStringLiteral("*") + R(Pvs) +
                  QStringLiteral(" - ") + R(z.d) + QStringLiteral("*") + R(Pksh) + QStringLiteral(" = ") +
                  R(Psh1) + kPa,
              {Psh1}))
        return r.failure();
    // The table 6 value is taken as a linear expression in Pкш and Pш1.
    const double Gsr = 7.7 * Pksh + 1490 + 1.73 * Psh1;
    if (!r.eq("4", QStringLiteral("Cредний расход воздуха на каждом этаже:"),
              QStringLiteral("определяем по таблице 6 МДС 41-1.99 в зависимости от Pш1 и Pкш."),
              QStringLiteral("Gср = ") + R(Gsr) + kKgh, {Gsr}))
        return r.failure();
    double Gdv = 0;
    if (!r.doorFlow(Pvs, Gdv))
        return r.failure();
    // The smoke removed enters the upper zone, (12a), not the lower one.
    const double Gobn = Gsr * (a.Nz - 1) + Gdv;
    if (!r.eq("6", QStringLiteral("Общий расход воздуха, подаваемого в нижнюю зону здания:"),
              QStringLiteral("Gобн = Gср*(Nз - 1) + Gдв +Gд"),
              QStringLiteral("= ") + R(Gsr) + QStringLiteral("*(") + I(a.Nz) + QStringLiteral(" - 1) + ") +
                  R(Gdv) + QStringLiteral(" ") + QStringLiteral(" = ") + R(Gobn) + kKgh,
              {Gobn}))
        return r.failure();
    // Qоб is only reported; no fan takes it.
    const double Qob = Gobn / 1.2;
    if (!r.eq("6а", QStringLiteral("Общий расход воздуха, подаваемого в нижнюю зону здания:"),
              QStringLiteral("Qоб = Gобн/1.2"),
              QStringLiteral("= ") + R(Gobn) + QStringLiteral("/1.2") + QStringLiteral(" = ") + R(Qob) + kM3h,
              {Qob}))
        return r.failure();
    // The figure-7 fit depends only on Nз and is evaluated by the same power form as scheme 3.
    const double Gkn = powerFit(Figure7(a.Nz), Psh1, Pksh);
    if (!r.eq(
            "7",
            QStringLiteral("Расход наружного воздуха, для создания подпора в нижней зоне лестничной клетке:"),
            QStringLiteral(
                "определяем по рис. 7 МДС 41-1.99 в зависимости от Pш1, Pкш, числа лифтов и числа этажей "
                "в зоне. "),
            QStringLiteral("Gкн = ") + R(Gkn) + kKgh, {Gkn}))
        return r.failure();
    // Qк is the lower-zone fan's flow; fan 3's sections are sized with it at 13в.
    const double Qk = Gkn / 1.2;
    if (!r.eq(
            "7а",
            QStringLiteral("Расход наружного воздуха, для создания подпора в нижней зоне лестничной клетке:"),
            QStringLiteral("Qк = Gкн/1.2"),
            QStringLiteral("= ") + R(Gkn) + QStringLiteral("/1.2") + QStringLiteral(" = ") + R(Qk) + kM3h,
            {Qk}))
        return r.failure();
    const double Gshn = Gobn - Gkn;
    if (!r.eq("8", QStringLiteral("Расход воздуха, который необходимо пропустить в лифтовую шахту:"),
              QStringLiteral("Gшн = Gобн - Gкн"),
              QStringLiteral("= ") + R(Gobn) + QStringLiteral(" - ") + R(Gkn) + QStringLiteral(" = ") +
                  R(Gshn) + kKgh,
              {Gshn}))
        return r.failure();
    // The pressure at the top of the lower zone drops by the stack term over its Nз floors.
    const double Pnzk = Psh1 + Pksh - a.Nz * a.h * r.dgamma;
    if (!r.eq("9", QStringLiteral("Давление в верхней части нижней зоны лестничной клетки:"),
              QStringLiteral("Pнзк = Pш1 + Pкш - Nз*h*(Y~Y)"),
              QStringLiteral("= ") + R(Psh1) + QStringLiteral(" + ") + R(Pksh) + QStringLiteral(" - ") +
                  I(a.Nz) + QStringLiteral("*") + R(a.h) + QStringLiteral("*") + R(r.dgamma) +
                  QStringLiteral(" = ") + R(Pnzk) + kPa,
              {Pnzk}))
        return r.failure();
    // The upper zone's top pressure is carried over from the lower zone, less 0.03*Pш1, plus Nз -
    // 5.
    const double Pvzk = Pnzk - 0.03 * Psh1 + a.Nz - 5;
    if (!r.eq("10", QStringLiteral("Давление в верхней части верхней зоны лестничной клетки:"),
              QStringLiteral("Pвзк = Pнзк - 0.03*Pш1 + Nз - 5"),
              QStringLiteral("= ") + R(Pnzk) + QStringLiteral(" - 0.03*") + R(Psh1) + QStringLiteral(" + ") +
                  I(a.Nz) + QStringLiteral(" - 5") + QStringLiteral(" = ") + R(Pvzk) + kPa,
              {Pvzk}))
        return r.failure();
    // The 235 and 5 offsets make the last two terms zero at Pш1 = 235 and Nз = 5.
    const double Gkv = 11500 + 44 * Pvzk - 21 * (Psh1 - 235) + 1060 * (a.Nz - 5);
    if (!r.eq("11", QStringLiteral("Расход воздуха для верхней зоны лестничной клетки:"),
              QStringLiteral("Gкв = 11500 + 44*Pвзк - 21*(Pш1-235) + 1060*(Nз-5)"),
              QStringLiteral("= 11500 + 44*") + R(Pvzk) + QStringLiteral(" - 21*(") + R(Psh1) +
                  QStringLiteral(" - 235) + 1060*(") + I(a.Nz) + QStringLiteral(" - 5)") +
                  QStringLiteral(" = ") + R(Gkv) + kKgh,
              {Gkv}))
        return r.failure();
    const double Gvzk = 4.07 * (Psh1 + Pvzk) + 2106;
    if (!r.eq("12",
              QStringLiteral(
                  "Расход наружного воздуха, для создания подпора в верхней зоне лестничной клетки:"),
              QStringLiteral("определяем по рис.8 МДС 41-1.99 в зависимости от Pш1 и Pкш."),
              QStringLiteral(" Gвзк = ") + R(Gvzk) + kKgh, {Gvzk}))
        return r.failure();
    // The upper shaft zone receives what the staircase zone needs across Nз floors, plus Gд, less
    // what the upper-zone fan already supplies.
    const double Gvzsh = Gvzk * a.Nz + a.G - Gkv;
    if (!r.eq("12a", QStringLiteral("Расход воздуха для верхней зоны лифтовой шахты:"),
              QStringLiteral("Gвзш := Gвзк*Nз + Gд - Gкв"),
              QStringLiteral("= ") + R(Gvzk) + QStringLiteral("*") + I(a.Nz) + QStringLiteral(" + ") +
                  R(a.G) + QStringLiteral(" - ") + R(Gkv) + QStringLiteral(" = ") + R(Gvzsh) + kKgh,
              {Gvzsh}))
        return r.failure();
    const double Gsh = Gvzsh + Gshn;
    if (!r.eq("12б", QStringLiteral("Общий расход воздуха в лифтовые шахты:"),
              QStringLiteral("Gш := Gвзш + Gшн"),
              QStringLiteral("= ") + R(Gvzsh) + QStringLiteral(" + ") + R(Gshn) + QStringLiteral(" = ") +
                  R(Gsh) + kKgh,
              {Gsh}))
        return r.failure();
    // Qш and Qкв are first shown at 13а and 13б through their computed lists, and printed in full
    // at 14а and 14в.
    const double Qsh = Gsh / 1.2;
    const double Qkv = Gkv / 1.2;
    const double Pc1 = r.loss(1, Qsh);
    const double Pvsh = Pc1 + Psh1 + a.N * a.h * r.dgamma;
    if (!r.eq("13а", QStringLiteral("Давление вентилятора, подающего воздух в лифтовую шахту:"),
              QStringLiteral("Pвш = Pс + Pш1 + N*h*(Y~Y)"),
              QStringLiteral("= ") + R(Pc1) + QStringLiteral(" + ") + R(Psh1) + QStringLiteral(" + ") +
                  I(a.N) + QStringLiteral("*") + R(a.h) + QStringLiteral("*") + R(r.dgamma) +
                  QStringLiteral(" = ") + R(Pvsh) + kPa,
              {Qsh, Pc1, Pvsh}))
        return r.failure();
    const double Pc2 = r.loss(2, Qkv);
    // The upper-zone fan counts the stack term twice over all N floors, and the lower-zone fan
    // over Nз floors.
    const double Pvkv = Pc2 + Pvzk + 2 * a.N * a.h * r.dgamma;
    if (!r.eq("13б",
              QStringLiteral("Давление вентилятора, подающего воздух в верхнюю зону лестничной клетки:"),
              QStringLiteral("Pвкв = Pс + Pвзк + N*h*2*(Y~Y)"),
              QStringLiteral("= ") + R(Pc2) + QStringLiteral(" + ") + R(Pvzk) + QStringLiteral(" + ") +
                  I(a.N) + QStringLiteral("*") + R(a.h) + QStringLiteral("*2*") + R(r.dgamma) +
                  QStringLiteral(" = ") + R(Pvkv) + kPa,
              {Qkv, Pc2, Pvkv}))
        return r.failure();
    const double Pc3 = r.loss(3, Qk);
    const double Pvkn = Pc3 + Pnzk + 2 * a.Nz * a.h * r.dgamma;
    if (!r.eq("13в", QStringLiteral("Давление вентилятора, подающего в нижнюю зону лестничной клетки:"),
              QStringLiteral("Pвкн = Pс + Pнзк + Nз*h*2*(Y~Y)"),
              QStringLiteral("= ") + R(Pc3) + QStringLiteral(" + ") + R(Pnzk) + QStringLiteral(" + ") +
                  I(a.Nz) + QStringLiteral("*") + R(a.h) + QStringLiteral("*2*") + R(r.dgamma) +
                  QStringLiteral(" = ") + R(Pvkn) + kPa,
              {Pc3, Pvkn}))
        return r.failure();
    // Summary lines repeat values already checked, two per fan; any false refuses the result.
    if (!r.eq("14а", QStringLiteral("Расход воздуха вентилятора подачи воздуха в шахту:"),
              QStringLiteral("Qш = Gш/1.2"),
              QStringLiteral("= ") + R(Gsh) + QStringLiteral("/1.2") + QStringLiteral(" = ") + R(Qsh) + kM3h,
              {Qsh}) ||
        !r.eq("14а", QStringLiteral("Давление вентилятора подачи воздуха в шахту:"),
              QStringLiteral("Pш = Pвш"), QStringLiteral("= ") + R(Pvsh) + kPa, {Pvsh}) ||
        !r.eq("14в",
              QStringLiteral("Расход воздуха вентилятора подачи воздуха в верхнюю зону лестничной клетки:"),
              QStringLiteral("Qкв = Gкв/1.2"),
              QStringLiteral("= ") + R(Gkv) + QStringLiteral("/1.2") + QStringLiteral(" = ") + R(Qkv) + kM3h,
              {Qkv}) ||
        !r.eq("14в", QStringLiteral("Давление вентилятора подачи воздуха в верхнюю зону лестничной клетки:"),
              QStringLiteral("Pкв = Pвкв"), QStringLiteral("= ") + R(Pvkv) + kPa, {Pvkv}) ||
        !r.eq("14г",
              QStringLiteral("Расход воздуха вентилятора подачи воздуха в нижнюю зону лестничной клетки:"),
              QStringLiteral("Qкн = Gкн/1.2"),
              QStringLiteral("= ") + R(Gkn) + QStringLiteral("/1.2") + QStringLiteral(" = ") + R(Qk) + kM3h,
              {Qk}) ||
        !r.eq("14г", QStringLiteral("Давление вентилятора подачи воздуха в нижнюю зону лестничной клетки:"),
              QStringLiteral("Pкн = Pвкн"), QStringLiteral("= ") + R(Pvkn) + kPa, {Pvkn}))
        return r.failure();
    // Fan order shaft, upper zone, lower zone matches section lists 1 to 3 used by loss and the
    // numbers FanDutyCause gives them.
    return r.done({{Qsh, Pvsh}, {Qkv, Pvkv}, {Qk, Pvkn}});
}

} // namespace

// Labels the duty as "Вентилятор <fan>" with m3/h as the flow unit and returns what
// NegativeDutyCause returns. Run::done adds it as a note only when it is not empty.
QString FanDutyCause(int fan, const FanDuty &duty)
{
    return NegativeDutyCause(QStringLiteral("Вентилятор ") + QString::number(fan), duty.flow,
                             QStringLiteral("м3/час"), duty.pressure);
}

// Example: N = 16 gives class 20 and N = 25 gives 27. Every N up to 14, including zero or
// negative, gives 14.
int FloorClass(double N)
{
    if (N <= 14)
        return 14;
    if (N <= 20)
        return 20;
    return 27;
}

// Multiplies the flow in DuctLoss: 3 for scheme 4, 2 for scheme 3, and 1 for every other scheme.
double SchemeFlowFactor(int scheme)
{
    return scheme == 4 ? 3 : scheme == 3 ? 2 : 1;
}

// Only these five exact combinations have a row, numbered from 1 with row 1 holding the pressures.
// Zero means no table applies. Example: K = 20, m = 3 and n = 16 give row 5.
int PkshRow(int K, double m, double n)
{
    if (K == 14 && m == 2 && n == 8)
        return 2;
    if (K == 14 && m == 2 && n == 16)
        return 3;
    if (K == 20 && m == 2 && n == 8)
        return 4;
    if (K == 20 && m == 3 && n == 16)
        return 5;
    if (K == 27 && m == 4 && n == 8)
        return 6;
    return 0;
}

// Linear between the pressures 20 to 120 of row 1. Below 20 the first value holds, and from 120 on
// the last. Example: row 2 at x = 50 falls between 40 and 60, giving 133 + (110 - 133)/20*10 =
// 121.5.
double PkshTableValue(int row, double x)
{
    const double *xs = kPksh[0];
    const double *ys = kPksh[std::clamp(row, 2, 6) - 1];
    if (x < xs[0])
        return ys[0];
    if (x >= xs[5])
        return ys[5];
    for (int i = 0; i < 5; ++i) {
        if (xs[i] <= x && x < xs[i + 1])
            return ys[i] + (ys[i + 1] - ys[i]) / (xs[i + 1] - xs[i]) * (x - xs[i]);
    }
    return ys[5]; // a NaN pressure: stopped before it gets here
}

// A table value counts only when strictly between 0 and 50; otherwise, and without a row, Pкш is
// 50. Example: row 3 at Pвс = 100 gives 12, which is kept; row 2 at 50 gives 121.5, which becomes
// 50.
double PkshRule(int K, double m, double n, double Pvs)
{
    const int row = PkshRow(K, m, n);
    if (row == 0)
        return 50;
    const double t = PkshTableValue(row, Pvs);
    return t > 0 && t < 50 ? t : 50;
}

// Rows by lift count as in shaftPressure: 2, 3, then 4 or more. Each coefficient is interpolated
// over Nз by anchored. For four or more lifts a and б stay the same at every height.
ZoneCoefficients ZoneTable(double m, double Nz)
{
    static const double kA[3][4] = {{10, 12.5, 15, 25}, {7.5, 8.5, 10, 15}, {5, 5, 5, 5}};
    static const double kB[3][4] = {
        {1.6, 1.72, 1.84, 1.9}, {1.52, 1.58, 1.64, 1.7}, {1.44, 1.44, 1.44, 1.44}};
    static const double kD[3][4] = {{0.6, 0.47, 0.33, 0.22}, {0.65, 0.5, 0.35, 0.2}, {0.7, 0.52, 0.35, 0.18}};
    const int i = std::clamp(int(m) - 2, 0, 2);
    return {anchored(kA[i], Nz), anchored(kB[i], Nz), anchored(kD[i], Nz)};
}

// Only K = 14 with m = 2 depends on n: the n = 8 set up to 8 floors, the n = 16 set from 16, and
// linear in t = (n - 8)/8 between. Example: n = 12 gives t = 0.5 and {-0.00405, 3.25, 0.00145,
// 0.56}. Any other K than 14 or 20 takes the 27 set.
PowerFit Figure4Scheme3(int K, double m, double n)
{
    if (K == 14) {
        if (m != 2 || n >= 16)
            return {-0.005, 3.4, 0.002, 0.48};
        if (n <= 8)
            return {-0.0031, 3.1, 0.0009, 0.64};
        const double t = (n - 8) / 8;
        return {-0.0031 - 0.0019 * t, 3.1 + 0.3 * t, 0.0009 + 0.0011 * t, 0.64 - 0.16 * t};
    }
    if (K == 20)
        return m == 2 ? PowerFit{-0.0011, 2.68, 0, 0.82} : PowerFit{-0.005, 3.27, 0.0019, 0.53};
    return {-0.0093, 3.8, 0.0039, 0.24};
}

PowerFit Figure7(double Nz)
{
    // The anchors at 5, 7 and 9 floors and the increments over the next two floors; from 11 floors
    // on the last anchor holds (which the increment from 9 does not quite reach).
    static const PowerFit kAnchor[3] = {
        {-0.0064, 3.53, 0.0027, 0.45}, {-0.0056, 3.26, 0.0022, 0.57}, {-0.0042, 3.11, 0.0014, 0.65}};
    static const PowerFit kIncrement[3] = {
        {0.0008, -0.27, -0.0005, 0.12}, {0.0014, -0.15, -0.0008, 0.08}, {0.0003, -0.05, 0, -0.01}};
    if (Nz <= 5)
        return kAnchor[0];
    if (Nz >= 11)
        return {-0.0039, 3.06, 0.0014, 0.66};
    // Picks the segment whose anchor lies at or below Nз, so t runs from 0 to 1 across its two
    // floors. Example: Nз = 8 gives i = 1, t = 0.5 and {-0.0049, 3.185, 0.0018, 0.61}.
    const int i = Nz < 7 ? 0 : Nz < 9 ? 1 : 2;
    const double t = (Nz - kZoneFloors[i]) / 2;
    const PowerFit &p = kAnchor[i];
    const PowerFit &d = kIncrement[i];
    return {p.p1 + d.p1 * t, p.p2 + d.p2 * t, p.p3 + d.p3 * t, p.p4 + d.p4 * t};
}

// K = 27 has its own pair; every other K takes the 14 factors only when it is 14, and the 20
// factors otherwise. Between breakpoints both values move linearly and meet the next segment's
// start. Example: K = 14 and n = 12 give {0.535, 146}, which equals {0.61, 81} at n = 8 and {0.46,
// 211} at n = 16.
Figure3Fit Figure3(int K, double n)
{
    if (K == 27) {
        if (n <= 4)
            return {0.56, 87.5};
        if (n <= 8)
            return {0.56 + 0.02 * (n - 4) / 4, 87.5 + 4.1 * (n - 4) / 4};
        return {0.58, 91.6};
    }
    const bool k14 = K == 14;
    if (n <= 4)
        return {0.68, k14 ? 44.5 : 47.2};
    if (n <= 8)
        return {0.68 - 0.07 * (n - 4) / 4, k14 ? 44.5 + 36.5 * (n - 4) / 4 : 47.2 + 32.8 * (n - 4) / 4};
    if (n <= 16)
        return {0.61 - 0.15 * (n - 8) / 8, k14 ? 81 + 130 * (n - 8) / 8 : 80 + 120 * (n - 8) / 8};
    return {0.46, k14 ? 211.0 : 200.0};
}

// Sums the loss of every section; an empty list gives 0. Kind 0 reads Fi as a diameter, so
// 900*pi*d*d is 3600 times the circle's area. Any other kind reads Fi as an area, with the
// diameter sqrt(Fi/0.785). Example: kind 0, d = 0.5, Q = 10000 and f = 1 give w = 14.15 and
// 0.6*200.1*(0.0194*Kc*Li/0.5 + Gi). That is about 166.7 Pa for Kc = 1, Li = 10 and Gi = 1.
double DuctLoss(const std::vector<SectionRecord> &sections, double Q, double f)
{
    double total = 0;
    for (const SectionRecord &s : sections) {
        double d = 0, w = 0;
        if (s.kind == 0) {
            d = s.Fi;
            w = f * Q / (900 * std::numbers::pi * d * d);
        } else {
            d = std::sqrt(s.Fi / 0.785);
            w = f * Q / (3600 * s.Fi);
        }
        total += 0.6 * w * w * (0.0194 * s.Kc * s.Li / d + s.Gi);
    }
    return total;
}

// Refuses before any calculation when a fan of the scheme has no sections, naming that fan's grid.
// Every scheme other than 2, 3 and 4 runs scheme 1.
Validated<PressurizationResult> CalculatePressurization(const PressurizationAccepted &a)
{
    for (int fan = 1; fan <= SchemeFanCount(a.scheme); ++fan) {
        if (a.sections[size_t(fan - 1)].empty())
            return Validated<PressurizationResult>::refuse({PressurizationText::NoSection},
                                                           SectionGridName(fan));
    }
    // The Run keeps a reference to a, which lives for this whole call, through the scheme that
    // uses it.
    Run run(a);
    switch (a.scheme) {
    case 2:
        return scheme2(run);
    case 3:
        return scheme3(run);
    case 4:
        return scheme4(run);
    default:
        return scheme1(run);
    }
}

} // namespace zarnik
