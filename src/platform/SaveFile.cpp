/*
 * Backs every save: OpenSaveFile refuses targets that are not regular files and opens the
 * temporary file, the caller writes, and FinishSaveFile flushes and commits. SaveBytes chains
 * these for one byte array. Each failure path calls cancelWriting() and then commit(), which drops
 * the temporary file and keeps the old one.
 */
#include "platform/SaveFile.h"

#include <QFileInfo>

namespace zarnik {

bool OpenSaveFile(QSaveFile &file, QString *error)
{
    // QFileInfo follows a link, so a link to a device counts as the device.
    const QFileInfo target(file.fileName());
    if (target.exists() && !target.isFile()) {
        if (error)
            *error = QStringLiteral("это не обычный файл");
        return false;
    }
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool FinishSaveFile(QSaveFile &file, QString *error)
{
    // error() is checked as well, so a write that failed earlier is caught even when this flush
    // succeeds.
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        file.commit(); // drops the temporary file
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool SaveBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    if (!OpenSaveFile(file, error))
        return false;
    // A short write with no error set is reported as a full disk.
    if (file.write(bytes) != bytes.size()) {
        if (error)
            *error = file.error() != QFileDevice::NoError ? file.errorString()
                                                          : QStringLiteral("недостаточно места на диске");
        file.cancelWriting();
        file.commit();
        return false;
    }
    return FinishSaveFile(file, error);
}

} // namespace zarnik
