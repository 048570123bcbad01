#include "platform/ui/WordExport.h"

#include "platform/WorkFolder.h"

#include <QDesktopServices>
#include <QTemporaryFile>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QUrl>

namespace zarnik {

bool ExportToWordProcessor(const QStringList &lines, const QString &baseName)
{
    QTemporaryFile file(WorkFolder::filePath(baseName + QStringLiteral("-XXXXXX.odt")));
    file.setAutoRemove(false);
    if (!file.open())
        return false;
    const QString path = file.fileName();
    file.close();
    QTextDocument document;
    document.setPlainText(lines.join(QLatin1Char('\n')));
    QTextDocumentWriter writer(path, "odf");
    return writer.write(&document) && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace zarnik
