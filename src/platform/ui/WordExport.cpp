#include "platform/ui/WordExport.h"

#include "platform/WorkFolder.h"

#include <QDesktopServices>
#include <QFont>
#include <QTemporaryFile>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QUrl>

namespace zarnik {

std::unique_ptr<QTextDocument> WordReportDocument(const QStringList &lines)
{
    auto document = std::make_unique<QTextDocument>();
    document->setPlainText(lines.join(QLatin1Char('\n')));
    // "Courier New" is what the word processors know under that name (LibreOffice maps it to its
    // metric twin); the hints keep it fixed-pitch wherever the name is unknown.
    QFont font(QStringLiteral("Courier New"), 10);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    document->setDefaultFont(font);
    QTextCharFormat format;
    format.setFont(font);
    QTextCursor cursor(document.get());
    cursor.select(QTextCursor::Document);
    cursor.mergeCharFormat(format);
    return document;
}

WordExportOutcome ExportToWordProcessor(const QStringList &lines, const QString &baseName)
{
    WordExportOutcome outcome;
    QTemporaryFile file(WorkFolder::filePath(baseName + QStringLiteral("-XXXXXX.odt")));
    file.setAutoRemove(false);
    if (!file.open())
        return outcome;
    outcome.path = file.fileName();
    file.close();
    const std::unique_ptr<QTextDocument> document = WordReportDocument(lines);
    QTextDocumentWriter writer(outcome.path, "odf");
    outcome.written = writer.write(document.get());
    outcome.opened = outcome.written && QDesktopServices::openUrl(QUrl::fromLocalFile(outcome.path));
    return outcome;
}

} // namespace zarnik
