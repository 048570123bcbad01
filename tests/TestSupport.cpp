#include "TestSupport.h"

#include "platform/DataFolder.h"
#include "platform/WorkFolder.h"

#include <QFile>

namespace zarnik::test {

ScopedDataFolder::ScopedDataFolder()
{
    DataFolder::setPath(m_dir.path());
}

ScopedDataFolder::~ScopedDataFolder()
{
    DataFolder::setPath(QString());
}

void ScopedDataFolder::writeFile(const QString &name, const QByteArray &bytes) const
{
    QFile f(m_dir.filePath(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

ScopedWorkFolder::ScopedWorkFolder() : m_previous(WorkFolder::path())
{
    WorkFolder::setPath(m_dir.path());
}

ScopedWorkFolder::~ScopedWorkFolder()
{
    WorkFolder::setPath(m_previous);
}

} // namespace zarnik::test
