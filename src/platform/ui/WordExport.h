#pragma once
// "Отчет в Word". No word processor is scripted on this platform: the text goes into an
// OpenDocument text file of the work folder, which the desktop opens in its word processor.
#include <QString>
#include <QStringList>
#include <memory>

class QTextDocument;

namespace zarnik {

struct WordExportOutcome
{
    bool written = false; // the file holds the report
    bool opened = false;  // the desktop took it to an application
    QString path;         // the file, also when nothing could open it
};

// The report as a document: every line as it is, in a fixed-pitch font, so the columns of the
// numbered equations stay aligned in the word processor.
std::unique_ptr<QTextDocument> WordReportDocument(const QStringList &lines);

// Writes the lines into a new file "<baseName>-XXXXXX.odt" of the work folder (every export its
// own file, so a report still open in the word processor is never written over) and opens it.
WordExportOutcome ExportToWordProcessor(const QStringList &lines, const QString &baseName);

} // namespace zarnik
