#pragma once
// The data folder: catalogue, documents, pictures and Org.txt. In a build tree they lie beside the
// executable; an installed program (bin/zarnik) finds them in share/zarnik of its prefix.
// Its files are always opened by absolute path: the program never changes its current folder, so
// a relative path the user gives (on the command line) means what it says. Tests point it at a
// fixture folder.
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
    // Whether `path` (a file or folder, existing or not; relative to the current folder) lies in the
    // data folder or is the folder itself, links resolved. The program writes nothing there: an
    // installed one cannot, and a build tree would lose its catalogue to a mistyped output name.
    static bool holds(const QString &path);
    // Absolute path of a file of the data folder.
    static QString filePath(const QString &name);
    // The catalogue database of the program (all product tables).
    static QString cataloguePath();
    // Uses another catalogue database file (the command-line tool's --catalogue); empty restores it.
    static void setCataloguePath(const QString &path);
};

} // namespace zarnik
