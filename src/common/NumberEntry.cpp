/*
 * Turns typed text into numbers strictly against one decimal separator, and builds the messages
 * shown for a bad or out-of-range entry. It also swaps a number text's separator for a marker when
 * saving, and back when reading. ParseNumber copies the accepted characters into a form with '.'
 * as the separator and passes that to strtod.
 */
#include "common/NumberEntry.h"

#include "common/NumberFormat.h"
#include "common/Str.h"
#include "platform/DecimalSeparator.h"

#include <cmath>
#include <cstdlib>

namespace zarnik {

std::optional<double> ParseNumber(const QString &text, QChar separator)
{
    QString t = TrimBlanks(text);
    if (t.isEmpty())
        return std::nullopt;
    const QChar other = separator == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    // Any occurrence of the other mark refuses the text: with ',' as the separator, "1.5" gives no
    // value.
    if (t.contains(other) && other != separator)
        return std::nullopt;
    // Accept what a decimal number looks like: sign, digits, one separator, an exponent.
    // Anything else (letters, inner blanks, "inf", hex) is refused.
    qsizetype i = 0;
    QString normal;
    if (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))
        normal += t[i++];
    // Counts digits on both sides of the separator, so ".5" and "5." pass, but "." or "-" alone do
    // not.
    int digits = 0;
    bool seenSep = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            normal += c;
            ++digits;
        } else if (c == separator && !seenSep) {
            normal += QLatin1Char('.');
            seenSep = true;
        } else {
            break;
        }
    }
    if (digits == 0)
        return std::nullopt;
    // An exponent needs at least one digit: "1e" and "1e+" are refused.
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        normal += QLatin1Char('e');
        ++i;
        if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            normal += t[i++];
        int expDigits = 0;
        for (; i < t.size() && t[i].unicode() >= '0' && t[i].unicode() <= '9'; ++i) {
            normal += t[i];
            ++expDigits;
        }
        if (expDigits == 0)
            return std::nullopt;
    }
    if (i != t.size())
        return std::nullopt;
    // normal holds only ASCII signs, digits, '.' and 'e', so the Latin-1 conversion loses nothing.
    const QByteArray bytes = normal.toLatin1();
    char *end = nullptr;
    const double value = std::strtod(bytes.constData(), &end);
    // An overflow such as "1e999" gives infinity and is refused, not returned.
    if (end != bytes.constData() + bytes.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> ParseNumber(const QString &text)
{
    return ParseNumber(text, DecimalSeparator::get());
}

QString NumberEntryFirstMessage(const QString &typed)
{
    return QStringLiteral("Ошибочная запись числа: ") + typed;
}

QStringList NumberEntryFailureMessages(const QString &typed)
{
    return {NumberEntryFirstMessage(typed),
            QStringLiteral(" В десятичной записи числа используйте \".\" или \",\" взависимости от настройки "
                           "вашей Операционной Системы! "),
            QStringLiteral(" Разделитель (допустим \",\") можно указать в Пуск/Настройка/Панель "
                           "управления/Язык и стандарты/Числа/Разделитель целой и дробной части числа! ")};
}

QString OutOfRangeMessage(const QString &name, FieldRange range)
{
    // The colon is added only when missing, so "Скорость ветра, v" and "Скорость ветра, v:" both
    // give one colon. Example: min 0 and max 40 give "...v: допустимые значения от 0 до 40."
    QString caption = name.trimmed();
    if (!caption.endsWith(QLatin1Char(':')))
        caption += QLatin1Char(':');
    return caption + QStringLiteral(" допустимые значения от ") + FormatShortest(range.min) +
           QStringLiteral(" до ") + FormatShortest(range.max) + QLatin1Char('.');
}

QString ToSavedNumber(const QString &fieldText)
{
    // Both '.' and ',' become the marker, and so does any other system separator. For example,
    // "1,5" is saved as "1!_!5", and reading it on a '.' machine gives "1.5".
    const QString marker = QStringLiteral("!_!");
    QString s = fieldText;
    ReplaceAll(s, QStringLiteral(","), marker);
    ReplaceAll(s, QStringLiteral("."), marker);
    ReplaceAll(s, QString(DecimalSeparator::get()), marker);
    return s;
}

QString FromSavedNumber(const QString &saved)
{
    QString s = saved;
    ReplaceAll(s, QStringLiteral("!_!"), QString(DecimalSeparator::get()));
    return s;
}

} // namespace zarnik
