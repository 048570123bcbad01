#pragma once
// The program's icon (a fan impeller), drawn here so that every window, including a maximised child
// window's menu bar, shows it instead of Qt's stock logo.
#include <QIcon>

namespace zarnik {

QIcon ProgramIcon();

} // namespace zarnik
