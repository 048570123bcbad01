#pragma once
// The program's frame window: the menu, the area that holds every calculation window, the status
// bar that shows the long part of hints, and the hidden log of the file-name transliteration.
#include <QHash>
#include <QKeySequence>
#include <QList>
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

    // The menu as documented hides most calculators (reachable by their keys only), the TORN
    // window, the method documents and the help menu. Shown, every one of them is in the menu.
    // The user's choice is kept per user; `zarnik --all-commands` shows them for one run.
    void setAllCommandsShown(bool shown);
    bool allCommandsShown() const { return m_allCommands; }

    QMdiArea *MdiArea() const { return m_mdiArea; }
    QListWidget *LogList() const { return m_logList; }
    QDockWidget *LogDock() const { return m_logDock; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    QAction *addItem(QMenu *menu, const char *name, const QString &caption, bool visible,
                     const QKeySequence &shortcut, const QString &hint, std::function<void()> handler);
    void addSeparator(QMenu *menu, const char *name);
    void transliterateFileNames();
    void showAboutBox();
    void openSelection(FanFamily family);
    // Before the program ends: the calculator windows whose project changed since it was last
    // saved or loaded are named in one question; false when the user keeps the program open.
    bool settleUnsavedProjects();

    QMdiArea *m_mdiArea = nullptr;
    QListWidget *m_logList = nullptr;
    QDockWidget *m_logDock = nullptr;
    QList<QAction *> m_hiddenItems;         // the documented menu's hidden items and menus
    QHash<QAction *, QAction *> m_keyTwins; // hidden item -> the frame action carrying its key
    QList<QKeySequence> m_menuKeys;         // every key of the menu, which no field may take
    QAction *m_allCommandsItem = nullptr;
    bool m_allCommands = false;
    bool m_allCommandsChanged = false; // the user's choice to keep when the frame closes
};

} // namespace zarnik
