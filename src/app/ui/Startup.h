#pragma once

namespace zarnik {

// Start-up of the program: data folder, company records, main window, shared windows.
int RunProgram(int argc, char *argv[]);

} // namespace zarnik
