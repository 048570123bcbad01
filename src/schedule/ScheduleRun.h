#pragma once
// Runs a duty schedule: one fan selection per row, one fan chosen among each row's accepted fans
// by the row's rule, the figures of the chosen fan at its operating point. A bad row never stops
// the others: it carries its reason in words, naming the line and the column.
#include "catalogue/FanRecord.h"
#include "schedule/ScheduleFile.h"
#include "selection/OperatingFigures.h"
#include "selection/SelectionInput.h"

#include <atomic>
#include <functional>
#include <map>
#include <optional>

namespace zarnik {

// How one fan is picked among the accepted ones.
enum class ChoiceRule {
    Power,   // least shaft power at the operating point, ties by price
    Price,   // least price, ties by power
    Closest, // operating flow nearest the duty flow, ties by power
};

// The index of the chosen fan in `fans` (list order breaks the remaining ties); -1 when empty.
// A fan without a power at its operating point or without a price comes after those with one.
int ChooseFan(const std::vector<AcceptedFan> &fans, ChoiceRule rule, const SelectionRequest &request,
              const SearchBand &band);

// The price of an accepted fan for the run: the execution of the run's fire class for smoke
// exhaust; NaN when the catalogue gives none.
double FanPrice(const AcceptedFan &fan, const SelectionRequest &request);

// What a row asks for, once its values are read.
struct ScheduleItem
{
    QString tag;
    FanFamily family = FanFamily::General;
    SelectionRequest request;
    ChoiceRule rule = ChoiceRule::Power;
};

// The catalogue rows and window lists of the families a schedule uses, read once.
struct ScheduleCatalogue
{
    std::map<FanFamily, std::vector<FanRecord>> rows;
    std::map<FanFamily, SelectionLists> lists;
};
// Reads the families the schedule names (all three when none is valid); false with the reason
// when the catalogue cannot be read.
bool LoadScheduleCatalogue(const Schedule &schedule, ScheduleCatalogue *catalogue, QString *error);

// Reads one row's values in the order of the columns; the reason names the line and column.
struct ScheduleItemCheck
{
    std::optional<ScheduleItem> item;
    QString reason;
};
ScheduleItemCheck CheckScheduleRow(const ScheduleRow &row, const ScheduleCatalogue &catalogue);

struct ScheduleResult
{
    ScheduleRow row;
    std::optional<ScheduleItem> item; // empty when the row's values were refused
    QString reason;                   // why no fan was chosen; empty when one was
    int acceptedCount = 0;
    std::optional<AcceptedFan> fan;
    SearchBand band;
    std::optional<OperatingFigures> figures;
    double price = 0;

    bool chosen() const { return fan.has_value(); }
};

struct ScheduleRunOptions
{
    int threads = 0; // 0: one per core
    std::function<void(int done, const ScheduleResult &result)>
        progress; // from the worker threads, one at a time
    const std::atomic<bool> *cancel = nullptr;
};

// Runs every row, rows in parallel over the cores (the runs share no working tables: nothing is
// written); the results are in the file's order. Rows not run because of a cancel say so.
std::vector<ScheduleResult> RunSchedule(const Schedule &schedule, const ScheduleCatalogue &catalogue,
                                        const ScheduleRunOptions &options = {});

// A name for the row's files: the tag with the characters a file name cannot hold replaced.
QString ScheduleFileName(const QString &tag);

} // namespace zarnik
