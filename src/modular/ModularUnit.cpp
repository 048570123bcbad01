/*
 * Holds one unit's catalogue and UnitState and changes that state in answer to window actions. The
 * duct page fills a duct list and chooses a row; either run validates its input, snapshots the
 * state, rebuilds it and recomputes the totals, and restores the snapshot when a total is not a
 * number. A heater candidate sets the duct class, resizes the cooler to it and refills the
 * component lists. Checks and counts on those lists feed recomputeTotals, which rebuilds the
 * composition lines that handOver later turns into elements. Product-data problems collect as
 * deduplicated warnings until takeWarnings empties them.
 */
#include "modular/ModularUnit.h"

#include "common/NumberFormat.h"

#include <cmath>

namespace zarnik {

namespace {

// Upper bound of a silencer or insert piece count; setComponentCount clamps into 1..kMaxCount.
constexpr int kMaxCount = 10;

// Only these two kinds carry piece counts; every other kind counts as one piece.
bool hasCounts(ComponentKind kind)
{
    return kind == ComponentKind::Silencer || kind == ComponentKind::Insert;
}

QString lengthText(double length)
{
    return FormatShortest(length);
}

// Resistance is B·G^n. A missing B gives 0, and a missing n gives G^0 = 1, so the result is B.
// Example: B = 0.002, n = 2, G = 1000 gives 0.002·1e6 = 2000 Pa.
double resistanceOf(const ComponentRow &row, double G)
{
    return row.B.value_or(0.0) * std::pow(G, row.n.value_or(0.0));
}

} // namespace

QStringList TotalsTexts(const UnitTotals &t)
{
    // Hidden totals give three empty texts, so the labels are cleared rather than left with old
    // figures.
    if (!t.shown)
        return {QString(), QString(), QString()};
    // The runs refuse a duty whose totals are no numbers; a figure that still is not one is left
    // empty rather than shown as "INF".
    const auto shown = [](double x, const QString &unit) {
        return std::isfinite(x) ? FormatRounded(x) + unit : QString();
    };
    // The cost is not checked for finiteness, unlike length and pressure.
    return {shown(t.length, QStringLiteral(" мм")), shown(t.pressure, QStringLiteral(" Па")),
            QString::number(t.cost) + QStringLiteral(" руб.")};
}

const HeaterCandidate *UnitState::currentCandidate() const
{
    // currentColumn is one-based; 0 or a column past the last candidate gives null.
    if (currentColumn < 1 || currentColumn > int(candidates.size()))
        return nullptr;
    return &candidates[size_t(currentColumn - 1)];
}

QString VelocityRating(double v)
{
    // Both 3 and 4 count as recommended, and exactly 5 is undesirable. A NaN fails every
    // comparison and falls through to undesirable.
    if (v >= 3 && v <= 4)
        return QStringLiteral("рекомендуемо");
    if ((v >= 2 && v < 3) || (v > 4 && v < 5))
        return QStringLiteral("приемлемо");
    return QStringLiteral("нежелательно");
}

QString CompositionPrefix(ComponentKind kind)
{
    // Indexed by the kind's integer value, so the entries must follow ComponentKind's order.
    static const char *const prefixes[kComponentKinds] = {
        "Клапан: ", "Фильтр: ", "Глушитель: ", "Жалюзи: ", "Мягкая вствка: "};
    return QString::fromUtf8(prefixes[int(kind)]);
}

QString ComponentElementName(ComponentKind kind)
{
    static const char *const names[kComponentKinds] = {"Клапан", "Фильтр", "Глушитель", "Жалюзи",
                                                       "Мягкая вставка"};
    return QString::fromUtf8(names[int(kind)]);
}

// Example: {true, false, true} gives "0;2;".
QString PositionsText(const std::vector<bool> &checks)
{
    QString text;
    for (size_t i = 0; i < checks.size(); ++i) {
        if (checks[i])
            text += QString::number(i) + QLatin1Char(';');
    }
    return text;
}

// Tokens are trimmed, and non-numbers and out-of-range positions are dropped. Example: "0; 2;;7"
// with count 3 gives {true, false, true}.
std::vector<bool> ChecksFromPositions(const QString &positions, size_t count)
{
    std::vector<bool> checks(count, false);
    for (const QString &token : positions.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int i = token.trimmed().toInt(&ok);
        if (ok && i >= 0 && size_t(i) < count)
            checks[size_t(i)] = true;
    }
    return checks;
}

// Example: "К1 - КВ-40  /длина:200мм /сопр. 12Па" gives ("К1", "КВ-40"). A text with no " - "
// becomes the type alone, with an empty model.
std::pair<QString, QString> SplitComponentItem(const QString &itemText)
{
    // A model ending past the 60th character is cut there, and the cut model may then not match a
    // catalogue row.
    const QString text = itemText.left(60);
    const qsizetype dash = text.indexOf(QLatin1String(" - "));
    if (dash < 0)
        return {text.trimmed(), QString()};
    const QString rest = text.mid(dash + 3);
    const qsizetype slash = rest.indexOf(QLatin1String(" /"));
    return {text.left(dash).trimmed(), (slash < 0 ? rest : rest.left(slash)).trimmed()};
}

ModularUnit::ModularUnit(ModularCatalogue catalogue, int kind) : m_catalogue(std::move(catalogue))
{
    m_state.kind = kind;
}

void ModularUnit::warn(const QString &text)
{
    // Repeated clicks that resize the cooler would otherwise repeat the same warning.
    if (!m_warnings.contains(text))
        m_warnings << text;
}

QStringList ModularUnit::takeWarnings()
{
    QStringList w = m_warnings;
    m_warnings.clear();
    return w;
}

// A parsed flow is stored even when the velocity cannot be checked. An invalid value returns its
// message, and a missing maximum velocity returns nothing with the list unchanged.
std::optional<InputFailure> ModularUnit::refreshDucts(const QString &flowText, const QString &vmaxText)
{
    const DuctListCheck check = CheckDuctList(flowText, vmaxText);
    if (check.flow)
        m_state.G = *check.flow;
    if (!check.message.isEmpty())
        return InputFailure{{check.message}, check.field};
    if (!check.vmax)
        return std::nullopt;
    const double G = *check.flow;
    m_state.ductList.clear();
    int firstFitting = 0;
    for (const DuctRow &duct : m_catalogue.ducts) {
        DuctListRow row;
        row.num = duct.num;
        row.size = QString::number(duct.a) + QLatin1Char('*') + QString::number(duct.b) +
                   QStringLiteral("  [мм*мм]");
        // Converts m3/h over a section in mm² to m/s. Example: G = 3600, a = 500, b = 300 gives
        // 3.6e9 / 5.4e8 ≈ 6.67 m/s, rated "нежелательно".
        const double v = G * 1e6 / (3600.0 * double(duct.a) * double(duct.b));
        // On a non-numeric velocity the list is cleared, so no partial list is left showing.
        if (!std::isfinite(v)) {
            m_state.ductList.clear();
            return InputFailure{{QStringLiteral("При расходе воздуха %1 м3/час скорость воздуха в канале не "
                                                "вычисляется (получается нечисловое значение). Уточните "
                                                "расход воздуха.")
                                     .arg(FormatGeneral(G, 6))},
                                QStringLiteral("Input_Gv_without")};
        }
        row.velocity = FormatGeneral(v, 4) + QStringLiteral("  [м/c]");
        row.rating = VelocityRating(v);
        m_state.ductList.push_back(row);
        // Remembers the one-based number of the first duct, in catalogue order, whose velocity is
        // within the maximum.
        if (firstFitting == 0 && v <= *check.vmax)
            firstFitting = int(m_state.ductList.size());
    }
    // When no duct fits, the current row stays as it was.
    if (firstFitting > 0)
        m_state.currentDuctRow = firstFitting;
    return std::nullopt;
}

void ModularUnit::setCurrentDuctRow(int row)
{
    // Rows outside 1..list size are ignored.
    if (row >= 1 && row <= int(m_state.ductList.size()))
        m_state.currentDuctRow = row;
}

namespace {

// A run whose figures overflow (a flow of 1e307 m3/h) shows nothing of them: the unit stays as it
// was and the message names the flow that caused it.
InputFailure nonFiniteFailure(double flow, const QString &field)
{
    return {{QStringLiteral("При расходе воздуха %1 м3/час сопротивление и размеры агрегата не "
                            "вычисляются (получается нечисловое значение). Уточните расход воздуха.")
                 .arg(FormatGeneral(flow, 6))},
            field};
}

ModularRunOutcome nonFiniteRun(double flow, const QString &field)
{
    return {CalcStatus::Refused, nonFiniteFailure(flow, field)};
}

bool totalsFinite(const UnitTotals &t)
{
    return std::isfinite(t.length) && std::isfinite(t.pressure);
}

} // namespace

std::optional<InputFailure> ModularUnit::nonFiniteTotals() const
{
    // Only length and pressure are tested, matching the run checks.
    if (totalsFinite(m_state.totals))
        return std::nullopt;
    // Back page 0 means the last run came from the duct page, so the message points at that page's
    // flow field.
    return nonFiniteFailure(m_state.G, m_state.backPage == 0 ? QStringLiteral("Input_Gv_without")
                                                             : QStringLiteral("Input_Gv"));
}

// The duct-page run uses the chosen duct row as the duct class. It hides both grids, fills the
// lists without a heater and recomputes the totals, then rolls back if they are not numbers.
ModularRunOutcome ModularUnit::runWithoutExchangers(const ModularInput &in)
{
    const Validated<DuctRunValues> v = ValidateDuctRun(in);
    if (!v.ok())
        return {CalcStatus::Refused, v.failure};
    // Snapshot for the rollback below; nothing is committed until the totals are known to be
    // finite.
    const UnitState before = m_state;
    m_state.G = v.accepted->G;
    m_state.freePressure = v.accepted->freePressure;
    m_state.ductClass = m_state.currentDuctRow;
    const DuctRow *duct = m_catalogue.duct(m_state.ductClass);
    // A duct class absent from the catalogue leaves the section empty; handOver later refuses such
    // a class.
    m_state.ductSection = duct ? duct->section : QString();
    m_state.candidateGridShown = false;
    m_state.coolerGridShown = false;
    m_state.backPage = 0;
    m_state.runDone = true;
    fillComponentLists(false);
    m_state.treeFile = QStringLiteral("nulltree.txt");
    m_state.kindLabel.clear();
    recomputeTotals();
    if (!totalsFinite(m_state.totals)) {
        m_state = before;
        return nonFiniteRun(v.accepted->G, QStringLiteral("Input_Gv_without"));
    }
    // A default outcome means Done with no failure.
    return {};
}

ModularRunOutcome ModularUnit::runWithExchangers(const ModularInput &in)
{
    // The input-page run sizes the cooler, then collects heater candidates from the checked water
    // types followed by the checked electric types. Every refusal returns before m_state is
    // touched, so a failed run changes nothing.
    const int kind = m_state.kind;
    const Validated<ExchangerRunValues> checked = ValidateExchangerRun(in, kind);
    if (!checked.ok())
        return {CalcStatus::Refused, checked.failure};
    const ExchangerRunValues &v = *checked.accepted;
    const UnitState before = m_state;
    const bool heater = HeaterGroupShown(kind);
    const bool cooler = CoolerGroupShown(kind);

    // The heater candidates come first: a run that finds none changes nothing.
    std::vector<HeaterCandidate> candidates;
    // Start from the stored cooler values, so a kind without a cooler carries them over unchanged.
    CoolerResult coolerResult = m_state.cooler;
    CoolerDuty coolerDuty = m_state.coolerDuty;
    if (cooler) {
        // Cooler type 0 stays 0 and any other value becomes 1.
        coolerDuty = {v.coolerFlow, v.coolerTv1, v.coolerTv2, v.humidity, in.coolerType == 0 ? 0 : 1};
        coolerResult = SizeCooler(m_catalogue, coolerDuty, CoolerAreaForFlow(v.coolerFlow));
    }
    if (heater) {
        // The required section in m² is flow / 3600 / vmax. Example: G = 3600 m3/h at vmax 4 m/s
        // gives 0.25 m².
        HeaterDuty duty{v.G, v.tv1, v.tv2, v.tj1, v.tj2, v.G / 3600.0 / v.vmax};
        // The heater's duct is at least the cooler's.
        if (cooler && duty.requiredArea < coolerResult.area)
            duty.requiredArea = coolerResult.area - 0.001;
        const QStringList waterTypes = m_catalogue.waterTypes();
        const QStringList electricTypes = m_catalogue.electricTypes();
        // Water and electric types share one cap on candidates. A check vector shorter than the
        // type list counts the missing entries as unchecked.
        for (qsizetype i = 0; i < waterTypes.size() && candidates.size() < size_t(kMaxHeaterCandidates);
             ++i) {
            if (size_t(i) < in.waterChecked.size() && in.waterChecked[size_t(i)]) {
                if (auto c = SelectWaterHeater(m_catalogue, waterTypes[i], duty))
                    candidates.push_back(*c);
            }
        }
        for (qsizetype i = 0; i < electricTypes.size() && candidates.size() < size_t(kMaxHeaterCandidates);
             ++i) {
            if (size_t(i) < in.electricChecked.size() && in.electricChecked[size_t(i)]) {
                if (auto c = SelectElectricHeater(m_catalogue, electricTypes[i], duty))
                    candidates.push_back(*c);
            }
        }
        // No checked type gave a candidate; the refusal points at the heater type list.
        if (candidates.empty())
            return {CalcStatus::Refused,
                    {{ModularText::NoHeaterFound}, QStringLiteral("CheckListBoxTeploob")}};
        // All figures of every candidate must be numbers; one bad candidate refuses the whole run.
        for (const HeaterCandidate &c : candidates) {
            for (double x :
                 {c.waterFlow, c.airOutlet, c.waterOutlet, c.airResistance, c.waterResistance, c.power}) {
                if (!std::isfinite(x))
                    return {
                        CalcStatus::Refused,
                        {{QStringLiteral("Подбор теплообменника %1 при заданных значениях дает нечисловой "
                                         "результат: проверьте расход и температуры.")
                              .arg(c.tip)},
                         QStringLiteral("Input_Gv")}};
            }
        }
    }
    if (cooler && !(std::isfinite(coolerResult.power) && std::isfinite(coolerResult.airResistance) &&
                    std::isfinite(coolerResult.waterFlow) && std::isfinite(coolerResult.waterResistance) &&
                    std::isfinite(coolerResult.area)))
        return {
            CalcStatus::Refused,
            {{QStringLiteral("Подбор охладителя при заданных значениях дает нечисловой результат: проверьте "
                             "расход, температуры и влажность.")},
             QStringLiteral("Input_Gv_oxl")}};

    // From here the run is committed; only non-finite totals undo it below.
    m_state.freePressure = v.freePressure;
    m_state.vmax = v.vmax;
    // A cooler-only run keeps the previous flow, and that flow goes on feeding the component
    // resistances.
    if (heater) {
        m_state.G = v.G;
        m_state.tv1 = v.tv1;
        m_state.tv2 = v.tv2;
        m_state.tj1 = v.tj1;
        m_state.tj2 = v.tj2;
    }
    m_state.coolerDuty = coolerDuty;
    m_state.cooler = coolerResult;
    m_state.coolerGridShown = cooler;
    m_state.candidateGridShown = heater;
    m_state.candidates = candidates;
    m_state.currentColumn = 1;
    m_state.totals = UnitTotals();
    m_state.treeFile = QStringLiteral("tepltree.txt");
    m_state.runDone = true;
    // Must be set before applyCandidate, which does nothing unless the back page is 1.
    m_state.backPage = 1;
    if (cooler)
        noteCoolerGaps();
    if (heater) {
        // At least one candidate exists here, because an empty list was refused above.
        applyCandidate(1);
    } else {
        // Without a heater the duct class follows the sized cooler, or 0 when none was sized.
        m_state.ductClass = m_state.cooler.sized ? m_state.cooler.kanalIndex : 0;
        const DuctRow *duct = m_catalogue.duct(m_state.ductClass);
        m_state.ductSection = duct ? duct->section : QString();
        fillComponentLists(false);
        recomputeTotals();
    }
    if (!totalsFinite(m_state.totals)) {
        // The restore covers m_state only; warnings noted during the run stay in m_warnings.
        m_state = before;
        return heater ? nonFiniteRun(v.G, QStringLiteral("Input_Gv"))
                      : nonFiniteRun(v.coolerFlow, QStringLiteral("Input_Gv_oxl"));
    }
    // The kind label is set only once the run has succeeded.
    m_state.kindLabel = TotalsKindLabel(kind);
    return {};
}

// Missing prices only warn; totals then count the missing cost or length as zero.
void ModularUnit::noteCoolerGaps()
{
    const CoolerResult &c = m_state.cooler;
    if (!c.cost)
        warn(QStringLiteral(
                 "В таблице LANV_LANF нет охладителя %1 для канала класса %2: его длина и цена не учтены.")
                 .arg(c.typeText)
                 .arg(c.kanalIndex));
    if (!c.condensingUnitPrice)
        warn(QStringLiteral("В таблице KKB нет компрессорно-конденсаторного блока %1: его цена не указана.")
                 .arg(c.condensingUnit));
}

void ModularUnit::sizeCoolerInClass()
{
    // Resizes the cooler to the area of the current duct class; during the run it was sized by the
    // flow.
    m_state.cooler =
        SizeCooler(m_catalogue, m_state.coolerDuty, DuctClassArea(m_catalogue, m_state.ductClass));
    noteCoolerGaps();
}

void ModularUnit::applyCandidate(int column)
{
    // Clicks outside the candidate range, or after a duct-page run, are ignored.
    if (m_state.backPage != 1 || column < 1 || column > int(m_state.candidates.size()))
        return;
    m_state.currentColumn = column;
    const HeaterCandidate &c = m_state.candidates[size_t(column - 1)];
    const int previousClass = m_state.ductClass;
    m_state.ductClass = c.kanalIndex;
    const DuctRow *duct = m_catalogue.duct(m_state.ductClass);
    m_state.ductSection = duct ? duct->section : QString();
    if (CoolerGroupShown(m_state.kind))
        sizeCoolerInClass();
    // An unchanged duct class with filled lists keeps the user's checks. Refilling rebuilds every
    // item unchecked, and an empty damper list is taken to mean the lists were never filled.
    const bool keepChoices = m_state.ductClass == previousClass &&
                             !m_state.components[size_t(ComponentKind::Damper)].items.empty();
    if (!keepChoices) {
        m_state.kindLabel = TotalsKindLabel(m_state.kind);
        fillComponentLists(true);
    }
    recomputeTotals();
}

// For each kind, lists the catalogue rows of the current duct class. Resistances are computed at
// the current flow, and identical texts are kept once.
void ModularUnit::fillComponentLists(bool afterCandidate)
{
    const double G = m_state.G;
    for (int k = 0; k < kComponentKinds; ++k) {
        const auto kind = ComponentKind(k);
        ComponentList &list = m_state.components[size_t(k)];
        list.items.clear();
        for (const ComponentRow &row : m_catalogue.components[size_t(k)]) {
            if (row.kanalIndex != m_state.ductClass)
                continue;
            // The " - " and " /" separators are what SplitComponentItem relies on to recover type
            // and model.
            QString text = row.tip.trimmed() + QStringLiteral(" - ") + row.model.trimmed() +
                           QStringLiteral("  /длина:") + lengthText(row.length) + QStringLiteral("мм");
            if (kind != ComponentKind::Insert) {
                // Refilled by a heater candidate, the filter items are written without the blank.
                const bool tight = afterCandidate && kind == ComponentKind::Filter;
                text += (tight ? QStringLiteral(" /сопр.") : QStringLiteral(" /сопр. ")) +
                        FormatRounded(resistanceOf(row, G)) + QStringLiteral("Па");
            }
            bool present = false;
            for (const ComponentItem &item : list.items)
                present = present || item.text == text;
            if (!present)
                list.items.push_back({text, false});
        }
        // Counts only grow and keep their values, so a count stays with a position rather than
        // with an item.
        if (list.counts.size() < list.items.size())
            list.counts.resize(list.items.size(), 1);
    }
}

const ComponentRow *ModularUnit::findComponent(ComponentKind kind, const QString &tip,
                                               const QString &model) const
{
    for (const ComponentRow &row : m_catalogue.components[size_t(kind)]) {
        // Returns the first row of the current duct class whose trimmed type and model match. Null
        // makes recomputeTotals count zero and makes handOver skip the item.
        if (row.kanalIndex == m_state.ductClass && row.tip.trimmed() == tip && row.model.trimmed() == model)
            return &row;
    }
    return nullptr;
}

void ModularUnit::recomputeTotals()
{
    UnitTotals t;
    t.shown = true;
    // Totals start from the free pressure and add the heater, the sized cooler and each checked
    // item times its count. Example: 200 Pa plus a 50 Pa heater plus two 20 Pa silencers gives 290
    // Pa.
    t.pressure = m_state.freePressure;
    const HeaterCandidate *heater = m_state.currentCandidate();
    // The heater and cooler count only after an input-page run; after a duct-page run only the
    // components add up.
    if (m_state.backPage == 1 && HeaterGroupShown(m_state.kind) && heater) {
        t.length = heater->length;
        t.pressure += heater->airResistance;
        t.cost = heater->cost;
    }
    if (m_state.backPage == 1 && CoolerGroupShown(m_state.kind) && m_state.cooler.sized) {
        t.length += m_state.cooler.length.value_or(0.0);
        t.pressure += m_state.cooler.airResistance;
        t.cost += m_state.cooler.cost.value_or(0);
    }
    m_state.composition.clear();
    const double G = m_state.G;
    for (int k = 0; k < kComponentKinds; ++k) {
        const auto kind = ComponentKind(k);
        const ComponentList &list = m_state.components[size_t(k)];
        for (size_t i = 0; i < list.items.size(); ++i) {
            if (!list.items[i].checked)
                continue;
            const auto [tip, model] = SplitComponentItem(list.items[i].text);
            const ComponentRow *row = findComponent(kind, tip, model);
            // The index i is the item's position, which is also its count's position.
            const int n = hasCounts(kind) ? componentCount(kind, int(i)) : 1;
            const double length = row ? row->length : 0.0;
            // Inserts add no air resistance.
            const double r = row && kind != ComponentKind::Insert ? resistanceOf(*row, G) : 0.0;
            t.length += n * length;
            t.cost += n * (row ? row->cost : 0);
            t.pressure += n * r;
            QString line = CompositionPrefix(kind) + tip + QStringLiteral(" - ") + model +
                           QStringLiteral(" /длина ") + (row ? lengthText(length) : QString()) +
                           QStringLiteral("мм");
            // Inserts show their piece count in place of a resistance; silencers show both.
            if (kind == ComponentKind::Insert)
                line += QStringLiteral(" / ") + QString::number(n) + QStringLiteral(" шт.");
            else
                line += QStringLiteral(" /сопр. ") + FormatRounded(r) + QStringLiteral("Па");
            if (kind == ComponentKind::Silencer)
                line += QStringLiteral(" / ") + QString::number(n) + QStringLiteral(" шт.");
            m_state.composition << line;
        }
    }
    m_state.totals = t;
}

void ModularUnit::setComponentChecked(ComponentKind kind, int index, bool checked)
{
    auto &items = m_state.components[size_t(kind)].items;
    if (index < 0 || index >= int(items.size()))
        return;
    items[size_t(index)].checked = checked;
    // Each change recomputes the totals at once.
    recomputeTotals();
}

int ModularUnit::componentCount(ComponentKind kind, int index) const
{
    const auto &counts = m_state.components[size_t(kind)].counts;
    // Kinds without counts, and positions without a stored count, read as 1.
    if (!hasCounts(kind) || index < 0 || index >= int(counts.size()))
        return 1;
    return counts[size_t(index)];
}

void ModularUnit::setComponentCount(ComponentKind kind, int index, int count)
{
    auto &counts = m_state.components[size_t(kind)].counts;
    // Setting a count beyond the stored ones grows the vector with ones first. Example: 0 is
    // stored as 1, and 25 as 10.
    if (!hasCounts(kind) || index < 0)
        return;
    if (index >= int(counts.size()))
        counts.resize(size_t(index) + 1, 1);
    counts[size_t(index)] = std::clamp(count, 1, kMaxCount);
    recomputeTotals();
}

QString ModularUnit::checkedPositions(ComponentKind kind) const
{
    std::vector<bool> checks;
    for (const ComponentItem &item : m_state.components[size_t(kind)].items)
        checks.push_back(item.checked);
    return PositionsText(checks);
}

// Totals are not recomputed here; recomputeTotals must follow for them to reflect the new checks.
void ModularUnit::setCheckedPositions(ComponentKind kind, const QString &positions)
{
    auto &items = m_state.components[size_t(kind)].items;
    const std::vector<bool> checks = ChecksFromPositions(positions, items.size());
    for (size_t i = 0; i < items.size(); ++i)
        items[i].checked = checks[i];
}

// Refuses until a run is done, while a heater kind after an input-page run has no candidate
// selected, or while the duct class is missing from the catalogue. Elements go in order: heater,
// cooler and condensing unit, then the checked components.
Validated<ModularHandOver> ModularUnit::handOver(const ModularInput &in) const
{
    using R = Validated<ModularHandOver>;
    const UnitState &s = m_state;
    if (!s.runDone)
        return R::refuse({QStringLiteral("Сначала выполните подбор элементов (кнопка \"Далее\").")});
    const bool withHeater = s.backPage == 1 && HeaterGroupShown(s.kind);
    const bool withCooler = s.backPage == 1 && CoolerGroupShown(s.kind) && s.cooler.sized;
    const HeaterCandidate *heater = s.currentCandidate();
    if (withHeater && !heater)
        return R::refuse(
            {QStringLiteral("Не выбран теплообменник: щелкните по столбцу подобранной модели.")});
    const DuctRow *duct = m_catalogue.duct(s.ductClass);
    if (!duct)
        return R::refuse(
            {QStringLiteral("Не выбран размер канала: в таблице PryamotKanal нет канала номер %1.")
                 .arg(s.ductClass)});

    ModularHandOver h;
    h.ductClass = s.ductClass;
    h.ductSection = duct->section;
    h.G = s.G;
    h.totals = s.totals;
    h.totalPressure = s.totals.pressure;
    h.fanFlow = RoundEven(s.G);
    h.fanPressure = RoundEven(s.totals.pressure);
    if (withHeater) {
        h.elements.push_back({QStringLiteral("Теплообменник"), heater->tip, heater->model,
                              heater->airResistance, heater->length, duct->section, heater->cost,
                              heater->count});
    }
    if (withCooler) {
        const CoolerResult &c = s.cooler;
        h.elements.push_back({QStringLiteral("Охладитель"), c.typeText, c.sizeLabel, c.airResistance,
                              c.length.value_or(0.0), duct->section, c.cost.value_or(0), 1});
        // The condensing unit has no resistance, length or section. A cooler type outside the
        // choices gives an empty type text.
        h.elements.push_back({QStringLiteral("ККБ"), CoolerTypeChoices().value(c.type), c.condensingUnit, 0,
                              0, QString(), RoundEven(c.condensingUnitPrice.value_or(0.0)), 1});
    }
    for (int k = 0; k < kComponentKinds; ++k) {
        const auto kind = ComponentKind(k);
        const ComponentList &list = s.components[size_t(k)];
        for (size_t i = 0; i < list.items.size(); ++i) {
            if (!list.items[i].checked)
                continue;
            const auto [tip, model] = SplitComponentItem(list.items[i].text);
            const ComponentRow *row = findComponent(kind, tip, model);
            // Checked items with no matching catalogue row are left out of the elements.
            if (!row)
                continue;
            const double r = kind == ComponentKind::Insert ? 0.0 : resistanceOf(*row, s.G);
            h.elements.push_back({ComponentElementName(kind), row->tip.trimmed(), row->model.trimmed(), r,
                                  row->length, duct->section, row->cost, componentCount(kind, int(i))});
        }
    }

    UnitPrintTexts &t = h.texts;
    t.heaterKind = HeaterKindOf(withHeater, withHeater ? heater->waterFlow : 0.0);
    // These texts come from the input fields as currently typed, not from the values of the last
    // run.
    t.flow = in.flow + QStringLiteral(" м3/час");
    t.freePressure = in.freePressure + QStringLiteral(" Па");
    t.heaterAirIn = in.tv1;
    t.heaterAirOut = in.tv2;
    t.coolerAirIn = in.coolerTv1;
    t.coolerAirOut = in.coolerTv2;
    t.maxVelocity = in.vmax + QStringLiteral(" м/сек");
    t.waterIn = in.tj1 + QStringLiteral(" град. Ц.");
    t.waterOut = in.tj2 + QStringLiteral(" град. Ц.");
    if (heater && withHeater)
        t.heaterColumn = CandidateColumn(*heater, s.G, duct->section).mid(2, 6);
    t.projectName = in.projectName;
    if (withCooler)
        t.coolerPower = CoolerValues(s.cooler).value(2);
    return R::accept(h);
}

// Copies the hand-over into the composition shape; the pressure comes from totalPressure, not from
// totals.
UnitComposition ModularHandOver::composition() const
{
    UnitComposition c;
    c.elements = elements;
    c.texts = texts;
    c.flow = G;
    c.totalPressure = totalPressure;
    c.totalLength = totals.length;
    c.totalCost = totals.cost;
    c.ductSize = ductSection;
    return c;
}

} // namespace zarnik
