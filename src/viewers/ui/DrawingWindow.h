#pragma once
// The dimension-drawing window: shows the drawing named by the program-wide dimension-picture
// name (set by a characteristics sheet), read each time the window becomes active.
#include <QWidget>

class QLabel;
class QPushButton;

namespace zarnik {

class DrawingWindow : public QWidget
{
    Q_OBJECT
public:
    explicit DrawingWindow(QWidget *parent = nullptr);

    static DrawingWindow *instance();

    // Loads the drawing of the current dimension-picture name: name + ".bmp" with "/" as a blank,
    // then its transliterated name; when neither loads, "Не найден файл:  " + name + "   в каталоге
    // из которого запущена программа" (once until the window is hidden or the name changes: the
    // message takes the activation away and gives it back).
    bool loadPicture();
    QLabel *picture() const { return Image1; }

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    QLabel *Image1;
    QPushButton *Button_Close;
    QString m_failedFile; // the file whose absence was last reported
};

} // namespace zarnik
