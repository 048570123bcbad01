#pragma once
// zarnik-cli modular --fan [NAME]: the unit's fan selection and composition blocks, printed after
// the unit's own blocks.
#include "modular/UnitComposition.h"

#include <QString>
#include <QTextStream>

namespace zarnik {

// Prints "[Вентиляторы]" and "[Состав]" for the unit (see modular/UnitFanBlocks.h) to `out`, or the
// refusal's messages to `err`; returns the command's exit code. `fanName` empty: the first fan.
int PrintModularFanBlocks(const UnitComposition &unit, const QString &fanName, QTextStream &out,
                          QTextStream &err);

} // namespace zarnik
