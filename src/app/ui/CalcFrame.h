#pragma once
// The frame of one calculation window inside the main window. The window and its frame come and
// go together: whatever closes the window (its own "Закрыть", a handler calling close()) closes
// the frame, and closing the frame asks the window first, which may refuse.
#include <QMdiSubWindow>

namespace zarnik {

class CalcFrame : public QMdiSubWindow
{
public:
    // Takes `window` as the frame's widget; the frame is deleted when closed.
    explicit CalcFrame(QWidget *window, QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    bool m_closing = false; // the frame is asking its window to close
    bool m_asking = false;  // the window is asked on its own account
};

} // namespace zarnik
