#pragma once
// The series browsers: one catalogue name at a time, all its fans in a grid and all their pressure
// curves on one chart, each curve labelled with its fan's name at a flow the designer may move and
// the catalogue remembers. The general and the smoke-exhaust browsers differ only by the profile
// below (catalogue, grid columns, names, texts), never by their logic.
#include "catalogue/FanCurve.h"
#include "catalogue/FanFamily.h"
#include "catalogue/FanRecord.h"

#include <QColor>
#include <QHash>
#include <QPointF>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>
#include <vector>

namespace zarnik {

// Curve and label slots of the group chart and of the series report chart.
constexpr int kSeriesSlots = 35;
// Characters of a catalogue name kept by the name list and the hand-over to the sheet.
constexpr int kBrowserNameLength = 25;

struct BrowserGridColumn
{
    QString top, bottom; // the two heading rows
    int width = 0;       // 0: hidden (it carries data for the other operations)
};

struct BrowserProfile
{
    FanFamily family = FanFamily::General;
    QString objectName;    // TFormChildUtility / TFormChildUtilitySMK
    QString designCaption; // replaced by the main menu's numbered caption
    QString groupTitle;    // "Серия вентиляторов:" / "Серии вентиляторов:"
    QString bottomAxisTitle;
    QString designLeftAxisTitle;
    QString gridHint;
    QVector<BrowserGridColumn> columns; // column 0 (running number) first
    int minimumRows = 1;                // data rows the grid always shows
    QString sheetCaptionPrefix;         // the browser sheet's group caption before the fan name
    QString descriptionHeading;         // the printable heading of the series description
    QString descriptionPictureSuffix;   // series word + this + ".bmp"
    // The grid column holding each value the other operations read back.
    int diameterColumn, speedColumn, powerColumn, manualNameColumn;
};

const BrowserProfile &BrowserProfileOf(FanFamily family);

// The curve colour of fan k (1-based; colour number k-1 of the browsers' fixed palette).
QColor SeriesCurveColour(int k);

// Catalogue names of the family's table in ascending order, each once; empty names left out.
QStringList ListCatalogueNames(const std::vector<FanRecord> &catalogue);
// The series word of a catalogue name: cut at its first blank (the whole name when it has none).
QString BrowserSeriesWord(const QString &name);

struct SeriesLabel
{
    QPointF at;          // flow, pressure on the curve
    bool stored = false; // placed at the flow the catalogue (or the designer) keeps for it
};

struct SeriesFan
{
    FanRecord row;
    QString displayName;
    QStringList cells;                // grid columns 0 .. count-1 as the grid shows them
    FanCurve curve;                   // the stored points
    QVector<QPointF> drawn;           // the group chart's curve: 5 points per interval
    std::optional<SeriesLabel> label; // empty when the curve cannot be drawn
};

struct SeriesListing
{
    FanFamily family = FanFamily::General;
    QString name; // the selected catalogue name
    std::vector<SeriesFan> fans;
    bool fullPressure = false; // "Davlen" of the last fan
    QString leftAxisTitle;     // group chart, series report and browser single-fan report
    QString powerHeading;      // second heading row of the largest-power column
};

// Label flows the designer set in this window but the catalogue could not keep (read-only), by
// catalogue row id: they hold until the window closes.
using LabelOverrides = QHash<qint64, double>;

// Every fan of the catalogue name in table order with its grid cells, drawn curve and label.
SeriesListing MakeSeriesListing(FanFamily family, const std::vector<FanRecord> &catalogue,
                                const QString &name, const LabelOverrides &overrides = {});

// The display name of a fan in the browser of a family.
QString BrowserDisplayName(FanFamily family, const FanRecord &row);
// The grid cells of a fan (columns 0 .. count-1); `number` is the running number.
QStringList BrowserGridCells(FanFamily family, const FanRecord &row, const QString &displayName, int number);
// The smoke browser's fire-resistance and price texts.
QString FireResistanceText(const FanRecord &row);
QString FireResistancePriceText(const FanRecord &row);

// The group chart's curve: for each interval j of the stored points and m = 1..5 the flow
// Q[j] + (Q[j+1] - Q[j])*m/5, valued by the four-point stencil through points j-2..j+1 (1..4 on the
// first two intervals). Empty for a curve the stencil cannot serve.
QVector<QPointF> SeriesCurvePoints(const FanCurve &curve);
// The pressure of the curve at flow x by the upper-end segment rule; empty outside the curve.
std::optional<double> SeriesPressureAt(const FanCurve &curve, double x);

// The label of fan k (1-based) whose drawn curve ends at `lastFlow`: at the stored flow when there
// is one, else staggered at 100 % - 13 % * ((k + 2) mod 5) of the last flow. The flow is kept inside
// the curve's stored range, so a stored position off the curve never leaves the label off the
// chart. Empty for a curve that cannot be drawn.
std::optional<SeriesLabel> PlaceSeriesLabel(const FanCurve &curve, double lastFlow, int k,
                                            std::optional<double> storedFlow);
// The label flow after a move by `shift` m3/h, kept inside the curve's stored range.
double ShiftedLabelFlow(const FanCurve &curve, double flow, double shift);

// The catalogue name the browser passes on: the first 25 characters, trimmed.
QString BrowserNameKey(const QString &name);

// Stores a confirmed label position in the fan's catalogue row ("LogMarks" true, "MarksPosition"
// = flow) through bound parameters. The row is the one the browser read (its rowid), checked by
// its name. False with a message when the catalogue cannot be written (read-only, locked, the row
// gone).
bool StoreLabelPosition(QSqlDatabase db, FanFamily family, const FanRecord &row, double flow, QString *error);

} // namespace zarnik
