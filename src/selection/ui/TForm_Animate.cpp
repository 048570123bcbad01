/*
 * Shows a small always-on-top tool window with a looping busy bar during a selection run, kept as
 * one shared instance that instance() creates again whenever none exists. Calling start() shows
 * and paints it, and stop() hides it.
 */
#include "selection/ui/TForm_Animate.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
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

namespace {
// A QPointer turns null when the window is deleted, so the next instance() call builds a fresh
// window.
QPointer<TForm_Animate> g_window;
}

TForm_Animate *TForm_Animate::instance()
{
    if (!g_window)
        g_window = new TForm_Animate;
    return g_window;
}

void TForm_Animate::setInstance(TForm_Animate *window)
{
    g_window = window;
}

void TForm_Animate::start()
{
    show();
    raise();
    // User input is held back, so a click cannot start work while the window paints.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TForm_Animate::stop()
{
    hide();
}

} // namespace zarnik
