#pragma once
// Numbers typed by the user and numbers saved to files and the registry.
#include <QString>
#include <QStringList>
#include <optional>

namespace zarnik {

// Strict conversion with the given decimal separator (the other of "." and "," is an error);
// blanks at both ends are ignored. Empty when the text is not a number.
std::optional<double> ParseNumber(const QString &text, QChar separator);
// The same with the system separator.
std::optional<double> ParseNumber(const QString &text);

// The three messages of a failed number entry, for the text as typed.
QStringList NumberEntryFailureMessages(const QString &typed);
// The first of them, used alone by dialogs that add their own explanation.
QString NumberEntryFirstMessage(const QString &typed);

// The range of a spin editor, both ends included. The window's arrows keep to it, but a typed
// value, a project file or the command line can hold anything: validation checks the range
// itself, so all of them meet the same rule.
struct FieldRange
{
    double min = 0;
    double max = 0;
    bool contains(double v) const { return v >= min && v <= max; }
};
// "<name> допустимые значения от <min> до <max>." for a value outside the range; `name` is the
// field's caption as the echo writes it ("Скорость ветра, v:").
QString OutOfRangeMessage(const QString &name, FieldRange range);

// Saved-number rule: the decimal separator is written as "!_!", and reading puts the reading
// machine's separator back.
QString ToSavedNumber(const QString &fieldText);
QString FromSavedNumber(const QString &saved);

} // namespace zarnik
