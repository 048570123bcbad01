#pragma once
// The photograph window: a picture of the data folder, centred, the window sized to it.
#include <QWidget>

class QLabel;
class QPushButton;

namespace zarnik {

class PhotoWindow : public QWidget
{
    Q_OBJECT
public:
    explicit PhotoWindow(QWidget *parent = nullptr);

    static PhotoWindow *instance();

    // Loads the picture `name` of the data folder (then its transliterated name) into the label.
    // False, label unchanged, when neither loads.
    static bool LoadPictureWithFallback(QLabel *label, const QString &name);

    // The photograph command of the sheets, series browsers and calculators: sets the caption,
    // shows the window and loads `fileName`; when neither it nor its Latin copy is found the window
    // stays open without a picture and "Не найден файл:  " + fileName + "   в каталоге из которого
    // запущена программа" is shown. Returns whether the picture was loaded.
    bool showPhoto(const QString &caption, const QString &fileName);

    // Shows a picture the caller loaded, the window fitted to it.
    void setPicture(const QPixmap &picture);
    QLabel *picture() const { return Image1; }

private:
    void fitToPicture();

    QLabel *Image1;
    QPushButton *Button_OK;
};

} // namespace zarnik
