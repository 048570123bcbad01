#pragma once
class QApplication;

namespace zarnik {

class MainWindow;

// Everything from a fresh application object to the main window on screen: translations, icon,
// data folder, company records, the frame itself. The shared windows (choosers, sheets, report
// forms) are made once the frame has been painted, so the program shows itself first; any of
// them asked for sooner is made on the spot. The window deletes itself when closed.
MainWindow *OpenMainWindow(QApplication &app);

// The whole run of the program.
int RunProgram(int argc, char *argv[]);

} // namespace zarnik
