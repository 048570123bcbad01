#include "selection/ui/TForm_Animate.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace zarnik {

TForm_Animate::TForm_Animate(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TForm_Animate"));
    setWindowTitle(QStringLiteral("Идет анализ..."));
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(QStringLiteral("Идет анализ характеристик вентиляторов..."), this);
    auto *bar = new QProgressBar(this);
    bar->setRange(0, 0); // a looping busy indicator
    bar->setTextVisible(false);
    layout->addWidget(text);
    layout->addWidget(bar);
    resize(360, 90);
}

TForm_Animate *TForm_Animate::instance()
{
    static TForm_Animate *window = new TForm_Animate;
    return window;
}

void TForm_Animate::start()
{
    show();
    raise();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TForm_Animate::stop()
{
    hide();
}

} // namespace zarnik
