#include "platform/ui/FileDialogs.h"

#include "platform/DataFolder.h"
#include "platform/WorkFolder.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace zarnik {

namespace {
QStringList g_answers;
bool g_hasAnswers = false;
} // namespace

QString FileDialogs::startingPoint(const QString &dir)
{
    // A dialog opened on a folder that does not exist (a "Documents" the desktop never made, a
    // folder removed since the last use) starts somewhere useless; start in the work folder then,
    // keeping a suggested file name.
    const QFileInfo info(dir);
    if (info.isDir())
        return dir;
    if (!dir.isEmpty() && !info.fileName().isEmpty() && info.absoluteDir().exists())
        return dir;
    const QString folder =
        QDir(WorkFolder::path()).exists() ? QDir(WorkFolder::path()).path() : DataFolder::path();
    if (!dir.isEmpty() && !info.isDir() && !info.suffix().isEmpty())
        return QDir(folder).filePath(info.fileName());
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
    QString answer;
    if (takeAnswer(answer))
        return answer;
    return QFileDialog::getOpenFileName(parent, caption, startingPoint(dir), filter);
}

QString FileDialogs::saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                  const QString &filter)
{
    QString answer;
    if (takeAnswer(answer))
        return answer;
    return QFileDialog::getSaveFileName(parent, caption, startingPoint(dir), filter);
}

QString FileDialogs::existingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    QString answer;
    if (takeAnswer(answer))
        return answer;
    return QFileDialog::getExistingDirectory(parent, caption, startingPoint(dir));
}

} // namespace zarnik
