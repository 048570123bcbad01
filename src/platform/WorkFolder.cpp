/*
 * Resolves the working folder: a path given to setPath wins, otherwise the first non-empty of
 * TEMP, temp and TMP, otherwise QDir::tempPath(), always ending in a separator, so filePath only
 * appends the name.
 */
#include "platform/WorkFolder.h"

#include <QDir>
#include <QtGlobal>

namespace zarnik {

namespace {
// Empty means no override; setPath("") returns to the environment rule.
QString g_override;

QString withSeparator(QString p)
{
    if (!p.endsWith(QLatin1Char('/')) && !p.endsWith(QDir::separator()))
        p += QLatin1Char('/');
    return p;
}
} // namespace

QString WorkFolder::path()
{
    if (!g_override.isEmpty())
        return withSeparator(g_override);
    for (const char *name : {"TEMP", "temp", "TMP"}) {
        QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            return withSeparator(value);
    }
    return withSeparator(QDir::tempPath());
}

QString WorkFolder::filePath(const QString &name)
{
    return path() + name;
}

void WorkFolder::setPath(const QString &path)
{
    g_override = path;
}

} // namespace zarnik
