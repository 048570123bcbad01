#include "selection/SelectionInput.h"

#include "common/NumberEntry.h"

namespace zarnik {

namespace SelectionText {
const QString FlowNotPositive = QStringLiteral("Количество подаваемого воздуха должено быть больше нуля!!!");
const QString PressureNotPositive = QStringLiteral("Создаваемый напор должен быть больше нуля!!!");
const QString NoSizeChecked =
    QStringLiteral("Отметьте галочкой хотя бы один типоразмер, чтобы произвести подбор?!");
const QString NoPoleChecked = QStringLiteral(
    "Отметьте галочкой хотя бы одну! позицию Диапазопа подбора по частоте вращения рабочих колес "
    "(по полюсности электродвигателя рабочих колес)");
const QString NoSeriesChecked = QStringLiteral("Отметьте галочкой, из каких серий вентиляторов необходимо "
                                               "произвести подбор?!, или нажмите кнопку <<Выделить ВСЕ>>");
const QString NoSeriesCheckedSmoke =
    QStringLiteral("Отметьте галочкой, из каких серий вентиляторов необходимо произвести подбор?!");
const QString NoFanAccepted1 = QStringLiteral(
    "В область заданной рабочей точки с выбранным диапазоном не попала ни одна характеристика ?!");
const QString NoFanAccepted2 = QStringLiteral(
    "Измените (увеличьте) диапазон / выделите больше серий вентиляторов / обратите внимание на "
    "положение рабочей точки (Расход/Давление)?!");
const QString TooManyFans = QStringLiteral("Отобрано свыше 30 вариантов !!! Уменьшите диапазон подбора или "
                                           "количество отмеченных серий вентиляторов!");
const QString SmokeStaticNotPositive =
    QStringLiteral("Статическое давление преодалеваемое вентилятором должно быть больше нуля!!!");
const QString SmokeTotalNotPositive =
    QStringLiteral("Полное давление преодалеваемое вентилятором должно быть больше нуля!!!");
const QString TemperatureTooLow =
    QStringLiteral("Температура удаляемого дыма должна быть выше абсолютного нуля (-273 град. Цельсия)!!!");
} // namespace SelectionText

namespace {

// Reads one field by the number-entry rule; on failure fills the result with the three messages.
bool readField(const QString &text, const QString &field, double &value, ValidationResult &r)
{
    const auto v = ParseNumber(text);
    if (!v) {
        r.messages = NumberEntryFailureMessages(text);
        r.field = field;
        return false;
    }
    value = *v;
    return true;
}

ValidationResult fail(ValidationResult r, const QString &message, const QString &field)
{
    r.ok = false;
    r.messages = {message};
    r.field = field;
    return r;
}

// The checks both windows share after the temperature: flow, the pressure of the active tab,
// sizes and poles, in this order.
ValidationResult checkDuty(ValidationResult r, const QString &q, const QString &pText, const QString &pField,
                           const QString &pressureMessage, bool anySize, bool anyPole)
{
    using namespace SelectionText;
    if (!readField(q, QStringLiteral("Input_Q"), r.Qd, r))
        return r;
    if (r.Qd <= 0)
        return fail(r, FlowNotPositive, QStringLiteral("Input_Q"));
    if (!readField(pText, pField, r.Pd, r))
        return r;
    if (r.Pd <= 0)
        return fail(r, pressureMessage, pField);
    if (!anySize)
        return fail(r, NoSizeChecked, QString());
    if (!anyPole)
        return fail(r, NoPoleChecked, QString());
    r.ok = true;
    return r;
}

} // namespace

ValidationResult ValidateGeneral(const GeneralFieldTexts &in)
{
    const QString pField = in.fullPressure ? QStringLiteral("Input_P") : QStringLiteral("Input_Pstat");
    return checkDuty(ValidationResult(), in.q, in.fullPressure ? in.p : in.pstat, pField,
                     SelectionText::PressureNotPositive, in.anySizeChecked, in.anyPoleChecked);
}

ValidationResult ValidateSmoke(const SmokeFieldTexts &in)
{
    using namespace SelectionText;
    ValidationResult r;
    if (!readField(in.t, QStringLiteral("Input_T"), r.T, r))
        return r;
    // The density ratio 293/(T+273) has no meaning at or below absolute zero (and divides by
    // zero at -273): refuse such a temperature instead of producing infinite pressures.
    if (r.T <= -273)
        return fail(r, TemperatureTooLow, QStringLiteral("Input_T"));
    const QString pField = in.firstTab ? QStringLiteral("Input_Pst") : QStringLiteral("Input_Ptotal");
    return checkDuty(r, in.q, in.firstTab ? in.pst : in.ptotal, pField,
                     in.firstTab ? SmokeStaticNotPositive : SmokeTotalNotPositive, in.anySizeChecked,
                     in.anyPoleChecked);
}

} // namespace zarnik
