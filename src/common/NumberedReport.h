#pragma once
// The report of numbered equations the calculators write: a heading, then per equation its number
// and title, the formula followed by the numbers put in, and an empty line. An equation whose value
// is not a finite number (a root or power of a negative number, a division by zero) is not written:
// it stops the report, and the failure names the equation.
#include <QString>
#include <QStringList>
#include <initializer_list>

namespace zarnik {

// A number as the reports write it: general format with 6 significant digits cut (not rounded) two
// characters after the separator; a number without a separator or in exponent form stays whole.
QString ReportNumber(double x);

// A fan duty the method made negative: no fan delivers it, so it is shown as computed, marked, and
// never handed to a fan selection. The cause (the fan, the quantity, its value as the report writes
// it, and `why` when the caller knows more), or an empty string for a duty a selection can take.
QString NegativeDutyCause(const QString &fan, double flow, const QString &flowUnit, double pressure,
                          const QString &why = QString());

class NumberedReport
{
public:
    NumberedReport();

    // Writes equation `number` when every value in `computed` is finite; false otherwise.
    bool add(const QString &number, const QString &title, const QString &formula, const QString &values,
             std::initializer_list<double> computed);

    // A remark after the equations, for what the designer must not miss in the numbers above.
    void addNote(const QString &text);

    QStringList lines() const { return m_lines; }
    // The message of the equation that stopped the report.
    QStringList failureMessages() const;

private:
    QStringList m_lines;
    QString m_failed;
};

} // namespace zarnik
