#pragma once
// Writing a file so that a failure never destroys the old one. QSaveFile writes a temporary file
// and renames it over the target on commit(); but commit() in Qt 6.4 ignores a failed final flush
// (a full disk, a file-size limit), which would put a cut file in place of the old one. Every save
// of the program finishes through here.
#include <QSaveFile>
#include <QString>

namespace zarnik {

// Opens `file` for writing; a target that exists and is not a regular file (a device, a pipe, a
// folder) is refused, never replaced. False with the reason in *error.
bool OpenSaveFile(QSaveFile &file, QString *error);

// Flushes and renames the temporary file over the target. On any failure the temporary file is
// dropped, the old file stays as it was, and *error says why. A write to a full disk can also come
// back short without any error set: the caller checks what every write() returned and cancels.
bool FinishSaveFile(QSaveFile &file, QString *error);

// The whole content of a file, written so: the target must be a regular file or new, every byte
// must reach the disk, and only then does the new file replace the old.
bool SaveBytes(const QString &path, const QByteArray &bytes, QString *error);

} // namespace zarnik
