/*
 * Writes doubles as text for the screen, reports and files. It offers a general form built on
 * snprintf's %g with the exponent rewritten, and a cut of decimals in such texts. It also rounds
 * to integers without ever converting an out-of-range double, and writes a rouble amount with
 * grouped thousands. The locale-following variants ask DecimalSeparator for the separator at each
 * call.
 */
#include "common/NumberFormat.h"

#include "platform/DecimalSeparator.h"

#include <cmath>
#include <cstdio>
#include <limits>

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
    // Rewrites the exponent: 12345678 with 6 digits gives "1.23457e+07", which becomes
    // "1.23457E7". 0.00001 gives "1e-05", which becomes "1E-5".
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        QString mantissa = s.left(e);
        QString exponent = s.mid(e + 1);
        bool negative = exponent.startsWith(QLatin1Char('-'));
        if (exponent.startsWith(QLatin1Char('+')) || negative)
            exponent.remove(0, 1);
        // Leading zeros go, but one digit always stays, so "e+00" becomes "E0".
        while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0')))
            exponent.remove(0, 1);
        s = mantissa + QLatin1Char('E') + (negative ? QStringLiteral("-") : QString()) + exponent;
    }
    // Runs after the exponent rewrite. Only the mantissa can hold a '.'.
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
    // Looks for the system separator first, then '.'. A text with neither is returned unchanged.
    qsizetype pos = numberText.indexOf(sep);
    if (pos < 0)
        pos = numberText.indexOf(QLatin1Char('.'));
    if (pos < 0)
        return numberText;
    QString s = numberText;
    const qsizetype expPos = s.indexOf(QLatin1Char('E'));
    const QString exponent = expPos >= 0 ? s.mid(expPos) : QString();
    QString head = expPos >= 0 ? s.left(expPos) : s;
    // Keeps the separator and `decimals` characters after it. With ',' and 2 decimals, "3,14159"
    // (pos 1) becomes "3,14" and "1,23457E7" becomes "1,23E7". With 0 decimals, "3," loses its
    // separator and gives "3".
    head = head.left(pos + 1 + decimals);
    if (decimals == 0)
        head.chop(1);
    return head + exponent;
}

namespace {

// 2^63: the first double that no long long holds. Converting such a double to an integer is
// undefined behaviour, so the rounding helpers stop short of it.
constexpr double kIntegerLimit = 9223372036854775808.0;

// NaN gives 0. Infinities and values beyond long long fall to its limits. -2^63 itself fits, which
// is why the lower test is strict.
long long saturated(double rounded)
{
    if (std::isnan(rounded))
        return 0;
    if (rounded >= kIntegerLimit)
        return std::numeric_limits<long long>::max();
    if (rounded < -kIntegerLimit)
        return std::numeric_limits<long long>::min();
    return static_cast<long long>(rounded);
}

QString groupThousands(const QString &digits)
{
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // Puts a blank before each digit whose remaining count is a multiple of three: "23280"
        // gives "23 280", and "123" stays "123".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += QLatin1Char(' ');
        grouped += digits[i];
    }
    return grouped;
}

} // namespace

long long RoundEven(double x)
{
    return saturated(std::nearbyint(x));
}

long long RoundHalfUp(double x)
{
    return saturated(std::round(x));
}

QString FormatRounded(double x)
{
    const double rounded = std::nearbyint(x);
    // Uses the same bounds as saturated, but an out-of-range, NaN or infinite value falls through
    // to the general form instead of a clamped integer.
    if (std::isfinite(rounded) && rounded < kIntegerLimit && rounded >= -kIntegerLimit)
        return QString::number(static_cast<long long>(rounded));
    return FormatGeneral(rounded, 15);
}

QString FormatCurrency(double amount)
{
    if (!std::isfinite(amount))
        return QString();
    const bool negative = amount < 0;
    const double magnitude = std::fabs(amount);
    QString whole;
    QString fraction;
    // Below 9e15 kopecks every amount is a whole number of kopecks exactly; above it the decimal
    // text of the double is written instead of the kopeck count, which no integer type holds.
    if (magnitude * 100.0 < 9e15) {
        // Rounds to whole kopecks first, so that the rouble and kopeck parts agree: 23280 gives
        // 2328000 kopecks, and then "23280" and "00".
        const long long cents = std::llround(magnitude * 100.0);
        whole = QString::number(cents / 100);
        fraction = QStringLiteral("%1").arg(int(cents % 100), 2, 10, QLatin1Char('0'));
    } else {
        // QString::number writes '.' whatever the locale, so the text is split there and the
        // system separator goes in when the result is joined.
        const QString fixed = QString::number(magnitude, 'f', 2);
        const qsizetype point = fixed.indexOf(QLatin1Char('.'));
        whole = fixed.left(point);
        fraction = fixed.mid(point + 1);
    }
    return (negative ? QStringLiteral("-") : QString()) + groupThousands(whole) + DecimalSeparator::get() +
           fraction + QStringLiteral(" р.");
}

} // namespace zarnik
