#pragma once
// Latin copies of the data folder's pictures and documents. Picture and document look-ups fall back
// to the transliterated name of a file, so a data folder that went through a tool unable to keep
// Cyrillic file names still works once these copies exist.
#include <QString>
#include <QStringList>
#include <functional>

namespace zarnik {

// For every "*.bmp" and then every "*.rtf" file of `folder` (each group in name order) whose
// transliterated name (RusToLat) differs from its name: copies it to that name in the same folder,
// replacing an existing file, and reports "name -> translit". The sources stay. A copy that fails
// leaves any earlier file of the target name intact and is reported with a note instead of being
// passed off as done. Each line also goes to `onLine` as soon as it is known, so a window can show
// progress.
QStringList TransliterateFileNames(const QString &folder,
                                   const std::function<void(const QString &line)> &onLine = {});

} // namespace zarnik
