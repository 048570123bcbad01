#pragma once
// The program's message handler: modal QMessageBox with the program's caption.
#include "platform/Messages.h"

class QWidget;

namespace zarnik {

class MessageBoxHandler : public MessageHandler
{
public:
    void show(const QString &text, MessageKind kind) override;
    bool confirm(const QString &text) override;
    int choose(const QString &text, const QStringList &buttons) override;
};

} // namespace zarnik
