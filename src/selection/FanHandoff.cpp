/*
 * Builds the hand-off of a fan accepted in a selection run. Numbers come from the fan's catalogue
 * row, its operating point and the request. The efficiency figures are recomputed from the fan's
 * curve. The sheet's rows are copied as text from the chooser grid row, addressed through one
 * column enumeration per family. MakeFanHandoff sets the pressure kind before filling the rows,
 * because the row-filling helpers read it to choose their labels.
 */
#include "selection/FanHandoff.h"

#include "common/NumberFormat.h"

#include <cmath>

namespace zarnik {

namespace {

// Columns of the chooser grids (from 1 on) whose texts the sheets show as they stand.
namespace general {
// Values run from 1 in the grid's column order, so Mass is 18; inserting a member shifts every
// later column and every cell read by it.
enum Column {
    Name = 1,
    Flow,
    Pressure,
    Diameter,
    Speed,
    Duct,
    Power,
    Poles,
    Phases,
    MaxPower,
    NoiseIn,
    NoiseOut,
    NoiseAround,
    Velocity,
    Price,
    ManualName,
    InstalledPower,
    Mass
};
}
namespace smoke {
// Without the general grid's duct and noise columns, Power here is 6 and Mass 13.
enum Column {
    Name = 1,
    Flow,
    Pressure,
    Diameter,
    Speed,
    Power,
    Poles,
    Phases,
    MaxPower,
    Fire,
    Prices,
    InstalledPower,
    Mass
};
}

// Same 1-based lookup as the chooser rows use: out-of-range columns, including 0, give an empty
// text.
QString cell(const QStringList &cells, int column)
{
    return column >= 1 && column <= cells.size() ? cells[column - 1] : QString();
}

void fillGeneralRows(FanHandoff &h, const QStringList &c)
{
    using namespace general;
    h.groupCaption = QStringLiteral("Характеристики выбранного вентилятора:  ") + cell(c, Name);
    // Reads h.fullPressure, so it must already be set before this is called; MakeFanHandoff sets
    // it first.
    h.pressureLabel = h.fullPressure ? QStringLiteral("Полное давление - Pv, Па")
                                     : QStringLiteral("Статическое давление - Psv, Па");
    h.chartLeftAxisTitle =
        h.fullPressure ? QStringLiteral("Полное давление, Па") : QStringLiteral("Статическое давление, Па");
    h.rows = {{QStringLiteral("Расход воздуха - Qв, м3/час"), cell(c, Flow)},
              {h.pressureLabel, cell(c, Pressure)},
              {QStringLiteral("Диаметр рабочего колеса вентилятора - D, мм"), cell(c, Diameter)},
              {QStringLiteral("Частота вращения колеса вентилятора - n, об/мин"), cell(c, Speed)},
              {QStringLiteral("Размеры сторон сечения канала - А*В, мм*мм"), cell(c, Duct)},
              {QStringLiteral("Полюсность электродвигателя:"), cell(c, Poles)},
              {QStringLiteral("Количество фаз электродвигателя:"), cell(c, Phases)},
              {QStringLiteral("Шум к выходу - Lw, dB(A)"), cell(c, NoiseOut)},
              {QStringLiteral("Скорость воздуха в канале, м/сек"), cell(c, Velocity)},
              {QStringLiteral("Мощность установочная, кВт"), cell(c, InstalledPower)},
              {QStringLiteral("Масса, кг"), cell(c, Mass)}};
}

void fillSmokeRows(FanHandoff &h, const QStringList &c)
{
    using namespace smoke;
    h.groupCaption = QStringLiteral("Характеристики выбранного вентилятора дымоудаления:  ") + cell(c, Name);
    h.pressureLabel = h.fullPressure ? QStringLiteral("Полное давление - Pв, Па")
                                     : QStringLiteral("Статическое давление - Pв, Па");
    h.chartLeftAxisTitle = h.fullPressure ? QStringLiteral("Полное давление при заданной т-ре, Па")
                                          : QStringLiteral("Статическое давление при заданной т-ре, Па");
    // Set before the rows so the fire row can reuse the trimmed text.
    h.fireText = cell(c, Fire).trimmed();
    h.rows = {{QStringLiteral("Расход воздуха - Qв, м3/час"), cell(c, Flow)},
              {h.pressureLabel, cell(c, Pressure)},
              {QStringLiteral("Диаметр рабочего колеса вентилятора - D, мм"), cell(c, Diameter)},
              {QStringLiteral("Частота вращения колеса вентилятора - n, об/мин"), cell(c, Speed)},
              {QStringLiteral("Полюсность электродвигателя мотор-колеса:"), cell(c, Poles)},
              {QStringLiteral("Количество фаз электродвигателя мотор-колеса:"), cell(c, Phases)},
              {QStringLiteral("Огнестойкость:"), h.fireText},
              {QStringLiteral("Мощность установочная, Nу, кВт:"), cell(c, InstalledPower)},
              {QStringLiteral("Масса, кг:"), cell(c, Mass)}};
}

} // namespace

FanHandoff MakeFanHandoff(const AcceptedFan &fan, const SelectionRequest &request)
{
    FanHandoff h;
    const bool isSmoke = IsSmoke(request.kind);
    h.family = Profile(request.kind).viewFamily;
    h.name = fan.name.trimmed();
    // A general fan without an automatic name shows no diameter: the sheet and the drawings go by
    // its manual name instead.
    if (!isSmoke && !fan.row.AutoName)
        h.manualName = fan.row.ManualName.trimmed().left(15);
    else
        h.D = fan.row.D;
    h.N = fan.row.N;
    // std::nearbyint rounds in the current rounding mode, by default to nearest with ties to even:
    // 1250.5 gives 1250. pop is already an integer.
    h.Q = std::nearbyint(fan.qop);
    h.P = double(fan.pop);
    h.Qd = request.Qd;
    h.Pd = request.Pd;
    h.dutyQ = RoundEven(request.Qd);
    h.dutyP = RoundEven(request.Pd);
    h.fullPressure = request.fullPressure;
    // The pressure passed is the system curve's k*qop², the same as in FiguresOf, so the sheet
    // agrees with the chooser's columns. With Qd 1000 and Pd 400, k is 0.0004, and qop 1100 gives
    // 484 Pa. The band is rebuilt only to get k, which does not depend on the band percent.
    h.figures = FiguresAtOperatingPoint(
        fan.curve, fan.qop, SearchBand::make(request.Qd, request.Pd, request.band).k * fan.qop * fan.qop);
    // Smoke hand-offs carry the run's fire class and temperature text, cut to 15 characters as in
    // RunRecord.
    if (isSmoke) {
        h.fireClass = request.fireClass;
        h.temperatureText = request.temperatureText.left(15);
        fillSmokeRows(h, fan.cells);
    } else {
        fillGeneralRows(h, fan.cells);
    }
    return h;
}

} // namespace zarnik
