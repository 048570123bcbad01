#pragma once
// The data folder: catalogue, documents, pictures and Org.txt live beside the executable.
// Handlers make it current before opening one of its files, since a file dialog elsewhere may
// have moved the current directory; tests point it at a fixture folder.
#include <QString>

namespace zarnik {

class DataFolder
{
public:
    // The folder (absolute, without a trailing separator).
    static QString path();
    // Overrides the folder (tests, or a data folder given on purpose); empty restores the default.
    static void setPath(const QString &path);
    // Makes the folder the current directory; false when it does not exist.
    static bool makeCurrent();
    // Absolute path of a file of the data folder.
    static QString filePath(const QString &name);
    // The catalogue database of the program (all product tables).
    static QString cataloguePath();
    // Uses another catalogue database file (the command-line tool's --catalogue); empty restores it.
    static void setCataloguePath(const QString &path);
};

} // namespace zarnik
