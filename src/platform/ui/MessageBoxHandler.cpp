#include "platform/ui/MessageBoxHandler.h"

#include <QApplication>
#include <QMessageBox>

namespace zarnik {

namespace {
QWidget *parentWindow()
{
    if (QWidget *w = QApplication::activeWindow())
        return w;
    return nullptr;
}
const QString kCaption = QStringLiteral("Зарник");
} // namespace

void MessageBoxHandler::show(const QString &text, MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        QMessageBox::information(parentWindow(), kCaption, text);
        break;
    case MessageKind::Warning:
        QMessageBox::warning(parentWindow(), kCaption, text);
        break;
    case MessageKind::Error:
        QMessageBox::critical(parentWindow(), kCaption, text);
        break;
    }
}

bool MessageBoxHandler::confirm(const QString &text)
{
    return QMessageBox::question(parentWindow(), kCaption, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

} // namespace zarnik
