#pragma once
// One fan model of the catalogue (a row of razmkvm or razmkvmsmk, or of a working table), the
// fan naming rules and the catalogue queries the selection windows and browsers fill their
// lists from.
#include "catalogue/FanCurve.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

class QSqlRecord;

namespace zarnik {

enum class FanFamily; // catalogue/FanFamily.h

// The catalogue table of a family: "razmkvm" or "razmkvmsmk".
QString CatalogueTableName(FanFamily family);

struct FanRecord
{
    QString Name;
    bool AutoName = false;
    QString ManualName;
    int D = 0;
    int N = 0;
    QString A; // as text ("" when empty); the size key of the size lists
    QString B; // as text ("" when empty); empty or "0" means a square connection
    bool Krugl = false, Krysh = false, Podpor = false;
    // Prices, roubles. A price a table leaves empty or holds as something other than a finite
    // number reads as NaN: the chooser shows it empty instead of as a free fan.
    double Money = 0;                                                   // general catalogue
    double Money300 = 0, Money400 = 0, Money600 = 0;                    // smoke catalogue
    bool Stoikost300 = false, Stoikost400 = false, Stoikost600 = false; // smoke catalogue
    std::optional<double> Lpa_Input, Lpa_Output, Lpa_Arround, Massa, Dlina;
    QString Ny;
    int Polus = 0;
    bool Fazkol = false;
    bool Davlen = false;
    bool LogMarks = false;               // the browser keeps its curve label at MarksPosition
    std::optional<double> MarksPosition; // flow, m3/h
    // Columns "1".."80"; [0] unused. Empty (NULL or blank) = nullopt; a cell holding something
    // that is not a finite number (text, infinity) = NaN.
    std::array<std::optional<double>, 81> cells;
    qint64 rowId = 0; // the catalogue rowid or the working table's Num; 0 when not read from a table

    // The characteristic: points 1, 2, ... up to the first empty flow column (at most 20). A flow
    // that is not a number, or a pressure or power of one of these points that is empty or not a
    // number, is NaN in the curve, which makes the curve unusable (FanCurve::isUsable). A missing
    // fourth value reads as 0: it is only carried along.
    FanCurve curve() const;
};

// Text before the first blank of the name (blanks around the name ignored), or the whole name.
QString SeriesOf(const QString &name);

// The name a user sees: AutoName: series + " " + D/100 with a decimal comma on every locale
// (250 -> 2,5; 315 -> 3,15; 1000 -> 10) + "-" + Polus + "-" + "3" (three-phase) or "1";
// otherwise series + " " + ManualName.
QString DisplayedFanName(const FanRecord &row);
// The smoke-exhaust variant: series + " " + D/100 + "ДУ-" + Polus (no phase), or the manual name.
QString DisplayedSmokeFanName(const FanRecord &row);

// Curves are stored at 20 degrees C; hot smoke needs pressures and powers (and the fourth value,
// carried along) times `factor` = 293 / (T + 273). Flows and empty cells stay as they are.
FanRecord WithScaledCurve(const FanRecord &row, double factor);

// A record from any table row with the catalogue's column names: columns the row lacks, NULLs
// and blank texts read as empty (0, false, "" or nullopt). Numbers stored as text are accepted
// with "." or "," as the decimal separator.
FanRecord ReadFanRecord(const QSqlRecord &record);

// The most rows a catalogue table may hold; a larger one is refused rather than read into memory.
constexpr int kMaxCatalogueRows = 1000000;

// Every row of the catalogue table in table order (rowid); NULLs and empty strings read as empty.
// The table must be a real table (not a view) holding the columns that name, filter and draw a
// fan; the other columns read as empty where the table lacks them. On a failure (no such table,
// missing columns, more than maxRows rows, a damaged or locked file) returns nothing and sets
// *error to a message naming the catalogue file, the table and the cause.
std::vector<FanRecord> ReadCatalogue(const QSqlDatabase &db, FanFamily kind, QString *error,
                                     int maxRows = kMaxCatalogueRows);

// The mode filters of the selection window: the general-purpose window lists the radial series
// ЛР-40-15 and the duct and roof series (names starting with ТН or ГОМС); the pressurization
// window every other series.
enum class SeriesFilter { All, GeneralPurpose, Pressurization };
bool SeriesFilterAccepts(SeriesFilter filter, const QString &name);

struct SeriesEntry
{
    QString series;
    bool davlen = false;
};

// Distinct series in ascending Name order, each taken once at its first row (the smallest name,
// then table order), with that row's Davlen.
std::vector<SeriesEntry> ListSeries(const QSqlDatabase &db, FanFamily kind, SeriesFilter filter,
                                    QString *error);
// Distinct connection sizes A as texts, in numeric order (empty cells left out).
QStringList ListSizes(const QSqlDatabase &db, FanFamily kind, QString *error);
// Distinct impeller diameters D as texts, in numeric order (empty cells left out).
QStringList ListDiameters(const QSqlDatabase &db, FanFamily kind, QString *error);

} // namespace zarnik
