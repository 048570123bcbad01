#pragma once
// The selection of one modular supply unit: the duct list, the two runs of "Далее", applying a
// heater candidate, the component lists with their checks and counts, the running totals and the
// hand-over to the fan selection. The window and the command line drive it; it shows nothing.
#include "common/Calculation.h"
#include "modular/ModularCatalogue.h"
#include "modular/ModularInput.h"
#include "modular/UnitState.h"

namespace zarnik {

struct ModularRunOutcome
{
    CalcStatus status = CalcStatus::Done; // Done or Refused
    InputFailure failure;
};

class ModularUnit
{
public:
    ModularUnit(ModularCatalogue catalogue, int kind);

    const UnitState &state() const { return m_state; }
    const ModularCatalogue &catalogue() const { return m_catalogue; }
    int kind() const { return m_state.kind; }

    // The duct list for the duct page's flow and maximum velocity. A text that is no number leaves
    // everything as it was; a value of zero or less gives the message to show.
    std::optional<InputFailure> refreshDucts(const QString &flowText, const QString &vmaxText);
    void setCurrentDuctRow(int row);

    // "Далее>>" on the duct page and "Далее >>" on the input page.
    ModularRunOutcome runWithoutExchangers(const ModularInput &in);
    ModularRunOutcome runWithExchangers(const ModularInput &in);

    // A click on column `column` of the candidate grid (after a run from the input page only).
    void applyCandidate(int column);

    void setComponentChecked(ComponentKind kind, int index, bool checked);
    // Piece counts of silencer and insert items, 1..10.
    int componentCount(ComponentKind kind, int index) const;
    void setComponentCount(ComponentKind kind, int index, int count);
    void recomputeTotals();
    // The failure naming the flow when a total is no number (components checked after a run with a
    // flow of 1e200 m3/h); nothing when both are numbers.
    std::optional<InputFailure> nonFiniteTotals() const;

    // Problems with product data met since the last call (a cooler or unit missing from its
    // table); the run goes on without the missing values, but the user is told.
    QStringList takeWarnings();

    // Zero-based positions of the checked items, each followed by ";".
    QString checkedPositions(ComponentKind kind) const;
    // Checks exactly the listed positions (positions beyond the list are ignored).
    void setCheckedPositions(ComponentKind kind, const QString &positions);

    // What "Подбор вентилятора>>" hands on; a failure when no duct (or, after a run with heat
    // exchangers, no heater) has been chosen yet.
    Validated<ModularHandOver> handOver(const ModularInput &in) const;

private:
    void fillComponentLists(bool afterCandidate);
    void sizeCoolerInClass();
    void noteCoolerGaps();
    void warn(const QString &text);
    const ComponentRow *findComponent(ComponentKind kind, const QString &tip, const QString &model) const;

    ModularCatalogue m_catalogue;
    UnitState m_state;
    QStringList m_warnings;
};

// Positions list "0;2;" of a vector of checks, and back (for the heater type lists).
QString PositionsText(const std::vector<bool> &checks);
std::vector<bool> ChecksFromPositions(const QString &positions, size_t count);

// Splits a component item text into its type and model: the type before the first " - ", the
// model after it up to the first " /", both trimmed; only the first 60 characters count.
std::pair<QString, QString> SplitComponentItem(const QString &itemText);

// The rating of an air velocity in a duct: "рекомендуемо" 3..4 m/s, "приемлемо" 2..3 and 4..5,
// "нежелательно" below 2 and from 5.
QString VelocityRating(double v);

// Composition prefixes and element names of the component kinds.
QString CompositionPrefix(ComponentKind kind);
QString ComponentElementName(ComponentKind kind);

} // namespace zarnik
