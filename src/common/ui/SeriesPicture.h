#pragma once
// The small picture of a fan series in the series lists of the selection windows and the series
// browsers: the file of the data folder whose base name is the series word.
#include <QIcon>
#include <QString>

namespace zarnik {

// The picture of `series` scaled to `size` pixels: the file of the data folder whose base name is
// the series (compared without regard to case, Latin and Cyrillic alike), the list picture
// ("<series>_128") first, else the photograph. Null when the series has none.
QIcon SeriesPicture(const QString &series, int size);

} // namespace zarnik
