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
    // The folder (or folder and file name) a dialog opens on: `dir` when its folder exists, else the
    // work folder (with the suggested file name kept).
    static QString startingPoint(const QString &dir);
    // The next dialog returns this answer without showing (tests). An empty answer is a cancel.
    static void setNextAnswer(const QString &path);
    static void clearAnswers();

private:
    static bool takeAnswer(QString &path);
};

} // namespace zarnik
