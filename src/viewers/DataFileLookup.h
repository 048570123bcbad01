#pragma once
// Pictures and documents of the data folder are looked up under the name the program builds and,
// failing that, under its transliterated form: the transliteration command of the main menu makes
// Latin copies of Cyrillic file names for file systems and archives that mangle them.
#include <QString>

class QImage;
class QTextDocument;

namespace zarnik {

// Absolute path of the data file `name`, else of RusToLat(name); empty when neither exists.
// Makes the data folder current first.
QString FindDataFile(const QString &name);

// Loads the picture `name` (then its transliterated name) of the data folder into `image`.
// False, with `image` unchanged, when neither loads.
bool LoadPictureWithFallback(QImage &image, const QString &name);

// Loads the rich-text document `name` (then its transliterated name) of the data folder into `doc`.
// False, with `doc` unchanged, when neither loads.
bool LoadDocumentWithFallback(QTextDocument *doc, const QString &name);

// "Не найден файл:  " + name + "   в каталоге из которого запущена программа"
QString MissingPictureMessage(const QString &fileName);

} // namespace zarnik
