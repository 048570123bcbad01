#pragma once
// "Об авторах": the about box, shown modally.
#include <QDialog>

class QFrame;
class QPushButton;

namespace zarnik {

class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *parent = nullptr);
    static AboutDialog *instance();

private:
    QFrame *m_panel;
    QPushButton *m_okButton;
};

} // namespace zarnik
