#include "platform/ui/FileDialogs.h"

#include <QFileDialog>

namespace zarnik {

namespace {
QStringList g_answers;
bool g_hasAnswers = false;
} // namespace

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
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString FileDialogs::saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                  const QString &filter)
{
    QString answer;
    if (takeAnswer(answer))
        return answer;
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

} // namespace zarnik
