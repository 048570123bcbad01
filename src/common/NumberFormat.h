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
// Nearest integer, ties to even.
long long RoundEven(double x);
// Nearest integer, ties away from zero.
long long RoundHalfUp(double x);
// "23 280,00 р.": two decimals, groups of three digits separated by blanks.
QString FormatCurrency(double amount);

} // namespace zarnik
