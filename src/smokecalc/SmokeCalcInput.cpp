/*
 * Turns the window's typed texts and choices into the accepted values of the five wizard steps,
 * echoing each value as it is accepted. AcceptSmokeStep picks one acceptStepN function and hands
 * it to AcceptWizardStep together with a StepReader. Each step function reads its fields through
 * that reader, writes them into SmokeCalcAccepted and returns the reader's failure, so one bad
 * field stops the step. Later steps rely on what step 1 stores (the room class, largeFire and the
 * step-2 layout flags), so the steps have to be accepted in order. ClassifyRoom and LayoutStep1
 * are shared with the window, so the groups it shows are the groups step 1 reads.
 */
#include "smokecalc/SmokeCalcInput.h"

#include "common/NumberEntry.h"
#include "common/NumberFormat.h"
#include "common/Str.h"

#include <algorithm>
#include <cmath>

namespace zarnik {

namespace SmokeCalcText {
// Returned for every field by the message function that AcceptSmokeStep passes to
// AcceptWizardStep.
const QString NotPositive = QStringLiteral("Значение не может быть меньше или равно нулю.");
// Passed to CheckSections in step 4 as its text for a missing shaft section.
const QString NoShaft = QStringLiteral("Не задана площадь сечения и/или длина шахты?!");
// The door-count editor allows 1 to 3 doors; the formulas know no other count.
const QString DoorCountRange =
    QStringLiteral("Количество последовательных дверей Kd может быть только 1, 2 или 3.");
} // namespace SmokeCalcText

namespace {

// The grid's name in the echo and in failures; the window's grid object and the project-file key
// use the same string.
const QString kGrid = QStringLiteral("StringGrid_Ychastki");
const QString kMetre = QStringLiteral(" м");
const QString kSquareMetre = QStringLiteral(" м2");

// Formats numbers the way the reader echoes accepted values, for the lines this file writes itself
// through assumed().
QString echoNumber(double x)
{
    return StepReader::echoNumber(x);
}

// Reads only the fields that LayoutStep1 shows for the room class. A hidden field is never
// checked, and its accepted value is not overwritten.
std::optional<InputFailure> acceptStep1(const SmokeCalcInput &in, SmokeCalcAccepted &acc, StepReader &r)
{
    const Step1Layout layout = LayoutStep1(in);
    acc.room = ClassifyRoom(in);
    r.line(QString(), QStringLiteral("Наименование проекта:"), in.projectName);
    const QString roomType = QStringLiteral("Тип помещения:");
    // ClassifyRoom sets at most one of residential, corridor and otherRoom, so one of the first
    // three lines is echoed; an other room then adds either the reservoir line or the sprinkler
    // line.
    if (acc.room.residential)
        r.given(roomType, QStringLiteral("Жилое"));
    if (acc.room.corridor)
        r.given(roomType, QStringLiteral("Холл"));
    if (acc.room.otherRoom)
        r.given(roomType, QStringLiteral("Помещение"));
    if (acc.room.reservoir)
        r.given(roomType, QStringLiteral("Резервуар дыма"));
    if (acc.room.sprinklered)
        r.given(roomType, QStringLiteral("Оборудовано спринклерной системой"));
    // The standard choice counts only where its group is shown (residence or corridor); in any
    // other room byStandard is false, whatever the hidden button holds.
    acc.byStandard = layout.standard && in.byStandard;
    if (layout.door) {
        r.real(in.H, QStringLiteral("Input_H"), true, acc.H, QStringLiteral("Высота двери, H:"), kMetre);
        r.real(in.B, QStringLiteral("Input_B"), true, acc.B, QStringLiteral("Ширина двери, B:"), kMetre);
    }
    if (layout.area) {
        // An empty area is taken as 1 and gets no echo line; the window's perimeter button treats
        // an empty area the same way.
        if (TrimBlanks(in.A).isEmpty())
            acc.A = 1;
        else
            r.real(in.A, QStringLiteral("Input_A"), true, acc.A, QStringLiteral("Площадь помещения, A:"),
                   kSquareMetre, FieldRange{1, 999999999});
    }
    if (layout.roomHeight)
        r.real(in.hh, QStringLiteral("Input_hh"), true, acc.h, QStringLiteral("Высота помещения, h:"),
               kMetre);
    if (layout.curtain)
        r.real(in.Yz, QStringLiteral("Input_Yz"), true, acc.Yz,
               QStringLiteral("Расстояние от нижнего края завесы до пола, Yз:"), kMetre);
    if (layout.perimeter) {
        r.real(in.Pf, QStringLiteral("Input_Pf"), true, acc.Pf, QStringLiteral("Периметр очага пожара Pf:"),
               kMetre);
    } else if (acc.room.sprinklered && !r.failed()) {
        acc.Pf = 12;
        r.assumed(QStringLiteral("Периметр очага пожара Pf:"), echoNumber(12) + kMetre);
    }
    if (r.failed())
        return r.failure();
    // Example: a smoke reservoir with Yz = 5 is a large fire. A sprinklered room with the assumed
    // Pf = 12 is not, because 12 > 12 is false.
    acc.largeFire = (acc.room.reservoir && acc.Yz > 4) || acc.Pf > 12;
    // The layout of step 2 follows from the accepted room.
    acc.evacueesShown = acc.room.corridor || (acc.room.otherRoom && acc.largeFire);
    // Outdoor data (door height, temperature, wind, doors) are asked only of an other room with a
    // large fire; the substance is asked of every other room.
    acc.outdoorShown = acc.room.otherRoom && acc.largeFire;
    acc.substanceShown = acc.room.otherRoom;
    return std::nullopt;
}

// Reads the groups that step 1 said step 2 shows, then sets the smoke parameters, then reads dH,
// which every room needs.
std::optional<InputFailure> acceptStep2(const SmokeCalcInput &in, SmokeCalcAccepted &acc, StepReader &r)
{
    if (acc.evacueesShown)
        r.count(in.Ke, QStringLiteral("Input_Ke"), acc.Ke,
                QStringLiteral("Количество эвакуируемых через одну дверь, Kэ:"));
    if (acc.outdoorShown) {
        // Equation (5) needs the door height; step 1 asks it only of a residence or a corridor, so a
        // large fire in an other room asks it here, in the same field, rather than take whatever
        // height this window accepted last.
        r.real(in.H, QStringLiteral("Input_H"), true, acc.H, QStringLiteral("Высота двери, H:"), kMetre);
        r.real(in.Tn, QStringLiteral("Input_Tn"), false, acc.Tn,
               QStringLiteral("Температура наружного воздуха, Tн:"), QStringLiteral(" ^C"));
        r.real(in.V, QStringLiteral("Input_V"), false, acc.V, QStringLiteral("Скорость ветра, V:"),
               QStringLiteral(" м/сек"));
        // Kd is checked before any door area because its value decides how many areas are read.
        // The early return keeps a bad count from choosing the fields.
        r.countWithin(
            in.Kd, QStringLiteral("Input_Kd"), 1, 3, SmokeCalcText::DoorCountRange, acc.Kd,
            QStringLiteral("Количество последовательных дверей для выхода из помещения на улицу, Kd:"));
        if (r.failed())
            return r.failure();
        r.real(in.Ad1, QStringLiteral("Input_Ad1"), true, acc.Ad1,
               QStringLiteral("Площадь дверей из помещения, Aд1:"), kSquareMetre);
        // With Kd = 1 only Ad1 is read; Kd = 2 adds Ad2 and Kd = 3 adds Ad3. Areas that are not
        // read keep their earlier accepted values.
        if (acc.Kd > 1)
            r.real(in.Ad2, QStringLiteral("Input_Ad2"), true, acc.Ad2,
                   QStringLiteral("Площадь промежуточных дверей, Aд2:"), kSquareMetre);
        if (acc.Kd > 2)
            r.real(in.Ad3, QStringLiteral("Input_Ad3"), true, acc.Ad3,
                   QStringLiteral("Площадь дверей на улицу, Aд3:"), kSquareMetre);
        if (r.failed())
            return r.failure();
    }
    // Parallel tables indexed by substance: the smoke temperature T and the value echoed as Y
    // (stored in gamma).
    static const double kTemperature[] = {600, 450, 300, 220};
    static const double kWeight[] = {4, 5, 6, 7};
    if (acc.room.otherRoom) {
        // The clamp keeps the index inside the four table entries: a negative index becomes 0 and
        // one above 3 becomes 3.
        const int s = std::clamp(in.substance, 0, 3);
        acc.T = kTemperature[s];
        acc.gamma = kWeight[s];
        r.assumed(QStringLiteral("Горючее вещество: "), SubstanceNames().at(s));
    } else {
        // Residences and corridors have no substance choice. They take the third pair of the
        // tables, T = 300 and gamma = 6.
        acc.T = 300;
        acc.gamma = 6;
    }
    r.assumed(QStringLiteral("Параметры дыма:"), QStringLiteral("T = ") + echoNumber(acc.T) +
                                                     QStringLiteral(" ^C;") + QStringLiteral("  Y = ") +
                                                     echoNumber(acc.gamma));
    r.real(in.dH, QStringLiteral("Input_dH"), true, acc.dH,
           QStringLiteral("Перепад высот от оси клапана до оси вентилятора, dH:"), kMetre);
    // The reader's failure is empty unless a field read in this step failed.
    return r.failure();
}

// Reads the valve count, the branch, valve and floor data, then derives the valve coefficient Gk
// from the two radio groups.
std::optional<InputFailure> acceptStep3(const SmokeCalcInput &in, SmokeCalcAccepted &acc, StepReader &r)
{
    // The valve-count editor offers up to 4 valves in an other room, up to 2 elsewhere.
    r.count(in.Nk, QStringLiteral("Input_Nk"), acc.Nk,
            QStringLiteral("Количество клапанов дымоудаления на одном этаже, Nк:"),
            FieldRange{0, acc.room.otherRoom ? 4.0 : 2.0});
    // Lo and Fo are read even when the branch fields are disabled.
    r.real(in.Lo, QStringLiteral("Input_Lo"), false, acc.Lo, QStringLiteral("Длина ответвления, Lo:"),
           kMetre);
    r.real(in.Fo, QStringLiteral("Input_Fo"), true, acc.Fo,
           QStringLiteral("Площадь проходного сечения ответвления, Fo:"), kSquareMetre);
    // Stopping here leaves the valve name and Fk unread when the count or a branch field has
    // failed.
    if (r.failed())
        return r.failure();
    // Cut to 128 characters, the same limit as the window's field and the project-file slot. The
    // name is echoed only when it holds more than blanks.
    acc.valveName = in.valveName.left(128);
    if (!TrimBlanks(acc.valveName).isEmpty())
        r.given(QStringLiteral("Наименование клапана:"), acc.valveName);
    r.real(in.Fk, QStringLiteral("Input_Fk"), true, acc.Fk,
           QStringLiteral("Площадь проходного сечения клапана, Fk:"), kSquareMetre);
    if (r.failed())
        return r.failure();
    // Without branches, the length read above is replaced by 0 and the area by Fk, which is why Fk
    // has to be accepted first.
    if (!in.branches) {
        acc.Lo = 0;
        acc.Fo = acc.Fk;
        r.assumed(QStringLiteral("Длина ответвления, Lo = 0 :"), echoNumber(0) + kMetre);
        r.assumed(QStringLiteral("Площадь проходного сечения ответвления, Fo = Fk :"),
                  echoNumber(acc.Fo) + kSquareMetre);
    }
    r.count(in.N, QStringLiteral("Input_N"), acc.N,
            QStringLiteral("Число этажей здания с клапанами дымоудаления, N:"));
    if (r.failed())
        return r.failure();
    // Any value other than 1 counts as the first choice, so an unchecked group (-1) means a
    // 90-degree entry with a grille.
    const bool rightAngle = in.valveEntry != 1;
    const bool grille = in.valveGrille != 1;
    // Gk by case: 90 degrees with a grille gives 4.0, 90 degrees without a grille 2.0, below 90
    // with a grille 3.5, below 90 without a grille 1.5.
    acc.Gk = rightAngle ? (grille ? 4.0 : 2.0) : (grille ? 3.5 : 1.5);
    r.assumed(QStringLiteral("Коэфф. местного сопротивления клапана и его присоединения к шахте, Gk:"),
              echoNumber(acc.Gk));
    return std::nullopt;
}

// Hands the whole shaft-section check to CheckSections with this window's field name and texts;
// the numbered texts receive the section number from CheckSections.
std::optional<InputFailure> acceptStep4(const SmokeCalcInput &in, SmokeCalcAccepted &acc, StepReader &r)
{
    SectionCheckTexts texts;
    texts.gridField = kGrid;
    texts.noSection = SmokeCalcText::NoShaft;
    texts.countName = QStringLiteral("Число участков шахты разного проходного сечения:");
    texts.materialName = [](int n) {
        return QStringLiteral("Материал ") + QString::number(n) + QStringLiteral("го участка шахты:");
    };
    texts.coefficientName = [](int n, int) {
        return QStringLiteral("Коэфф. сопротивлениия уч-ка ") + QString::number(n) +
               QStringLiteral("шахты: ");
    };
    CheckSections(in.sections, texts, r, acc.sections);
    return r.failure();
}

std::optional<InputFailure> acceptStep5(const SmokeCalcInput &in, SmokeCalcAccepted &acc, StepReader &r)
{
    // Any value but 1 is stored as 0, so fanType is always a valid index into FanTypeNames.
    acc.fanType = in.fanType == 1 ? 1 : 0;
    r.given(QStringLiteral("Тип вентилятора :"), FanTypeNames().at(acc.fanType));
    // Only the other fan type reads the outlet data. For a roof fan, hv, Lv, dv and outlet are not
    // read in this step.
    if (acc.fanType == 1) {
        r.real(in.hv, QStringLiteral("Input_hv"), true, acc.hv,
               QStringLiteral("Высота от оси вен-ра до края отвода, hв:"), kMetre);
        r.real(in.Lv, QStringLiteral("Input_Lv"), true, acc.Lv, QStringLiteral("Длина участка, Lв:"), kMetre);
        r.real(in.dv, QStringLiteral("Input_dv"), true, acc.dv, QStringLiteral("Диаметр участка, dв:"),
               kMetre);
        r.real(in.outlet, QStringLiteral("Input_Gamma_Sopr"), true, acc.outlet,
               QStringLiteral("Коэффициент сопротивления участка, Y:"));
    }
    return r.failure();
}

} // namespace

QStringList SubstanceNames()
{
    return {QStringLiteral("Жидкости и газы"), QStringLiteral("Твердые тела"),
            QStringLiteral("Волокнистые вещества"), QStringLiteral("Бумага")};
}

QStringList FanTypeNames()
{
    return {QStringLiteral("Крышный"), QStringLiteral("Другой")};
}

// Residential outranks the corridor button, and reservoir and sprinklered divide only the other
// rooms. Example: residential, corridor and reservoir all false give otherRoom and sprinklered.
RoomClass ClassifyRoom(const SmokeCalcInput &in)
{
    RoomClass c;
    c.residential = in.residential;
    c.corridor = !in.residential && in.corridor;
    c.otherRoom = !in.residential && !in.corridor;
    c.reservoir = c.otherRoom && in.reservoir;
    c.sprinklered = c.otherRoom && !in.reservoir;
    return c;
}

// Used by step 1 to choose what to read and by the window to choose what to show, so the two
// follow the same rules.
Step1Layout LayoutStep1(const SmokeCalcInput &in)
{
    const RoomClass c = ClassifyRoom(in);
    Step1Layout l;
    l.roomType = !in.residential;
    l.standard = c.residential || c.corridor;
    l.reservoir = c.otherRoom;
    l.door = c.residential || c.corridor;
    l.area = l.roomHeight = c.otherRoom;
    l.curtain = c.reservoir;
    // A sprinklered room hides the perimeter because step 1 assumes Pf = 12 for it.
    l.perimeter = c.otherRoom && !c.sprinklered;
    return l;
}

std::optional<InputFailure> AcceptSmokeStep(int step, const SmokeCalcInput &in, SmokeCalcAccepted &accepted,
                                            InputEcho &echo)
{
    // The step number selects the reader function. A step outside 1..5 yields a failure with an
    // empty field name.
    const auto read = [&](StepReader &reader) -> std::optional<InputFailure> {
        switch (step) {
        case 1:
            return acceptStep1(in, accepted, reader);
        case 2:
            return acceptStep2(in, accepted, reader);
        case 3:
            return acceptStep3(in, accepted, reader);
        case 4:
            return acceptStep4(in, accepted, reader);
        case 5:
            return acceptStep5(in, accepted, reader);
        default:
            return InputFailure{{QStringLiteral("step out of range")}, QString()};
        }
    };
    // Tells AcceptWizardStep there are 5 steps. The message function ignores the field it is given
    // and returns NotPositive for every field.
    return AcceptWizardStep(
        step, 5, echo, [](const QString &) { return SmokeCalcText::NotPositive; }, read);
}

} // namespace zarnik
