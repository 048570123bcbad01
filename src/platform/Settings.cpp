/*
 * Wraps QSettings for typed values in one group. Each writer or reader opens its own QSettings:
 * the INI file given for tests, or else the native store under fixed names. Strings and booleans
 * get an "s:" or "b:" prefix and integers are stored bare, so a read can check the type. A reader
 * fails stickily: once the group is missing, a key is absent or a value has the wrong form, every
 * later read returns false.
 */
#include "platform/Settings.h"

namespace zarnik {

namespace {
QString g_testFile;
}

void Settings::setFileForTests(const QString &iniPath)
{
    g_testFile = iniPath;
}

std::unique_ptr<QSettings> Settings::open()
{
    if (!g_testFile.isEmpty())
        return std::make_unique<QSettings>(g_testFile, QSettings::IniFormat);
    return std::make_unique<QSettings>(QStringLiteral("Pelorix"), QStringLiteral("Tarvix"));
}

SettingsWriter::SettingsWriter(const QString &group) : m_settings(Settings::open())
{
    m_settings->beginGroup(group);
}

SettingsWriter::~SettingsWriter()
{
    m_settings->endGroup();
    // sync() writes the values out when the writer is destroyed.
    m_settings->sync();
}

void SettingsWriter::writeInt(const QString &name, int value)
{
    m_settings->setValue(name, value);
}

void SettingsWriter::writeString(const QString &name, const QString &value)
{
    // Kept apart from integers and booleans so a reader can tell the types apart in any backend.
    m_settings->setValue(name, QStringLiteral("s:") + value);
}

void SettingsWriter::writeBool(const QString &name, bool value)
{
    m_settings->setValue(name, value ? QStringLiteral("b:1") : QStringLiteral("b:0"));
}

SettingsReader::SettingsReader(const QString &group) : m_settings(Settings::open())
{
    // This runs before beginGroup, while childGroups() still lists the top-level groups.
    m_exists = m_settings->childGroups().contains(group);
    m_ok = m_exists;
    m_settings->beginGroup(group);
}

SettingsReader::~SettingsReader()
{
    m_settings->endGroup();
}

bool SettingsReader::fetch(const QString &name, QVariant &v)
{
    if (!m_ok)
        return false;
    if (!m_settings->contains(name)) {
        m_ok = false;
        return false;
    }
    v = m_settings->value(name);
    return true;
}

bool SettingsReader::readInt(const QString &name, int &value)
{
    QVariant v;
    if (!fetch(name, v))
        return false;
    bool okInt = false;
    // Parsed from text because an INI backend gives back the string "42" and not an int. A string
    // stored as "s:42" fails here.
    const int i = v.toString().toInt(&okInt);
    if (!okInt) {
        m_ok = false;
        return false;
    }
    value = i;
    return true;
}

bool SettingsReader::readString(const QString &name, QString &value)
{
    QVariant v;
    if (!fetch(name, v))
        return false;
    const QString s = v.toString();
    if (!s.startsWith(QLatin1String("s:"))) {
        m_ok = false;
        return false;
    }
    value = s.mid(2);
    return true;
}

bool SettingsReader::readBool(const QString &name, bool &value)
{
    QVariant v;
    if (!fetch(name, v))
        return false;
    const QString s = v.toString();
    if (s != QLatin1String("b:1") && s != QLatin1String("b:0")) {
        m_ok = false;
        return false;
    }
    value = s == QLatin1String("b:1");
    return true;
}

} // namespace zarnik
