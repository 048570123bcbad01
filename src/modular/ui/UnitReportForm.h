#pragma once
// TQRep_Pritoch: the printout of a modular unit (A4 portrait): the unit's data, the scheme strip
// in the user's order, one line per scheme record, the fan's summary rows, the heater's and the
// compressor-condenser unit's parameters. The same page serves the preview, the printer and PDF.
#include "modular/ElementOrder.h"
#include "modular/SchemeTable.h"
#include "modular/UnitComposition.h"
#include "platform/ui/Report.h"

#include <QPair>
#include <QVector>
#include <optional>

class QWidget;

namespace zarnik {

struct UnitReportData
{
    UnitPrintTexts texts;
    std::vector<SchemeRecord> records;          // the scheme table in installation order
    QStringList items;                          // the scheme list in its current order
    QString duct;                               // the fan's A*B, the duct the strip ends with
    long long totalLength = 0;                  // mm
    std::optional<CondenserUnitData> condenser; // when the unit has a ККБ record
    QVector<QPair<QString, QString>> summary;   // the summary's 13 label/value rows
};

class UnitReportForm
{
public:
    // Why a unit without a fan is not printed.
    static const QString NoFanMessage;

    // The unit's data from the scheme table and the scheme window's state; empty with *error set
    // when the table cannot be read or the unit has no fan.
    static std::optional<UnitReportData> collect(const QStringList &items, const QString &duct,
                                                 long long totalLength, const UnitPrintTexts &texts,
                                                 const QVector<QPair<QString, QString>> &summary,
                                                 QString *error);

    static Report report(const UnitReportData &data);
    // The modal preview (printing and saving as PDF are the preview's).
    static void preview(const UnitReportData &data, QWidget *parent = nullptr);
};

} // namespace zarnik
