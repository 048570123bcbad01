#pragma once
// Per-user settings ("registry"): one group per window kind under Pelorix/Tarvix.
// A window writes all its values when it closes, and on creation reads them back only when its
// group exists; reading stops at the first value that is missing or of another type, keeping
// what was read so far, and the window opens anyway.
#include <QSettings>
#include <QString>
#include <memory>

namespace zarnik {

class Settings
{
public:
    // Tests point the settings at a throwaway INI file; empty restores the user's settings.
    static void setFileForTests(const QString &iniPath);
    static std::unique_ptr<QSettings> open();
};

class SettingsWriter
{
public:
    explicit SettingsWriter(const QString &group);
    ~SettingsWriter();
    void writeInt(const QString &name, int value);
    void writeString(const QString &name, const QString &value);
    void writeBool(const QString &name, bool value);

private:
    std::unique_ptr<QSettings> m_settings;
};

class SettingsReader
{
public:
    explicit SettingsReader(const QString &group);
    ~SettingsReader();
    // False when the group does not exist: nothing is read.
    bool exists() const { return m_exists; }
    // False once a value was missing or mistyped; every later read then does nothing.
    bool ok() const { return m_ok; }
    // Each returns true and sets the value only while reading goes on.
    bool readInt(const QString &name, int &value);
    bool readString(const QString &name, QString &value);
    bool readBool(const QString &name, bool &value);

private:
    bool fetch(const QString &name, QVariant &v);
    std::unique_ptr<QSettings> m_settings;
    bool m_exists = false;
    bool m_ok = false;
};

} // namespace zarnik
