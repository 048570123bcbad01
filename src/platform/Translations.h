#pragma once
// The program speaks Russian, and so must Qt's own texts: the buttons of standard dialogs, the file
// dialogs and the print preview's tools come from Qt's Russian translations.
class QCoreApplication;

namespace zarnik {

// Installs Qt's Russian translations into the application; false when they are not installed on
// this machine (Qt then shows its English texts).
bool InstallRussianTranslations(QCoreApplication *app);

} // namespace zarnik
