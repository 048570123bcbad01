#pragma once
// The modular unit's fan selection without windows, for the command line: the unit's composition
// is written, its fan is selected as the fan window starts it when the unit hands it over, and the
// result is printed as two blocks, "[Вентиляторы]" (the chooser rows, as `zarnik-cli select`
// prints them) and "[Состав]" (one line per Elements.db row in order, then the chosen fan).
#include "common/Calculation.h"
#include "modular/UnitComposition.h"
#include "selection/SelectionRun.h"

#include <QString>
#include <QStringList>

namespace zarnik {

struct UnitFanBlocks
{
    CalcStatus status = CalcStatus::Failure;
    QStringList messages; // the window's messages when status is not Done
    QString text;         // the two blocks, each headed by its name in brackets, one empty line between
};

// `fanName` empty: the first accepted fan; otherwise the accepted fan of that displayed name
// (case ignored). A unit whose run accepts no fan keeps its written composition.
UnitFanBlocks MakeUnitFanBlocks(const UnitComposition &unit, const QString &fanName = QString());

} // namespace zarnik
