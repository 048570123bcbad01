#pragma once
// The progress window of a selection run ("Идет анализ..."). The run is synchronous, so the window
// only has to be painted once before the work starts.
#include <QWidget>

namespace zarnik {

class TForm_Animate : public QWidget
{
    Q_OBJECT
public:
    explicit TForm_Animate(QWidget *parent = nullptr);
    void start(); // shows and paints the window
    void stop();  // hides it
    static TForm_Animate *instance();
    static void setInstance(TForm_Animate *window);
};

// Hides the progress window whatever way the run ends.
class ProgressGuard
{
public:
    ProgressGuard() { TForm_Animate::instance()->start(); }
    ~ProgressGuard() { TForm_Animate::instance()->stop(); }
    ProgressGuard(const ProgressGuard &) = delete;
    ProgressGuard &operator=(const ProgressGuard &) = delete;
};

} // namespace zarnik
