#pragma once
// "Отчет в Word". No word processor is scripted on this platform: the text goes into an
// OpenDocument text file of the work folder, which the desktop opens in its word processor.
#include <QStringList>

namespace zarnik {

// Writes the lines into a new file "<baseName>-XXXXXX.odt" of the work folder (every export its
// own file, so a report still open in the word processor is never written over) and opens it.
// False when the file cannot be written or the desktop cannot open it.
bool ExportToWordProcessor(const QStringList &lines, const QString &baseName);

} // namespace zarnik
