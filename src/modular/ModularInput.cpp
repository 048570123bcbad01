/*
 * Checks the typed field texts of the modular unit window and turns the system kind dialog's
 * buttons into kinds. The two run checks read their fields in a fixed order through FieldReader,
 * which keeps only the first failure, so the refusal always names the earliest bad field; within
 * each field the sign rule comes before the editor's range. ValidateExchangerRun reads only the
 * groups its kind shows and, once every field has passed, requires at least one checked heater
 * type; ValidateDuctRun reads the duct page's three fields. CheckDuctList is the lighter check
 * made on every keystroke, and it ends silently where the runs would speak.
 */
#include "modular/ModularInput.h"

#include "common/NumberEntry.h"

#include <algorithm>

namespace zarnik {

namespace ModularText {
const QString FreePressureNegative =
    QStringLiteral("Свободное давление должно быть больше или равно нулю!!!");
const QString VmaxNotPositive =
    QStringLiteral("Максимально возможная скорость воздуха не может быть меньше или равна нулю!!!");
const QString FlowNotPositive = QStringLiteral("Расход воздуха должен быть больше нуля!!!");
const QString HeaterAirTemperatures = QStringLiteral(
    "Температура воздуха на выходе из приточной системы должна быть больше, чем на входе при подборе "
    "теплообменника.");
const QString HeaterWaterTemperatures = QStringLiteral(
    "Температура горячей воды на выходе из теплообменника должна быть меньше, чем на входе в нее!!!");
const QString CoolerFlowNotPositive =
    QStringLiteral("Расход воздуха для подбора охладителя должен быть больше нуля!!!");
const QString CoolerAirTemperatures = QStringLiteral(
    "Температура воздуха на выходе из приточной системы должна быть меньше, чем на входе при подборе "
    "охладителя.");
const QString NoHeaterType =
    QStringLiteral("Отметьте галочкой хотя бы один! тип теплообменника, чтобы произвести подбор?!");
const QString DuctFlowNotPositive = QStringLiteral("Расход воздуха должено быть больше нуля!!!");
const QString DuctFreePressureNegative =
    QStringLiteral("Свободное давление должено быть больше или равно нулю!!!");
const QString NoHeaterFound = QStringLiteral(
    "Для отмеченных типов теплообменников в таблицах Teploob и TeplElektr нет ни одной модели!");
} // namespace ModularText

// Kinds 1 (heater and cooler) and 2 (heater) show the heater fields; kinds 0 and 3 do not.
bool HeaterGroupShown(int kind)
{
    return kind == 1 || kind == 2;
}

// Kinds 1 and 3 show the cooler fields, so kind 1 is the only one that shows both groups.
bool CoolerGroupShown(int kind)
{
    return kind == 1 || kind == 3;
}

QStringList SystemKindChoices()
{
    return {QStringLiteral("С нагревателем и охладителем"),
            QStringLiteral("Без изменения температуры воздуха"), QStringLiteral("С нагревателем"),
            QStringLiteral("С охладителем")};
}

int SystemKindOfChoice(int button)
{
    // Maps the button order of SystemKindChoices to kinds: button 0 gives 1, button 1 gives 0,
    // button 2 gives 2, button 3 gives 3. Any other button index falls back to kind 1, the first
    // choice.
    static const int kinds[kSystemKinds] = {1, 0, 2, 3};
    return button >= 0 && button < kSystemKinds ? kinds[button] : 1;
}

QString InputPageCaption(int kind)
{
    switch (kind) {
    case 1:
        return QStringLiteral("С нагревателем и охладителем");
    case 2:
        return QStringLiteral("С нагревателем");
    case 3:
        return QStringLiteral("С охладителем");
    default:
        return QString();
    }
}

QString TotalsKindLabel(int kind)
{
    switch (kind) {
    case 1:
        return QStringLiteral("(с нагр. и охл.):");
    case 2:
        return QStringLiteral("(с нагревателем):");
    case 3:
        return QStringLiteral("(с охладителем):");
    default:
        return QString();
    }
}

QStringList CoolerTypeChoices()
{
    return {QStringLiteral("Водяной"), QStringLiteral("Фреоновый")};
}

namespace {

// Reads fields one after another; the first failure is kept and every later read does nothing.
class FieldReader
{
public:
    bool failed() const { return m_failed; }
    const InputFailure &failure() const { return m_failure; }

    // Parses a field; false (with the number-entry messages) when the text is no number.
    bool read(const QString &text, const char *field, double &value)
    {
        // After a failure the target value is left untouched, so an unread field keeps its zero
        // default and is never checked further.
        if (m_failed)
            return false;
        const std::optional<double> v = ParseNumber(text);
        if (!v)
            return refuse(NumberEntryFailureMessages(text), field);
        value = *v;
        return true;
    }
    // A value outside its spin editor's range, refused with the range's message. True when the
    // value is within it or an earlier field failed already.
    bool within(double value, FieldRange range, const QString &caption, const char *field)
    {
        // Returns true after an earlier failure so that a caller never mistakes it for a refusal
        // of its own field; the first failure stays the reported one.
        if (m_failed || range.contains(value))
            return true;
        return refuse({OutOfRangeMessage(caption, range)}, field);
    }
    // Overwrites any stored failure, so callers call it only right after their own read has
    // succeeded, or after checking failed(). This keeps the first failure the reported one.
    bool refuse(const QStringList &messages, const char *field)
    {
        m_failed = true;
        m_failure = {messages, QLatin1String(field)};
        return false;
    }

private:
    bool m_failed = false;
    InputFailure m_failure;
};

// The spin editors' ranges (typed values, files and the command line meet them alike).
const FieldRange kFreePressureRange{0, 10000};
const FieldRange kVelocityRange{0, 15};
const FieldRange kHumidityRange{0, 100};
const QString kFreePressureCaption = QStringLiteral("Свободное давление:");
const QString kVelocityCaption = QStringLiteral("Максимальная скорость воздуха в канале:");

// An empty list, for example a catalogue with no types, counts as nothing checked.
bool anyChecked(const std::vector<bool> &checks)
{
    return std::any_of(checks.begin(), checks.end(), [](bool b) { return b; });
}

} // namespace

// The kind decides which groups are read. For example, kind 3 reads free pressure, velocity and
// the cooler group only, so the heater texts are ignored, their values stay 0, and no heater type
// check is made.
Validated<ExchangerRunValues> ValidateExchangerRun(const ModularInput &in, int kind)
{
    using R = Validated<ExchangerRunValues>;
    ExchangerRunValues v;
    FieldReader f;
    // A text of "-5" is refused here with the sign message. The range check below then passes
    // through because a failure is already held.
    if (f.read(in.freePressure, "Input_Psvob", v.freePressure) && v.freePressure < 0)
        f.refuse({ModularText::FreePressureNegative}, "Input_Psvob");
    f.within(v.freePressure, kFreePressureRange, kFreePressureCaption, "Input_Psvob");
    if (f.read(in.vmax, "Input_Vmax", v.vmax) && v.vmax <= 0)
        f.refuse({ModularText::VmaxNotPositive}, "Input_Vmax");
    f.within(v.vmax, kVelocityRange, kVelocityCaption, "Input_Vmax");
    if (HeaterGroupShown(kind)) {
        if (f.read(in.flow, "Input_Gv", v.G) && v.G <= 0)
            f.refuse({ModularText::FlowNotPositive}, "Input_Gv");
        // tv1 has no rule of its own. Its only rule is tv2 > tv1, checked on the next read, so a
        // failure names Input_tv2: with the defaults -26 and 21 it passes, and tv2 = -30 is
        // refused.
        f.read(in.tv1, "Input_tv1", v.tv1);
        if (f.read(in.tv2, "Input_tv2", v.tv2) && v.tv2 <= v.tv1)
            f.refuse({ModularText::HeaterAirTemperatures}, "Input_tv2");
        f.read(in.tj1, "Input_tj1", v.tj1);
        // The water must cool as it passes through: tj1 80 and tj2 40 pass, while equal
        // temperatures are refused.
        if (f.read(in.tj2, "Input_tj2", v.tj2) && v.tj1 <= v.tj2)
            f.refuse({ModularText::HeaterWaterTemperatures}, "Input_tj2");
    }
    if (CoolerGroupShown(kind)) {
        if (f.read(in.coolerFlow, "Input_Gv_oxl", v.coolerFlow) && v.coolerFlow <= 0)
            f.refuse({ModularText::CoolerFlowNotPositive}, "Input_Gv_oxl");
        f.read(in.coolerTv1, "Input_tv1_oxl", v.coolerTv1);
        // The cooler must lower the air temperature: 35 in and 18 out pass, and 18 in with 35 out
        // is refused.
        if (f.read(in.coolerTv2, "Input_tv2_oxl", v.coolerTv2) && v.coolerTv2 >= v.coolerTv1)
            f.refuse({ModularText::CoolerAirTemperatures}, "Input_tv2_oxl");
        // Humidity has no sign rule, only the range 0 to 100.
        if (f.read(in.humidity, "Input_VL", v.humidity))
            f.within(v.humidity, kHumidityRange, QStringLiteral("Относительная влажность воздуха:"),
                     "Input_VL");
    }
    // This check runs only once every field has passed, so a bad number is reported before missing
    // heater types. A check in either list is enough.
    if (!f.failed() && HeaterGroupShown(kind) && !anyChecked(in.waterChecked) &&
        !anyChecked(in.electricChecked))
        f.refuse({ModularText::NoHeaterType}, "CheckListBoxTeploob");
    if (f.failed())
        return R::refuse(f.failure().messages, f.failure().field);
    return R::accept(v);
}

// Reads the duct page's own fields, in the order flow, free pressure, velocity, and names them by
// their own editor names.
Validated<DuctRunValues> ValidateDuctRun(const ModularInput &in)
{
    using R = Validated<DuctRunValues>;
    DuctRunValues v;
    FieldReader f;
    if (f.read(in.flow, "Input_Gv_without", v.G) && v.G <= 0)
        f.refuse({ModularText::DuctFlowNotPositive}, "Input_Gv_without");
    if (f.read(in.freePressure, "Input_Psvob_without", v.freePressure) && v.freePressure < 0)
        f.refuse({ModularText::DuctFreePressureNegative}, "Input_Psvob_without");
    f.within(v.freePressure, kFreePressureRange, kFreePressureCaption, "Input_Psvob_without");
    if (f.read(in.vmaxDucts, "InputVmax_without", v.vmax) && v.vmax <= 0)
        f.refuse({ModularText::VmaxNotPositive}, "InputVmax_without");
    f.within(v.vmax, kVelocityRange, kVelocityCaption, "InputVmax_without");
    if (f.failed())
        return R::refuse(f.failure().messages, f.failure().field);
    return R::accept(v);
}

// Examples: flow "abc" returns an empty check. Flow "0" returns the FlowNotPositive message on
// Input_Gv_without. Flow "3500" with velocity "x" returns flow 3500, no velocity and no message.
DuctListCheck CheckDuctList(const QString &flowText, const QString &vmaxText)
{
    DuctListCheck check;
    const std::optional<double> g = ParseNumber(flowText);
    if (!g)
        return check;
    if (*g <= 0) {
        check.message = ModularText::FlowNotPositive;
        check.field = QStringLiteral("Input_Gv_without");
        return check;
    }
    // The flow is stored before the velocity is read so that a caller can still use it when the
    // velocity fails.
    check.flow = *g;
    const std::optional<double> vmax = ParseNumber(vmaxText);
    if (!vmax)
        return check;
    if (*vmax <= 0) {
        check.message = ModularText::VmaxNotPositive;
        check.field = QStringLiteral("InputVmax_without");
        return check;
    }
    // The list follows every keystroke: a velocity beyond the editor's range ends it silently, and
    // the run names the range.
    if (!kVelocityRange.contains(*vmax))
        return check;
    check.vmax = *vmax;
    return check;
}

} // namespace zarnik
