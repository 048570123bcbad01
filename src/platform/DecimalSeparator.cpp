/*
 * Returns the decimal separator. A test override, kept in a file-local QChar, wins over the system
 * locale; ScopedDecimalSeparator saves that override and restores it.
 */
#include "platform/DecimalSeparator.h"

#include <QLocale>

namespace zarnik {

namespace {
QChar g_override;
}

QChar DecimalSeparator::get()
{
    if (!g_override.isNull())
        return g_override;
    const QString sep = QLocale::system().decimalPoint();
    // A locale with an empty decimal point text falls back to '.'.
    return sep.isEmpty() ? QLatin1Char('.') : sep.at(0);
}

void DecimalSeparator::setOverride(QChar separator)
{
    g_override = separator;
}

ScopedDecimalSeparator::ScopedDecimalSeparator(QChar separator) : m_previous(g_override)
{
    g_override = separator;
}

ScopedDecimalSeparator::~ScopedDecimalSeparator()
{
    g_override = m_previous;
}

} // namespace zarnik
