#pragma once
// Texts of the product data files (help.txt, tree files, documents) are in Windows-1251.
#include <QByteArray>
#include <QString>

namespace zarnik {

QString fromCp1251(const QByteArray &bytes);
QByteArray toCp1251(const QString &text);
// Reads a text file of the data folder: UTF-8 when it carries a UTF-8 byte-order mark or is valid
// UTF-8 with non-ASCII letters, otherwise Windows-1251. Empty with ok = false when unreadable.
QString readTextFile(const QString &path, bool *ok = nullptr);

} // namespace zarnik
