#pragma once
// The working folder that holds the run tables (Razmchek.db, RAZMDIAP.db, ...): the folder named
// by TEMP (then temp, then TMP). Without any of them the system temporary folder is used: the
// root of the drive is not writable for a user here.
#include <QString>

namespace zarnik {

class WorkFolder
{
public:
    // The folder followed by a separator.
    static QString path();
    static QString filePath(const QString &name);
    // Tests point the working folder at a temporary folder; empty restores the environment rule.
    static void setPath(const QString &path);
};

} // namespace zarnik
