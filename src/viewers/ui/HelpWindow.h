#pragma once
// The help window: the user's guide "help.txt" of the data folder, read afresh every time the
// window becomes active so that an edited guide shows without a restart.
#include <QWidget>

class QPushButton;
class QTextEdit;

namespace zarnik {

class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);

    static HelpWindow *instance();

    // Loads "help.txt"; on failure shows "Не удается найти файл help.txt?!" once until the window
    // is hidden again (the message box takes the activation away and gives it back, which would
    // otherwise ask again at once).
    bool reload();
    QTextEdit *view() const { return RichEdit1; }

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    QTextEdit *RichEdit1;
    QPushButton *Button_OK;
    bool m_failureShown = false;
};

} // namespace zarnik
