#pragma once
// The report export of the step-by-step calculators: the input echo, two empty lines, then the
// report of numbered equations.
#include <QStringList>

namespace zarnik {

QStringList TextExportLines(const QStringList &echo, const QStringList &report);

} // namespace zarnik
