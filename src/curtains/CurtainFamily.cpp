/*
 * Holds fixed tables and selection helpers for the three curtain families: per-family text sets,
 * slot widths by two-digit index, size tables for ORM, TEL and MAGR, and the block-count and
 * block-composition routines. Tables are function-local statics built on first use and returned by
 * reference. Lookups walk a table in order and take the first row whose bound is at least the
 * value, with the last row catching the rest. The calculating routines report trouble in a failure
 * text of their result rather than by exceptions.
 */
#include "curtains/CurtainFamily.h"

#include "common/NumberFormat.h"

#include <cmath>
#include <limits>

namespace zarnik {

namespace {

// Infinity closes the last band of a table, so any finite value finds a row there.
constexpr double kAbove = std::numeric_limits<double>::infinity();
const QChar kQuote = QLatin1Char('"');

// kSlotWidths[i] belongs to the slot text at position i of SlotIndexTexts, "01" to "10".
const double kSlotWidths[10] = {0.04, 0.055, 0.075, 0.1, 0.11, 0.135, 0.15, 0.175, 0.2, 0.225};
// Nine bounds split widths into ten slot indices; a width above the last bound gets "10".
const double kSlotBounds[9] = {47.5, 65, 87.5, 105, 122.5, 142.5, 162.5, 187.5, 212.5};

} // namespace

const CurtainFamilyTexts &FamilyTexts(CurtainFamily family)
{
    // Each family's texts are built once, on first call, so the returned reference stays valid for
    // the whole run.
    static const CurtainFamilyTexts orm = {
        QStringLiteral("TMDIChildVozdZavesaORM"),
        QStringLiteral("Расчет воздушных завес ОРМ:"),
        QStringLiteral(" Расчет воздушной завесы ОРМ: Вариант-"),
        QStringLiteral("TFormVozdZavesaResORM"),
        QStringLiteral("TQRep_VozdZavesaORM"),
        QStringLiteral("ChildwinVozdZavesaORM"),
        QStringLiteral("ormprj"),
        QStringLiteral("ОРМ"),
        QStringLiteral("VozdZavesaORM.rtf"),
        QStringLiteral("Воздушные завесы ОРМ:"),
        QStringLiteral("ОРМw.bmp"),
        QStringLiteral("ОРМ.bmp"),
        QStringLiteral("Зарник: Фотография воздушных завес: ОРМ"),
        QStringLiteral("ORS_ORM"),
    };
    static const CurtainFamilyTexts tel = {
        QStringLiteral("TMDIChildVozdZavesaTEL"),
        QStringLiteral("Расчет воздушных завес ТЕЛ:"),
        QStringLiteral(" Расчет воздушной завесы ТЕЛ: Вариант-"),
        QStringLiteral("TFormVozdZavesaResTEL"),
        QStringLiteral("TQRep_VozdZavesaTEL"),
        QStringLiteral("ChildwinVozdZavesaTEL"),
        QStringLiteral("telprj"),
        QStringLiteral("ТЕЛ"),
        QStringLiteral("VozdZavesaTEL.rtf"),
        QStringLiteral("Воздушные завесы ТЕЛ:"),
        QStringLiteral("ТЕЛw.bmp"),
        QStringLiteral("ТЕЛ.bmp"),
        QStringLiteral("Зарник: Фотография воздушных завес: ТЕЛ"),
        QStringLiteral("TEL"),
    };
    static const CurtainFamilyTexts magr = {
        QStringLiteral("TMDIChildVozdZavesaMAGR"),
        QStringLiteral("Расчет воздушных завес серии ") + kQuote + QStringLiteral("Вилар") + kQuote +
            QStringLiteral(":"),
        QStringLiteral(" Расчет воздушных завес серии ") + kQuote + QStringLiteral("Вилар") + kQuote +
            QStringLiteral(": Вариант-"),
        QStringLiteral("TFormVozdZavesaResMAGR"),
        QStringLiteral("TQRep_VozdZavesaMAGR"),
        QStringLiteral("ChildwinVozdZavesaMAGR"),
        QStringLiteral("vilarprj"),
        QStringLiteral("ВИЛАР"),
        QStringLiteral("VozdZavesaMAGR.rtf"),
        QStringLiteral("Воздушные завесы серии ВИЛАР:"),
        QStringLiteral("МАГРw.bmp"),
        QStringLiteral("МАГР.bmp"),
        QStringLiteral("Зарник: Фотография воздушных завес серии: ") + kQuote + QStringLiteral("Вилар") +
            kQuote,
        QStringLiteral("MAGR"),
    };
    switch (family) {
    case CurtainFamily::ORM:
        return orm;
    case CurtainFamily::TEL:
        return tel;
    case CurtainFamily::MAGR:
        return magr;
    }
    // An enum value outside the three cases falls back to the ORM texts.
    return orm;
}

std::optional<CurtainFamily> FamilyForExtension(const QString &extension)
{
    // Matching ignores case, so "ORMPRJ" also gives ORM.
    const QString e = extension.toLower();
    if (e == QLatin1String("ormprj"))
        return CurtainFamily::ORM;
    if (e == QLatin1String("telprj"))
        return CurtainFamily::TEL;
    if (e == QLatin1String("vilarprj"))
        return CurtainFamily::MAGR;
    return std::nullopt;
}

QStringList SlotIndexTexts()
{
    QStringList list;
    for (int i = 1; i <= 10; ++i)
        list << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return list;
}

double SlotWidth(const QString &index)
{
    // An empty index counts as "04": SlotWidth("") is kSlotWidths[3] = 0.1. An unknown text gives
    // 100.0.
    const QString text = index.isEmpty() ? QStringLiteral("04") : index;
    const qsizetype i = SlotIndexTexts().indexOf(text);
    return i < 0 ? 100.0 : kSlotWidths[i];
}

QString SlotIndexForWidth(double brMillimetres)
{
    for (int i = 0; i < 9; ++i) {
        // The first bound not below the width wins; e.g. 100 passes 47.5, 65 and 87.5 and stops at
        // 105, giving "04".
        if (brMillimetres <= kSlotBounds[i])
            return SlotIndexTexts().at(i);
    }
    return QStringLiteral("10");
}

QString LimitSlotIndex(const QString &index, int lastIndex)
{
    const qsizetype i = SlotIndexTexts().indexOf(index);
    // lastIndex is a 1-based slot number; e.g. lastIndex 6 turns "08" (position 7) into "06". "03"
    // and any unknown text come back unchanged.
    if (i >= lastIndex)
        return SlotIndexTexts().at(lastIndex - 1);
    return index;
}

const QVector<OrmSize> &OrmSizes()
{
    static const QVector<OrmSize> sizes = {
        {QStringLiteral("0.2"), 3750, 3500, 5},     {QStringLiteral("1.1"), 4500, 4000, 5},
        {QStringLiteral("1.2"), 5500, 5000, 5},     {QStringLiteral("2.1"), 7000, 6000, 5},
        {QStringLiteral("2.2"), 8600, 8000, 5},     {QStringLiteral("3.1"), 10200, 9200, 6},
        {QStringLiteral("3.2"), 12100, 11200, 6},   {QStringLiteral("4.1"), 14750, 13000, 8},
        {QStringLiteral("4.2"), 17650, 16500, 8},   {QStringLiteral("5.1"), 21400, 18800, 10},
        {QStringLiteral("5.2"), kAbove, 24000, 10},
    };
    return sizes;
}

const OrmSize &OrmSizeFor(double Gr)
{
    for (const OrmSize &s : OrmSizes()) {
        // The first row whose upTo is at least Gr is taken, so the row order decides the size.
        if (Gr <= s.upTo)
            return s;
    }
    // A Gr above every upTo, or NaN, gets the last row.
    return OrmSizes().last();
}

const QVector<TelSize> &TelSizes()
{
    static const QVector<TelSize> sizes = {
        {QStringLiteral("1"), 2800, 3200, 1000, 5},   {QStringLiteral("2"), 3600, 4500, 1000, 5},
        {QStringLiteral("3"), 5400, 6850, 1000, 5},   {QStringLiteral("4"), 8300, 10150, 1250, 6},
        {QStringLiteral("5"), 12000, 14500, 1500, 8}, {QStringLiteral("6"), 17000, kAbove, 1750, 10},
    };
    return sizes;
}

const TelSize &TelSizeFor(double flowPerBlock)
{
    for (const TelSize &s : TelSizes()) {
        if (flowPerBlock <= s.upTo)
            return s;
    }
    return TelSizes().last();
}

QStringList TelSectionLimitTexts()
{
    return {QStringLiteral("450мм"), QStringLiteral("500мм"), QStringLiteral("550мм"),
            QStringLiteral("600мм"), QStringLiteral("700мм"), QStringLiteral("800мм")};
}

const QVector<MagrSize> &MagrSizes()
{
    static const QVector<MagrSize> sizes = {
        {QStringLiteral("1"), 0.35, 2, 3, 0.7, 1.05, 6.76, 7.02, 0.105, 0.075},
        {QStringLiteral("2"), 0.45, 2, 3, 0.9, 1.35, 7.54, 8.06, 0.145, 0.105},
        {QStringLiteral("3"), 0.5, 2, 3, 1.0, 1.5, 7.93, 8.19, 0.24, 0.18},
        {QStringLiteral("4"), 0.54, 2, 3, 1.08, 1.62, 8.32, 8.58, 0.225, 0.18},
        {QStringLiteral("5"), 0.7, 1, 2, 0.7, 1.4, 8.58, 9.23, 0.385, 0.25},
    };
    return sizes;
}

const MagrSize &MagrSizeNamed(const QString &name)
{
    for (const MagrSize &s : MagrSizes()) {
        if (s.name == name)
            return s;
    }
    // An unknown name gives the first size instead of failing.
    return MagrSizes().first();
}

MagrChoice MagrSizeFor(MagrHeater heater, double E)
{
    struct Band
    {
        const char *size;
        double upTo;
        double F;
    };
    static const QVector<Band> none = {
        {"1", 1828, 1828}, {"2", 2888, 2888}, {"3", 5000, 5000}, {"4", 7398, 7398}, {"5", kAbove, 12600}};
    static const QVector<Band> water = {
        {"2", 4000, 3000}, {"3", 5925.5, 5000}, {"4", 8997, 6851}, {"5", kAbove, 11143}};
    static const QVector<Band> electric = {{"1", 2469.5, 1828}, {"2", 4255.5, 3111}, {"3", kAbove, 5400}};
    // Any heater other than Water or Electric uses the table for no heater.
    const QVector<Band> &bands = heater == MagrHeater::Water      ? water
                                 : heater == MagrHeater::Electric ? electric
                                                                  : none;
    // E.g. Water with E 4500 passes the 4000 band and gives size "3" with F 5000; Electric offers
    // only sizes 1 to 3.
    for (const Band &b : bands) {
        if (E <= b.upTo)
            return {QString::fromLatin1(b.size), b.F};
    }
    // Only NaN gets here, since each table ends with an infinite bound.
    return {QString::fromLatin1(bands.last().size), bands.last().F};
}

TelBlocks ChooseTelBlocks(double Gr, const JetInputs &jet, bool limited, int limitItem)
{
    TelBlocks t;
    // Temperatures far from any building's can ask for a flow no doorway takes; the block counts
    // below would run for seconds and overflow. Ten thousand blocks is far beyond a 50 m opening.
    constexpr double kMaxFlow = 17000.0 * 10000;
    // The test is negated so that NaN, zero and negative flows also take the failure path.
    if (!(Gr > 0 && Gr <= kMaxFlow)) {
        // A failure still reports the limit item asked for, or -1 when no limit is set.
        t.limitItem = limited ? limitItem : -1;
        t.failure = QStringLiteral("Требуемый расход воздуха завесы ") + FormatGeneral(Gr, 4) +
                    QStringLiteral(" м3/час не обеспечить блоками ТЕЛ. Уточните исходные данные.");
        return t;
    }
    const QVector<TelSize> &sizes = TelSizes();
    const int lastItem = int(sizes.size()) - 1;
    // A limit on the last item or beyond, or a negative item, acts as no limit, and such calls
    // take the unlimited path below.
    if (limited && limitItem >= 0 && limitItem < lastItem) {
        int item = limitItem;
        int n = int(std::floor(Gr / sizes[item].nominal));
        // Steps down to smaller items while the flow does not fill one nominal block. If even item
        // 0 is not filled, one block is used.
        while (n < 1 && item > 0) {
            --item;
            n = int(std::floor(Gr / sizes[item].nominal));
        }
        if (n < 1)
            n = 1;
        t.limitItem = item;
        t.count = n;
        t.flowPerBlock = sizes[item].nominal;
        // Side placements measure the opening by H and the others by B, times 1000 to compare with
        // lengthMm. The choice fails when one block is longer than its share L / n.
        const double L = (IsSide(jet.placement) ? jet.H : jet.B) * 1000;
        if (sizes[item].lengthMm > L / n)
            t.failure = QStringLiteral("При заданных ограничениях завесу подобрать невозможно. ") +
                        QStringLiteral("\n") + QStringLiteral("Измените исходные данные.");
        return t;
    }
    const double c = Gr / (jet.placement == CurtainPlacement::SideTwoPost ? 2000.0 : 1000.0);
    // n settles as the smallest count with c / n ≤ 17. E.g. Gr 40000 on one post gives c = 40 and
    // ceil(40 / 17) = 3, and since 40 / 2 = 20 > 17 the count stays 3; with SideTwoPost c is 20,
    // giving 2.
    int n = std::max(1, int(std::ceil(c / 17)));
    while (n > 1 && c / (n - 1) <= 17)
        --n;
    while (c / n > 17)
        ++n;
    t.count = n;
    // The unlimited result stores the whole Gr in flowPerBlock.
    t.flowPerBlock = Gr;
    return t;
}

MagrComposition ComposeMagr(const MagrSize &s, double L, bool mayProtrude)
{
    MagrComposition out;
    // N is the opening length in modules. The two passes allow one recount of N when the first
    // composition overshoots or falls short.
    int N = int(RoundEven(L / s.moduleM));
    int nA = 0, nB = 0;
    for (int pass = 0; pass < 2; ++pass) {
        // A whole number of B blocks is tried first; otherwise one or two A blocks alone, when N
        // divides by modulesA.
        if (N % s.modulesB == 0) {
            nB = N / s.modulesB;
            nA = 0;
            break;
        }
        // Fewer modules than one A block fails at once unless the blocks may protrude.
        if (N < s.modulesA && !mayProtrude) {
            out.failure = QStringLiteral("Блок А выступает за проем. Внесите изменения в условия.");
            return out;
        }
        if (N % s.modulesA == 0 && N / s.modulesA < 3) {
            nA = N / s.modulesA;
            nB = 0;
            break;
        }
        // Mixed case: e.g. with modulesA 2 and modulesB 3, N = 7 gives nB = floor(5 / 3) = 1 and
        // nA = RoundEven(4 / 2) = 2, so two A blocks and one B.
        nB = int(std::floor(double(N - s.modulesA) / s.modulesB));
        nA = int(RoundEven(double(N - nB * s.modulesB) / s.modulesA));
        // d is the overshoot of the blocks past L. A forbidden overshoot recounts N rounding down,
        // a shortfall when protrusion is allowed recounts rounding up, and anything else keeps
        // this result. After the second pass the result is kept as is.
        const double d = nA * s.lengthA + nB * s.lengthB - L;
        if (d > 0 && !mayProtrude)
            N = int(std::floor(L / s.moduleM));
        else if (d < 0 && mayProtrude)
            N = int(std::ceil(L / s.moduleM));
        else
            break;
    }
    // An opening shorter than about one and a half modules leaves no block, or a negative count.
    if (nA < 0 || nB < 0 || nA + nB == 0) {
        out.failure = QStringLiteral("Проем слишком мал для завесы МАГР-") + s.name +
                      QStringLiteral(": не получается ни одного целого блока. Измените исходные данные.");
        return out;
    }
    out.countA = nA;
    out.countB = nB;
    // length is the total of the chosen blocks and may differ from L by d.
    out.length = nA * s.lengthA + nB * s.lengthB;
    return out;
}

QString MagrHeaterLetter(MagrHeater heater)
{
    switch (heater) {
    case MagrHeater::Water:
        return QStringLiteral("В");
    case MagrHeater::Electric:
        return QStringLiteral("Э");
    case MagrHeater::None:
        break;
    }
    // No heater gives an empty letter.
    return QString();
}

double BuildingCoefficient(int buildingType)
{
    static const double k[3] = {0.2, 0.5, 0.8};
    // Types outside 0..2 are clamped; e.g. 5 gives 0.8 and -1 gives 0.2.
    return k[qBound(0, buildingType, 2)];
}

QString BuildingTypeText(int buildingType)
{
    // The 0-based type is shown 1-based with the same clamp, so 0 gives "Тип 1".
    return QStringLiteral("Тип %1").arg(qBound(0, buildingType, 2) + 1);
}

QString CurtainTypeText(int placement, int posts)
{
    // Placement 1 gives the top text whatever posts holds. For any other placement, posts == 1
    // picks the two-post text and any other value the one-post text.
    if (placement == 1)
        return QStringLiteral(" Верхняя");
    return posts == 1 ? QStringLiteral("Боковая двухстоечная") : QStringLiteral("Боковая одностоечная");
}

} // namespace zarnik
