/*
 * A StepReader keeps the first failure and the echo lines of the fields read before it. Every read
 * checks failed() first, so later fields of a failed step are skipped. count builds on real and
 * countWithin builds on count, each passing an empty name so that only the outermost read echoes
 * its value. finish copies the gathered lines into the echo under the step's key and returns the
 * failure. AcceptWizardStep clears the echo from this step on, runs the step's read function and
 * merges the failure it returns.
 */
#include "common/StepReader.h"

#include "common/NumberEntry.h"
#include "common/NumberFormat.h"

#include <cmath>

namespace zarnik {

QString StepKey(int step)
{
    return QStringLiteral("Act") + QString::number(step);
}

StepReader::StepReader(const QString &key, InputEcho &echo,
                       std::function<QString(const QString &)> notPositive)
    : m_key(key), m_echo(echo), m_notPositive(std::move(notPositive))
{}

QString StepReader::echoNumber(double x)
{
    return FormatGeneral(x, 6);
}

void StepReader::fail(QStringList messages, const QString &field)
{
    // Only the first failure is kept, so a later call changes nothing once the reader has failed.
    // This includes AcceptWizardStep passing on the failure that read returns.
    if (!m_failure)
        m_failure = InputFailure{std::move(messages), field};
}

void StepReader::real(const QString &text, const QString &field, bool positive, double &target,
                      const QString &name, const QString &unit, std::optional<FieldRange> range)
{
    if (failed())
        return;
    const auto v = ParseNumber(text);
    if (!v)
        return fail(NumberEntryFailureMessages(text), field);
    if (positive && *v <= 0)
        return fail({m_notPositive(text)}, field);
    if (range && !range->contains(*v))
        return fail({OutOfRangeMessage(name, *range)}, field);
    target = *v;
    if (!name.isEmpty())
        given(name, echoNumber(target) + unit);
}

void StepReader::count(const QString &text, const QString &field, double &target, const QString &name,
                       std::optional<FieldRange> range)
{
    double v = 0;
    real(text, field, true, v, QString());
    if (failed())
        return;
    // nearbyint rounds in the current rounding mode, which is ties to even by default. So 0.4
    // passes real's positivity test, rounds to 0 and is refused, while 2.5 becomes 2. The range is
    // checked on the rounded value.
    v = std::nearbyint(v);
    if (v < 1)
        return fail({m_notPositive(text)}, field);
    if (range && !range->contains(v))
        return fail({OutOfRangeMessage(name, *range)}, field);
    target = v;
    if (!name.isEmpty())
        given(name, echoNumber(target));
}

void StepReader::countWithin(const QString &text, const QString &field, double min, double max,
                             const QString &rangeMessage, double &target, const QString &name)
{
    double v = 0;
    count(text, field, v, QString());
    if (failed())
        return;
    if (v < min || v > max)
        return fail({rangeMessage}, field);
    target = v;
    if (!name.isEmpty())
        given(name, echoNumber(target));
}

void StepReader::given(const QString &name, const QString &value)
{
    line(InputEcho::given(), name, value);
}

void StepReader::assumed(const QString &name, const QString &value)
{
    line(InputEcho::assumed(), name, value);
}

void StepReader::line(const QString &kind, const QString &name, const QString &value)
{
    if (!failed())
        m_lines.push_back({kind, name, value});
}

std::optional<InputFailure> StepReader::finish()
{
    // Only lines read before a failure were collected; they stay in the echo beside the values
    // they stand for, which the step keeps too.
    for (const Line &l : m_lines)
        m_echo.add(m_key, l.kind, l.name, l.value);
    return m_failure;
}

std::optional<InputFailure>
AcceptWizardStep(int step, int lastStep, InputEcho &echo,
                 std::function<QString(const QString &text)> notPositive,
                 const std::function<std::optional<InputFailure>(StepReader &)> &read)
{
    // Dropping the lines of every later step too means that re-accepting an earlier step leaves no
    // echo lines of later steps behind.
    for (int k = step; k <= lastStep; ++k)
        echo.remove(StepKey(k));
    StepReader reader(StepKey(step), echo, std::move(notPositive));
    if (const std::optional<InputFailure> failure = read(reader))
        reader.fail(failure->messages, failure->field);
    return reader.finish();
}

} // namespace zarnik
