/*
 * Builds the unit's fan and composition blocks and prints their text, or prints the refusal
 * messages and returns the exit code of that non-Done status.
 */
#include "cli/ModularFanBlocks.h"

#include "cli/Command.h"
#include "modular/UnitFanBlocks.h"

namespace zarnik {

int PrintModularFanBlocks(const UnitComposition &unit, const QString &fanName, QTextStream &out,
                          QTextStream &err)
{
    const UnitFanBlocks blocks = MakeUnitFanBlocks(unit, fanName);
    if (blocks.status != CalcStatus::Done)
        return CliFail(err, blocks.messages, ExitCode(blocks.status));
    out << blocks.text;
    out.flush();
    return ExitCode(CalcStatus::Done);
}

} // namespace zarnik
