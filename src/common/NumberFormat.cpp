#include "common/NumberFormat.h"

#include "platform/DecimalSeparator.h"

#include <cmath>
#include <cstdio>

namespace zarnik {

QString FormatGeneral(double x, int significantDigits, QChar separator)
{
    if (std::isnan(x))
        return QStringLiteral("NAN");
    if (std::isinf(x))
        return x > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", significantDigits, x);
    QString s = QString::fromLatin1(buf);
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        QString mantissa = s.left(e);
        QString exponent = s.mid(e + 1);
        bool negative = exponent.startsWith(QLatin1Char('-'));
        if (exponent.startsWith(QLatin1Char('+')) || negative)
            exponent.remove(0, 1);
        while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0')))
            exponent.remove(0, 1);
        s = mantissa + QLatin1Char('E') + (negative ? QStringLiteral("-") : QString()) + exponent;
    }
    s.replace(QLatin1Char('.'), separator);
    return s;
}

QString FormatGeneral(double x, int significantDigits)
{
    return FormatGeneral(x, significantDigits, DecimalSeparator::get());
}

QString FormatShortest(double x)
{
    return FormatGeneral(x, 15);
}

QString CutDecimals(const QString &numberText, int decimals)
{
    const QChar sep = DecimalSeparator::get();
    qsizetype pos = numberText.indexOf(sep);
    if (pos < 0)
        pos = numberText.indexOf(QLatin1Char('.'));
    if (pos < 0)
        return numberText;
    QString s = numberText;
    const qsizetype expPos = s.indexOf(QLatin1Char('E'));
    const QString exponent = expPos >= 0 ? s.mid(expPos) : QString();
    QString head = expPos >= 0 ? s.left(expPos) : s;
    head = head.left(pos + 1 + decimals);
    if (decimals == 0)
        head.chop(1);
    return head + exponent;
}

long long RoundEven(double x)
{
    return static_cast<long long>(std::nearbyint(x));
}

long long RoundHalfUp(double x)
{
    return static_cast<long long>(std::round(x));
}

QString FormatCurrency(double amount)
{
    const bool negative = amount < 0;
    const long long cents = std::llround(std::fabs(amount) * 100.0);
    const long long whole = cents / 100;
    const int fraction = int(cents % 100);
    QString digits = QString::number(whole);
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += QLatin1Char(' ');
        grouped += digits[i];
    }
    return (negative ? QStringLiteral("-") : QString()) + grouped + DecimalSeparator::get() +
           QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0')) + QStringLiteral(" р.");
}

} // namespace zarnik
