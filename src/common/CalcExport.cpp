/*
 * Joins the input echo and the report with two empty lines between.
 */
#include "common/CalcExport.h"

namespace zarnik {

QStringList TextExportLines(const QStringList &echo, const QStringList &report)
{
    return echo + QStringList{QString(), QString()} + report;
}

} // namespace zarnik
