#pragma once
// The documents of a schedule run: the one-page data sheet of every chosen fan (<tag>.pdf), the
// summary as CSV and as a printed list. Each file is written whole or not at all; files already in
// the folder that the run does not write are left alone.
#include "schedule/ScheduleRun.h"

#include <QDate>
#include <functional>

namespace zarnik {

class Report;

// The printed summary: the letterhead of the fan reports, then a table over as many A4 pages as it
// needs, with the heading, the date and the column captions on every page and the totals at the end.
Report ScheduleSummaryReport(const std::vector<ScheduleResult> &results,
                             const QDate &date = QDate::currentDate());

struct ScheduleDocumentsOutcome
{
    int sheets = 0;       // data sheets written
    QStringList failures; // one line per file that could not be written
};

// Why the documents cannot go into `folder`, or empty: no folder named, a file in its place, or
// the program's data folder (or a folder in it).
QString ScheduleFolderProblem(const QString &folder);

// Writes everything into `folder` (made when missing). Only new names or regular files inside the
// folder are written: a symbolic link planted there is refused, never followed. `progress` is told each sheet
// written.
ScheduleDocumentsOutcome WriteScheduleDocuments(const std::vector<ScheduleResult> &results,
                                                const QString &folder,
                                                const std::function<void(int written)> &progress = {});

} // namespace zarnik
