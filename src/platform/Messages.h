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
    // A question answered by one of `buttons` (the last one cancels); the index of the answer.
    virtual int choose(const QString &text, const QStringList &buttons);
};

class Messages
{
public:
    static void show(const QString &text, MessageKind kind = MessageKind::Information);
    static void showAll(const QStringList &texts, MessageKind kind = MessageKind::Information);
    static bool confirm(const QString &text);
    static int choose(const QString &text, const QStringList &buttons);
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
    int choose(const QString &text, const QStringList &buttons) override;

    QStringList texts;          // every text shown or asked, in order
    std::deque<bool> answers;   // answers for confirm(), taken from the front; yes when empty
    std::deque<int> choices;    // answers for choose(), taken from the front; the first button when empty
    QList<QStringList> offered; // the buttons of every choose(), in order

private:
    MessageHandler *m_previous;
};

} // namespace zarnik
