/*
 * Shows one picture in a top-level window, a centred label above a centred "ОК" button that closes
 * it, made once per run through SharedInstance. showPhoto sets the caption, shows and raises the
 * window and only then loads, so a missing picture leaves the window open and empty beside a
 * warning; setPicture takes a pixmap the caller loaded. Each showing also makes the data folder
 * current.
 */
#include "viewers/ui/TForm_Foto.h"

#include "platform/DataFolder.h"
#include "platform/Messages.h"
#include "viewers/DataFileLookup.h"
#include "viewers/ui/SharedWindow.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace zarnik {

TForm_Foto::TForm_Foto(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Form_Foto"));
    setWindowTitle(QStringLiteral("Зарник: Фотография:"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setMinimumSize(200, 150);

    Button_OK = new QPushButton(QStringLiteral("ОК"), this);
    Button_OK->setObjectName(QStringLiteral("Button_OK"));
    Button_OK->setMinimumWidth(110);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button_OK);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Image1, 1);
    layout->addLayout(buttons);
    connect(Button_OK, &QPushButton::clicked, this, &QWidget::close);
}

TForm_Foto *TForm_Foto::instance()
{
    // Made on the first call; if its owner deletes it, the guarding QPointer goes null and the
    // next call makes a fresh window.
    return SharedInstance<TForm_Foto>();
}

bool TForm_Foto::LoadPictureWithFallback(QLabel *label, const QString &name)
{
    QImage image;
    // Qualified so the namespace function that fills a QImage is called rather than this static
    // member; the label changes only on success.
    if (!zarnik::LoadPictureWithFallback(image, name))
        return false;
    label->setPixmap(QPixmap::fromImage(image));
    return true;
}

bool TForm_Foto::showPhoto(const QString &caption, const QString &fileName)
{
    setWindowTitle(caption);
    show();
    raise();
    if (LoadPictureWithFallback(Image1, fileName)) {
        fitToPicture();
        return true;
    }
    Image1->clear();
    Messages::show(MissingPictureMessage(fileName), MessageKind::Warning);
    return false;
}

void TForm_Foto::setPicture(const QPixmap &picture)
{
    Image1->setPixmap(picture);
    fitToPicture();
}

void TForm_Foto::fitToPicture()
{
    // Sized to its content, but never beyond the screen.
    adjustSize();
}

void TForm_Foto::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Runs after the base handler on every showing, including each show() from showPhoto.
    DataFolder::makeCurrent();
}

} // namespace zarnik
