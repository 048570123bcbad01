#pragma once
// The file commands of the step-by-step calculators: the project dialogs (the same titles and
// filter with each calculator's extension), the text report and the report for the word processor.
#include "common/RecordCodec.h"
#include "platform/Messages.h"

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace zarnik {

// The save dialog preset to the project name; empty when cancelled. A name typed without an
// extension gets `extension` ("smkprj", "podporprj").
QString AskProjectSavePath(QWidget *parent, const QString &extension, const QString &projectName);
// The open dialog; empty when cancelled.
QString AskProjectOpenPath(QWidget *parent, const QString &extension);

// The project a load gave, or nothing after the load's messages were shown.
template<class Input> std::optional<Input> LoadedProject(const ProjectLoad<Input> &load)
{
    if (load.status == CalcStatus::Done)
        return load.input;
    Messages::showAll(load.messages, MessageKind::Error);
    return std::nullopt;
}

// "Сохранить проект": writes the project where the save dialog says, with `save`
// (path, input, error); a failure is shown. True once the file is written.
template<class Input, class Save>
bool SaveProjectAsked(QWidget *parent, const QString &extension, const QString &projectName, const Input &in,
                      Save save)
{
    const QString path = AskProjectSavePath(parent, extension, projectName);
    if (path.isEmpty())
        return false;
    QString error;
    if (!save(path, in, &error)) {
        Messages::show(error, MessageKind::Error);
        return false;
    }
    return true;
}

// "Открыть проект": the project of the file the open dialog names; nothing when cancelled or
// after the failure was shown.
template<class Input>
std::optional<Input> OpenProjectAsked(QWidget *parent, const QString &extension,
                                      ProjectLoad<Input> (*load)(const QString &path))
{
    const QString path = AskProjectOpenPath(parent, extension);
    if (path.isEmpty())
        return std::nullopt;
    return LoadedProject(load(path));
}

// "Отчет в файл": asks for a text file (preset to the project name) and writes `lines` in the
// code page of the texts, with the success or failure message.
void ExportReportText(QWidget *parent, const QString &projectName, const QStringList &lines);
// "Отчет в Word": the same lines as a document for the word processor; `name` names the file.
void ExportReportWord(const QStringList &lines, const QString &name);

} // namespace zarnik
