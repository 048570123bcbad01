#pragma once
// The data folder: catalogue, documents, pictures and Org.txt. In a build tree they lie beside the
// executable; an installed program (bin/zarnik) finds them in share/zarnik of its prefix.
// Handlers make it current before opening one of its files, since a file dialog elsewhere may
// have moved the current directory; tests point it at a fixture folder.
#include <QString>

namespace zarnik {

class DataFolder
{
public:
    // The folder (absolute, without a trailing separator): the override when one is set, else the
    // folder located from the executable's folder (see locate()).
    static QString path();
    // Overrides the folder (tests, or a data folder given on purpose); empty restores the default.
    static void setPath(const QString &path);
    // The data folder of a program living in exeFolder: exeFolder itself when it holds the catalogue
    // (a build tree, or a copied folder), else <exeFolder>/../share/zarnik when that holds it (an
    // installed prefix), else exeFolder, so that a missing catalogue is reported where it was
    // expected beside the program.
    static QString locate(const QString &exeFolder);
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
