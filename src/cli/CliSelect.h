#pragma once
// zarnik-cli select / smoke-select: the selection run without windows.
#include <QStringList>
#include <QTextStream>

namespace zarnik {

// Exit codes: 0 fans listed, 1 no fan accepted, 2 invalid input, 3 more fans than a chooser lists,
// 4 the catalogue or the working folder failed.
int RunCliSelect(const QStringList &args, bool smoke, QTextStream &out, QTextStream &err);

} // namespace zarnik
