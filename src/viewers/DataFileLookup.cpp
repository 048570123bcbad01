/*
 * Looks up data-folder files by name, trying the name as given and then its RusToLat form when
 * that differs. FindDataFile returns the first existing path; the two loaders stop at the first
 * successful load. An empty name gives an empty path or false.
 */
#include "viewers/DataFileLookup.h"

#include "common/Str.h"
#include "platform/DataFolder.h"
#include "platform/RichText.h"

#include <QFileInfo>
#include <QImage>
#include <QStringList>

namespace zarnik {

namespace {
QStringList candidates(const QString &name)
{
    // The given name is tried first, and the RusToLat form is added only when it differs, so no
    // name is tried twice.
    QStringList names{name};
    const QString latin = RusToLat(name);
    if (latin != name)
        names << latin;
    return names;
}
} // namespace

QString FindDataFile(const QString &name)
{
    if (name.isEmpty())
        return {};
    for (const QString &n : candidates(name)) {
        const QString path = DataFolder::filePath(n);
        // Only a regular file counts, so a directory of that name is skipped.
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

bool LoadPictureWithFallback(QImage &image, const QString &name)
{
    if (name.isEmpty())
        return false;
    for (const QString &n : candidates(name)) {
        // Loading into a local image leaves the caller's image untouched when every candidate
        // fails.
        QImage loaded;
        if (loaded.load(DataFolder::filePath(n))) {
            image = loaded;
            return true;
        }
    }
    return false;
}

bool LoadDocumentWithFallback(QTextDocument *doc, const QString &name)
{
    if (name.isEmpty())
        return false;
    for (const QString &n : candidates(name)) {
        if (LoadRichTextFile(DataFolder::filePath(n), doc))
            return true;
    }
    return false;
}

QString MissingPictureMessage(const QString &fileName)
{
    return QStringLiteral("Не найден файл:  ") + fileName +
           QStringLiteral("   в каталоге из которого запущена программа");
}

} // namespace zarnik
