#include "app/ui/MainWindow.h"

#include "app/FileTransliteration.h"
#include "app/ui/AboutDialog.h"
#include "app/ui/CalcFrame.h"
#include "app/ui/CalcWindowFactory.h"
#include "app/ui/DocumentMenu.h"
#include "catalogue/FanFamily.h"
#include "common/Company.h"
#include "common/ui/ProjectWindow.h"
#include "platform/DataFolder.h"
#include "platform/Messages.h"
#include "platform/PictureScaling.h"
#include "platform/Settings.h"
#include "platform/ui/KeyboardFocus.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>

#include <algorithm>
#include <future>
#include <utility>
#include <vector>

namespace zarnik {

namespace {

MainWindow *g_mainForm = nullptr;

const QString kBackgroundFile = QStringLiteral("fon.bmp");
const QString kSettingsGroup = QStringLiteral("MainForm");
const QString kAllCommandsKey = QStringLiteral("AllCommands");

// The status bar shows the part of a hint after "|"; a hint without one is shown whole.
QString longHint(const QString &hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

// The client area of the frame: the background picture scaled to fit with its proportions kept,
// centred, under the calculation windows. No picture leaves the plain background.
class BackgroundMdiArea : public QMdiArea
{
public:
    explicit BackgroundMdiArea(QWidget *parent) : QMdiArea(parent) {}

    // Reading the picture takes milliseconds that the rest of the start-up need not wait for; it
    // is waited for when the area is first shown.
    void loadPictureLater(const QString &path)
    {
        m_pending = std::async(std::launch::async, [path] { return QImage(path); });
    }

    void setPicture(const QImage &picture)
    {
        m_pending = {};
        m_picture = FitPicture(picture);
        m_scaled.clear();
        // The margins around a picture of another shape take its border colour when its four
        // corners agree, so the picture does not sit in a dark frame; otherwise a calm neutral.
        if (!picture.isNull())
            setBackground(marginColour(picture));
        viewport()->update();
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        takePendingPicture();
        QMdiArea::showEvent(event);
    }

    void paintEvent(QPaintEvent *event) override
    {
        takePendingPicture();
        QMdiArea::paintEvent(event);
        if (m_picture.isNull())
            return;
        const QSize area = viewport()->size();
        const QPixmap &scaled = scaledFor(area);
        QPainter painter(viewport());
        painter.drawPixmap((area.width() - scaled.width()) / 2, (area.height() - scaled.height()) / 2,
                           scaled);
    }

private:
    void takePendingPicture()
    {
        if (m_pending.valid())
            setPicture(m_pending.get());
    }

    // The picture scaled for a viewport size. The last few sizes are kept: the frame goes back and
    // forth between maximised and normal, and the log panel opens and closes beside the area.
    const QPixmap &scaledFor(const QSize &area)
    {
        for (auto it = m_scaled.begin(); it != m_scaled.end(); ++it) {
            if (it->first == area) {
                if (it != m_scaled.begin())
                    std::rotate(m_scaled.begin(), it, it + 1);
                return m_scaled.front().second;
            }
        }
        constexpr std::size_t kKeptSizes = 4;
        if (m_scaled.size() >= kKeptSizes)
            m_scaled.pop_back();
        m_scaled.insert(m_scaled.begin(), {area, QPixmap::fromImage(m_picture.scaledToFit(area))});
        return m_scaled.front().second;
    }

    QColor marginColour(const QImage &picture) const
    {
        const QColor neutral = palette().color(QPalette::Window);
        if (picture.isNull())
            return neutral;
        const QRgb corner = picture.pixel(0, 0);
        const int right = picture.width() - 1;
        const int bottom = picture.height() - 1;
        for (const QRgb other :
             {picture.pixel(right, 0), picture.pixel(0, bottom), picture.pixel(right, bottom)}) {
            if (other != corner)
                return neutral;
        }
        return QColor(corner);
    }

    FitPicture m_picture;
    std::future<QImage> m_pending;                   // the picture being read, until it is taken
    std::vector<std::pair<QSize, QPixmap>> m_scaled; // most recently used first
};

QString backgroundPath()
{
    return DataFolder::filePath(kBackgroundFile);
}

} // namespace

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    g_mainForm = this;
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Зарник:"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    setFont(font);

    // The company records and the letterhead choice must be known before the shared report forms
    // are created.
    Company::Load();

    auto *area = new BackgroundMdiArea(this);
    area->setObjectName(QStringLiteral("MdiArea"));
    // Calculation windows keep the program's usual font; the frame's larger one is for its menu.
    area->setFont(QApplication::font());
    area->viewport()->setStatusTip(longHint(QStringLiteral("О системах ПДВ|О системах ПДВ")));
    // A missing or unreadable picture is simply not drawn.
    area->loadPictureLater(backgroundPath());
    m_mdiArea = area;
    setCentralWidget(m_mdiArea);

    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setSizeGripEnabled(true);

    m_logDock = new QDockWidget(QStringLiteral("Транслитерация"), this);
    m_logDock->setObjectName(QStringLiteral("LogDock"));
    m_logDock->setFeatures(QDockWidget::DockWidgetClosable);
    m_logDock->setAllowedAreas(Qt::RightDockWidgetArea);
    m_logList = new QListWidget(m_logDock);
    m_logList->setObjectName(QStringLiteral("ListBox1"));
    m_logDock->setWidget(m_logList);
    addDockWidget(Qt::RightDockWidgetArea, m_logDock);
    resizeDocks({m_logDock}, {380}, Qt::Horizontal); // room for a "name -> translit" line
    m_logDock->hide();

    buildMenus();
    bool allCommands = false;
    SettingsReader settings(kSettingsGroup);
    if (settings.exists())
        settings.readBool(kAllCommandsKey, allCommands);
    setAllCommandsShown(allCommands);
    // A focused field must not take the menu's keys (Ctrl+Z as undo, Ctrl+X as cut): they belong
    // to the menu wherever the focus is in this window.
    qApp->installEventFilter(this);

    // The window opens maximised; when the user restores it, it sits in the middle of the screen.
    resize(1024, 720);
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

MainWindow::~MainWindow()
{
    if (g_mainForm == this)
        g_mainForm = nullptr;
}

MainWindow *MainWindow::instance()
{
    return g_mainForm;
}

QAction *MainWindow::addItem(QMenu *menu, const char *name, const QString &caption, bool visible,
                             const QKeySequence &shortcut, const QString &hint, std::function<void()> handler)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    item->setStatusTip(longHint(hint));
    item->setShortcut(shortcut);
    item->setVisible(visible);
    connect(item, &QAction::triggered, this, handler);
    if (!shortcut.isEmpty())
        m_menuKeys << shortcut;
    if (!visible)
        m_hiddenItems << item;
    if (!visible && !shortcut.isEmpty()) {
        // A hidden action never fires its shortcut, yet these commands are meant to stay reachable
        // from the keyboard: a twin action on the window itself carries the key.
        auto *key = new QAction(this);
        key->setObjectName(QString::fromLatin1(name) + QStringLiteral("_Key"));
        key->setShortcut(shortcut);
        connect(key, &QAction::triggered, this, handler);
        addAction(key);
        m_keyTwins.insert(item, key);
    }
    return item;
}

void MainWindow::addSeparator(QMenu *menu, const char *name)
{
    menu->addSeparator()->setObjectName(QString::fromLatin1(name));
}

void MainWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    const auto newMenu = [&](const char *name, const QString &title, const QString &hint) {
        QMenu *menu = bar->addMenu(title);
        menu->setObjectName(QString::fromLatin1(name));
        menu->setFont(font()); // popups are windows of their own and do not inherit it
        menu->menuAction()->setStatusTip(longHint(hint));
        return menu;
    };
    const auto open = [this](QWidget *(*create)(), const QString &prefix) {
        return [this, create, prefix] { OpenCalcWindow(create(), prefix); };
    };
    const QKeySequence none;
    const auto keys = [](const char *text) { return QKeySequence(QString::fromLatin1(text)); };

    QMenu *file = newMenu("FileMenu", QStringLiteral("&Открыть"), QStringLiteral("Открыть|Открыть"));
    addItem(file, "FileNewItem", QStringLiteral("&Подбор вентиляторов подпора"), true, keys("Ctrl+N"),
            QStringLiteral("Зарник-подбор|Выбирите для подбора вентиляторов подпора"),
            [this] { openSelection(FanFamily::Pressurization); });
    addItem(file, "N26", QStringLiteral("&Подбор вентиляторов общего назначения"), true, keys("Ctrl+O"),
            QStringLiteral("Зарник-подбор|Выбирите для подбора вентиляторов общего назначения"),
            [this] { openSelection(FanFamily::General); });
    addItem(file, "FileNewItem_XAR",
            QStringLiteral("Характеристики вентиляторов подпора и общего назначения"), true, keys("Ctrl+S"),
            QStringLiteral("Зарник-серии|Выбирите для просмотра групповых характеристик по сериям "
                           "вентиляторов подпора и общего назначения"),
            open(CreateSeriesBrowser,
                 QStringLiteral(" Групповые характеристики общеобменных вентиляторов по сериям : Вариант")));
    addSeparator(file, "N8");
    addItem(file, "N5", QStringLiteral("Подбор вентиляторов &дымоудаления"), true, keys("Ctrl+D"),
            QStringLiteral("Зарник-подбор|Выбирите для подбора вентиляторов дымоудаления"),
            [this] { openSelection(FanFamily::Smoke); });
    addItem(file, "N6", QStringLiteral("Характеристики вентиляторов дымоудаления"), true, keys("Ctrl+H"),
            QStringLiteral("Зарник-серии|Выбирите для просмотра групповых характеристик по сериям "
                           "вентиляторов дымоудаления"),
            open(CreateSmokeSeriesBrowser,
                 QStringLiteral(" Групповые характеристики по сериям вентиляторов дымоудаления: Вариант")));
    addSeparator(file, "N7");
    addItem(
        file, "N9", QStringLiteral("Подбор агрегатов вентиляционных сборных"), false, keys("Ctrl+P"),
        QStringLiteral("Зарник-подбор|Выбирите для подбора элементов модульных систем вентиляции"),
        open(CreateModularUnitWindow, QStringLiteral(" Подбор агрегатов вентиляционных сборных: Вариант-")));
    addItem(file, "N13", QStringLiteral("Расчет системы дымоудаления"), false, keys("Ctrl+G"),
            QStringLiteral("Расчет системы дымоудаления|Расчет системы дымоудаления"),
            open(CreateSmokeCalcWindow, QStringLiteral(" Расчет системы дымоудаления: Вариант-")));
    addItem(
        file, "N12", QStringLiteral("Расчет системы противодымной защиты"), false, keys("Ctrl+Alt+P"),
        QStringLiteral("Расчет системы противодымной вентиляции|Расчет системы противодымной вентиляции"),
        open(CreatePressurizationWindow, QStringLiteral(" Расчет системы противодымной защиты: Вариант-")));
    addSeparator(file, "N19");
    addItem(file, "N14", QStringLiteral("Расчет воздушных завес ОРМ"), false, keys("Ctrl+W"),
            QStringLiteral("Воздушные завесы ОРМ|Выбирите для расчета воздушных завес ОРМ"),
            open(CreateCurtainWindowORM, QStringLiteral(" Расчет воздушной завесы ОРМ: Вариант-")));
    addItem(file, "N22", QStringLiteral("Расчет воздушных завес ТЕЛ"), false, keys("Ctrl+Z"),
            QStringLiteral("Воздушные завесы ТЕЛ|Выбирите для расчета воздушных завес ТЕЛ"),
            open(CreateCurtainWindowTEL, QStringLiteral(" Расчет воздушной завесы ТЕЛ: Вариант-")));
    addItem(
        file, "N11", QStringLiteral("Расчет воздушных завес МАГР (\"Вилар\")"), false, keys("Ctrl+R"),
        QStringLiteral(
            "Воздушные завесы МАГР (\"Вилар\")|Выбирите для расчета воздушных завес МАГР (\"Вилар\")"),
        open(CreateCurtainWindowMAGR, QStringLiteral(" Расчет воздушных завес серии \"Вилар\": Вариант-")));
    addItem(
        file, "N24", QStringLiteral("Расчет агрегатов воздушных тепловых ТОРН"), false, none,
        QStringLiteral("Агрегаты воздушные тепловые серии ТОРН|Выбирите для расчета воздушных тепловых "
                       "агрегатов серии ТОРН"),
        open(CreateHeatingUnitWindow, QStringLiteral(" Расчет воздушных тепловых агрегатов ТОРН: Вариант-")));
    addItem(file, "ScheduleItem", QStringLiteral("Пакетный подбор..."), true, none,
            QStringLiteral("Пакетный подбор|Подбор вентиляторов по таблице систем здания"),
            open(CreateScheduleWindow, QStringLiteral(" Пакетный подбор вентиляторов: Вариант-")));
    addSeparator(file, "N1");
    addItem(file, "QRP1", QStringLiteral("Сохраненные печатные формы (*.QRP)"), true, none, QString(),
            [] { ShowSavedReports(); });
    m_allCommandsItem =
        addItem(file, "AllCommandsItem", QStringLiteral("Показывать все команды"), true, none,
                QStringLiteral("Все команды|Показывать в меню все расчеты, описания методик и "
                               "помощь"),
                [this] {
                    setAllCommandsShown(m_allCommandsItem->isChecked());
                    m_allCommandsChanged = true;
                });
    m_allCommandsItem->setCheckable(true);
    addSeparator(file, "N20");
    addItem(file, "FileExitItem", QStringLiteral("&Выход"), true, keys("Ctrl+X"),
            QStringLiteral("Выход|Выйти из программы"), [this] { close(); });
    addItem(file, "Menu_RusToLat", QStringLiteral("Транслитерация *.bmp"), false, none, QString(),
            [this] { transliterateFileNames(); });

    QMenu *docs = newMenu("SystemsMenu", QStringLiteral("О системах ПДВ"), QStringLiteral("|О системах ПДВ"));
    const auto doc = [](DocumentItem item) { return [item] { ShowMenuDocument(item); }; };
    addItem(docs, "N3", QStringLiteral("О компании"), true, none, QString(), doc(DocumentItem::N3));
    addItem(docs, "N10", QStringLiteral("Описание вентиляторов систем противодымной вентиляции"), true, none,
            QString(), doc(DocumentItem::N10));
    addItem(docs, "N15", QStringLiteral("Методика подбора агрегатов вентиляционных сборных"), false, none,
            QString(), doc(DocumentItem::N15));
    addItem(docs, "N16", QStringLiteral("Расчета системы дымоудаления"), false, none, QString(),
            doc(DocumentItem::N16));
    addItem(docs, "N25", QStringLiteral("Расчет воздушных завес (общая часть)"), false, none, QString(),
            doc(DocumentItem::N25));
    addItem(docs, "N18", QStringLiteral("Расчета воздушных завес ОРМ"), false, none, QString(),
            doc(DocumentItem::N18));
    addItem(docs, "N23", QStringLiteral("Расчета воздушных завес ТЕЛ"), false, none, QString(),
            doc(DocumentItem::N23));
    addItem(docs, "N21", QStringLiteral("Расчета воздушных завес серии \"Вилар\""), false, none, QString(),
            doc(DocumentItem::N21));
    addItem(docs, "N17", QStringLiteral("Расчета систем противодымной защиты"), false, none, QString(),
            doc(DocumentItem::N17));

    QMenu *help = newMenu("HelpMenu", QStringLiteral("&Помощь"), QStringLiteral("Помощь"));
    addItem(help, "N4", QStringLiteral("&По программе"), true, none,
            QStringLiteral("Помощь по программе|Помощь по программе"), [] { ShowProgramHelp(); });
    addItem(help, "HelpAboutItem", QStringLiteral("&Об авторах"), true, none,
            QStringLiteral("Об авторах|Информация об авторах"), [this] { showAboutBox(); });
    help->menuAction()->setVisible(false);
    m_hiddenItems << help->menuAction();
}

void MainWindow::setAllCommandsShown(bool shown)
{
    m_allCommands = shown;
    for (QAction *item : std::as_const(m_hiddenItems)) {
        item->setVisible(shown);
        // A shown item answers its own key; two actions on one key would answer neither.
        if (QAction *twin = m_keyTwins.value(item))
            twin->setShortcut(shown ? QKeySequence() : item->shortcut());
    }
    if (m_allCommandsItem)
        m_allCommandsItem->setChecked(shown);
}

QMdiSubWindow *MainWindow::OpenCalcWindow(QWidget *window, const QString &captionPrefix)
{
    if (!window)
        return nullptr;
    window->setWindowTitle(captionPrefix + QString::number(CalcWindowCount() + 1));
    return AddCalcWindow(window);
}

QMdiSubWindow *MainWindow::AddCalcWindow(QWidget *window)
{
    if (!window)
        return nullptr;
    PrepareForKeyboard(window);
    auto *sub = new CalcFrame(window);
    m_mdiArea->addSubWindow(sub);
    sub->showMaximized();
    m_mdiArea->setActiveSubWindow(sub);
    // What the user types next belongs to the new window: the focus goes to its first field
    // even when it was in another calculation window (which may look just like this one).
    if (!sub->isAncestorOf(QApplication::focusWidget())) {
        if (QWidget *field = window->focusWidget(); field && field->isVisibleTo(window))
            field->setFocus(Qt::OtherFocusReason);
        else
            FocusFirstField(window);
    }
    return sub;
}

int MainWindow::CalcWindowCount() const
{
    // A closed child lingers until its deferred deletion; it no longer counts.
    int count = 0;
    for (const QMdiSubWindow *sub : m_mdiArea->subWindowList()) {
        if (!sub->isHidden())
            ++count;
    }
    return count;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!settleUnsavedProjects()) {
        event->ignore();
        return;
    }
    // Give every calculation window its own close (it may store its inputs); one that refuses keeps
    // the program open.
    m_mdiArea->closeAllSubWindows();
    if (CalcWindowCount() > 0) {
        event->ignore();
        return;
    }
    if (m_allCommandsChanged) {
        SettingsWriter(kSettingsGroup).writeBool(kAllCommandsKey, m_allCommands);
        m_allCommandsChanged = false;
    }
    QMainWindow::closeEvent(event);
}

bool MainWindow::settleUnsavedProjects()
{
    QList<QPair<QMdiSubWindow *, ProjectWindow *>> unsaved;
    QStringList captions;
    for (QMdiSubWindow *sub : m_mdiArea->subWindowList()) {
        auto *project = sub->isHidden() ? nullptr : dynamic_cast<ProjectWindow *>(sub->widget());
        if (project && project->projectModified()) {
            unsaved.append({sub, project});
            captions << sub->widget()->windowTitle().trimmed();
        }
    }
    if (unsaved.isEmpty())
        return true;
    const QString text = (unsaved.size() == 1 ? QStringLiteral("Изменения проекта не сохранены:")
                                              : QStringLiteral("Изменения проектов не сохранены:")) +
                         QStringLiteral("\n\n") + captions.join(QLatin1Char('\n')) +
                         QStringLiteral("\n\nСохранить перед выходом?");
    const int answer = Messages::choose(
        text, {QStringLiteral("Сохранить"), QStringLiteral("Не сохранять"), QStringLiteral("Отмена")});
    if (answer == 1)
        return true;
    if (answer != 0)
        return false;
    // Each window saves as its own command does, in view; a cancelled or failed save keeps the
    // program open with that window in front.
    for (const auto &[sub, project] : std::as_const(unsaved)) {
        m_mdiArea->setActiveSubWindow(sub);
        if (!project->saveProjectBeforeExit())
            return false;
    }
    return true;
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == this) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QKeySequence pressed(
            QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
        if (m_menuKeys.contains(pressed)) {
            // Not taken by the field: the key goes on to the menu's shortcut.
            event->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::transliterateFileNames()
{
    TransliterateFileNames(DataFolder::path(), [this](const QString &line) {
        m_logList->addItem(line);
        m_logDock->show();
        m_logList->scrollToBottom();
        m_logList->repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}

void MainWindow::openSelection(FanFamily family)
{
    OpenCalcWindow(CreateSelectionWindow(family), Profile(family).selectionCaption);
}

void MainWindow::showAboutBox()
{
    AboutDialog::instance()->exec();
}

} // namespace zarnik
