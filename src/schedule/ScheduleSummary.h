#pragma once
// The summary of a schedule run for the bill of equipment: one line per system with its duty, the
// chosen fan and its figures, or in words why none was chosen.
#include "schedule/ScheduleRun.h"

namespace zarnik {

enum class SummaryColumn {
    Tag,
    Kind,
    Flow,
    Pressure,
    Fan,
    Qop,
    Pop,
    Power,
    Efficiency,
    Sfp,
    DeltaQ,
    DeltaP,
    Price,
    Accepted,
    Note,
    Count
};

// Column names of summary.csv.
const QStringList &SummaryCsvHeader();
// Column captions of the printed summary and the window.
const QStringList &SummaryCaptions();

// The texts of one result: numbers with `separator` as the decimal sign. For a reader (`display`):
// the kind in words, η in %, the price as currency text. For summary.csv: the kind's key, η as a
// fraction, the price a plain number with two decimals.
QStringList SummaryCells(const ScheduleResult &result, QChar separator, bool display);

// The totals of a run: systems with a fan of all systems, their price and shaft power (fans
// without a price or a power are counted apart).
struct ScheduleTotals
{
    int chosen = 0;
    int systems = 0;
    double price = 0;
    int unpriced = 0;
    double power = 0;
    int unpowered = 0;
};
ScheduleTotals SummaryTotals(const std::vector<ScheduleResult> &results);
// "Итого: подобрано 9 из 10 систем; стоимость ...; мощность на валу ... кВт".
QString SummaryTotalsText(const ScheduleTotals &totals, QChar separator);

// A cell as a spreadsheet should show it: text beginning with "=", "+", "-" or "@" (or a tab or
// carriage return) gets a leading "'" so that it stays text and is never run as a formula; plain
// numbers stay as they are.
QString SpreadsheetText(const QString &cell);

// summary.csv: UTF-8, comma-separated, "." as the decimal sign so that any program reads it; every
// cell through SpreadsheetText.
QByteArray SummaryCsv(const std::vector<ScheduleResult> &results);

} // namespace zarnik
