/*
 * Produces the documents of a schedule run: a paged PDF summary table, one fan sheet per chosen
 * fan, and summary.csv. ScheduleSummaryReport takes each result's display cells from SummaryCells
 * and sizes the columns once over all rows with columnWidths. It then lays the rows top to bottom,
 * starting a new page with heading and captions whenever the next row would pass the bottom
 * margin. WriteScheduleDocuments first refuses a bad folder through ScheduleFolderProblem, then
 * writes sheets, CSV and PDF through writeInFolder, which skips names that are links and gathers
 * every error text instead of stopping.
 */
#include "schedule/ui/ScheduleDocuments.h"

#include "common/ui/LetterheadPage.h"
#include "fanviews/SheetReportInput.h"
#include "fanviews/ui/FanReportForm.h"
#include "platform/DataFolder.h"
#include "platform/DecimalSeparator.h"
#include "platform/SaveFile.h"
#include "platform/ui/Report.h"
#include "schedule/ScheduleSummary.h"
#include "selection/FanHandoff.h"

#include <QDir>
#include <QFileInfo>
#include <map>
#include <memory>

namespace zarnik {

namespace {

// Columns of words: they wrap onto more lines. The others hold one number each.
bool isTextColumn(int c)
{
    // Only Tag, Kind, Fan and Note wrap; number cells are drawn on one line, right-aligned.
    return c == int(SummaryColumn::Tag) || c == int(SummaryColumn::Kind) || c == int(SummaryColumn::Fan) ||
           c == int(SummaryColumn::Note);
}

// The widths of the columns on the design page: a number column as wide as its widest cell, a
// word column as its widest text up to `cap`, never narrower than the longest word of a caption or
// a cell (words are not broken); the note column takes what is left of `width`.
std::vector<double> columnWidths(const std::vector<QStringList> &rows, const QFont &body, const QFont &head,
                                 double pad, double width)
{
    // The cap limits how wide a word column grows to fit its whole text; leastNote keeps the note
    // column usable even when the others fill the page.
    constexpr double cap = 96, leastNote = 110;
    auto advance = [](const QFont &font, const QString &text) {
        return ReportPage::wrappedWidth(text, font);
    };
    std::vector<double> widths(size_t(SummaryColumn::Count), 0);
    for (int c = 0; c < int(SummaryColumn::Count); ++c) {
        double &w = widths[size_t(c)];
        // Captions wrap in every column, so only each caption's longest word, in the head font,
        // sets a floor.
        for (const QString &word : SummaryCaptions()[c].split(QLatin1Char(' '), Qt::SkipEmptyParts))
            w = std::max(w, advance(head, word));
        // The note's cells are not measured: its width is what remains, set below.
        if (c == int(SummaryColumn::Note))
            continue;
        for (const QStringList &cells : rows) {
            const QString &text = cells[c];
            if (!isTextColumn(c)) {
                w = std::max(w, advance(body, text));
                continue;
            }
            // A long tag or fan name wraps at cap, but a single word longer than cap still widens
            // the column, so it is never cut.
            w = std::max(w, std::min(cap, advance(body, text)));
            for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                w = std::max(w, advance(body, word));
        }
        // The padding is added after measuring, matching the cell rectangles that rowOf insets by
        // pad on each side.
        w += 2 * pad;
    }
    double used = 0;
    for (int c = 0; c < int(SummaryColumn::Note); ++c)
        used += widths[size_t(c)];
    // For example, with width 520 and the other columns using 450, the note would get 70, so it
    // takes 110 instead.
    widths[size_t(SummaryColumn::Note)] = std::max(leastNote, width - used);
    // Too wide all the same: every column gives up its share.
    const double total = used + widths[size_t(SummaryColumn::Note)];
    // Continuing the example, the total of 560 exceeds 520, so every column, the note included, is
    // scaled by 520/560 (about 0.93) and the table fits exactly.
    if (total > width) {
        for (double &w : widths)
            w *= width / total;
    }
    return widths;
}

} // namespace

Report ScheduleSummaryReport(const std::vector<ScheduleResult> &results, const QDate &date)
{
    Report report;
    report.setTitle(QStringLiteral("Сводка пакетного подбора"));
    report.setSuggestedFileName(QStringLiteral("summary.pdf"));
    const QSizeF page = report.designSize();
    const double left = 36, right = page.width() - 36, pad = 2, minHeight = 14;
    const double bottom = page.height() - 52; // the page number sits below
    const QFont title = ReportFont(12, true), small = ReportFont(8), head = ReportFont(6.5, true),
                body = ReportFont(6.5);
    const QString heading = QStringLiteral("Сводка пакетного подбора вентиляторов");
    const QString dateText = QStringLiteral("Дата: ") + date.toString(QStringLiteral("dd.MM.yyyy"));
    std::vector<QStringList> rows;
    rows.reserve(results.size());
    for (const ScheduleResult &r : results)
        rows.push_back(SummaryCells(r, DecimalSeparator::get(), true));
    const std::vector<double> widths = columnWidths(rows, body, head, pad, right - left);

    // A row is as high as its longest wrapped text.
    auto heightOf = [&](const QStringList &cells, const QFont &font, bool wrapAll) {
        double h = minHeight;
        for (int c = 0; c < cells.size(); ++c) {
            if (wrapAll || isTextColumn(c))
                h = std::max(h, ReportPage::wrappedHeight(cells[c], font, widths[c] - 2 * pad) + 4);
        }
        return h;
    };
    auto rowOf = [&](ReportPage &p, double y, double h, const QStringList &cells, const QFont &font,
                     bool wrapAll) {
        double x = left;
        for (int c = 0; c < cells.size(); ++c) {
            const QRectF cell(x + pad, y + 2, widths[c] - 2 * pad, h - 4);
            if (wrapAll || isTextColumn(c))
                p.wrappedText(cell, cells[c], font, wrapAll ? Qt::AlignHCenter : Qt::AlignLeft);
            else
                p.text(cell, cells[c], font, Qt::AlignRight | Qt::AlignTop);
            x += widths[c];
        }
        p.rule(QPointF(left, y + h), QPointF(right, y + h), 0.5, Qt::gray);
    };

    QImage logo;
    const Letterhead letterhead = CurrentLetterhead();
    LoadLetterheadLogo(letterhead, logo);
    const double headHeight = heightOf(SummaryCaptions(), head, true);
    ReportPage *p = nullptr;
    double y = 0;
    // Every page: the heading with the date, the column captions, the page number; the first
    // page under the company's letterhead.
    auto startPage = [&] {
        // pageCount is read before addPage, so only the first page takes the letterhead and the
        // larger title.
        const bool first = report.pageCount() == 0;
        p = &report.addPage();
        // PaintLetterhead gives the y where the letterhead ends; later pages start at 24.
        y = first ? PaintLetterhead(*p, letterhead, logo, left, right) + 8 : 24;
        p->text(QRectF(left, y, right - left, 24), heading, first ? title : ReportFont(8, true),
                first ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        // The date shares the heading's rectangle, right-aligned, so both sit on one line.
        p->text(QRectF(left, y, right - left, 24), dateText, small, Qt::AlignRight | Qt::AlignVCenter);
        y += 28;
        p->rule(QPointF(left, y), QPointF(right, y), 0.5, Qt::gray);
        rowOf(*p, y, headHeight, SummaryCaptions(), head, true);
        y += headHeight;
        // At height - 40 the number lies below bottom (height - 52), so rows never reach it.
        p->pageNumber(QRectF(left, page.height() - 40, right - left, 20), small);
    };
    startPage();
    for (const QStringList &cells : rows) {
        const double h = heightOf(cells, body, false);
        // A row that would cross bottom moves whole to a new page; rows are never split between
        // pages.
        if (y + h > bottom)
            startPage();
        rowOf(*p, y, h, cells, body, false);
        y += h;
    }
    const QString totals = SummaryTotalsText(SummaryTotals(results), DecimalSeparator::get());
    // The totals line needs 24 units; if they are not left, it goes on a fresh page under repeated
    // captions.
    if (y + 24 > bottom)
        startPage();
    p->text(QRectF(left, y + 4, right - left, 18), totals, ReportFont(8, true),
            Qt::AlignLeft | Qt::AlignVCenter);
    return report;
}

QString ScheduleFolderProblem(const QString &folder)
{
    // The function returns an empty string when the folder may be used; a folder that does not
    // exist yet passes and is created by the writer.
    if (folder.isEmpty())
        return QStringLiteral("Не задана папка для листов и сводки.");
    const QString shown = QDir::toNativeSeparators(folder);
    if (DataFolder::holds(folder))
        return QStringLiteral("Папка %1 - папка данных программы: листы и сводка в нее не записываются.")
            .arg(shown);
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir())
        return QStringLiteral("%1 - не папка: листы и сводка не записаны.").arg(shown);
    return QString();
}

namespace {

// Writes one file of the folder through `write`, unless its name is a link (to anywhere: a link
// would carry the write outside the folder the user chose).
bool writeInFolder(const QDir &dir, const QString &name, QStringList &failures,
                   const std::function<bool(const QString &path, QString *error)> &write)
{
    const QString path = dir.filePath(name);
    // The link is checked before writing so that an existing link with a sheet's name is reported
    // and left as it is rather than followed.
    if (QFileInfo(path).isSymLink()) {
        failures << QStringLiteral("Файл %1 - символическая ссылка: он не перезаписан.")
                        .arg(QDir::toNativeSeparators(path));
        return false;
    }
    QString error;
    if (write(path, &error))
        return true;
    failures << error;
    return false;
}

} // namespace

ScheduleDocumentsOutcome WriteScheduleDocuments(const std::vector<ScheduleResult> &results,
                                                const QString &folder,
                                                const std::function<void(int written)> &progress)
{
    ScheduleDocumentsOutcome out;
    // A folder problem is then the only failure reported, and nothing is written.
    if (const QString problem = ScheduleFolderProblem(folder); !problem.isEmpty()) {
        out.failures << problem;
        return out;
    }
    const QDir dir(folder);
    // mkpath also creates missing parent folders; if it fails, the call ends with no files.
    if (!dir.exists() && !QDir().mkpath(folder)) {
        out.failures << QStringLiteral("Не удается создать папку %1").arg(QDir::toNativeSeparators(folder));
        return out;
    }
    // One form per family, refilled for every fan: building the chart anew for each sheet would
    // cost more than painting it.
    std::map<FanFamily, std::unique_ptr<FanReportForm>> forms;
    for (const ScheduleResult &r : results) {
        // Rows without a chosen fan get no sheet; they appear only in the summaries.
        if (!r.fan)
            continue;
        // A form is created the first time its family is met and reused for later fans of that
        // family.
        auto &form = forms[r.item->family];
        if (!form)
            form = std::make_unique<FanReportForm>(r.item->family);
        form->setData(MakeFanReportData(
            MakeFanReportRequest(MakeFanHandoff(*r.fan, r.item->request), r.fan->curve, r.item->tag)));
        if (writeInFolder(dir, ScheduleFileName(r.item->tag) + QStringLiteral(".pdf"), out.failures,
                          [&](const QString &path, QString *error) { return form->writePdf(path, error); }))
            ++out.sheets;
        // progress gets the count of sheets written so far, so a failed sheet repeats the previous
        // count.
        if (progress)
            progress(out.sheets);
    }
    // The summaries are written even when some sheets failed; their failures join the same list.
    writeInFolder(dir, QStringLiteral("summary.csv"), out.failures, [&](const QString &path, QString *error) {
        if (SaveBytes(path, SummaryCsv(results), error))
            return true;
        *error = QStringLiteral("Не удается записать summary.csv: ") + *error;
        return false;
    });
    writeInFolder(dir, QStringLiteral("summary.pdf"), out.failures, [&](const QString &path, QString *error) {
        return WriteReportPdf(ScheduleSummaryReport(results), path, error);
    });
    return out;
}

} // namespace zarnik
