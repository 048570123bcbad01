/*
 * Builds the numbered-equation report line by line. It refuses any equation with a non-finite
 * value and keeps that equation's number for the failure message. ReportNumber and
 * NegativeDutyCause write numbers and negative duties in the report's format.
 */
#include "common/NumberedReport.h"

#include "common/NumberFormat.h"

#include <cmath>

namespace zarnik {

QString ReportNumber(double x)
{
    const QString s = FormatGeneral(x, 6);
    // An exponent form keeps all six digits. Only a plain decimal is cut, so 3.14159 gives "3,14"
    // with ','.
    if (s.contains(QLatin1Char('E')))
        return s;
    return CutDecimals(s, 2);
}

NumberedReport::NumberedReport()
{
    m_lines << QStringLiteral("     РАСЧЕТНЫЕ ВЕЛИЧИНЫ:") << QString();
}

bool NumberedReport::add(const QString &number, const QString &title, const QString &formula,
                         const QString &values, std::initializer_list<double> computed)
{
    // One non-finite value writes nothing for this equation. m_failed holds the number of the
    // latest refused equation.
    for (double x : computed) {
        if (!std::isfinite(x)) {
            m_failed = number;
            return false;
        }
    }
    // Each equation takes three lines: its number and title, the indented formula with its values
    // and a closing period, and an empty line.
    m_lines << QStringLiteral("  (") + number + QStringLiteral(") ") + title
            << QStringLiteral("          ") + formula + values + QLatin1Char('.') << QString();
    return true;
}

void NumberedReport::addNote(const QString &text)
{
    m_lines << QStringLiteral("  ВНИМАНИЕ! ") + text << QString();
}

QString NegativeDutyCause(const QString &fan, double flow, const QString &flowUnit, double pressure,
                          const QString &why)
{
    QString quantity;
    // Flow is checked first, so when both are negative only the flow is named. When neither is
    // negative the text is empty.
    if (flow < 0)
        quantity = QStringLiteral("расход ") + ReportNumber(flow) + QLatin1Char(' ') + flowUnit;
    else if (pressure < 0)
        quantity = QStringLiteral("давление ") + ReportNumber(pressure) + QStringLiteral(" Па");
    else
        return {};
    return fan + QStringLiteral(": ") + quantity +
           QStringLiteral(" меньше нуля - методика дает при этих исходных данных отрицательную величину") +
           (why.isEmpty() ? QString() : QStringLiteral(" (") + why + QLatin1Char(')')) +
           QStringLiteral(". Вентилятор на такую величину подобрать нельзя; проверьте исходные данные.");
}

QStringList NumberedReport::failureMessages() const
{
    // Names m_failed, which stays empty if no add was refused.
    return {QStringLiteral("Расчет остановлен: уравнение (") + m_failed +
            QStringLiteral(") не дает конечного числа (корень или степень отрицательного числа, деление на "
                           "ноль). Проверьте исходные данные.")};
}

} // namespace zarnik
