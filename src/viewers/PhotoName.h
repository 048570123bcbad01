#pragma once
// The photograph of a fan shows its series, not its size: the file is named by the series word.
// The small sizes of the ЯРМА series look different from the large ones and have a photograph of
// their own, marked by the suffix "b".
#include <QString>

namespace zarnik {

// The series word of a displayed fan name: its first 15 characters, cut at the first blank.
QString PhotoSeries(const QString &fanName);

// The photograph file of a fan: series word + suffix + ".bmp". The suffix "b" is given to general
// fans whose first 15 characters lie between "ЯРМА 3,15-4-3" and "ЯРМА 4,5-8-3" inclusive, compared
// in the order of the Windows-1251 character codes; smoke-exhaust fans never get it.
QString PhotoFileName(const QString &fanName, bool smoke);

} // namespace zarnik
