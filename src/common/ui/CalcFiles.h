#pragma once
// The file commands of the step-by-step calculators: the project dialogs (the same titles and
// filter with each calculator's extension), the text report and the report for the word processor.
#include <QString>
#include <QStringList>

class QWidget;

namespace zarnik {

// The save dialog preset to the project name; empty when cancelled. A name typed without an
// extension gets `extension` ("smkprj", "podporprj").
QString AskProjectSavePath(QWidget *parent, const QString &extension, const QString &projectName);
// The open dialog; empty when cancelled.
QString AskProjectOpenPath(QWidget *parent, const QString &extension);

// "Отчет в файл": asks for a text file (preset to the project name) and writes `lines` in the
// code page of the texts, with the success or failure message.
void ExportReportText(QWidget *parent, const QString &projectName, const QStringList &lines);
// "Отчет в Word": the same lines as a document for the word processor; `name` names the file.
void ExportReportWord(const QStringList &lines, const QString &name);

} // namespace zarnik
