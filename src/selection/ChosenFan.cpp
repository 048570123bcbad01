/*
 * Holds the program-wide chosen-fan and run records, one pair per chooser, and builds a RunRecord
 * from a run's outcome and request. It also turns a chooser grid row into the characteristics
 * sheet's rows and into the chosen-fan record. Grid columns are counted from 1, and a column
 * beyond the row reads as an empty text, so a short row yields empty values rather than failing.
 */
#include "selection/ChosenFan.h"

#include "common/NumberFormat.h"

namespace zarnik {

// A function-local static is built on the first call and lives to program end; every caller gets
// the same object, so what a chooser writes here is what the sheet later reads.
ChosenFan &GeneralChosenFan()
{
    static ChosenFan fan;
    return fan;
}

RunRecord &GeneralRunRecord()
{
    static RunRecord record;
    return record;
}

ChosenSmokeFan &SmokeChosenFan()
{
    static ChosenSmokeFan fan;
    return fan;
}

RunRecord &SmokeRunRecord()
{
    static RunRecord record;
    return record;
}

// count always equals the number of fan entries; slots are numbered from 1 in the outcome's order,
// and the temperature text is cut to at most 15 characters.
RunRecord RunRecord::fromOutcome(const SelectionOutcome &o, const SelectionRequest &r)
{
    RunRecord rec;
    rec.Qd = r.Qd;
    rec.Pd = r.Pd;
    rec.fullPressure = r.fullPressure;
    rec.count = int(o.fans.size());
    int slot = 0;
    // Pre-increment gives the first fan slot 1, the second 2, and so on.
    for (const AcceptedFan &f : o.fans)
        rec.fans.append({++slot, f.qop, f.pop});
    rec.fireClass = r.fireClass;
    rec.temperatureText = r.temperatureText.left(15);
    return rec;
}

namespace {
// column is 1-based: column 1 is cells[0]; 0, a negative column or one past the end, e.g. 12 on an
// 11-cell row, gives an empty QString.
QString cell(const QStringList &cells, int column)
{
    return column >= 1 && column <= cells.size() ? cells[column - 1] : QString();
}
} // namespace

SheetHandoff MakeGeneralSheet(const QStringList &c, const RunRecord &run)
{
    SheetHandoff s;
    s.groupCaption = QStringLiteral("Характеристики выбранного вентилятора:  ") + cell(c, 1);
    s.pressureLabel = run.fullPressure ? QStringLiteral("Полное давление - Pv, Па")
                                       : QStringLiteral("Статическое давление - Psv, Па");
    s.chartLeftAxisTitle =
        run.fullPressure ? QStringLiteral("Полное давление, Па") : QStringLiteral("Статическое давление, Па");
    // The general grid shows columns 1–6, 8, 9, 12, 14, 17 and 18; the others are not on the
    // sheet. The pressure row reuses pressureLabel so its label follows the run's pressure kind.
    s.rows = {{QStringLiteral("Расход воздуха - Qв, м3/час"), cell(c, 2)},
              {s.pressureLabel, cell(c, 3)},
              {QStringLiteral("Диаметр рабочего колеса вентилятора - D, мм"), cell(c, 4)},
              {QStringLiteral("Частота вращения колеса вентилятора - n, об/мин"), cell(c, 5)},
              {QStringLiteral("Размеры сторон сечения канала - А*В, мм*мм"), cell(c, 6)},
              {QStringLiteral("Полюсность электродвигателя:"), cell(c, 8)},
              {QStringLiteral("Количество фаз электродвигателя:"), cell(c, 9)},
              {QStringLiteral("Шум к выходу - Lw, dB(A)"), cell(c, 12)},
              {QStringLiteral("Скорость воздуха в канале, м/сек"), cell(c, 14)},
              {QStringLiteral("Мощность установочная, кВт"), cell(c, 17)},
              {QStringLiteral("Масса, кг"), cell(c, 18)}};
    s.dutyQ = RoundEven(run.Qd);
    s.dutyP = RoundEven(run.Pd);
    return s;
}

SheetHandoff MakeSmokeSheet(const QStringList &c, const RunRecord &run)
{
    SheetHandoff s;
    s.groupCaption = QStringLiteral("Характеристики выбранного вентилятора дымоудаления:  ") + cell(c, 1);
    s.pressureLabel = run.fullPressure ? QStringLiteral("Полное давление - Pв, Па")
                                       : QStringLiteral("Статическое давление - Pв, Па");
    s.chartLeftAxisTitle = run.fullPressure ? QStringLiteral("Полное давление при заданной т-ре, Па")
                                            : QStringLiteral("Статическое давление при заданной т-ре, Па");
    // Trimmed once and stored, so the fire row and the separate fireText field hold the same text.
    s.fireText = cell(c, 10).trimmed();
    // The smoke grid has no duct column, so its poles, phases, power and mass sit at 7, 8, 12 and
    // 13, not at the general grid's 8, 9, 17 and 18.
    s.rows = {{QStringLiteral("Расход воздуха - Qв, м3/час"), cell(c, 2)},
              {s.pressureLabel, cell(c, 3)},
              {QStringLiteral("Диаметр рабочего колеса вентилятора - D, мм"), cell(c, 4)},
              {QStringLiteral("Частота вращения колеса вентилятора - n, об/мин"), cell(c, 5)},
              {QStringLiteral("Полюсность электродвигателя мотор-колеса:"), cell(c, 7)},
              {QStringLiteral("Количество фаз электродвигателя мотор-колеса:"), cell(c, 8)},
              {QStringLiteral("Огнестойкость:"), s.fireText},
              {QStringLiteral("Мощность установочная, Nу, кВт:"), cell(c, 12)},
              {QStringLiteral("Масса, кг:"), cell(c, 13)}};
    s.dutyQ = RoundEven(run.Qd);
    s.dutyP = RoundEven(run.Pd);
    return s;
}

void FillChosenFan(ChosenFan &fan, const QStringList &c, const RunRecord &run, bool smoke)
{
    fan.Name = cell(c, 1).trimmed();
    const QString d = cell(c, 4).trimmed();
    // Only a general fan with an empty diameter cell takes its manual name from column 16, cut to
    // 15 characters; smoke fans never do.
    if (!smoke && d.isEmpty())
        fan.ManualName = cell(c, 16).trimmed().left(15);
    // An empty diameter gives 0; a non-numeric text also gives 0, since QString::toInt returns 0
    // when conversion fails.
    fan.D = d.isEmpty() ? 0 : d.toInt();
    fan.N = cell(c, 5).trimmed().toInt();
    // Q and P come from the chooser's rounded texts (0 if not numeric), while QInput and PInput
    // keep the run's unrounded duty point.
    fan.Q = cell(c, 2).trimmed().toDouble();
    fan.P = cell(c, 3).trimmed().toDouble();
    fan.QInput = run.Qd;
    fan.PInput = run.Pd;
}

} // namespace zarnik
