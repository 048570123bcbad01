#pragma once
#include <QStringList>
#include <optional>

class QApplication;

namespace zarnik {

class MainWindow;

// Everything from a fresh application object to the main window on screen: translations, icon,
// data folder, company records, the frame itself. The shared windows (choosers, sheets, report
// forms) are made once the frame has been painted, so the program shows itself first; any of
// them asked for sooner is made on the spot. The window deletes itself when closed.
MainWindow *OpenMainWindow(QApplication &app);

// What the program's command line asks for.
struct ProgramOptions
{
    bool allCommands = false; // --all-commands: every menu command shown for this run
};

// The options of `arguments` (the program's name first); nothing when they are not understood, with
// `message` saying why (or holding the help text for --help, with `helpAsked` set).
std::optional<ProgramOptions> ParseProgramOptions(const QStringList &arguments, QString *message,
                                                  bool *helpAsked);

// The whole run of the program.
int RunProgram(int argc, char *argv[]);

} // namespace zarnik
