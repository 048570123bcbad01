#include "platform/DataFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace zarnik {

namespace {
QString g_override;
QString g_catalogue;
} // namespace

QString DataFolder::path()
{
    if (!g_override.isEmpty())
        return g_override;
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void DataFolder::setPath(const QString &path)
{
    g_override = path.isEmpty() ? QString() : QDir(path).absolutePath();
}

bool DataFolder::makeCurrent()
{
    return QDir::setCurrent(path());
}

QString DataFolder::filePath(const QString &name)
{
    return QDir(path()).filePath(name);
}

QString DataFolder::cataloguePath()
{
    if (!g_catalogue.isEmpty())
        return g_catalogue;
    return filePath(QStringLiteral("zarnik.sqlite"));
}

void DataFolder::setCataloguePath(const QString &path)
{
    g_catalogue = path.isEmpty() ? QString() : QDir(path).absolutePath();
}

} // namespace zarnik
