#pragma once
// Text helpers shared by every window. They work character by character on Unicode text;
// every character of the Windows-1251 code page is one QChar, so the rules are the same as on
// the code page's bytes.
#include <QString>
#include <QStringList>

namespace zarnik {

// Replaces every occurrence of `find` in `text`, restarting the search from the start after
// each replacement. When `find` is absent, its upper-case form (Latin a-z only) is tried too.
// Callers must not pass a replacement that contains `find` (it would never finish): such a call
// replaces nothing.
void ReplaceAll(QString &text, const QString &find, const QString &replacement);

// The first token of a line; the ten delimiters are , ; . ( ) - + / \ = and a blank is an
// ordinary character.
QString NextToken(const QString &line);

// Every token of a line, in order.
QStringList SplitTokens(const QString &line);

// Cyrillic to Latin transliteration used to find data files stored under Latin names.
QString RusToLat(const QString &text);

// The first "." of a number text becomes ",": fan names carry a decimal comma on every locale.
QString DotToComma(const QString &text);

// Trims blanks and control characters at both ends.
QString TrimBlanks(const QString &text);

// The Latin letters a-z upper-cased, everything else unchanged.
QString UpperLatin(const QString &text);

} // namespace zarnik
