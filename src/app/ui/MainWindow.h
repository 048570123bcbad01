#pragma once
// The program's frame window: the menu, the area that holds every calculation window, the status
// bar that shows the long part of hints, and the hidden log of the file-name transliteration.
#include <QMainWindow>
#include <functional>

class QListWidget;
class QDockWidget;
class QMdiArea;
class QMdiSubWindow;

namespace zarnik {

enum class FanFamily;

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Creating the window loads the company records and Org.txt of the data folder.
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // The program's main window, nullptr while none exists.
    static MainWindow *instance();

    // Shows a new calculation window as a maximised child captioned `captionPrefix` + N, where N is
    // the number of calculation windows open before it + 1 (a label, repeated after closings).
    // Closing the child destroys it. A null window (creation cancelled) is ignored.
    QMdiSubWindow *OpenCalcWindow(QWidget *window, const QString &captionPrefix);
    // The same with the caption the window already carries (windows handed a duty by a calculator).
    QMdiSubWindow *AddCalcWindow(QWidget *window);
    // Calculation windows open now.
    int CalcWindowCount() const;

    QMdiArea *MdiArea() const { return m_mdiArea; }
    QListWidget *LogList() const { return m_logList; }
    QDockWidget *LogDock() const { return m_logDock; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    QAction *addItem(QMenu *menu, const char *name, const QString &caption, bool visible,
                     const QKeySequence &shortcut, const QString &hint, std::function<void()> handler);
    void addSeparator(QMenu *menu, const char *name);
    void transliterateFileNames();
    void showAboutBox();
    void openSelection(FanFamily family);

    QMdiArea *m_mdiArea = nullptr;
    QListWidget *m_logList = nullptr;
    QDockWidget *m_logDock = nullptr;
};

} // namespace zarnik
