/*
 * Runs a curtain calculation from raw input to the results grid and report. RunCurtain validates
 * the input and calls DesignCurtain. It then fills a CurtainChoice with the family's size, slot
 * index, slot width, block counts and catalogue rows. finish takes that choice through the jet
 * path and the efficiency, then builds the grid and the report. RerunWithSlotIndex replays finish
 * on a stored choice, so everything chosen before the slot index stays. A failed step returns a
 * Refused outcome with that step's message, and the report builders read some grid rows back by
 * position, so the grid's row order is part of the contract.
 */
#include "curtains/CurtainRun.h"

#include "common/NumberFormat.h"

#include <cmath>

namespace zarnik {

namespace {

const QString kDegrees = QStringLiteral(" град. Ц.");

// The field names the input the message refers to; it is empty when none applies.
CurtainOutcome refuse(const QString &message, const QString &field = QString())
{
    CurtainOutcome out;
    out.status = CalcStatus::Refused;
    out.failure = {QStringList{message}, field};
    return out;
}

QString general4(double x)
{
    return FormatGeneral(x, 4);
}

// round(x) / divisor as the report writes it.
QString roundedOver(double x, double divisor)
{
    return FormatShortest(double(RoundEven(x)) / divisor);
}

bool twoPost(const CurtainChoice &c)
{
    return c.accepted.jet.placement == CurtainPlacement::SideTwoPost;
}

// Item 1 of rows gives "3" and any other gives "2", the same split as the "3X"/"2X" catalogue keys
// in the ORM/TEL report.
QString rowsDigit(const CurtainInput &in)
{
    return in.rows == 1 ? QStringLiteral("3") : QStringLiteral("2");
}

// "B2", "П3", "ЭТ(12)" or empty: the heater part of ORM and TEL names.
QString heaterCode(const CurtainChoice &c)
{
    const CurtainFamily family = c.accepted.family;
    const CurtainInput &in = c.accepted.input;
    if (IsWaterHeater(family, in.heater))
        return QStringLiteral("B") + rowsDigit(in);
    if (IsSteamHeater(family, in.heater))
        return QStringLiteral("П") + rowsDigit(in);
    if (IsElectricHeater(family, in.heater)) {
        const auto power = RowNumber(c.rowA, in.power == 1 ? QStringLiteral("Moschnost_Elektr_2")
                                                           : QStringLiteral("Moschnost_Elektr_1"));
        return QStringLiteral("ЭТ(") + (power ? FormatRounded(*power) : QString()) + QStringLiteral(")");
    }
    return QString();
}

QString twoPrefix(const CurtainChoice &c)
{
    return twoPost(c) ? QStringLiteral("2*") : QString();
}

QVector<CurtainLine> commonRows(const CurtainResult &r, const CurtainChoice &c)
{
    return {
        {QStringLiteral("Тип завесы:"), CurtainTypeText(c.accepted.input.placement, c.accepted.input.posts)},
        {QStringLiteral("Средняя температура струи в конце пути:"),
         FormatRounded(r.path.tend) + QStringLiteral(" град.Ц")},
    };
}

QVector<CurtainLine> tailRows(const CurtainResult &r)
{
    return {
        {QStringLiteral("Скорость струи, на выходе из щели U:"), general4(r.path.U) + QStringLiteral(" м/с")},
        {QStringLiteral("Средняя скорость струи в конце пути, Vср:"),
         general4(r.path.Vend) + QStringLiteral(" м/с")},
        {QStringLiteral("Теплопотери через проем без завесы, Qпр:"),
         general4(r.efficiency.Q0) + QStringLiteral(" кВт")},
        {QStringLiteral("Эффективность завесы:"), general4(r.efficiency.eta) + QStringLiteral(" %")},
    };
}

QString flowRow(const CurtainChoice &c, double G)
{
    return twoPrefix(c) + FormatRounded(G) + QStringLiteral(" м3/час");
}

QString telName(const CurtainChoice &c)
{
    return QStringLiteral("ТЕЛ-") +
           (c.blocks > 1 ? QString::number(c.blocks) + QStringLiteral("*") : QString()) + c.size +
           QStringLiteral(".") + c.slotIndex + QStringLiteral(" ") + heaterCode(c);
}

// Adds 10·log10(m) to one block's level for m equal sources. Example: level 60, 2 blocks, two
// posts counted gives m = 4 and about 66.02. It is empty when the row has no numeric ldBA.
QString telSound(const CurtainChoice &c, bool twoPostCounts)
{
    const auto level = RowNumber(c.rowA, QStringLiteral("ldBA"));
    if (!level)
        return QString();
    const int m = twoPostCounts && twoPost(c) ? 2 * c.blocks : c.blocks;
    return general4(*level + 10 * std::log10(double(m))) + QStringLiteral(" дБА");
}

// Example: countA 2 and countB 1 give "МАГР-<size>-2*А<letter>-1*Б<letter>". A count of 0 drops
// its part.
QString magrName(const CurtainChoice &c)
{
    QString name = QStringLiteral("МАГР-") + c.size;
    if (c.countA > 0)
        name += QStringLiteral("-") + QString::number(c.countA) + QStringLiteral("*А") + c.heaterLetter;
    if (c.countB > 0)
        name += QStringLiteral("-") + QString::number(c.countB) + QStringLiteral("*Б") + c.heaterLetter;
    return name;
}

// The Б part is always written, even for countB 0; the А part is added in front only when countA
// is positive.
QString magrComposition(const CurtainChoice &c)
{
    const QString partB = QStringLiteral("(Блоков Б") + c.heaterLetter + QStringLiteral(" - ") +
                          QString::number(c.countB) + QStringLiteral("шт.)");
    if (c.countA <= 0)
        return partB;
    return QStringLiteral("(Блоков А") + c.heaterLetter + QStringLiteral(" - ") + QString::number(c.countA) +
           QStringLiteral("шт.)") + QStringLiteral(" + ") + partB;
}

// The row order is relied on elsewhere. reportHeader copies the first 6 rows for ORM and TEL and 7
// for MAGR, which is the name up to Vend in both cases. The sound row is read back at index 8 for
// TEL and index 9 for MAGR.
QVector<CurtainLine> buildGrid(const CurtainResult &r)
{
    const CurtainChoice &c = r.choice;
    QVector<CurtainLine> grid;
    switch (c.accepted.family) {
    case CurtainFamily::ORM:
        grid << CurtainLine{QStringLiteral("Наименование завесы:"), QStringLiteral("ОРМ-") + c.size +
                                                                        c.slotIndex + QStringLiteral(" ") +
                                                                        heaterCode(c)};
        grid << commonRows(r, c);
        grid << CurtainLine{QStringLiteral("Расход воздуха завесы, Gз:"), flowRow(c, c.G)};
        grid << tailRows(r);
        break;
    case CurtainFamily::TEL:
        grid << CurtainLine{QStringLiteral("Наименование завесы:"), telName(c)};
        grid << commonRows(r, c);
        grid << CurtainLine{QStringLiteral("Расход воздуха завесы, Gз:"), flowRow(c, c.G)};
        grid << tailRows(r);
        grid << CurtainLine{QStringLiteral("Суммарное звуковое давление, Lp:"), telSound(c, true)};
        break;
    case CurtainFamily::MAGR: {
        const MagrSize &size = MagrSizeNamed(c.size);
        grid << CurtainLine{QStringLiteral("Наименование завесы:"), magrName(c)};
        grid << CurtainLine{twoPost(c) ? QStringLiteral("Состав блоков одной стойки:")
                                       : QStringLiteral("Состав блоков:"),
                            magrComposition(c)};
        grid << commonRows(r, c);
        // Rounds the flow to tens: G 1234 gives 123.4, then 123, then 1230.
        grid << CurtainLine{QStringLiteral("Расход воздуха завесы, Gз:"),
                            FormatRounded(std::nearbyint(c.G / 10) * 10) + QStringLiteral(" м3/час")};
        grid << tailRows(r);
        // Sums the block sources as powers of ten of the size's soundA and soundB, weighted by
        // block count, and turns the sum back into a level. Example: one А and one Б with equal
        // exponents s give 10s plus about 3.01.
        const double power = c.countA * std::pow(10.0, size.soundA) + c.countB * std::pow(10.0, size.soundB);
        grid << CurtainLine{QStringLiteral("Суммарное звуковое давление, Lp:"),
                            general4(10 * std::log10(power)) + QStringLiteral(" дБА")};
        break;
    }
    }
    return grid;
}

// ---------------------------------------------------------------- report

QVector<CurtainLine> reportHeader(const CurtainResult &r, int count)
{
    QVector<CurtainLine> lines;
    lines << CurtainLine{QStringLiteral("Наименование проекта:"),
                         r.choice.accepted.input.projectName.trimmed()};
    for (int i = 0; i < count && i < r.grid.size(); ++i)
        lines << r.grid[i];
    return lines;
}

QVector<CurtainLine> reportConditions(const CurtainChoice &c)
{
    const JetInputs &j = c.accepted.jet;
    return {
        {QStringLiteral("Тип здания (обустройство аэрационных проемов):"),
         BuildingTypeText(c.accepted.input.buildingType)},
        {QStringLiteral("Ширина воротного проема, B:"), general4(j.B) + QStringLiteral(" м")},
        {QStringLiteral("Высота воротного проема, H:"), general4(j.H) + QStringLiteral(" м")},
        {QStringLiteral("Температура воздуха внутри помещения, tв:"), FormatRounded(j.tv) + kDegrees},
        {QStringLiteral("Температура наружного воздуха, tн:"), FormatRounded(j.tn) + kDegrees},
    };
}

QVector<CurtainLine> reportWind(const CurtainChoice &c)
{
    return {
        {QStringLiteral("Скорость ветра, v:"), FormatShortest(c.accepted.jet.v) + QStringLiteral(" м/сек")},
        {QStringLiteral("Угол между напр-ием струи на выходе из щели и плоск-тью ворот:"),
         QStringLiteral("15 градусов")},
    };
}

// Builds ORM and TEL reports together. TEL differs in the block multiplier, the sound line, the
// total and how empty heater cells look.
CurtainReport ormOrTelReport(const CurtainResult &r)
{
    const CurtainChoice &c = r.choice;
    const CurtainFamily family = c.accepted.family;
    const bool tel = family == CurtainFamily::TEL;
    const CurtainInput &in = c.accepted.input;
    const JetInputs &j = c.accepted.jet;
    const bool water = IsWaterHeater(family, in.heater);
    const bool steam = IsSteamHeater(family, in.heater);
    const bool electric = IsElectricHeater(family, in.heater);
    const QString two = twoPrefix(c);
    const int n = c.blocks;
    // For TEL with several blocks, catalogue per-block figures are shown as "n*value". Example: 3
    // blocks of 2000 m3/h read "3*2000".
    const QString perBlocks = tel && n > 1 ? QString::number(n) + QStringLiteral("*") : QString();

    CurtainReport rep;
    rep.heading = FamilyTexts(family).formCaption;
    rep.projectName = in.projectName.trimmed();
    rep.lines = reportHeader(r, 6);
    rep.lines << reportConditions(c);

    // TEL writes the two temperatures in every case (0/0 without heater); ORM a dash then.
    const QString medium = tel || water || steam ? FormatRounded(c.accepted.mediumIn) + QStringLiteral("/") +
                                                       FormatRounded(c.accepted.mediumOut) + kDegrees
                                                 : QStringLiteral("-");
    // Only the label changes for steam; the value is the medium text built above.
    rep.lines << CurtainLine{steam ? QStringLiteral("Температура пара на входе/выходе:")
                                   : QStringLiteral("Температура воды на входе/выходе:"),
                             medium};
    rep.lines << CurtainLine{QStringLiteral("Повышение температуры воздуха в завесе, tз:"),
                             FormatRounded(j.dt) + kDegrees};
    rep.lines << CurtainLine{QStringLiteral("Индекс завесы:"), c.slotIndex};
    rep.lines << reportWind(c);
    rep.lines << CurtainLine{QStringLiteral("Размер сечения воздухораспределителя, А*В:"),
                             RowText(c.rowA, QStringLiteral("Sechenie")) + QStringLiteral(" мм")};
    rep.lines << CurtainLine{QStringLiteral("Расход воздуха (не менее):"),
                             two + perBlocks + RowText(c.rowA, QStringLiteral("Rasxod")) +
                                 QStringLiteral(" м3/час")};
    rep.lines << CurtainLine{QStringLiteral("Мощность электродвигателя:"),
                             two + perBlocks + RowText(c.rowA, QStringLiteral("Moschnost_Dvig")) +
                                 QStringLiteral(" кВт")};
    // For TEL with several blocks the catalogue text is replaced by the combined level, counting
    // blocks but not posts.
    QString noise = RowText(c.rowA, QStringLiteral("ldBA")) + QStringLiteral(" дБА");
    if (tel && n > 1)
        noise = telSound(c, false);
    rep.lines << CurtainLine{QStringLiteral("Уровень шума:"), noise};
    rep.lines << CurtainLine{QStringLiteral("Электропитание:"), QStringLiteral("3х380 В")};

    // Heater: power, medium flow, water pressure drop, price.
    const QString none = QStringLiteral(" - ");
    // With no heater, ORM shows " - " in the three heater cells, while TEL leaves them empty.
    QString power = tel ? QString() : none, flow = tel ? QString() : none, drop = tel ? QString() : none;
    QString priceColumn = QStringLiteral("Price");
    if (water || steam) {
        const QString rowsKey = in.rows == 1 ? QStringLiteral("3X") : QStringLiteral("2X");
        // G·dt/3000 to two decimals. Example: G 3000 and dt 20 give 2000 before the division and
        // "20" kW.
        power = two + roundedOver(100 * c.G * j.dt / 3000, 100) + QStringLiteral(" кВт");
        if (water)
            flow = two + roundedOver(9000 * c.G * j.dt / 3000 / (c.accepted.tw1 - c.accepted.tw2), 10) +
                   QStringLiteral(" кг/час");
        else
            flow = two + roundedOver(10 * c.G * j.dt * 3600 / 3000 / 2260, 10) + QStringLiteral(" кг/час");
        drop =
            water ? RowText(c.rowA, QStringLiteral("Davlen_") + rowsKey) + QStringLiteral(" кПа") : QString();
        // The price column follows the heater: rows key for water and steam, power item for
        // electric, plain Price otherwise.
        priceColumn = QStringLiteral("Price_") + rowsKey;
    } else if (electric) {
        const QString which = in.power == 1 ? QStringLiteral("2") : QStringLiteral("1");
        power = two + RowText(c.rowA, QStringLiteral("Moschnost_Elektr_") + which) + QStringLiteral(" кВт");
        priceColumn = QStringLiteral("Price_Elektr_") + which;
    }
    rep.lines << CurtainLine{QStringLiteral("Тепловая мощность воздухонагревателя:"), power};
    rep.lines << CurtainLine{steam ? QStringLiteral("Наибольший расход пара воздухонагревателем:")
                                   : QStringLiteral("Наибольший расход воды воздухонагревателем:"),
                             flow};
    // For steam in TEL the pressure-drop label is blank, matching its empty value.
    rep.lines << CurtainLine{steam && tel ? QString()
                                          : QStringLiteral("Падение давления воды в воздухонагревателе при "
                                                           "наибольшем расходе воды:"),
                             drop};

    // The number is used where the price is multiplied; the text is used when one unit's price is
    // shown as the catalogue writes it.
    const std::optional<double> price = RowNumber(c.rowA, priceColumn);
    const QString priceText = RowText(c.rowA, priceColumn);
    QString priceLine;
    if (!tel) {
        if (twoPost(c))
            priceLine = QStringLiteral("2шт. - ") + (price ? FormatRounded(2 * *price) : QString()) +
                        QStringLiteral(" руб.");
        else
            priceLine = priceText + QStringLiteral(" руб.");
    } else {
        // Example: n 3, price 1000, two posts: the line shows 3×1000 per post and the total
        // 2×3×1000. With one block and one post the line is the catalogue text.
        priceLine = (twoPost(c) ? QStringLiteral("1стойка - ") : QString()) +
                    (n > 1 ? (price ? FormatRounded(n * *price) : QString()) : priceText) +
                    QStringLiteral(" руб.");
        const QString p1 = price ? FormatRounded(n * *price) : QString();
        const QString p2 = price ? FormatRounded(2 * n * *price) : QString();
        if (n > 1)
            rep.total = twoPost(c) ? QStringLiteral("Итого: 2шт. по ") + QString::number(n) +
                                         QStringLiteral(" блока(ов) - ") + p2 + QStringLiteral(" руб.")
                                   : QStringLiteral("Итого: ") + QString::number(n) +
                                         QStringLiteral(" блока(ов) - ") + p1 + QStringLiteral(" руб.");
        else
            rep.total = twoPost(c) ? QStringLiteral("Итого: 2шт. - ") + p2 + QStringLiteral(" руб.")
                                   : QStringLiteral("Итого: - ") + p1 + QStringLiteral(" руб.");
        // QVector::value gives an empty line if the grid is shorter than 9 rows.
        rep.sound = QStringLiteral("Суммарное звуковое давление, Lp: ") + r.grid.value(8).value;
    }
    rep.lines << CurtainLine{QStringLiteral("Цена с НДС:"), priceLine};
    return rep;
}

// MAGR lists its blocks in a table with one column for each block type present: А, then Б.
CurtainReport magrReport(const CurtainResult &r)
{
    const CurtainChoice &c = r.choice;
    const CurtainInput &in = c.accepted.input;
    const auto heater = MagrHeater(in.heater);
    CurtainReport rep;
    rep.heading = FamilyTexts(CurtainFamily::MAGR).formCaption;
    rep.subtitle = r.grid.value(0).value;
    rep.projectName = in.projectName.trimmed();
    rep.lines = reportHeader(r, 7);
    rep.lines << reportConditions(c);
    rep.lines << reportWind(c);

    // row points into r.choice, so a Block is valid only while r lives.
    struct Block
    {
        QString name;
        const std::optional<CurtainRow> *row;
        int count;
    };
    QVector<Block> blocks;
    const QString base = QStringLiteral("МАГР") + c.size;
    if (c.countA > 0)
        blocks << Block{base + QStringLiteral("А") + c.heaterLetter, &c.rowA, c.countA};
    if (c.countB > 0)
        blocks << Block{base + QStringLiteral("Б") + c.heaterLetter, &c.rowB, c.countB};
    for (const Block &b : blocks)
        rep.table.heads << b.name;
    QVector<QPair<QString, QString>> captions = {
        {QStringLiteral("Размер сечения воздухораспределителя, мм:"), QStringLiteral("Sechenie")},
        {QStringLiteral("Длина воздухораспределителя, мм:"), QStringLiteral("Dlina")},
        {QStringLiteral("Расход воздуха (не менее), м3/час:"), QStringLiteral("Rasxod")},
        {QStringLiteral("Мощность электродвигателя, кВт:"), QStringLiteral("Moschnost")},
        {QStringLiteral("Звуковое давление, дБА:"), QStringLiteral("LdBA")},
        {QStringLiteral("Масса, кг:"), QStringLiteral("Massa")},
        {QStringLiteral("Цена с НДС, руб.:"), QStringLiteral("Price")},
    };
    if (heater == MagrHeater::Water) {
        captions << qMakePair(
            QStringLiteral("Мощность воздухонагревателя при температурах воды/воздуха 95/20, кВт:"),
            QStringLiteral("Moschnost_nagrev"));
        captions << qMakePair(QStringLiteral("Наибольший расход воды воздухонагревателя, кг/час:"),
                              QStringLiteral("Rasxod_voda"));
        captions << qMakePair(
            QStringLiteral("Падение давления воды в воздухонагревателе при наиб. расходе, кПа:"),
            QStringLiteral("Davlen_voda"));
    } else if (heater == MagrHeater::Electric) {
        captions << qMakePair(QStringLiteral("Мощность электронагревателя, кВт:"),
                              QStringLiteral("Moschnost_nagrev"));
    }
    for (const auto &[caption, column] : captions) {
        QStringList row{caption};
        for (const Block &b : blocks)
            row << RowText(*b.row, column);
        rep.table.rows << row;
    }
    // Cells that are missing or not numeric count as 0. Example: 2 А blocks of length 1000 and 1 Б
    // of 1500 total 3500 mm.
    double length = 0, flow = 0, mass = 0, price = 0;
    for (const Block &b : blocks) {
        length += b.count * RowNumber(*b.row, QStringLiteral("Dlina")).value_or(0);
        flow += b.count * RowNumber(*b.row, QStringLiteral("Rasxod")).value_or(0);
        mass += b.count * RowNumber(*b.row, QStringLiteral("Massa")).value_or(0);
        price += b.count * RowNumber(*b.row, QStringLiteral("Price")).value_or(0);
    }
    // With two posts, length, flow and mass are shown per post as "2*x", but the price is actually
    // doubled.
    if (twoPost(c))
        rep.total = QStringLiteral("Итого: (Длина - 2*") + FormatRounded(length) +
                    QStringLiteral("мм; Расход - 2*") + FormatRounded(flow) + QStringLiteral("м3/час; ") +
                    QStringLiteral("Масса - 2*") + FormatRounded(mass) + QStringLiteral("кг; Цена - ") +
                    FormatRounded(2 * price) + QStringLiteral("руб. (за 2 стойки))");
    else
        rep.total = QStringLiteral("Итого: (Длина - ") + FormatRounded(length) +
                    QStringLiteral("мм; Расход - ") + FormatRounded(flow) + QStringLiteral("м3/час; ") +
                    QStringLiteral("Масса - ") + FormatRounded(mass) + QStringLiteral("кг; Цена - ") +
                    FormatRounded(price) + QStringLiteral("руб.)");
    rep.sound = QStringLiteral("Суммарное звуковое давление, Lp: ") + r.grid.value(9).value;
    return rep;
}

// ---------------------------------------------------------------- the run

// Jet path, efficiency, grid and report for a complete choice.
CurtainOutcome finish(const CurtainChoice &choice)
{
    CurtainOutcome out;
    CurtainResult &r = out.result;
    r.choice = choice;
    const JetInputs &j = choice.accepted.jet;
    const JetPathOutcome path = WalkJetPath(j, choice.design.w, choice.G, choice.b, choice.slotLength);
    if (!path.ok())
        return refuse(path.failure);
    r.path = path.path;
    const EfficiencyOutcome eff =
        CurtainEfficiency(j, choice.design.w, r.path.tend, choice.G, choice.b, r.path.U);
    if (!eff.ok())
        return refuse(eff.failure);
    r.efficiency = eff.value;
    r.grid = buildGrid(r);
    r.report = choice.accepted.family == CurtainFamily::MAGR ? magrReport(r) : ormOrTelReport(r);
    r.bottomTitle = JetChartBottomTitle(j.placement);
    r.leftTitle = JetChartLeftTitle();
    out.status = CalcStatus::Done;
    return out;
}

// An unset lookup gives no row, so the run still completes and row-based texts come out empty.
std::optional<CurtainRow> lookup(const CurtainRowLookup &rows, const QString &name)
{
    return rows ? rows(name) : std::nullopt;
}

} // namespace

CurtainOutcome RunCurtain(CurtainFamily family, const CurtainInput &input, const CurtainRowLookup &rows)
{
    const Validated<CurtainAccepted> valid = ValidateCurtainInput(family, input);
    // Validation failures leave status at its Refused default and carry the validator's failure.
    if (!valid.ok()) {
        CurtainOutcome out;
        out.failure = valid.failure;
        return out;
    }
    CurtainChoice c;
    c.accepted = *valid.accepted;
    const JetInputs &j = c.accepted.jet;
    const JetDesignOutcome design = DesignCurtain(j);
    if (!design.ok())
        return refuse(design.failure);
    c.design = design.design;

    switch (family) {
    case CurtainFamily::ORM: {
        // ORM picks the size from the required flow Gr, runs the jet at the size's nominal flow
        // and caps the slot index from the required width br in millimetres at the size's last
        // index.
        const OrmSize &size = OrmSizeFor(c.design.Gr);
        c.size = size.name;
        c.nominal = size.nominal;
        c.G = size.nominal;
        c.lastIndex = size.lastIndex;
        c.slotIndex = LimitSlotIndex(SlotIndexForWidth(c.design.br * 1000), size.lastIndex);
        c.b = SlotWidth(c.slotIndex);
        c.slotLength = j.slotLength();
        c.rowA = lookup(rows, QStringLiteral("ОРМ-") + c.size);
        break;
    }
    case CurtainFamily::TEL: {
        // The index comes from br before the blocks are chosen, and is capped later by the chosen
        // size. The block choice may move the section limit item, and that move is returned even
        // on refusal.
        const QString index = SlotIndexForWidth(c.design.br * 1000);
        const TelBlocks blocks = ChooseTelBlocks(c.design.Gr, j, c.accepted.input.sectionLimited == 0,
                                                 c.accepted.input.sectionLimit);
        c.sectionLimit = blocks.limitItem;
        c.blocks = blocks.count;
        if (!blocks.failure.isEmpty()) {
            CurtainOutcome out = refuse(blocks.failure, QStringLiteral("RG_I"));
            out.movedSectionLimit = c.sectionLimit;
            return out;
        }
        const TelSize &size = TelSizeFor(blocks.flowPerBlock);
        c.size = size.name;
        c.nominal = size.nominal;
        // G covers all blocks: 3 blocks of nominal 2000 give 6000.
        c.G = c.blocks * size.nominal;
        c.lastIndex = size.lastIndex;
        c.slotIndex = LimitSlotIndex(index, size.lastIndex);
        c.b = SlotWidth(c.slotIndex);
        c.slotLength = j.slotLength();
        c.rowA = lookup(rows, QStringLiteral("ТЕЛ-") + c.size);
        break;
    }
    case CurtainFamily::MAGR: {
        const auto heater = MagrHeater(c.accepted.input.heater);
        // Side placements spread the curtain along the height, the others along the width.
        // Example: Gr 6000 over B 4 gives 1500 per metre for the size choice.
        const double L = IsSide(j.placement) ? j.H : j.B;
        const MagrChoice size = MagrSizeFor(heater, c.design.Gr / L);
        if (heater == MagrHeater::Water && size.size == QLatin1String("2"))
            return refuse(
                QStringLiteral("Завесы требуемого типоразмера с водяным нагревом не существует. Просьба "
                               "изменить задание."));
        c.size = size.size;
        c.flowPerMetre = size.flowPerMetre;
        c.heaterLetter = MagrHeaterLetter(heater);
        const MagrSize &s = MagrSizeNamed(c.size);
        c.b = heater == MagrHeater::None ? s.slotPlain : s.slotHeated;
        // MAGR has no slot index range; slotIndex stays empty, and the slot width comes from the
        // size and whether there is a heater.
        c.lastIndex = 0;
        const MagrComposition blocks = ComposeMagr(s, L, c.accepted.input.mayProtrude);
        if (!blocks.failure.isEmpty())
            return refuse(blocks.failure);
        c.countA = blocks.countA;
        c.countB = blocks.countB;
        c.curtainLength = blocks.length;
        // The jet flow and slot length follow the composed curtain length, not the opening.
        c.G = c.flowPerMetre * c.curtainLength;
        c.nominal = c.G;
        c.slotLength = c.curtainLength;
        const QString base = QStringLiteral("МАГР") + c.size;
        if (c.countA > 0)
            c.rowA = lookup(rows, base + QStringLiteral("А") + c.heaterLetter);
        if (c.countB > 0)
            c.rowB = lookup(rows, base + QStringLiteral("Б") + c.heaterLetter);
        break;
    }
    }
    // For ORM and MAGR sectionLimit keeps its -1 default, so the outcome reports no move.
    CurtainOutcome out = finish(c);
    out.movedSectionLimit = c.sectionLimit;
    return out;
}

// Reuses the stored choice, so size, blocks and catalogue rows are not looked up again. MAGR
// ignores the index, and an empty index becomes "04" before being capped at the size's last index.
CurtainOutcome RerunWithSlotIndex(const CurtainChoice &choice, const QString &index)
{
    CurtainChoice c = choice;
    if (c.accepted.family != CurtainFamily::MAGR) {
        c.slotIndex = LimitSlotIndex(index.isEmpty() ? QStringLiteral("04") : index, c.lastIndex);
        c.b = SlotWidth(c.slotIndex);
    }
    return finish(c);
}

} // namespace zarnik
