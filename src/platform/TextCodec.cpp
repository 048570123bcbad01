#include "platform/TextCodec.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <iconv.h>

namespace zarnik {

namespace {
// Qt converts Windows-1251 through ICU when it is built with it; iconv from the C library
// covers a Qt built without ICU.
QByteArray iconvConvert(const char *to, const char *from, const QByteArray &in)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    QByteArray out(in.size() * 4 + 16, '\0');
    char *src = const_cast<char *>(in.constData());
    size_t srcLeft = size_t(in.size());
    char *dst = out.data();
    size_t dstLeft = size_t(out.size());
    while (srcLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == size_t(-1)) {
            // Skip a byte that has no mapping (0x98 in cp1251) instead of failing the whole text.
            ++src;
            --srcLeft;
        }
    }
    iconv_close(cd);
    out.truncate(out.size() - int(dstLeft));
    return out;
}
} // namespace

QString fromCp1251(const QByteArray &bytes)
{
    QStringDecoder decoder("windows-1251");
    if (decoder.isValid())
        return decoder.decode(bytes);
    return QString::fromUtf8(iconvConvert("UTF-8", "CP1251", bytes));
}

QByteArray toCp1251(const QString &text)
{
    QStringEncoder encoder("windows-1251");
    if (encoder.isValid())
        return encoder.encode(text);
    return iconvConvert("CP1251", "UTF-8", text.toUtf8());
}

QString readTextFile(const QString &path, bool *ok)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    const QByteArray bytes = f.readAll();
    if (ok)
        *ok = true;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString asUtf8 = utf8.decode(bytes);
    if (!utf8.hasError())
        return asUtf8;
    return fromCp1251(bytes);
}

} // namespace zarnik
