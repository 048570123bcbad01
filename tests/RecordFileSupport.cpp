#include "RecordFileSupport.h"

#include <QFile>

namespace zarnik::test {

QByteArray ReadFileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size()) << path.toStdString();
}

QByteArray ShortStringAt(const QByteArray &record, int offset)
{
    return record.mid(offset + 1, quint8(record[offset]));
}

qint32 Int32At(const QByteArray &record, int offset)
{
    // Assembled byte by byte: the offsets need not be aligned and the test machine's byte order
    // does not matter.
    return qint32(quint8(record[offset]) | quint8(record[offset + 1]) << 8 |
                  quint8(record[offset + 2]) << 16 | quint32(quint8(record[offset + 3])) << 24);
}

} // namespace zarnik::test
