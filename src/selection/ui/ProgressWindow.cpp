/*
 * Builds the small always-on-top busy window and drives it through start and stop. start shows and
 * raises it, then handles pending events so the window is painted before the synchronous run
 * blocks the event loop. instance goes through SharedWindow with the object name the constructor
 * sets.
 */
#include "selection/ui/ProgressWindow.h"

#include "platform/ui/SharedWindow.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace zarnik {

ProgressWindow::ProgressWindow(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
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

ProgressWindow *ProgressWindow::instance()
{
    return SharedWindow<ProgressWindow>(QStringLiteral("TForm_Animate"));
}

void ProgressWindow::start()
{
    show();
    raise();
    // User input is left out, so clicks or keys queued now cannot start other work before the run
    // begins.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ProgressWindow::stop()
{
    hide();
}

} // namespace zarnik
