#pragma once
// Files the user names (project files, schedules): read without ever blocking and never without a
// bound, and found by the bytes of their name as given.
//
// A name on the command line is a string of bytes; a name unpacked from a Windows archive may not be
// valid UTF-8 (a cp1251 name). Such bytes are kept in the QString as the low surrogates U+DC80..U+DCFF
// (one per byte, the "surrogate escape" of other tools) and turned back into the same bytes when the
// file is opened, so the file is found under the name it has.
#include <QByteArray>
#include <QString>

namespace zarnik {

// The QString of a file name given as bytes (argv): valid UTF-8 decoded, every other byte escaped.
QString FileNameFromBytes(const QByteArray &bytes);
// The bytes to open a file by: escaped bytes restored, everything else as UTF-8.
QByteArray FileNameBytes(const QString &name);

enum class UserFileError {
    None,
    Missing,    // nothing at the path
    NotRegular, // a folder, a device, a pipe or a socket: never opened for reading
    TooLarge,   // larger than the reader's bound
    Unreadable, // could not be opened or read (systemError says why)
};

struct UserFileRead
{
    UserFileError error = UserFileError::None;
    QByteArray bytes;    // at most `limit` bytes from the start
    qint64 size = -1;    // the file's size, when it was opened
    QString systemError; // the system's words for Unreadable

    bool ok() const { return error == UserFileError::None; }
};

// Reads a regular file from its start. A FIFO or device is refused before anything is read from it
// (opening one never waits for a writer). With `refuseLarger` a file longer than `limit` is refused
// as TooLarge; without, only its first `limit` bytes are read.
UserFileRead ReadUserFile(const QString &path, qint64 limit, bool refuseLarger);

// The words for a failed read, after "Не удается открыть файл <path>: ".
QString UserFileErrorText(const UserFileRead &read, qint64 limit);

} // namespace zarnik
