/*
 * Keeps each echo line beside the key of the step that added it, so remove can drop one step's
 * lines while lines() returns the rest in the order they were added.
 */
#include "common/InputEcho.h"

namespace zarnik {

InputEcho::InputEcho()
{
    m_entries.push_back({QStringLiteral("Null"), QStringLiteral("          ИСХОДНЫЕ ДАННЫЕ:")});
}

void InputEcho::add(const QString &key, const QString &kind, const QString &name, const QString &value)
{
    m_entries.push_back({key, QStringLiteral("    ") + QString::number(m_counter) + QStringLiteral(". ") +
                                  kind + QStringLiteral(": ") + name + QLatin1Char(' ') + value});
    ++m_counter;
}

void InputEcho::remove(const QString &key)
{
    // Walks backwards so that erase never invalidates an entry still to be visited. Each removed
    // line lowers the counter, so the next add numbers itself after the lines that remain.
    for (auto it = m_entries.end(); it != m_entries.begin();) {
        --it;
        if (it->key == key) {
            it = m_entries.erase(it);
            --m_counter;
        }
    }
}

QStringList InputEcho::lines() const
{
    QStringList out;
    for (const Entry &e : m_entries)
        out << e.line;
    return out;
}

} // namespace zarnik
