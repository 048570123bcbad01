#pragma once
// Every modal message of the program goes through Messages, so that windows stay testable and
// the command-line tool can print the same texts. The program installs a handler that shows
// QMessageBox; without one, texts go to standard error. Tests install a MessageRecorder.
#include <QString>
#include <QStringList>
#include <deque>

namespace zarnik {

enum class MessageKind { Information, Warning, Error };

class MessageHandler
{
public:
    virtual ~MessageHandler() = default;
    virtual void show(const QString &text, MessageKind kind) = 0;
    // Yes/no question; true for yes.
    virtual bool confirm(const QString &text) = 0;
};

class Messages
{
public:
    static void show(const QString &text, MessageKind kind = MessageKind::Information);
    static void showAll(const QStringList &texts, MessageKind kind = MessageKind::Information);
    static bool confirm(const QString &text);
    // Installs a handler (not owned); returns the previous one. nullptr restores standard error.
    static MessageHandler *setHandler(MessageHandler *handler);
    static MessageHandler *handler();
};

// Records every message instead of showing it, for the lifetime of the object.
class MessageRecorder : public MessageHandler
{
public:
    MessageRecorder();
    ~MessageRecorder() override;
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    void show(const QString &text, MessageKind kind) override;
    bool confirm(const QString &text) override;

    QStringList texts;        // every text shown or asked, in order
    std::deque<bool> answers; // answers for confirm(), taken from the front; yes when empty

private:
    MessageHandler *m_previous;
};

} // namespace zarnik
