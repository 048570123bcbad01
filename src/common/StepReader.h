#pragma once
// Reads the fields of one wizard step in order, as the calculators accept their steps: the first
// failure is kept and every later read is skipped, so a step reads as a straight list of fields.
// The lines of the fields read before a failure reach the input echo as those values stay accepted.
#include "common/Calculation.h"
#include "common/InputEcho.h"
#include "common/NumberEntry.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace zarnik {

// The echo key of a wizard step: "Act1", "Act2", ...
QString StepKey(int step);

class StepReader
{
public:
    // `notPositive` gives the message for a field that must be positive, from the field's text.
    StepReader(const QString &key, InputEcho &echo, std::function<QString(const QString &text)> notPositive);

    bool failed() const { return m_failure.has_value(); }
    std::optional<InputFailure> failure() const { return m_failure; }
    void fail(QStringList messages, const QString &field);

    // A real number; `positive` refuses zero and less. On success `target` takes the value and,
    // when `name` is given, the echo gets an entered-value line with the value and `unit`.
    // With a `range` (the field's spin editor), a value outside it is refused with the range's
    // message naming the field.
    void real(const QString &text, const QString &field, bool positive, double &target, const QString &name,
              const QString &unit = QString(), std::optional<FieldRange> range = std::nullopt);
    // A positive whole number: read as a real and rounded (ties to even), echoed like a real. A value that
    // passes the positivity test but rounds to zero would make a count of nothing, so it is refused the same
    // way.
    void count(const QString &text, const QString &field, double &target, const QString &name,
               std::optional<FieldRange> range = std::nullopt);
    // A count that must also lie within [min, max]; outside it `rangeMessage` is the failure and
    // nothing is echoed or kept.
    void countWithin(const QString &text, const QString &field, double min, double max,
                     const QString &rangeMessage, double &target, const QString &name);

    void given(const QString &name, const QString &value);
    void assumed(const QString &name, const QString &value);
    void line(const QString &kind, const QString &name, const QString &value);

    // Puts the lines read before any failure into the echo; returns the failure.
    std::optional<InputFailure> finish();

    // A number as the echo writes it: general format with 6 significant digits.
    static QString echoNumber(double x);

private:
    struct Line
    {
        QString kind, name, value;
    };
    QString m_key;
    InputEcho &m_echo;
    std::function<QString(const QString &)> m_notPositive;
    std::optional<InputFailure> m_failure;
    std::vector<Line> m_lines;
};

// Accepts step `step` of a wizard of `lastStep` steps: the echo loses the lines of this step and of
// every later one, `read` reads the step's fields through a reader of its own, and the first failure
// (the reader's or the one `read` returns) comes back; the lines of the fields accepted before it
// stay in the echo.
std::optional<InputFailure>
AcceptWizardStep(int step, int lastStep, InputEcho &echo,
                 std::function<QString(const QString &text)> notPositive,
                 const std::function<std::optional<InputFailure>(StepReader &)> &read);

} // namespace zarnik
