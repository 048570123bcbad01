/*
 * Routes every message to one installed handler, held in a file-local pointer, and falls back to
 * standard error when none is installed. MessageRecorder installs itself when constructed and puts
 * the previous handler back when destroyed, so recorders nest when destroyed in reverse order.
 * Without a handler, every question gets the refusing answer.
 */
#include "platform/Messages.h"

#include <cstdio>

namespace zarnik {

namespace {
MessageHandler *g_handler = nullptr;

void printToStderr(const QString &text)
{
    // The text is written as UTF-8 followed by a newline.
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}
} // namespace

void Messages::show(const QString &text, MessageKind kind)
{
    if (g_handler)
        g_handler->show(text, kind);
    else
        printToStderr(text);
}

void Messages::showAll(const QStringList &texts, MessageKind kind)
{
    for (const QString &t : texts)
        show(t, kind);
}

bool Messages::confirm(const QString &text)
{
    if (g_handler)
        return g_handler->confirm(text);
    printToStderr(text);
    // With no one to ask, the text is printed and the answer is no.
    return false;
}

int MessageHandler::choose(const QString &text, const QStringList &buttons)
{
    // The default for handlers that only answer yes or no: yes picks the first button, and no
    // picks the last, cancelling one. With an empty button list, no gives -1.
    return confirm(text) ? 0 : int(buttons.size()) - 1;
}

int Messages::choose(const QString &text, const QStringList &buttons)
{
    if (g_handler)
        return g_handler->choose(text, buttons);
    printToStderr(text);
    // Without a handler the last, cancelling button is chosen; an empty button list gives -1.
    return int(buttons.size()) - 1;
}

MessageHandler *Messages::setHandler(MessageHandler *handler)
{
    MessageHandler *previous = g_handler;
    g_handler = handler;
    return previous;
}

MessageHandler *Messages::handler()
{
    return g_handler;
}

MessageRecorder::MessageRecorder() : m_previous(Messages::setHandler(this)) {}

MessageRecorder::~MessageRecorder()
{
    Messages::setHandler(m_previous);
}

void MessageRecorder::show(const QString &text, MessageKind)
{
    texts << text;
}

bool MessageRecorder::confirm(const QString &text)
{
    texts << text;
    if (answers.empty())
        return true;
    bool a = answers.front();
    answers.pop_front();
    return a;
}

int MessageRecorder::choose(const QString &text, const QStringList &buttons)
{
    texts << text;
    offered << buttons;
    if (choices.empty())
        return 0;
    const int c = choices.front();
    choices.pop_front();
    return c;
}

} // namespace zarnik
