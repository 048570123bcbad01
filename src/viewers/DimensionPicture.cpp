/*
 * Keeps the program-wide dimension-picture name in one file-local string and maps a name to its
 * drawing file.
 */
#include "viewers/DimensionPicture.h"

#include "common/Str.h"

namespace zarnik {

namespace {
QString g_dimensionPictureName;
}

void SetDimensionPictureName(const QString &name)
{
    g_dimensionPictureName = name.left(25);
}

QString DimensionPictureName()
{
    return g_dimensionPictureName;
}

QString DimensionPictureFileName(const QString &name)
{
    QString file = name + QStringLiteral(".bmp");
    // Example: "A 3/4" gives "A 3 4.bmp".
    ReplaceAll(file, QStringLiteral("/"), QStringLiteral(" "));
    return file;
}

} // namespace zarnik
