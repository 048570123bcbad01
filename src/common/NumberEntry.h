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

// Saved-number rule: the decimal separator is written as "!_!", and reading puts the reading
// machine's separator back.
QString ToSavedNumber(const QString &fieldText);
QString FromSavedNumber(const QString &saved);

} // namespace zarnik
