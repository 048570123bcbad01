/*
 * Converts file names between raw bytes and QString and reads user-named files under a size bound.
 * FileNameFromBytes walks the bytes with validSequence, decoding each valid UTF-8 sequence and
 * turning every other byte into one escape character. FileNameBytes undoes this, so a name built
 * from bytes goes back to the same bytes. ReadUserFile opens by those bytes: on Unix through a
 * non-blocking descriptor whose type and size are judged by fstat before reading; elsewhere
 * through QFileInfo and QFile. UserFileErrorText gives the words for the error it left.
 */
#include "platform/UserFile.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zarnik {

namespace {

// Byte b becomes U+DC00 + b. Bytes below 0x80 are always valid UTF-8, so only U+DC80..U+DCFF ever
// occur; a lone cp1251 byte 0xC0 becomes U+DCC0.
constexpr char16_t kEscapeBase = 0xDC00;

// Length of the valid UTF-8 sequence at `i`, or 0 when the byte there starts none (overlong forms,
// surrogates and values beyond U+10FFFF are not valid either).
int validSequence(const QByteArray &b, qsizetype i)
{
    // Past the end `at` yields 0, which fails `cont`, so a sequence cut short by the end of the
    // name is invalid rather than read out of range.
    const auto at = [&](qsizetype k) { return k < b.size() ? uchar(b[k]) : 0u; };
    const uint c = at(i);
    const auto cont = [&](qsizetype k) { return (at(k) & 0xC0u) == 0x80u; };
    if (c < 0x80)
        return 1;
    // 0xC0 and 0xC1 are left out because they can only begin overlong two-byte forms.
    if (c >= 0xC2 && c <= 0xDF)
        return cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        const uint c1 = at(i + 1);
        // After 0xE0 a second byte below 0xA0 would be overlong; after 0xED one of 0xA0 or more
        // would encode a surrogate U+D800..U+DFFF.
        if (!cont(i + 1) || !cont(i + 2) || (c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 >= 0xA0))
            return 0;
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        // After 0xF0 a second byte below 0x90 is overlong; after 0xF4 one of 0x90 or more lies
        // beyond U+10FFFF.
        const uint c1 = at(i + 1);
        if (!cont(i + 1) || !cont(i + 2) || !cont(i + 3) || (c == 0xF0 && c1 < 0x90) ||
            (c == 0xF4 && c1 >= 0x90))
            return 0;
        return 4;
    }
    // A lone continuation byte (0x80..0xBF) and the leads 0xF5..0xFF start nothing.
    return 0;
}

} // namespace

QString FileNameFromBytes(const QByteArray &bytes)
{
    QString name;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const int n = validSequence(bytes, i);
        // For the bytes "A", 0xC0, "B" this gives "A", U+DCC0, "B": the invalid byte is escaped
        // and decoding resumes at the next byte.
        if (n == 0) {
            name += QChar(char16_t(kEscapeBase + uchar(bytes[i])));
            ++i;
            continue;
        }
        // Exactly the n bytes of the sequence are decoded, never a partial one.
        name += QString::fromUtf8(bytes.constData() + i, n);
        i += n;
    }
    return name;
}

QByteArray FileNameBytes(const QString &name)
{
    QByteArray bytes;
    qsizetype i = 0;
    while (i < name.size()) {
        const char16_t u = name[i].unicode();
        // Only the range that FileNameFromBytes can produce is turned back into a byte;
        // U+DC00..U+DC7F are not, and go out as UTF-8 with the surrounding run.
        if (u >= kEscapeBase + 0x80 && u <= kEscapeBase + 0xFF) {
            bytes += char(u - kEscapeBase);
            ++i;
            continue;
        }
        // A run of ordinary characters (surrogate pairs stay together).
        qsizetype j = i;
        // The run is taken up to the next escape so that a surrogate pair is never split between
        // two toUtf8 calls.
        while (j < name.size() &&
               !(name[j].unicode() >= kEscapeBase + 0x80 && name[j].unicode() <= kEscapeBase + 0xFF))
            ++j;
        bytes += name.mid(i, j - i).toUtf8();
        i = j;
    }
    return bytes;
}

UserFileRead ReadUserFile(const QString &path, qint64 limit, bool refuseLarger)
{
    UserFileRead r;
    // An empty path is reported as Missing without touching the file system.
    if (path.isEmpty()) {
        r.error = UserFileError::Missing;
        return r;
    }
#ifdef Q_OS_UNIX
    // Non-blocking: opening a FIFO for reading would otherwise wait for a writer forever. The type
    // is then judged on the open descriptor, so a name swapped in between cannot slip past.
    const int fd = ::open(FileNameBytes(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // ENOENT and ENOTDIR mean nothing is at the path; any other failure is Unreadable, with
        // the system's text kept for UserFileErrorText.
        r.error = (errno == ENOENT || errno == ENOTDIR) ? UserFileError::Missing : UserFileError::Unreadable;
        r.systemError = QString::fromLocal8Bit(std::strerror(errno));
        return r;
    }
    struct stat st;
    // S_ISREG refuses folders, FIFOs, devices and sockets before a single byte is read from them.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        r.error = UserFileError::NotRegular;
        ::close(fd);
        return r;
    }
    r.size = qint64(st.st_size);
    // The size from fstat lets a large file be refused before any buffer is allocated.
    if (refuseLarger && r.size > limit) {
        r.error = UserFileError::TooLarge;
        ::close(fd);
        return r;
    }
    // Read up to one byte past the bound: a file that grew since fstat is still caught.
    const qint64 want = refuseLarger ? limit + 1 : limit;
    // The buffer is the smaller of the bound and size + 1: with a 10 MB limit a 2000-byte file
    // gets 2001 bytes, so the read needs no full-bound allocation yet still sees a file that grew.
    r.bytes.resize(qsizetype(std::min<qint64>(want, std::max<qint64>(r.size, 0) + 1)));
    qint64 got = 0;
    while (got < r.bytes.size()) {
        const ssize_t n = ::read(fd, r.bytes.data() + got, size_t(r.bytes.size() - got));
        // A read interrupted by a signal is retried instead of failing.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            r.error = UserFileError::Unreadable;
            r.systemError = QString::fromLocal8Bit(std::strerror(errno));
            ::close(fd);
            return r;
        }
        // End of file: a file that shrank since fstat simply yields fewer bytes.
        if (n == 0)
            break;
        got += n;
    }
    ::close(fd);
    // Cuts the buffer to the bytes actually read.
    r.bytes.truncate(qsizetype(got));
#else
    // Without descriptors the type and size are checked by path, and the file is then opened
    // separately.
    const QFileInfo info(path);
    if (!info.exists()) {
        r.error = UserFileError::Missing;
        return r;
    }
    if (!info.isFile()) {
        r.error = UserFileError::NotRegular;
        return r;
    }
    r.size = info.size();
    if (refuseLarger && r.size > limit) {
        r.error = UserFileError::TooLarge;
        return r;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        r.error = UserFileError::Unreadable;
        r.systemError = file.errorString();
        return r;
    }
    // One byte past the bound is asked for so that the check below can see an over-long file.
    r.bytes = file.read(refuseLarger ? limit + 1 : limit);
#endif
    // With limit 100 and 101 bytes read the file is TooLarge and its bytes are dropped, while
    // `size` keeps what was measured.
    if (refuseLarger && r.bytes.size() > limit) {
        r.error = UserFileError::TooLarge;
        r.bytes.clear();
    }
    return r;
}

QString UserFileErrorText(const UserFileRead &read, qint64 limit)
{
    switch (read.error) {
    case UserFileError::None:
        return QString();
    case UserFileError::Missing:
        return QStringLiteral("файл не найден");
    case UserFileError::NotRegular:
        return QStringLiteral("это не обычный файл");
    case UserFileError::TooLarge:
        // Whole megabytes by integer division: 10485760 gives "10"; a bound below 1 MB shows as 0.
        return QStringLiteral("файл больше %1 МБ").arg(limit / (1024 * 1024));
    case UserFileError::Unreadable:
        break;
    }
    // Unreadable falls through to the system's own words.
    return read.systemError;
}

} // namespace zarnik
