#include "schedule/ui/ScheduleDocuments.h"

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

// Relative widths of the summary's columns on the page.
const double kWidths[] = {48, 66, 40, 34, 100, 42, 34, 44, 40, 66, 78, 50, 102};

} // namespace

Report ScheduleSummaryReport(const std::vector<ScheduleResult> &results)
{
    Report report;
    report.setTitle(QStringLiteral("Сводка пакетного подбора"));
    report.setSuggestedFileName(QStringLiteral("summary.pdf"));
    const QSizeF page = report.designSize();
    const double left = 24, top = 40, rowHeight = 18;
    double total = 0;
    for (double w : kWidths)
        total += w;
    const double scale = (page.width() - 2 * left) / total;
    const QFont title = ReportFont(12, true), head = ReportFont(6.5, true), body = ReportFont(6.5);
    const int perPage = int((page.height() - top - 90) / rowHeight);

    auto rowOf = [&](ReportPage &p, double y, const QStringList &cells, const QFont &font) {
        double x = left;
        for (int c = 0; c < cells.size(); ++c) {
            const double w = kWidths[c] * scale;
            const bool text =
                c == int(SummaryColumn::Tag) || c == int(SummaryColumn::Fan) || c == int(SummaryColumn::Note);
            p.text(QRectF(x + 2, y, w - 4, rowHeight), cells[c], font,
                   (text ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            x += w;
        }
        p.rule(QPointF(left, y + rowHeight), QPointF(page.width() - left, y + rowHeight), 0.5, Qt::gray);
    };

    const int count = int(results.size());
    for (int start = 0; start == 0 || start < count; start += perPage) {
        ReportPage &p = report.addPage();
        p.text(QRectF(left, 10, page.width() - 2 * left, 24),
               QStringLiteral("Сводка пакетного подбора вентиляторов"), title);
        rowOf(p, top, SummaryCaptions(), head);
        double y = top + rowHeight;
        for (int i = start; i < std::min(count, start + perPage); ++i, y += rowHeight)
            rowOf(p, y, SummaryCells(results[i], DecimalSeparator::get(), true), body);
        p.pageNumber(QRectF(left, page.height() - 40, page.width() - 2 * left, 20), body);
        if (count == 0)
            break;
    }
    return report;
}

QString ScheduleFolderProblem(const QString &folder)
{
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
    if (const QString problem = ScheduleFolderProblem(folder); !problem.isEmpty()) {
        out.failures << problem;
        return out;
    }
    const QDir dir(folder);
    if (!dir.exists() && !QDir().mkpath(folder)) {
        out.failures << QStringLiteral("Не удается создать папку %1").arg(QDir::toNativeSeparators(folder));
        return out;
    }
    // One form per family, refilled for every fan: building the chart anew for each sheet would
    // cost more than painting it.
    std::map<FanFamily, std::unique_ptr<FanReportForm>> forms;
    for (const ScheduleResult &r : results) {
        if (!r.fan)
            continue;
        auto &form = forms[r.item->family];
        if (!form)
            form = std::make_unique<FanReportForm>(r.item->family);
        form->setData(MakeFanReportData(
            MakeFanReportRequest(MakeFanHandoff(*r.fan, r.item->request), r.fan->curve, r.item->tag)));
        if (writeInFolder(dir, ScheduleFileName(r.item->tag) + QStringLiteral(".pdf"), out.failures,
                          [&](const QString &path, QString *error) { return form->writePdf(path, error); }))
            ++out.sheets;
        if (progress)
            progress(out.sheets);
    }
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
