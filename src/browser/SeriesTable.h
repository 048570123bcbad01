#pragma once
// The browsers' working table ventutil.db in the working folder (re-created on every name
// selection, in either browser) and the series report built from the same rows.
#include "browser/SeriesBrowser.h"

#include <QList>
#include <QVariantList>

namespace zarnik {

// The field names of the family's ventutil.db layout, Num first.
QStringList SeriesTableFields(FanFamily family);
// The rows of ventutil.db for a listing (without Num), in grid order.
QList<QVariantList> SeriesTableRows(const SeriesListing &listing);
// Builds ventutil.db anew from the listing under the working tables' lock; false with a message
// when the working folder cannot take it.
bool WriteSeriesTable(const SeriesListing &listing, QString *error);

// What the series report prints: the title, the group chart (curves, labels numbered by row) and
// one detail line per fan, the columns of the family.
struct SeriesReportCurve
{
    QVector<QPointF> points;
    std::optional<QPointF> label;
    QString number; // the row number written at the label
};

struct SeriesReportData
{
    FanFamily family = FanFamily::General;
    QString reportTitle; // preview window, print job and PDF title
    QString title;       // QRLabelName
    QString bottomAxisTitle;
    QString leftAxisTitle;
    QVector<SeriesReportCurve> curves; // at most kSeriesSlots
    QStringList headings;              // detail columns
    QList<QStringList> lines;          // one per fan: Num first
};

SeriesReportData MakeSeriesReportData(const SeriesListing &listing);

} // namespace zarnik
