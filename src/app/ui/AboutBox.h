#pragma once
// "Об авторах": the about box, shown modally.
#include <QDialog>

class QFrame;
class QPushButton;

namespace zarnik {

class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);

    QFrame *Panel1;
    QPushButton *OKButton;
};

} // namespace zarnik
