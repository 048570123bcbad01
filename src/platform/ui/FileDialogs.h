#pragma once
// Every open/save dialog goes through FileDialogs; tests queue the answers instead.
#include <QString>
#include <QStringList>

class QWidget;

namespace zarnik {

class FileDialogs
{
public:
    // Empty when the user cancels.
    static QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                const QString &filter);
    static QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                const QString &filter);
    // A folder to write into; empty when the user cancels.
    static QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir);
    // The folder (or folder and file name) a dialog opens on: `dir` when it is absolute and its folder
    // exists, else the documents folder (with the suggested file name kept). A relative name would
    // start in the current folder, which is the program's and not writable once installed.
    static QString startingPoint(const QString &dir);
    // The user's documents folder; the home folder when the desktop never made one.
    static QString documentsFolder();

    // Dialogs for one kind of file (a short key: "smkprj", "txt", "sheets"): each starts in the folder
    // last used for that kind, kept per user, else in the documents folder, and remembers the folder
    // of the answer. `fileName` is the suggested name of a new file.
    static QString openFileOfKind(QWidget *parent, const QString &caption, const QString &kind,
                                  const QString &filter);
    static QString saveFileOfKind(QWidget *parent, const QString &caption, const QString &kind,
                                  const QString &fileName, const QString &filter);
    static QString directoryOfKind(QWidget *parent, const QString &caption, const QString &kind);
    // A file name for a document named `name`: characters a file name cannot hold become "_", and
    // an empty name becomes `fallback` so the file is never a hidden ".ext".
    static QString suggestedFileName(const QString &name, const QString &extension,
                                     const QString &fallback = QStringLiteral("Проект"));
    // The folder a dialog of `kind` starts in.
    static QString folderOfKind(const QString &kind);
    // The starting point the last dialog was opened on (also when a test answered it).
    static QString lastStartingPoint();
    // The next dialog returns this answer without showing (tests). An empty answer is a cancel.
    static void setNextAnswer(const QString &path);
    static void clearAnswers();

private:
    static bool takeAnswer(QString &path);
    static void rememberFolder(const QString &kind, const QString &folder);
};

} // namespace zarnik
