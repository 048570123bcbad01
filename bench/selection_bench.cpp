// Times the selection run on the shipped catalogue: the whole run (catalogue read, both working
// tables, operating points, chooser rows) and the bare acceptance test on the same curves in memory.
//   build/bin/selection_bench            (the catalogue of build/bin is used)
#include "catalogue/CatalogueDb.h"
#include "catalogue/FanRecord.h"
#include "platform/DataFolder.h"
#include "platform/WorkFolder.h"
#include "selection/SelectionRun.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zarnik;

namespace {

SelectionRequest staticTabRequest(const QSqlDatabase &db)
{
    QString error;
    SelectionRequest r;
    r.Qd = 5000;
    r.Pd = 500;
    r.band = 15;
    r.fullPressure = false;
    for (const SeriesEntry &s : ListSeries(db, FanFamily::General, SeriesFilter::GeneralPurpose, &error)) {
        if (!s.davlen)
            r.checkedSeries << s.series;
    }
    return r;
}

void BM_WholeRun(benchmark::State &state)
{
    QString error;
    QSqlDatabase db = OpenCatalogue(&error);
    if (!db.isOpen()) {
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    const SelectionRequest r = staticTabRequest(db);
    int fans = 0;
    for (auto _ : state) {
        const auto rows = ReadCatalogue(db, FanFamily::General, &error);
        const SelectionOutcome o = RunSelection(r, rows);
        fans = int(o.fans.size());
        benchmark::DoNotOptimize(o);
    }
    state.counters["fans"] = fans;
}
BENCHMARK(BM_WholeRun)->Unit(benchmark::kMillisecond);

void BM_ReadCatalogueOnly(benchmark::State &state)
{
    QString error;
    QSqlDatabase db = OpenCatalogue(&error);
    for (auto _ : state) {
        const auto rows = ReadCatalogue(db, FanFamily::General, &error);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_ReadCatalogueOnly)->Unit(benchmark::kMillisecond);

void BM_AcceptanceInMemory(benchmark::State &state)
{
    QString error;
    QSqlDatabase db = OpenCatalogue(&error);
    if (!db.isOpen()) {
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    const SelectionRequest r = staticTabRequest(db);
    std::vector<FanCurve> curves;
    for (const FanRecord &row : ReadCatalogue(db, FanFamily::General, &error)) {
        if (r.checkedSeries.contains(SeriesOf(row.Name)))
            curves.push_back(row.curve());
    }
    const SearchBand w = SearchBand::make(r.Qd, r.Pd, r.band);
    for (auto _ : state) {
        int accepted = 0;
        for (const FanCurve &c : curves)
            accepted += AcceptCurve(c, w) ? 1 : 0;
        benchmark::DoNotOptimize(accepted);
    }
    state.counters["curves"] = double(curves.size());
}
BENCHMARK(BM_AcceptanceInMemory)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir work;
    WorkFolder::setPath(work.path());
    DataFolder::setPath(QStringLiteral(ZARNIK_BIN_DIR));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
