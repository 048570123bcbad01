#pragma once
// A selection asked for by name instead of by clicking, as the command line and a duty schedule
// give it: every choice left out stays as a fresh selection window of the family has it.
#include "selection/SelectionInput.h"

#include <optional>

namespace zarnik {

struct SelectionOptions
{
    FanFamily family = FanFamily::General;
    QString flow, pressure, temperature; // texts in the system's decimal notation
    std::optional<bool> fullPressureTab;
    std::optional<int> band;
    std::optional<int> fireClass;      // 0: 300 °C, 1: 400 °C, 2: 600 °C; else after the temperature
    std::optional<QStringList> series; // series of the tab; all of them when not given
    std::optional<QStringList> sizes;  // sizes; all of them when not given
    std::optional<QList<int>> poles;   // pole boxes to keep checked
    std::optional<QList<int>> phases;  // 1 and/or 3
};

// The window's inputs for the options on the family's lists. A series that is not on the tab is
// left out of the run and named in *unknownSeries (the first one), so the caller can refuse it
// after the window's own checks.
SelectionInput InputFromOptions(const SelectionOptions &options, const SelectionLists &lists,
                                QString *unknownSeries);

// The refusal of a series that is not on the chosen tab.
QString UnknownSeriesMessage(const QString &series, bool fullPressureTab, const QStringList &tabSeries);

} // namespace zarnik
