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
    Price,
    Accepted,
    Note,
    Count
};

// Column names of summary.csv.
const QStringList &SummaryCsvHeader();
// Column captions of the printed summary and the window.
const QStringList &SummaryCaptions();

// The texts of one result: numbers with `separator` as the decimal sign, the price in roubles
// with two decimals (currency text when `currency` is set, a plain number otherwise).
QStringList SummaryCells(const ScheduleResult &result, QChar separator, bool currency);

// A cell as a spreadsheet should show it: text beginning with "=", "+", "-" or "@" (or a tab or
// carriage return) gets a leading "'" so that it stays text and is never run as a formula; plain
// numbers stay as they are.
QString SpreadsheetText(const QString &cell);

// summary.csv: UTF-8, comma-separated, "." as the decimal sign so that any program reads it; every
// cell through SpreadsheetText.
QByteArray SummaryCsv(const std::vector<ScheduleResult> &results);

} // namespace zarnik
