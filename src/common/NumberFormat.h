#pragma once
// How numbers are written on screen, in reports and in files.
#include <QString>

namespace zarnik {

// C's %.Ng with the exponent written as E4 / E-5 and the system decimal separator.
QString FormatGeneral(double x, int significantDigits);
// The same with 15 significant digits (the shortest general form of the program).
QString FormatShortest(double x);
// FormatGeneral with an explicit separator (reports and names that must not follow the locale).
QString FormatGeneral(double x, int significantDigits, QChar separator);
// Keeps at most `decimals` characters after the separator, cutting (not rounding).
QString CutDecimals(const QString &numberText, int decimals);
// Nearest integer, ties to even. Defined for every double: values beyond the range of long long
// give its largest or smallest value, NaN gives 0. Texts for the user come from FormatRounded,
// which stays exact where this saturates.
long long RoundEven(double x);
// Nearest integer, ties away from zero; saturates like RoundEven.
long long RoundHalfUp(double x);
// The nearest integer (ties to even) as text: all its digits while it fits a long long, the
// general form with 15 digits beyond ("1,5E19"), "NAN"/"INF" as FormatGeneral writes them.
QString FormatRounded(double x);
// "23 280,00 р.": two decimals, groups of three digits separated by blanks. An amount that is not
// a finite number (an unusable or missing price) gives an empty text.
QString FormatCurrency(double amount);

} // namespace zarnik
