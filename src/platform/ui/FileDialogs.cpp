/*
 * Routes every open, save and folder dialog through one path: each call works out a starting point
 * with startingPoint, stores it in g_lastStart, then returns the first queued test answer if there
 * is one, else shows the Qt dialog. The per-kind variants read the folder last used for a kind
 * from the settings key "LastFolders/<kind>", fall back to the documents folder, and save the
 * folder of any non-empty answer. The answer queue and the last starting point are file-level
 * state that every call shares.
 */
#include "platform/ui/FileDialogs.h"

#include "platform/Settings.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace zarnik {

namespace {
// Queued answers are taken first-in, first-out; g_hasAnswers stays true only while the list is
// non-empty, and an empty string in the queue comes back as a cancel.
QStringList g_answers;
bool g_hasAnswers = false;
QString g_lastStart;

const QString kFolderGroup = QStringLiteral("LastFolders");
} // namespace

QString FileDialogs::documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return QDir(documents).path();
    return QDir::homePath();
}

QString FileDialogs::startingPoint(const QString &dir)
{
    // A dialog opened on a folder that does not exist (a folder removed since the last use) or on a
    // bare file name starts somewhere useless; start in the documents folder then, keeping a
    // suggested file name.
    const QFileInfo info(dir);
    // Example: "/home/u/report.txt", where /home/u exists but the file does not, is not a folder,
    // has a file name and an existing parent, so it is returned unchanged.
    const bool absolute = !dir.isEmpty() && info.isAbsolute();
    if (absolute && info.isDir())
        return dir;
    if (absolute && !info.fileName().isEmpty() && info.absoluteDir().exists())
        return dir;
    const QString folder = documentsFolder();
    // A relative "report.txt" becomes "<documents>/report.txt", while a relative "data" with no
    // suffix counts as a folder and gives just the documents folder.
    if (!dir.isEmpty() && !info.isDir() && !info.suffix().isEmpty())
        return QDir(folder).filePath(info.fileName());
    return folder;
}

QString FileDialogs::suggestedFileName(const QString &name, const QString &extension, const QString &fallback)
{
    QString base = name.trimmed();
    // Each listed character or control character below 0x20 becomes "_", so " a/b:c " trims and
    // turns into "a_b_c".
    static const QString kForbidden = QStringLiteral("/\\:*?\"<>|");
    for (QChar &c : base) {
        if (kForbidden.contains(c) || c.unicode() < 0x20)
            c = QLatin1Char('_');
    }
    // Dots alone would leave no name in front of the extension.
    if (base.isEmpty() || base.count(QLatin1Char('.')) == base.size())
        base = fallback;
    return base + QLatin1Char('.') + extension;
}

QString FileDialogs::folderOfKind(const QString &kind)
{
    const std::unique_ptr<QSettings> settings = Settings::open();
    const QString folder = settings->value(kFolderGroup + QLatin1Char('/') + kind).toString();
    // A stored folder that was deleted or is no longer absolute falls back to the documents
    // folder.
    if (!folder.isEmpty() && QFileInfo(folder).isAbsolute() && QFileInfo(folder).isDir())
        return QDir(folder).path();
    return documentsFolder();
}

void FileDialogs::rememberFolder(const QString &kind, const QString &folder)
{
    if (folder.isEmpty())
        return;
    const std::unique_ptr<QSettings> settings = Settings::open();
    // Stored as an absolute path, so the check in folderOfKind accepts it on the next read.
    settings->setValue(kFolderGroup + QLatin1Char('/') + kind, QDir(folder).absolutePath());
}

QString FileDialogs::lastStartingPoint()
{
    return g_lastStart;
}

QString FileDialogs::openFileOfKind(QWidget *parent, const QString &caption, const QString &kind,
                                    const QString &filter)
{
    const QString path = openFileName(parent, caption, folderOfKind(kind), filter);
    if (!path.isEmpty())
        rememberFolder(kind, QFileInfo(path).absolutePath());
    return path;
}

QString FileDialogs::saveFileOfKind(QWidget *parent, const QString &caption, const QString &kind,
                                    const QString &fileName, const QString &filter)
{
    // The joined path is absolute and its folder exists or is the documents folder, so
    // startingPoint keeps the suggested file name.
    const QString path = saveFileName(parent, caption, QDir(folderOfKind(kind)).filePath(fileName), filter);
    if (!path.isEmpty())
        rememberFolder(kind, QFileInfo(path).absolutePath());
    return path;
}

QString FileDialogs::directoryOfKind(QWidget *parent, const QString &caption, const QString &kind)
{
    const QString folder = existingDirectory(parent, caption, folderOfKind(kind));
    if (!folder.isEmpty())
        rememberFolder(kind, folder);
    return folder;
}

void FileDialogs::setNextAnswer(const QString &path)
{
    g_answers << path;
    g_hasAnswers = true;
}

void FileDialogs::clearAnswers()
{
    g_answers.clear();
    g_hasAnswers = false;
}

bool FileDialogs::takeAnswer(QString &path)
{
    if (!g_hasAnswers || g_answers.isEmpty())
        return false;
    path = g_answers.takeFirst();
    g_hasAnswers = !g_answers.isEmpty();
    return true;
}

QString FileDialogs::openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                  const QString &filter)
{
    // Set before an answer is taken, so a queued answer still records where the dialog would have
    // opened.
    g_lastStart = startingPoint(dir);
    QString answer;
    if (takeAnswer(answer))
        return answer;
    // Returns an empty string when the user cancels, which the per-kind callers treat as nothing
    // to remember.
    return QFileDialog::getOpenFileName(parent, caption, g_lastStart, filter);
}

QString FileDialogs::saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                  const QString &filter)
{
    g_lastStart = startingPoint(dir);
    QString answer;
    if (takeAnswer(answer))
        return answer;
    return QFileDialog::getSaveFileName(parent, caption, g_lastStart, filter);
}

QString FileDialogs::existingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    g_lastStart = startingPoint(dir);
    QString answer;
    if (takeAnswer(answer))
        return answer;
    return QFileDialog::getExistingDirectory(parent, caption, g_lastStart);
}

} // namespace zarnik
