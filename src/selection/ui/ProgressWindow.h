#pragma once
// The progress window of a selection run ("Идет анализ..."). The run is synchronous, so the window
// only has to be painted once before the work starts.
#include <QWidget>

namespace zarnik {

class ProgressWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ProgressWindow(QWidget *parent = nullptr);
    void start(); // shows and paints the window
    void stop();  // hides it
    static ProgressWindow *instance();
};

// Hides the progress window whatever way the run ends.
class ProgressGuard
{
public:
    ProgressGuard() { ProgressWindow::instance()->start(); }
    ~ProgressGuard() { ProgressWindow::instance()->stop(); }
    ProgressGuard(const ProgressGuard &) = delete;
    ProgressGuard &operator=(const ProgressGuard &) = delete;
};

} // namespace zarnik
