// A duty schedule of 1000 systems (or the number given) run as `zarnik-cli schedule` runs it: the
// catalogue read, one selection per system over the cores, then every data sheet, summary.csv and
// summary.pdf written into a temporary folder. Prints the wall-clock and CPU time of each step and
// the process's memory peak.
//   build/bin/schedule_bench [rows]     (QT_QPA_PLATFORM=offscreen without a display)
#include "schedule/ScheduleRun.h"
#include "schedule/ui/ScheduleDocuments.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>

using namespace zarnik;

namespace {

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;

    // The sample's systems over and over, their duties spread from 70 % to 130 % so that the runs
    // and the sheets are not copies of each other.
    QFile sampleFile(QStringLiteral(ZARNIK_BIN_DIR "/schedule_sample.csv"));
    if (!sampleFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "schedule_sample.csv not found in %s\n", ZARNIK_BIN_DIR);
        return 1;
    }
    const ScheduleParse sample = ParseSchedule(sampleFile.readAll());
    if (!sample.ok || sample.schedule.rows.empty())
        return 1;
    Schedule schedule;
    for (int i = 0; i < count; ++i) {
        ScheduleRow row = sample.schedule.rows[size_t(i) % sample.schedule.rows.size()];
        const double factor = 0.7 + 0.05 * ((i / int(sample.schedule.rows.size())) % 13);
        row.line = i + 2;
        row[ScheduleColumn::Tag] += QStringLiteral("-%1").arg(i + 1);
        row[ScheduleColumn::Flow] = QString::number(qRound(row[ScheduleColumn::Flow].toDouble() * factor));
        schedule.rows.push_back(row);
    }

    QTemporaryDir out;
    QElapsedTimer wall;
    wall.start();
    double cpu = cpuSeconds();
    ScheduleCatalogue catalogue;
    QString error;
    if (!LoadScheduleCatalogue(schedule, &catalogue, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const std::vector<ScheduleResult> results = RunSchedule(schedule, catalogue);
    const double runWall = wall.elapsed() / 1000.0, runCpu = cpuSeconds() - cpu;
    int chosen = 0;
    for (const ScheduleResult &r : results)
        chosen += r.chosen() ? 1 : 0;

    wall.restart();
    cpu = cpuSeconds();
    const ScheduleDocumentsOutcome docs = WriteScheduleDocuments(results, out.path());
    const double docsWall = wall.elapsed() / 1000.0, docsCpu = cpuSeconds() - cpu;

    std::printf("systems %d, fans chosen %d, data sheets written %d, failures %d\n", count, chosen,
                docs.sheets, int(docs.failures.size()));
    std::printf("selections:       %6.2f s wall, %6.2f s CPU\n", runWall, runCpu);
    std::printf("sheets + summary: %6.2f s wall, %6.2f s CPU\n", docsWall, docsCpu);
    std::printf("whole schedule:   %6.2f s wall, %6.2f s CPU; memory peak %.0f MB\n", runWall + docsWall,
                runCpu + docsCpu, peakMegabytes());
    return docs.failures.isEmpty() ? 0 : 1;
}
