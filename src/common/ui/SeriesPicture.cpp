/*
 * Looks up a series picture in the data folder. The folder's .png and .bmp files are indexed once
 * by lower-cased base name, and the index is rebuilt whenever DataFolder::path() changes.
 */
#include "common/ui/SeriesPicture.h"

#include "platform/DataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPixmap>

namespace zarnik {

QIcon SeriesPicture(const QString &series, int size)
{
    static QHash<QString, QString> files;
    static QString indexedFolder;
    if (indexedFolder != DataFolder::path()) {
        files.clear();
        indexedFolder = DataFolder::path();
        const QDir dir(indexedFolder);
        for (const QString &name :
             dir.entryList({QStringLiteral("*.png"), QStringLiteral("*.bmp")}, QDir::Files))
            files.insert(QFileInfo(name).completeBaseName().toLower(), dir.filePath(name));
    }
    const QString key = series.toLower();
    // The "_128" list picture wins over the plain one; e.g. "abc_128.png" is used before
    // "abc.bmp".
    QString path = files.value(key + QStringLiteral("_128"));
    if (path.isEmpty())
        path = files.value(key);
    if (path.isEmpty())
        return {};
    QPixmap pm(path);
    if (pm.isNull())
        return {};
    return QIcon(pm.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace zarnik
