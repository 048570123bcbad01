#include "common/ui/CalcFiles.h"

#include "platform/Messages.h"
#include "platform/SaveFile.h"
#include "platform/TextCodec.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/WordExport.h"

#include <QApplication>
#include <QFileInfo>

namespace zarnik {

namespace {
QString filter(const QString &extension)
{
    return QStringLiteral("Проект расчета дымоудаления (*.") + extension + QStringLiteral(")");
}
} // namespace

QString AskProjectSavePath(QWidget *parent, const QString &extension, const QString &projectName)
{
    QString path = FileDialogs::saveFileName(
        parent, QStringLiteral("Сохранение файла проекта расчета дымоудаления *.") + extension,
        projectName + QLatin1Char('.') + extension, filter(extension));
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + extension;
    return path;
}

QString AskProjectOpenPath(QWidget *parent, const QString &extension)
{
    return FileDialogs::openFileName(
        parent, QStringLiteral("Открытие файла проекта расчета дымоудаления *.") + extension, QString(),
        filter(extension));
}

void ExportReportText(QWidget *parent, const QString &projectName, const QStringList &lines)
{
    QString path = FileDialogs::saveFileName(
        parent, QStringLiteral("Сохранить отчет как текстовый файл"), projectName + QStringLiteral(".txt"),
        QStringLiteral("Текстовый файл *.txt (*.txt);;Все файлы *.* (*)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".txt");
    QString error;
    if (SaveBytes(path, toCp1251(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")), &error))
        Messages::show(QStringLiteral("Файл ") + path + QStringLiteral(" сохранен."));
    else
        Messages::show(QStringLiteral("Ошибка сохранения файла ") + path, MessageKind::Error);
}

void ExportReportWord(const QStringList &lines, const QString &name)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = ExportToWordProcessor(lines, name);
    QApplication::restoreOverrideCursor();
    if (!ok)
        Messages::show(QStringLiteral("Возникли ошибки при выгрузке в Word."), MessageKind::Error);
}

} // namespace zarnik
