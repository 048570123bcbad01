#pragma once
// The dimension drawing of a fan is a picture of the data folder named after the displayed fan
// name. A characteristics sheet sets the name program-wide and shows the drawing window, which
// reads it when it becomes active.
#include <QString>

namespace zarnik {

// At most 25 characters are kept (the length of a fan name in the working tables).
void SetDimensionPictureName(const QString &name);
QString DimensionPictureName();

// The drawing file of a name: name + ".bmp" with every "/" replaced by a blank, since a size such
// as 3/4 cannot be part of a file name.
QString DimensionPictureFileName(const QString &name);

} // namespace zarnik
