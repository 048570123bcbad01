#include "cli/Command.h"

namespace zarnik {

const QList<CliCommand> &CliCommands()
{
    static const QList<CliCommand> commands = {SelectCommand(), SmokeSelectCommand(), SmokeCalcCommand(),
                                               ScheduleCommand()};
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
