/*
 * Checks the pressurization window's field texts one wizard step at a time and writes what passes
 * into PressurizationAccepted, with the echo lines, through a StepReader. AcceptPressurizationStep
 * picks the reader for the step and hands it to AcceptWizardStep: step 1 reads the building data,
 * step 2 the scheme (and the zone floor count for scheme 4), and steps 3 to 5 the duct sections of
 * fans 1 to 3. Step 2 reads the lift count that step 1 stored, so the steps must be accepted in
 * order. The scheme helpers give the step and fan counts and the texts that the window and the
 * project file share.
 */
#include "pressurization/PressurizationInput.h"

#include "common/StepReader.h"

#include <algorithm>

namespace zarnik {

namespace PressurizationText {
// Builds the message for a field that must be above zero. AcceptPressurizationStep passes it to
// AcceptWizardStep, which words the failures of this window with it.
QString NotPositive(const QString &text)
{
    return text + QStringLiteral(" не может быть меньше или равно нулю?!");
}
const QString NoSection = QStringLiteral("Не задана площадь сечения и/или длина участка?!");
// The spin editors offer 2 to 4 lifts and 4 to 16 doors; the method's figures know no others.
const QString LiftCountRange = QStringLiteral("Число лифтов в секции m может быть только 2, 3 или 4.");
const QString DoorCountRange = QStringLiteral("Число дверей на этаже n может быть только от 4 до 16.");
// The method gives the first-floor flow of a shaft-only supply for two and three lifts alone.
const QString ShaftSchemeLifts =
    QStringLiteral("Подача воздуха только в лифтовую шахту рассчитывается для 2 или 3 лифтов в секции. "
                   "Для 4 лифтов выберите другую схему подачи воздуха.");
} // namespace PressurizationText

namespace {

const QString kMetre = QStringLiteral(" м");

// Reads every field of the first page in order and checks r.failed() only once, after the last
// field. The tambur choice is stored and echoed only when all the numbers passed.
std::optional<InputFailure> acceptStep1(const PressurizationInput &in, PressurizationAccepted &acc,
                                        StepReader &r)
{
    r.line(QString(), QStringLiteral("Наименование проекта:"), in.projectName);
    r.real(in.tn, QStringLiteral("Input_tn"), false, acc.tn,
           QStringLiteral("Расчетная температура воздуха, tн:"), QStringLiteral(" град. Цельсия"));
    r.real(in.V, QStringLiteral("Input_V"), true, acc.v, QStringLiteral("Скорость ветра, v:"),
           QStringLiteral(" м/сек"));
    r.count(in.N, QStringLiteral("Input_N"), acc.N, QStringLiteral("Число этажей в здании, N:"));
    r.real(in.h, QStringLiteral("Input_h"), true, acc.h, QStringLiteral("Высота этажа, h:"), kMetre);
    r.countWithin(in.n, QStringLiteral("Input_nn"), 4, 16, PressurizationText::DoorCountRange, acc.n,
                  QStringLiteral("Число дверей на каждом этаже для выхода в коридор, n:"));
    r.real(in.b, QStringLiteral("Input_b"), true, acc.b, QStringLiteral("Ширина створки дверй, b:"), kMetre);
    r.countWithin(in.m, QStringLiteral("Input_m"), 2, 4, PressurizationText::LiftCountRange, acc.m,
                  QStringLiteral("Число лифтов в секции, m:"));
    r.real(in.A, QStringLiteral("Input_A"), true, acc.A, QStringLiteral("Площадь входной двери в здание, A:"),
           QStringLiteral(" м2"));
    r.real(in.G, QStringLiteral("Input_G"), true, acc.G,
           QStringLiteral("Расход дыма, удаляемого противодымной вентиляцией, Gд:"),
           QStringLiteral(" кг/час"));
    if (r.failed())
        return r.failure();
    // Index 0 (" - Прямой") gives true and 1 gives false. Any other stored index also counts as a
    // straight vestibule.
    acc.tambur = in.tambur != 1;
    r.given(QStringLiteral("Тамбур на выходе из здания: "),
            acc.tambur ? QStringLiteral(" - Прямой") : QStringLiteral(" - Другой"));
    return std::nullopt;
}

std::optional<InputFailure> acceptStep2(const PressurizationInput &in, PressurizationAccepted &acc,
                                        StepReader &r)
{
    // An out-of-range choice is taken as the nearest scheme. For example, 0 reads as scheme 1 and
    // 7 reads as scheme 4.
    const int scheme = std::clamp(in.scheme, 1, 4);
    // acc.m comes from step 1. A shaft-only supply with 4 lifts fails here, before any other field
    // is read, and the failure points at the shaft-only button.
    if (scheme == 1 && acc.m > 3) {
        r.fail({PressurizationText::ShaftSchemeLifts}, QStringLiteral("RB_Vozduh_SH"));
        return r.failure();
    }
    const QString supply = QStringLiteral("Подача воздуха:");
    if (scheme == 4) {
        // The zone floor count is read into a local and copied into acc.Nz only when it passes. A
        // failed read keeps the Nz accepted earlier, and the other schemes never touch it.
        double nz = 0;
        r.count(in.Nz, QStringLiteral("Input_Nz"), nz, QString());
        if (r.failed())
            return r.failure();
        acc.Nz = nz;
        r.given(supply,
                QStringLiteral(" - в лифтовую шахту и лестничную клетку раздельно c разделением лестничной "
                               "клетки на зоны"));
        r.given(QStringLiteral("Число этажей в зоне, Nз:"), StepReader::echoNumber(nz));
    } else {
        r.given(supply, SchemeButtonText(scheme));
    }
    // The scheme is stored last, so a failed step 2 leaves the previous scheme in place.
    acc.scheme = scheme;
    return std::nullopt;
}

// Fan k (1..3) reads grid k and writes acc.sections[k - 1]. The grid name and the heading both
// carry the fan number so that messages point at the right grid.
std::optional<InputFailure> acceptSections(int fan, const PressurizationInput &in,
                                           PressurizationAccepted &acc, StepReader &r)
{
    SectionCheckTexts texts;
    texts.gridField = SectionGridName(fan);
    texts.noSection = PressurizationText::NoSection;
    texts.countName = QStringLiteral("Число участков разного проходного сечения:");
    texts.headingKind = QStringLiteral("      ");
    texts.headingName = QStringLiteral("Параметры участков отвода подвода ВЕНТИЛЯТОР ") +
                        QString::number(fan) + QStringLiteral(": ");
    texts.materialName = [](int n) {
        return QStringLiteral("Материал ") + QString::number(n) + QStringLiteral("го участка:");
    };
    // With a single row the number and the word are joined without a space; with several rows a
    // space separates them.
    texts.coefficientName = [](int n, int rows) {
        return QStringLiteral("Коэфф. сопротивлениия ") + QString::number(n) +
               (rows == 1 ? QStringLiteral("участка: ") : QStringLiteral(" участка: "));
    };
    // A negative area of a single section is as wrong as it is among several.
    texts.negativeSingleAsRow = true;
    CheckSections(in.sections[size_t(fan - 1)], texts, r, acc.sections[size_t(fan - 1)]);
    return r.failure();
}

} // namespace

// Schemes 1 and 2, and any other value, give 3 steps. Scheme 3 gives 4 steps and scheme 4 gives 5.
int SchemeStepCount(int scheme)
{
    return scheme == 4 ? 5 : scheme == 3 ? 4 : 3;
}

// Steps 1 and 2 are not fan steps, so every later step sizes one fan. For example, scheme 3 gives
// 4 - 2 = 2 fans.
int SchemeFanCount(int scheme)
{
    return SchemeStepCount(scheme) - 2;
}

QString SchemeButtonText(int scheme)
{
    switch (scheme) {
    case 2:
        return QStringLiteral(" - в лифтовую шахту и лестничную клетку совместно");
    case 3:
        return QStringLiteral(" - в лифтовую шахту и лестничную клетку раздельно");
    case 4:
        return QStringLiteral(
            " - в лифтовую шахту и лестничную клетку раздельно с разде-\nлением лестничной клетки на зоны");
    default:
        return QStringLiteral(" - в лифтовую шахту");
    }
}

// Fan 1, or any lower number, gets the bare name; fan 2 gets "StringGrid_Ychastki_2". The same
// name serves as the grid widget's name and as the key in the project record.
QString SectionGridName(int fan)
{
    return fan <= 1 ? QStringLiteral("StringGrid_Ychastki")
                    : QStringLiteral("StringGrid_Ychastki_") + QString::number(fan);
}

std::optional<InputFailure> AcceptPressurizationStep(int step, const PressurizationInput &in,
                                                     PressurizationAccepted &accepted, InputEcho &echo)
{
    // Steps 3, 4 and 5 read the grids of fans 1, 2 and 3. A step outside 1..5 returns a failure
    // that names no field.
    const auto read = [&](StepReader &reader) -> std::optional<InputFailure> {
        switch (step) {
        case 1:
            return acceptStep1(in, accepted, reader);
        case 2:
            return acceptStep2(in, accepted, reader);
        case 3:
        case 4:
        case 5:
            return acceptSections(step - 2, in, accepted, reader);
        default:
            return InputFailure{{QStringLiteral("step out of range")}, QString()};
        }
    };
    return AcceptWizardStep(step, kPressurizationSteps, echo, PressurizationText::NotPositive, read);
}

} // namespace zarnik
