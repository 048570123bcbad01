#pragma once
// The decimal separator of the user's locale, which every typed number must use.
#include <QChar>

namespace zarnik {

class DecimalSeparator
{
public:
    static QChar get();
    // Tests choose the separator; QChar() restores the system locale's.
    static void setOverride(QChar separator);
};

// Sets a separator for the lifetime of the object (tests).
class ScopedDecimalSeparator
{
public:
    explicit ScopedDecimalSeparator(QChar separator);
    ~ScopedDecimalSeparator();

private:
    QChar m_previous;
};

} // namespace zarnik
