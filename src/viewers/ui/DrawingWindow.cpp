/*
 * Builds the window that shows a fan's dimension drawing and reloads the drawing whenever the
 * window is shown or activated. loadPicture reads the program-wide name and derives the file from
 * it. It then either shows the picture or clears the label and warns once per file until the
 * window is hidden.
 */
#include "viewers/ui/DrawingWindow.h"

#include "platform/Messages.h"
#include "platform/ui/SharedWindow.h"
#include "viewers/DataFileLookup.h"
#include "viewers/DimensionPicture.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace zarnik {

DrawingWindow::DrawingWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Form_Razmer"));
    setWindowTitle(QStringLiteral("Зарник: Основные размеры вентилятора:"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setMinimumSize(300, 200);
    Image1->setStatusTip(QStringLiteral("Основные размеры канального вентилятора"));
    Image1->setAutoFillBackground(true);
    QPalette pal = Image1->palette();
    pal.setColor(QPalette::Window, Qt::white);
    Image1->setPalette(pal);

    Button_Close = new QPushButton(QStringLiteral("Закрыть"), this);
    Button_Close->setObjectName(QStringLiteral("Button_Close"));
    Button_Close->setMinimumWidth(110);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button_Close);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Image1, 1);
    layout->addLayout(buttons);
    connect(Button_Close, &QPushButton::clicked, this, &QWidget::close);
}

DrawingWindow *DrawingWindow::instance()
{
    return SharedWindow<DrawingWindow>(QStringLiteral("TForm_Razmer"));
}

bool DrawingWindow::loadPicture()
{
    const QString file = DimensionPictureFileName(DimensionPictureName());
    QImage image;
    // Success clears the remembered failure, so a later failure of the same file is reported
    // again.
    if (LoadPictureWithFallback(image, file)) {
        m_failedFile.clear();
        Image1->setPixmap(QPixmap::fromImage(image));
        adjustSize();
        return true;
    }
    // The previous fan's drawing would be taken for this one's: the window shows none.
    Image1->clear();
    // Closing the warning reactivates this window, which calls loadPicture again; remembering the
    // file stops the warning from reappearing in a loop.
    if (m_failedFile != file) {
        m_failedFile = file;
        Messages::show(MissingPictureMessage(file), MessageKind::Warning);
    }
    return false;
}

bool DrawingWindow::event(QEvent *e)
{
    // Activation is the reload point, so a name set while the window was open takes effect when
    // the window is activated again.
    if (e->type() == QEvent::WindowActivate)
        loadPicture();
    return QWidget::event(e);
}

void DrawingWindow::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Shown without becoming active (no window manager) the window still gets its drawing.
    loadPicture();
}

void DrawingWindow::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    // Reopening the window reports a file that is still missing once more.
    m_failedFile.clear();
}

} // namespace zarnik
