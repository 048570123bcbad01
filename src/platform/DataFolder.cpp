#include "platform/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace zarnik {

namespace {
QString g_override;
QString g_catalogue;

const QString kCatalogueFile = QStringLiteral("zarnik.sqlite");
// Where an installed program keeps its data, relative to its bin folder (the install rules put it
// there).
const QString kInstalledDataFolder = QStringLiteral("../share/zarnik");
} // namespace

QString DataFolder::path()
{
    if (!g_override.isEmpty())
        return g_override;
    if (QCoreApplication::instance())
        return locate(QCoreApplication::applicationDirPath());
    return QDir::currentPath();
}

QString DataFolder::locate(const QString &exeFolder)
{
    const QDir exeDir(exeFolder);
    const QString beside = QDir::cleanPath(exeDir.absolutePath());
    if (QFileInfo(QDir(beside).filePath(kCatalogueFile)).isFile())
        return beside;
    const QString installed = QDir::cleanPath(exeDir.absoluteFilePath(kInstalledDataFolder));
    if (QFileInfo(QDir(installed).filePath(kCatalogueFile)).isFile())
        return installed;
    return beside;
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
    return filePath(kCatalogueFile);
}

void DataFolder::setCataloguePath(const QString &path)
{
    g_catalogue = path.isEmpty() ? QString() : QDir(path).absolutePath();
}

} // namespace zarnik
