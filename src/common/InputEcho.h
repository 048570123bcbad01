#pragma once
// The numbered list of accepted inputs a wizard shows beside its steps. Each line belongs to the
// step that added it (its key), so accepting a step again replaces that step's lines and those of
// every later step.
#include <QString>
#include <QStringList>
#include <vector>

namespace zarnik {

class InputEcho
{
public:
    // The list of a new window: the heading under the key "Null".
    InputEcho();

    // Kinds of line: an entered value and a value assumed or derived by the program.
    static QString given() { return QStringLiteral("Задано "); }
    static QString assumed() { return QStringLiteral("Принято"); }

    // Appends "    <n>. <kind>: <name> <value>" under `key`.
    void add(const QString &key, const QString &kind, const QString &name, const QString &value);
    // Removes every line of `key`; the numbering continues from what is left.
    void remove(const QString &key);

    QStringList lines() const;
    int counter() const { return m_counter; }

private:
    struct Entry
    {
        QString key, line;
    };
    std::vector<Entry> m_entries;
    int m_counter = 1;
};

} // namespace zarnik
