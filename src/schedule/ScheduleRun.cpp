/*
 * Turns the rows of a duty schedule into fan selections, giving one chosen fan or one reason per
 * row. LoadScheduleCatalogue first reads the catalogue rows and selection lists for each fan
 * family the schedule names. RunSchedule then checks every row in order through CheckScheduleRow,
 * which builds a SelectionRequest through the selection validation, and refuses tags whose file
 * names would clash. Worker threads next claim rows by an atomic index and call runOne, which runs
 * RunSelection and picks one fan with ChooseFan. Messages quote rows and columns through at() and
 * allowed().
 */
#include "schedule/ScheduleRun.h"

#include "catalogue/CatalogueDb.h"
#include "common/NumberEntry.h"
#include "common/NumberFormat.h"
#include "platform/DecimalSeparator.h"
#include "selection/SelectionOptions.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QThread>
#include <cmath>
#include <mutex>
#include <thread>

namespace zarnik {

namespace {

QString column(ScheduleColumn c)
{
    return ScheduleColumnNames()[int(c)];
}

// The column as a message quotes it: its caption, and for a file also the name its header uses.
QString at(const ScheduleRow &row, ScheduleColumn c)
{
    const QString caption = ScheduleColumnCaptions()[int(c)];
    const QString name = row.gridRow ? QStringLiteral("\"%1\"").arg(caption)
                                     : QStringLiteral("\"%1\" (%2)").arg(caption, column(c));
    return QStringLiteral("Строка %1, столбец ").arg(row.line) + name + QStringLiteral(": ");
}

// The values a choice column allows, as the row's reader knows them: the window's words, and for
// a file also the keys.
QString allowed(const ScheduleRow &row, ScheduleColumn c)
{
    // Joins every item but the last with commas and puts " или " before the last, so the Tab words
    // read "полное или статическое"; the list must not be empty.
    auto list = [](const QStringList &items) {
        return QStringList(items.mid(0, items.size() - 1)).join(QStringLiteral(", ")) +
               QStringLiteral(" или ") + items.last();
    };
    QString text = QStringLiteral("допустимо ") + list(ScheduleWords(c));
    if (!row.gridRow)
        text += QStringLiteral(" (") + ScheduleKeys(c).join(QStringLiteral(", ")) + QLatin1Char(')');
    return text;
}

std::optional<FanFamily> familyOf(const QString &kind)
{
    // The cases follow the Kind key order general, pressurization, smoke; an empty or unknown text
    // gives no family.
    switch (ScheduleChoice(ScheduleColumn::Kind, kind)) {
    case 0:
        return FanFamily::General;
    case 1:
        return FanFamily::Pressurization;
    case 2:
        return FanFamily::Smoke;
    default:
        return std::nullopt;
    }
}

// A schedule is a file that travels between machines: its numbers may use either decimal sign.
std::optional<double> numberValue(const QString &text)
{
    // Both decimal signs become a dot, so "1,5" and "1.5" both read as 1.5. Infinite and NaN
    // values and any exponent form such as 1e3 are refused.
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v) || t.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return std::nullopt;
    return v;
}

// The window's checks read the system's decimal sign, so the text is handed on in that notation.
std::optional<QString> numberText(const QString &text)
{
    if (!numberValue(text))
        return std::nullopt;
    // The text is first normalized to a dot, and then the dot is swapped for the system's sign, so
    // "2,5" is handed on as "2.5" or as "2,5".
    return text.trimmed()
        .replace(QLatin1Char(','), QLatin1Char('.'))
        .replace(QLatin1Char('.'), DecimalSeparator::get());
}

// The column a window check refers to, by the field it focuses.
ScheduleColumn columnOfField(const QString &field)
{
    // Any field other than temperature, pressure or flow falls to Series.
    if (field == QLatin1String("Input_T"))
        return ScheduleColumn::Temperature;
    if (field.startsWith(QLatin1String("Input_P")))
        return ScheduleColumn::Pressure;
    if (field == QLatin1String("Input_Q"))
        return ScheduleColumn::Flow;
    return ScheduleColumn::Series;
}

// Sort key for one figure: present values order by value, and a missing value sorts after every
// present one.
struct Rank
{
    bool missing = false; // no figure to rank by: after every fan that has one
    double value = 0;
    bool operator<(const Rank &o) const { return missing != o.missing ? !missing : value < o.value; }
    // Two missing ranks are equal whatever their values, so the next key or the list order decides
    // between such fans.
    bool operator==(const Rank &o) const { return missing == o.missing && (missing || value == o.value); }
};

Rank rankOf(std::optional<double> v)
{
    // A non-finite figure ranks the same as a missing one.
    if (!v || !std::isfinite(*v))
        return {true, 0};
    return {false, *v};
}

} // namespace

double FanPrice(const AcceptedFan &fan, const SelectionRequest &request)
{
    // Non-smoke fans have one price; for smoke fans, fire class 0 picks the 300 price, 1 the 400
    // price and any other value the 600 price, matching the indexes CheckScheduleRow assigns.
    if (!IsSmoke(request.kind))
        return fan.row.Money;
    switch (request.fireClass) {
    case 0:
        return fan.row.Money300;
    case 1:
        return fan.row.Money400;
    default:
        return fan.row.Money600;
    }
}

// Example: Qd 1000 with tolerance 5 gives 950; a tolerance of 0 gives Qd itself.
double LeastFlow(double Qd, double tolerance)
{
    // (100 - tol) / 100 rather than 1 - tol / 100: with a whole tolerance the product is exact, so
    // a fan working exactly at the limit is not lost to rounding.
    return Qd * (100.0 - tolerance) / 100.0;
}

bool MeetsDuty(const AcceptedFan &fan, const SelectionRequest &request, double tolerance)
{
    // A fan meets the duty when its qop reaches the least flow; no upper bound applies here.
    return fan.qop >= LeastFlow(request.Qd, tolerance);
}

int ChooseFan(const std::vector<AcceptedFan> &fans, ChoiceRule rule, const SelectionRequest &request,
              const SearchBand &band, double tolerance)
{
    const double least = LeastFlow(request.Qd, tolerance);
    int best = -1;
    std::pair<Rank, Rank> bestKey;
    for (int i = 0; i < int(fans.size()); ++i) {
        // A fan that falls short of the duty is no choice, however little power it takes.
        if (!MeetsDuty(fans[i], request, tolerance))
            continue;
        const auto figures = FiguresOf(fans[i], band);
        const Rank power = rankOf(figures ? std::optional<double>(figures->power) : std::nullopt);
        const Rank price = rankOf(FanPrice(fans[i], request));
        std::pair<Rank, Rank> key;
        // The keys compare lexicographically: Power ranks by power then price, Price by price then
        // power, and Closest by surplus over the least flow then power. Example under Closest:
        // least 950 and qops of 1000 and 960 give surpluses 50 and 10, so the second fan wins.
        switch (rule) {
        case ChoiceRule::Power:
            key = {power, price};
            break;
        case ChoiceRule::Price:
            key = {price, power};
            break;
        case ChoiceRule::Closest:
            key = {rankOf(fans[i].qop - least), power};
            break;
        }
        // Strictly better only: of equal fans the first in list order stays.
        if (best < 0 || key.first < bestKey.first ||
            (key.first == bestKey.first && key.second < bestKey.second)) {
            best = i;
            bestKey = key;
        }
    }
    // -1 when no fan meets the duty, an empty list included.
    return best;
}

int BestFanBelowDuty(const std::vector<AcceptedFan> &fans, const SelectionRequest &request, double tolerance)
{
    int best = -1;
    for (int i = 0; i < int(fans.size()); ++i) {
        // Among the fans short of the duty, this keeps the one with the largest qop, the first on
        // ties; the result is -1 when every fan meets the duty.
        if (!MeetsDuty(fans[i], request, tolerance) && (best < 0 || fans[i].qop > fans[best].qop))
            best = i;
    }
    return best;
}

QString DeviationText(double percent, QChar separator)
{
    QString text = QString::number(percent, 'f', 1);
    // Rounding a small negative such as -0.04 to one place gives "-0.0", which is shown as 0.0.
    if (text == QLatin1String("-0.0"))
        text = QStringLiteral("0.0");
    return text.replace(QLatin1Char('.'), separator);
}

QString NotMeetingReason(const std::vector<AcceptedFan> &fans, const ScheduleItem &item)
{
    const QChar separator = DecimalSeparator::get();
    QString reason = QStringLiteral("ни один вентилятор не обеспечивает заданный расход");
    // The least flow is shown only for a positive tolerance, since with no tolerance it equals the
    // required flow.
    if (item.tolerance > 0)
        reason += QStringLiteral(" (не менее %1 м3/ч с допуском %2 %)")
                      .arg(FormatRounded(LeastFlow(item.request.Qd, item.tolerance)),
                           FormatGeneral(item.tolerance, 4, separator));
    const int below = BestFanBelowDuty(fans, item.request, item.tolerance);
    // Example: Qd 1000 and a best fan below the duty at qop 900 give (1000-900)/1000*100, shown as
    // 10.0 % less.
    if (below >= 0) {
        const AcceptedFan &f = fans[below];
        reason += QStringLiteral("; ближе всего %1: Qр = %2 м3/ч, на %3 % меньше заданного")
                      .arg(f.name.trimmed(), FormatRounded(f.qop),
                           DeviationText((item.request.Qd - f.qop) / item.request.Qd * 100, separator));
    }
    return reason + QLatin1Char('.');
}

std::optional<double> ScheduleResult::flowDeviation() const
{
    // This is the percentage by which qop exceeds Qd, and it is negative below: qop 1100 against
    // Qd 1000 gives 10. The !(x > 0) test also refuses NaN.
    if (!fan || !(band.Qd > 0))
        return std::nullopt;
    return (fan->qop - band.Qd) / band.Qd * 100;
}

std::optional<double> ScheduleResult::pressureDeviation() const
{
    if (!fan || !(band.Pd > 0))
        return std::nullopt;
    // Compares the pressure band.k·qop² at the fan's flow with Pd: k 0.0005 and qop 1000 give 500,
    // which against Pd 400 is 25 %.
    return (band.k * fan->qop * fan->qop - band.Pd) / band.Pd * 100;
}

bool LoadScheduleCatalogue(const Schedule &schedule, ScheduleCatalogue *catalogue, QString *error)
{
    // Only families named by a valid kind are read; rows with an unknown kind add none and are
    // refused later by CheckScheduleRow.
    QSet<FanFamily> families;
    for (const ScheduleRow &row : schedule.rows) {
        if (const auto f = familyOf(row[ScheduleColumn::Kind]))
            families.insert(*f);
    }
    QSqlDatabase db = OpenCatalogue(error);
    if (!db.isValid() || !db.isOpen())
        return false;
    for (FanFamily f : {FanFamily::General, FanFamily::Pressurization, FanFamily::Smoke}) {
        if (!families.contains(f))
            continue;
        catalogue->rows[f] = ReadCatalogue(db, f, error);
        // A failure is detected by *error becoming non-empty, so the error text must be empty on
        // entry.
        if (!error->isEmpty())
            return false;
        catalogue->lists[f] = LoadSelectionLists(f, error);
        if (!error->isEmpty())
            return false;
    }
    return true;
}

ScheduleItemCheck CheckScheduleRow(const ScheduleRow &row, const ScheduleCatalogue &catalogue)
{
    // The checks run in a fixed order, and the first failure is the only reason given; check.item
    // stays empty on any refusal.
    ScheduleItemCheck check;
    auto refuse = [&](ScheduleColumn c, const QString &why) {
        check.reason = at(row, c) + why;
        return check;
    };
    if (row.isEmpty()) {
        check.reason = QStringLiteral("Строка %1: пустая строка, нечего подбирать.").arg(row.line);
        return check;
    }
    if (row.extraCells) {
        check.reason = QStringLiteral("Строка %1: значений больше, чем столбцов в заголовке.").arg(row.line);
        return check;
    }
    ScheduleItem item;
    item.tag = row[ScheduleColumn::Tag].trimmed();
    if (item.tag.isEmpty())
        return refuse(ScheduleColumn::Tag, QStringLiteral("не задано обозначение системы."));
    const auto family = familyOf(row[ScheduleColumn::Kind]);
    if (!family)
        return refuse(ScheduleColumn::Kind,
                      QStringLiteral("неизвестный вид \"%1\": ").arg(row[ScheduleColumn::Kind]) +
                          allowed(row, ScheduleColumn::Kind) + QLatin1Char('.'));
    item.family = *family;
    const bool smoke = IsSmoke(*family);

    SelectionOptions o;
    o.family = *family;
    // Flow and pressure are required for every kind; temperature is read, and required, only for
    // smoke exhaust.
    for (ScheduleColumn c : {ScheduleColumn::Flow, ScheduleColumn::Pressure, ScheduleColumn::Temperature}) {
        const QString text = row[c];
        if (c == ScheduleColumn::Temperature && !smoke)
            continue;
        if (text.isEmpty())
            return refuse(c, QStringLiteral("значение не задано."));
        const auto number = numberText(text);
        if (!number)
            return refuse(c, QStringLiteral("\"%1\" не является числом.").arg(text));
        (c == ScheduleColumn::Flow       ? o.flow
         : c == ScheduleColumn::Pressure ? o.pressure
                                         : o.temperature) = *number;
    }
    const QString tab = row[ScheduleColumn::Tab];
    // An empty Tab keeps the options' default and an unknown text is refused; choice 0 (full,
    // полное) selects the full-pressure tab.
    if (const int t = ScheduleChoice(ScheduleColumn::Tab, tab); t >= 0)
        o.fullPressureTab = t == 0;
    else if (!tab.isEmpty())
        return refuse(ScheduleColumn::Tab, QStringLiteral("\"%1\": ").arg(tab) +
                                               allowed(row, ScheduleColumn::Tab) + QLatin1Char('.'));
    const QString fireClass = row[ScheduleColumn::Class];
    if (!fireClass.isEmpty()) {
        // The class is matched exactly against the three texts, and its index becomes fireClass,
        // which FanPrice reads; any class on a non-smoke row is refused.
        const int index = int(QStringList{"300", "400", "600"}.indexOf(fireClass));
        if (!smoke)
            return refuse(ScheduleColumn::Class,
                          QStringLiteral("огнестойкость задается только для дымоудаления."));
        if (index < 0)
            return refuse(ScheduleColumn::Class,
                          QStringLiteral("\"%1\": допустимо 300, 400 или 600.").arg(fireClass));
        o.fireClass = index;
    }
    const QString band = row[ScheduleColumn::Band];
    if (!band.isEmpty()) {
        bool ok = false;
        const int b = band.toInt(&ok);
        if (!ok || b < 0 || b > 30)
            return refuse(ScheduleColumn::Band,
                          QStringLiteral("\"%1\": нужно целое число от 0 до 30.").arg(band));
        o.band = b;
    }
    const QString series = row[ScheduleColumn::Series];
    if (!series.isEmpty()) {
        QStringList names;
        // Series names may be split by semicolons or commas, and empty pieces such as the one in
        // "A;;B" are dropped.
        for (const QString &s : series.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts))
            names << s.trimmed();
        o.series = names;
    }
    const QString choose = row[ScheduleColumn::Choose];
    if (const int c = ScheduleChoice(ScheduleColumn::Choose, choose); c >= 0)
        item.rule = ChoiceRule(c); // the keys are listed in the rules' order
    else if (!choose.isEmpty())
        return refuse(ScheduleColumn::Choose, QStringLiteral("\"%1\": ").arg(choose) +
                                                  allowed(row, ScheduleColumn::Choose) + QLatin1Char('.'));
    const QString tolerance = row[ScheduleColumn::Tolerance];
    if (!tolerance.isEmpty()) {
        const auto value = numberValue(tolerance);
        // Smoke exhaust and pressurization are sized by the fire-safety calculation: their flow
        // is a minimum, never to be undercut.
        if (value && *value != 0 && *family != FanFamily::General)
            return refuse(ScheduleColumn::Tolerance,
                          QStringLiteral("\"%1\": для дымоудаления и подпора допуск не предусмотрен, "
                                         "допустимо только 0.")
                              .arg(tolerance));
        if (!value || *value < 0 || *value > kMaxScheduleTolerance)
            return refuse(ScheduleColumn::Tolerance,
                          QStringLiteral("\"%1\": нужно число от 0 до %2.")
                              .arg(tolerance, QString::number(kMaxScheduleTolerance)));
        item.tolerance = *value;
    }

    // The lists come from LoadScheduleCatalogue; a family it did not read refuses the row on the
    // Kind column.
    const auto lists = catalogue.lists.find(*family);
    if (lists == catalogue.lists.end())
        return refuse(ScheduleColumn::Kind, QStringLiteral("каталог этого вида не прочитан."));
    QString unknownSeries;
    const SelectionInput in = InputFromOptions(o, lists->second, &unknownSeries);
    const Validated<SelectionRequest> v = ValidateSelection(in);
    // A validation failure names a window field, and columnOfField turns it into the column the
    // message quotes.
    if (!v.ok())
        return refuse(columnOfField(v.failure.field), v.failure.messages.join(QLatin1Char(' ')));
    // An unknown series is reported only once all other inputs pass validation.
    if (!unknownSeries.isNull())
        return refuse(ScheduleColumn::Series,
                      UnknownSeriesMessage(unknownSeries, in.fullPressureTab,
                                           TabSeries(lists->second, in.fullPressureTab)));
    item.request = *v.accepted;
    item.request.writeWorkingTables = false;
    check.item = item;
    return check;
}

QString ScheduleFileName(const QString &tag)
{
    QString name = tag.trimmed();
    // Backslash, slash, colon, asterisk, question mark, quote, angle brackets, bar and control
    // characters become '_', and a leading dot gets a '_' prefix: "П1/2" becomes "П1_2" and ".x"
    // becomes "_.x".
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    name.replace(unsafe, QStringLiteral("_"));
    if (name.startsWith(QLatin1Char('.')))
        name.prepend(QLatin1Char('_'));
    return name;
}

namespace {

// Runs on a worker thread, only for rows with an item, and writes only its own result.
void runOne(ScheduleResult &r, const ScheduleCatalogue &catalogue)
{
    const ScheduleItem &item = *r.item;
    const SelectionOutcome outcome = RunSelection(item.request, catalogue.rows.at(item.family));
    // band and acceptedCount are kept even when the selection fails or no fan is chosen.
    r.band = outcome.band;
    r.acceptedCount = outcome.acceptedCount;
    if (outcome.status != CalcStatus::Done) {
        r.reason = QStringLiteral("Строка %1: ").arg(r.row.line) + outcome.messages.join(QLatin1Char(' '));
        return;
    }
    const int chosen = ChooseFan(outcome.fans, item.rule, item.request, outcome.band, item.tolerance);
    if (chosen < 0) {
        r.reason = QStringLiteral("Строка %1: ").arg(r.row.line) + NotMeetingReason(outcome.fans, item);
        return;
    }
    r.fan = outcome.fans[chosen];
    r.figures = FiguresOf(*r.fan, outcome.band);
    r.price = FanPrice(*r.fan, item.request);
}

} // namespace

std::vector<ScheduleResult> RunSchedule(const Schedule &schedule, const ScheduleCatalogue &catalogue,
                                        const ScheduleRunOptions &options)
{
    std::vector<ScheduleResult> results(schedule.rows.size());
    QHash<QString, int> fileNames; // every row writes <tag>.pdf: two rows must not share one
    // This pass runs on the calling thread in row order, so when two rows share a file name, the
    // earlier row keeps it and the later one is refused with the earlier row's line.
    for (size_t i = 0; i < results.size(); ++i) {
        ScheduleResult &r = results[i];
        r.row = schedule.rows[i];
        ScheduleItemCheck check = CheckScheduleRow(r.row, catalogue);
        if (check.item) {
            // Names are compared after ScheduleFileName and lowercasing, so "П1" and "п1", or
            // "A/B" and "A_B", collide.
            const QString key = ScheduleFileName(check.item->tag).toLower();
            // The summary's own files sit beside the sheets: a system named so would lose its sheet.
            if (key == QLatin1String("summary")) {
                r.reason = at(r.row, ScheduleColumn::Tag) +
                           QStringLiteral("обозначение \"%1\" совпадает с именем сводки (summary.pdf): "
                                          "переименуйте систему.")
                               .arg(check.item->tag);
                // A refused name leaves r.item empty, so the worker skips that row but still
                // counts it for progress.
                continue;
            }
            if (fileNames.contains(key)) {
                r.reason = at(r.row, ScheduleColumn::Tag) +
                           QStringLiteral("обозначение \"%1\" уже есть в строке %2.")
                               .arg(check.item->tag)
                               .arg(fileNames.value(key));
                continue;
            }
            fileNames.insert(key, r.row.line);
        }
        r.item = check.item;
        r.reason = check.reason;
    }

    // next hands each row index to exactly one worker, and each worker writes only results[i], so
    // the results need no lock; only the progress callback is serialized.
    std::atomic<size_t> next{0};
    std::atomic<int> done{0};
    std::mutex progressMutex;
    auto worker = [&] {
        for (;;) {
            const size_t i = next++;
            if (i >= results.size())
                return;
            ScheduleResult &r = results[i];
            if (r.item) {
                // Cancellation is checked before each row starts: a row already running finishes,
                // and every later row with an item gets the interruption reason.
                if (options.cancel && options.cancel->load())
                    r.reason = QStringLiteral("Строка %1: подбор прерван.").arg(r.row.line);
                else
                    runOne(r, catalogue);
            }
            // count is the number of rows finished so far; rows may finish out of order, so each
            // report carries its row.
            const int count = ++done;
            if (options.progress) {
                std::lock_guard<std::mutex> guard(progressMutex);
                options.progress(count, r);
            }
        }
    };
    // Uses options.threads, or the ideal thread count when that is not positive, clamped to
    // between 1 and the number of rows; an empty schedule still gets one worker, which returns at
    // once.
    const int threads =
        std::max(1, std::min(options.threads > 0 ? options.threads : QThread::idealThreadCount(),
                             int(results.size())));
    std::vector<std::thread> pool;
    // The calling thread is itself a worker, so only threads - 1 more are started.
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
    for (std::thread &t : pool)
        t.join();
    return results;
}

} // namespace zarnik
