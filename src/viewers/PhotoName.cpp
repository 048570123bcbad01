#include "viewers/PhotoName.h"

#include "platform/TextCodec.h"

#include <algorithm>

namespace zarnik {

namespace {
// Byte order of the code page the names were sorted in (Cyrillic letters above the digits and
// punctuation, Ё apart from the alphabet), not the order of Unicode code points.
int compareCp1251(const QString &a, const QString &b)
{
    const QByteArray x = toCp1251(a);
    const QByteArray y = toCp1251(b);
    const auto *xs = reinterpret_cast<const unsigned char *>(x.constData());
    const auto *ys = reinterpret_cast<const unsigned char *>(y.constData());
    if (std::lexicographical_compare(xs, xs + x.size(), ys, ys + y.size()))
        return -1;
    if (std::lexicographical_compare(ys, ys + y.size(), xs, xs + x.size()))
        return 1;
    return 0;
}
} // namespace

QString PhotoSeries(const QString &fanName)
{
    QString s = fanName.left(15);
    const qsizetype blank = s.indexOf(QLatin1Char(' '));
    if (blank >= 0)
        s.truncate(blank);
    return s;
}

QString PhotoFileName(const QString &fanName, bool smoke)
{
    const QString s = fanName.left(15);
    QString suffix;
    if (!smoke && compareCp1251(s, QStringLiteral("ЯРМА 3,15-4-3")) >= 0 &&
        compareCp1251(s, QStringLiteral("ЯРМА 4,5-8-3")) <= 0)
        suffix = QStringLiteral("b");
    return PhotoSeries(fanName) + suffix + QStringLiteral(".bmp");
}

} // namespace zarnik
