#pragma once
// The shape every calculation of the program shares. A window or a command fills an input struct
// with the texts and choices as the user gave them, validation turns it into accepted values or
// the first failure (the messages shown one after another and the field to focus), and a run turns
// accepted values into an outcome whose status the command line reports as its exit code.
#include <QString>
#include <QStringList>
#include <limits>
#include <optional>

namespace zarnik {

// The command line's exit codes are these values.
enum class CalcStatus { Done = 0, NothingFound = 1, Refused = 2, TooMany = 3, Failure = 4 };

constexpr int ExitCode(CalcStatus status)
{
    return int(status);
}

struct InputFailure
{
    QStringList messages; // shown one after another
    QString field;        // objectName of the field to focus, empty when none
};

template<class Accepted> struct Validated
{
    std::optional<Accepted> accepted;
    InputFailure failure;

    bool ok() const { return accepted.has_value(); }
    static Validated refuse(QStringList messages, QString field = QString())
    {
        Validated v;
        v.failure = {std::move(messages), std::move(field)};
        return v;
    }
    static Validated accept(Accepted value)
    {
        Validated v;
        v.accepted = std::move(value);
        return v;
    }
};

// a / b, and NaN when b is zero. Every calculation checks its values for being finite and names the
// cause when one is not; a division by zero has to reach that check as a value, not stop the
// program (as it does under the sanitizers' float checks).
constexpr double Quotient(double a, double b)
{
    return b == 0 ? std::numeric_limits<double>::quiet_NaN() : a / b;
}

} // namespace zarnik
