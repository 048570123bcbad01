/*
 * Makes Latin-named copies of a folder's pictures and documents. TransliterateFileNames lists the
 * files of each mask and skips names RusToLat leaves unchanged. It copies the rest through
 * copyReplacing, which streams the source into a QSaveFile. Each outcome becomes a log line that
 * is both returned and handed to the callback.
 */
#include "app/FileTransliteration.h"

#include "platform/SaveFile.h"

#include "common/Str.h"

#include <QDir>
#include <QFile>

namespace zarnik {

namespace {
// Writes through a temporary file that replaces the target only when complete, so a failed copy
// never leaves a truncated picture under the Latin name.
bool copyReplacing(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!OpenSaveFile(out, nullptr))
        return false;
    QByteArray chunk;
    // Reads 64 KiB (1 << 16) at a time; an empty read ends the loop both at end of file and on a
    // read error.
    while (!(chunk = in.read(1 << 16)).isEmpty()) {
        if (out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            break;
        }
    }
    // A read error therefore needs its own check here, so a partly read source is not committed as
    // the copy.
    if (in.error() != QFileDevice::NoError)
        out.cancelWriting();
    return FinishSaveFile(out, nullptr);
}
} // namespace

QStringList TransliterateFileNames(const QString &folder,
                                   const std::function<void(const QString &line)> &onLine)
{
    QStringList log;
    const QDir dir(folder);
    const QDir::Filters filters = QDir::Files | QDir::Hidden | QDir::System;
    for (const QString &mask : {QStringLiteral("*.bmp"), QStringLiteral("*.rtf")}) {
        const QStringList names = dir.entryList({mask}, filters, QDir::Name);
        for (const QString &name : names) {
            const QString latin = RusToLat(name);
            if (latin == name)
                continue;
            QString line = name + QStringLiteral(" -> ") + latin;
            if (!copyReplacing(dir.filePath(name), dir.filePath(latin)))
                line += QStringLiteral("   (не удалось скопировать)");
            log << line;
            if (onLine)
                onLine(line);
        }
    }
    return log;
}

} // namespace zarnik
