/*
 * Finds the data folder and the catalogue file inside it, with process-wide overrides kept in two
 * file-local strings. path() returns the override set by setPath if there is one; otherwise it
 * returns the folder located from the executable's folder, or the current folder when no
 * application object exists. filePath and cataloguePath build on path(). holds() compares a path,
 * with its links resolved, against the canonical data folder.
 */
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
    // Before a QCoreApplication exists the executable's folder is not available, so the current
    // folder is the fallback.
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
    // absoluteFilePath joins the relative folder to the executable's folder, and cleanPath folds
    // away the "..". For example, /usr/bin gives /usr/share/zarnik.
    const QString installed = QDir::cleanPath(exeDir.absoluteFilePath(kInstalledDataFolder));
    if (QFileInfo(QDir(installed).filePath(kCatalogueFile)).isFile())
        return installed;
    return beside;
}

void DataFolder::setPath(const QString &path)
{
    // The path is made absolute at the time of the call, so the override does not depend on the
    // current folder afterwards.
    g_override = path.isEmpty() ? QString() : QDir(path).absolutePath();
}

namespace {
// The path with every existing part resolved (links, "..", "."); the parts that do not exist yet
// are appended as written.
QString resolvedPath(const QString &path)
{
    QString head = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList rest;
    // Strips trailing parts until an existing ancestor is found, keeping the stripped names in
    // order; a root, whose parent is itself, stops the walk. For example, /data/out/new.csv with
    // only /data existing gives the head /data and the rest out, new.csv.
    while (!QFileInfo::exists(head)) {
        const QFileInfo info(head);
        if (info.path() == head)
            break;
        rest.prepend(info.fileName());
        head = info.path();
    }
    const QString canonical = QFileInfo(head).canonicalFilePath();
    // canonicalFilePath is empty when even the ancestor cannot be resolved; the cleaned absolute
    // path is then returned unresolved.
    if (canonical.isEmpty())
        return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return QDir::cleanPath(rest.isEmpty() ? canonical
                                          : canonical + QLatin1Char('/') + rest.join(QLatin1Char('/')));
}
} // namespace

bool DataFolder::holds(const QString &path)
{
    // An empty canonical path means the data folder does not exist, so no path can lie in it.
    const QString folder = QFileInfo(DataFolder::path()).canonicalFilePath();
    if (folder.isEmpty() || path.isEmpty())
        return false;
    const QString target = resolvedPath(path);
    // The appended '/' keeps a sibling such as /share/zarnik2 from counting as inside
    // /share/zarnik.
    return target == folder || target.startsWith(folder + QLatin1Char('/'));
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
