/*
 * Shows one picture at a time in a top-level window: a centred label above a centred "ОК" button
 * that closes it. showPhoto sets the caption, then shows and raises the window before loading, so
 * a missing picture still opens the window, empty, beside a warning. setPicture takes a pixmap the
 * caller already loaded. Both end in fitToPicture once a picture is in place.
 */
#include "viewers/ui/PhotoWindow.h"

#include "platform/Messages.h"
#include "platform/ui/SharedWindow.h"
#include "viewers/DataFileLookup.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace zarnik {

PhotoWindow::PhotoWindow(QWidget *parent) : QWidget(parent, Qt::Window)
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

PhotoWindow *PhotoWindow::instance()
{
    return SharedWindow<PhotoWindow>(QStringLiteral("TForm_Foto"));
}

bool PhotoWindow::LoadPictureWithFallback(QLabel *label, const QString &name)
{
    QImage image;
    // Qualified so that the namespace function filling a QImage is called, not this static member
    // of the same name; the label is touched only after it succeeds.
    if (!zarnik::LoadPictureWithFallback(image, name))
        return false;
    label->setPixmap(QPixmap::fromImage(image));
    return true;
}

bool PhotoWindow::showPhoto(const QString &caption, const QString &fileName)
{
    setWindowTitle(caption);
    show();
    raise();
    if (LoadPictureWithFallback(Image1, fileName)) {
        fitToPicture();
        return true;
    }
    // Clearing drops the picture of an earlier call, which would otherwise stay under the new
    // caption.
    Image1->clear();
    Messages::show(MissingPictureMessage(fileName), MessageKind::Warning);
    return false;
}

void PhotoWindow::setPicture(const QPixmap &picture)
{
    Image1->setPixmap(picture);
    fitToPicture();
}

void PhotoWindow::fitToPicture()
{
    // Sized to its content, but never beyond the screen.
    adjustSize();
}

} // namespace zarnik
