#include "cli/Command.h"

namespace zarnik {

const QList<CliCommand> &CliCommands()
{
    // One command a line, in the order the help lists them.
    static const QList<CliCommand> commands = {
        SelectCommand(),         //
        SmokeSelectCommand(),    //
        SeriesCommand(),         //
        ModularCommand(),        //
        CurtainCommand(),        //
        TornCommand(),           //
        SmokeCalcCommand(),      //
        PressurizationCommand(), //
        ScheduleCommand(),       //
    };
    return commands;
}

int CliFail(QTextStream &err, const QStringList &messages, int code)
{
    for (const QString &m : messages)
        err << m << '\n';
    err.flush();
    return code;
}

} // namespace zarnik
