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

// The largest tolerance of a general row, in % of the duty flow; smoke exhaust and
// pressurization allow none.
constexpr int kMaxScheduleTolerance = 15;

// The least operating flow that meets a duty flow Qd within `tolerance` % below it. On the system
// curve through the duty point the pressure then meets Pd within (1 - tolerance/100)².
double LeastFlow(double Qd, double tolerance);
bool MeetsDuty(const AcceptedFan &fan, const SelectionRequest &request, double tolerance);

// The index of the chosen fan in `fans`, only among those that meet the duty (list order breaks
// the remaining ties); -1 when none does. `Closest` ranks by how far the operating flow lies
// above the least flow. A fan without a power at its operating point or without a price comes
// after those with one.
int ChooseFan(const std::vector<AcceptedFan> &fans, ChoiceRule rule, const SelectionRequest &request,
              const SearchBand &band, double tolerance = 0);
// The fan that comes nearest to the duty among those below it (the largest operating flow); -1
// when every fan meets it.
int BestFanBelowDuty(const std::vector<AcceptedFan> &fans, const SelectionRequest &request, double tolerance);

// A deviation in % with one decimal ("-14.5" with '.' as separator); never "-0.0".
QString DeviationText(double percent, QChar separator);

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
    double tolerance = 0; // % of the flow the chosen fan may fall short of it
};

// Why a row whose accepted fans all fall short of the duty gets none: the fan nearest below it
// and by how much it falls short.
QString NotMeetingReason(const std::vector<AcceptedFan> &fans, const ScheduleItem &item);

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
    // (Qop - Q)/Q and (Pop - P)/P of the chosen fan in %, Pop on the system curve at Qop.
    std::optional<double> flowDeviation() const;
    std::optional<double> pressureDeviation() const;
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
