/*
 * Carries out the file commands the calculators share. Each project dialog builds its title and
 * filter from the calculator's extension and goes through FileDialogs. The two report exports turn
 * the report lines into a file and report the outcome with Messages. Nothing is kept between
 * calls.
 */
#include "common/ui/CalcFiles.h"

#include "platform/Messages.h"
#include "platform/SaveFile.h"
#include "platform/TextCodec.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/WordExport.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace zarnik {

namespace {
// The filter offers files of one extension only: for "smkprj" it reads "Проект расчета
// дымоудаления (*.smkprj)".
QString filter(const QString &extension)
{
    return QStringLiteral("Проект расчета дымоудаления (*.") + extension + QStringLiteral(")");
}
} // namespace

QString AskProjectSavePath(QWidget *parent, const QString &extension, const QString &projectName)
{
    QString path = FileDialogs::saveFileOfKind(
        parent, QStringLiteral("Сохранение файла проекта расчета дымоудаления *.") + extension, extension,
        FileDialogs::suggestedFileName(projectName, extension), filter(extension));
    // Only a name with no suffix gets the extension: "house" becomes "house.smkprj", while
    // "house.v2" keeps its own suffix. A cancelled dialog's empty path is returned as is.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + extension;
    return path;
}

QString AskProjectOpenPath(QWidget *parent, const QString &extension)
{
    return FileDialogs::openFileOfKind(
        parent, QStringLiteral("Открытие файла проекта расчета дымоудаления *.") + extension, extension,
        filter(extension));
}

void ExportReportText(QWidget *parent, const QString &projectName, const QStringList &lines)
{
    QString path = FileDialogs::saveFileOfKind(
        parent, QStringLiteral("Сохранить отчет как текстовый файл"), QStringLiteral("txt"),
        FileDialogs::suggestedFileName(projectName, QStringLiteral("txt"), QStringLiteral("Отчет")),
        QStringLiteral("Текстовый файл *.txt (*.txt);;Все файлы *.* (*)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".txt");
    QString error;
    // The lines are joined with CRLF, and one more CRLF closes the last line, so {"a", "b"} is
    // written as "a\r\nb\r\n" after toCp1251 converts it to the text code page.
    if (SaveBytes(path, toCp1251(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")), &error))
        Messages::show(QStringLiteral("Файл ") + path + QStringLiteral(" сохранен."));
    else
        Messages::show(QStringLiteral("Ошибка сохранения файла ") + path, MessageKind::Error);
}

void ExportReportWord(const QStringList &lines, const QString &name)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const WordExportOutcome out = ExportToWordProcessor(lines, name);
    // The wait cursor is put back before any message box can appear.
    QApplication::restoreOverrideCursor();
    // The word processor is showing the report, so there is nothing to say.
    if (out.opened)
        return;
    const QString failure = QStringLiteral("Возникли ошибки при выгрузке в Word.");
    if (!out.written) {
        // Nothing was written, and the file is named only when the export knew its path.
        Messages::show(out.path.isEmpty() ? failure
                                          : failure + QStringLiteral(" Не удалось записать файл ") +
                                                QDir::toNativeSeparators(out.path) + QLatin1Char('.'),
                       MessageKind::Error);
        return;
    }
    // The report is there; only the application to show it is missing. Say where it is.
    Messages::show(failure +
                       QStringLiteral(" Не найдена программа, открывающая документы OpenDocument (*.odt). "
                                      "Отчет записан в файл ") +
                       QDir::toNativeSeparators(out.path) + QLatin1Char('.'),
                   MessageKind::Warning);
}

} // namespace zarnik
