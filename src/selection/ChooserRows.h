#pragma once
// A run's chooser as text lines, the way the command line prints it (select, smoke-select and the
// modular unit's fan block): one grid is one format.
#include "selection/SelectionRun.h"

#include <QString>
#include <QStringList>

namespace zarnik {

// A tab, line break or backslash inside a cell written \t, \n, \r, \\ so a row stays one line.
QString EscapedCell(QString text);
// The cells escaped and joined by tabs.
QString TabLine(const QStringList &cells);

// A header line (both header rows of each column joined), then one line per fan: its chooser cells,
// its unrounded operating flow, its efficiency and specific fan power at the operating point.
QStringList ChooserRowLines(const SelectionOutcome &outcome, FanFamily kind, bool unitFan = false);

} // namespace zarnik
