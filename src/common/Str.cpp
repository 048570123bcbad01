/*
 * Character-level text helpers: replacing text with a Latin upper-case fallback, splitting on ten
 * delimiter characters, trimming, upper-casing Latin letters, transliterating Cyrillic and turning
 * a first dot into a comma. SplitTokens builds on NextToken and TrimBlanks, and ReplaceAll builds
 * on UpperLatin.
 */
#include "common/Str.h"

#include <array>

namespace zarnik {

void ReplaceAll(QString &text, const QString &find, const QString &replacement)
{
    if (find == replacement || find.isEmpty())
        return;
    // The restart-from-the-start rule would loop forever on a replacement holding the searched
    // text; no caller needs that, so refuse it rather than hang.
    if (replacement.contains(find) || replacement.contains(UpperLatin(find)))
        return;
    // Example: text "ab AB", find "ab", replacement "x". The first pass replaces "ab", giving "x
    // AB". The next pass finds no "ab" and replaces "AB", giving "x x". The lower form is taken
    // first as long as any remains.
    const QString upper = UpperLatin(find);
    for (;;) {
        qsizetype pos = text.indexOf(find, 0, Qt::CaseSensitive);
        if (pos < 0)
            pos = text.indexOf(upper, 0, Qt::CaseSensitive);
        if (pos < 0)
            return;
        text.replace(pos, find.size(), replacement);
    }
}

namespace {
bool isDelimiter(QChar c)
{
    switch (c.unicode()) {
    case ',':
    case ';':
    case '.':
    case '(':
    case ')':
    case '-':
    case '+':
    case '/':
    case '\\':
    case '=':
        return true;
    default:
        return false;
    }
}
} // namespace

QString NextToken(const QString &line)
{
    QString token;
    // Leading delimiters are skipped, and the first delimiter after any kept character ends the
    // token, so "(12.5)" gives "12".
    for (QChar c : line) {
        if (isDelimiter(c)) {
            if (!token.isEmpty())
                break;
            continue;
        }
        token += c;
    }
    return token;
}

QString TrimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Any character at or below U+0020, blank or control, counts as trimmable.
    while (begin < end && text.at(begin).unicode() <= ' ')
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= ' ')
        --end;
    return text.mid(begin, end - begin);
}

QStringList SplitTokens(const QString &input)
{
    QStringList tokens;
    QString line = TrimBlanks(input);
    for (;;) {
        const QString token = NextToken(line);
        if (token.isEmpty())
            return tokens;
        tokens << token;
        // Every character before the token is a delimiter, so indexOf finds the token at its own
        // position. Reading goes on after it, so "(12.5)" splits into "12" and "5".
        const qsizetype pos = line.indexOf(token);
        // Saved lines are read in slices of at most 255 characters after each token.
        line = TrimBlanks(line.mid(pos + token.size(), 255));
    }
}

QString UpperLatin(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c.unicode() >= 'a' && c.unicode() <= 'z')
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return out;
}

namespace {
// Small letters а..я in alphabetical order; capitals are the same upper-cased.
const std::array<const char *, 32> kLatin = {"a",  "b",  "v",  "g",   "d", "e", "j", "z", "i",  "y", "k",
                                             "l",  "m",  "n",  "o",   "p", "r", "s", "t", "u",  "f", "kh",
                                             "ts", "ch", "sh", "sch", "",  "i", "",  "e", "yu", "ya"};
} // namespace

QString RusToLat(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Letters а..я form one contiguous Unicode run, so the offset from а indexes the table. ё
        // lies outside that run and is handled on its own.
        if (u >= u'а' && u <= u'я') {
            out += QLatin1String(kLatin[u - u'а']);
        } else if (u >= u'А' && u <= u'Я') {
            out += QString::fromLatin1(kLatin[u - u'А']).toUpper();
        } else if (u == u'ё') {
            out += QLatin1Char('e');
        } else if (u == u'Ё') {
            out += QLatin1Char('E');
        } else {
            out += c;
        }
    }
    return out;
}

QString DotToComma(const QString &text)
{
    QString out = text;
    const qsizetype pos = out.indexOf(QLatin1Char('.'));
    if (pos >= 0)
        out[pos] = QLatin1Char(',');
    return out;
}

} // namespace zarnik
