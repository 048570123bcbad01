// The main window's first paint and its repaints after resizes, each in a process of its own
// started through the program's own start-up, run several times; prints every figure and the medians, in
// milliseconds of the process's CPU time (from the program's start to the first paint of the area
// under the calculation windows; from a resize to the area painted at the new size).
//   build/bin/first_paint_window_bench [runs]     (QT_QPA_PLATFORM=offscreen without a display)
#include "app/ui/MainWindow.h"
#include "app/ui/Startup.h"
#include "platform/DataFolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

using namespace zarnik;

namespace {

// CPU time of the process, ms: on a machine shared with other work the wall clock says more
// about the others than about the window.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

QElapsedTimer g_sinceStart; // wall clock, for the last figure

// Notices the first paint of the area under the calculation windows. It watches the whole
// application, so it sees the paint before the program's own filters do, and its queued call runs
// before whatever the program queues at the same paint (the shared windows made after it).
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen && watched->parent() &&
            watched->parent()->objectName() == QLatin1String("MdiArea")) {
            m_seen = true;
            // Queued: runs once the paint that is starting now is done.
            QTimer::singleShot(0, this, [this] {
                m_ms = cpuMs();
                m_wallMs = g_sinceStart.nsecsElapsed() / 1e6;
            });
        }
        return QObject::eventFilter(watched, event);
    }
    bool m_seen = false;
    double m_ms = -1;
    double m_wallMs = -1;
};

// One start: milliseconds to the first paint, then from each of four resizes (two sizes, each
// twice) to the area painted at the new size.
int once(int argc, char **argv)
{
    g_sinceStart.start();
    QApplication app(argc, argv);
    FirstPaint first;
    app.installEventFilter(&first);
    DataFolder::setPath(QStringLiteral(ZARNIK_BIN_DIR));
    MainWindow *window = OpenMainWindow(app);
    while (first.m_ms < 0 && g_sinceStart.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    std::printf("%.2f", first.m_ms);
    // What the program leaves for after the first paint (the shared windows) is done before the
    // resizes are timed.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    for (const QSize size : {QSize(1000, 700), QSize(1300, 850), QSize(1000, 700), QSize(1300, 850)}) {
        const double start = cpuMs();
        window->showNormal();
        window->resize(size);
        QCoreApplication::processEvents();
        window->MdiArea()->viewport()->repaint();
        std::printf(" %.2f", cpuMs() - start);
    }
    std::printf(" %.2f\n", first.m_wallMs);
    delete window;
    return 0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--once") == 0)
        return once(argc, argv);
    QCoreApplication app(argc, argv);
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 9;
    std::vector<std::vector<double>> columns(6);
    for (int r = 0; r < runs; ++r) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--once")});
        child.waitForFinished(60000);
        const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
        std::printf("run %d: %s\n", r + 1, figures.join(' ').constData());
        for (int c = 0; c < figures.size() && c < 6; ++c)
            columns[std::size_t(c)].push_back(figures[c].toDouble());
    }
    std::printf("median ms: first paint %.1f (wall clock %.1f); repaint after resize to 1000x700 %.2f, "
                "1300x850 %.2f, 1000x700 again %.2f, 1300x850 again %.2f\n",
                median(columns[0]), median(columns[5]), median(columns[1]), median(columns[2]),
                median(columns[3]), median(columns[4]));
    return 0;
}
