/*
 * Shows modal message boxes with a fixed caption, parented to the active window when there is one.
 * show maps each MessageKind to an information, warning or critical box, confirm is true only when
 * Yes is pressed, and choose returns the index of the pressed button among the captions it is
 * given.
 */
#include "platform/ui/MessageBoxHandler.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace zarnik {

namespace {
// Null when no window of the application is active, and the box then opens without a parent.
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

int MessageBoxHandler::choose(const QString &text, const QStringList &buttons)
{
    QMessageBox box(QMessageBox::Question, kCaption, text, QMessageBox::NoButton, parentWindow());
    QList<QAbstractButton *> shown;
    for (const QString &caption : buttons)
        shown << box.addButton(caption, QMessageBox::ActionRole);
    // An empty caption list gives -1 and shows nothing.
    if (shown.isEmpty())
        return -1;
    box.setDefaultButton(static_cast<QPushButton *>(shown.front()));
    // The first caption is the default for Enter and the last one answers Escape.
    box.setEscapeButton(shown.back());
    box.exec();
    const int chosen = int(shown.indexOf(box.clickedButton()));
    // A close that hits no listed button counts as the last caption, like Escape: for captions A,
    // B and C that is 2.
    return chosen < 0 ? int(shown.size()) - 1 : chosen;
}

} // namespace zarnik
