#pragma once
// The state of a modular unit as text blocks ("[Теплообменники]", "[Охладитель]", "[Каналы]",
// "[Итого]"), the cells exactly as the window shows them, one tab between cells.
#include "modular/ModularUnit.h"

#include <QStringList>

namespace zarnik {

// The caption of each total as the window shows it (the kind label joined to the first one).
QStringList TotalsCaptions(const QString &kindLabel);

QStringList ModularReportLines(const ModularUnit &unit);

} // namespace zarnik
