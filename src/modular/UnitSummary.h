#pragma once
// The modular unit with its chosen fan, as the summary TFormResultPritoch shows it: the
// composition table (the Elements.db rows and the fan row), the fan's data rows and the totals.
// The scheme, the printout and the command line read the same.
#include "modular/UnitComposition.h"
#include "selection/SelectionRun.h"

#include <QPair>
#include <QString>
#include <QVector>

#include <vector>

namespace zarnik {

// One row of the summary's composition table, texts as shown (columns 0 to 6).
struct UnitSummaryRow
{
    QString name, type, model, length, duct, price, count;
    QStringList cells() const { return {name, type, model, length, duct, price, count}; }
};

struct UnitSummary
{
    QString groupCaption;
    std::vector<UnitSummaryRow> rows;        // the elements in table order, then the fan
    QVector<QPair<QString, QString>> values; // the 13 label/value rows
    double totalLength = 0;                  // mm, fan included
    double totalResistance = 0;              // Pa, elements only
    long long totalCost = 0;                 // roubles, fan included, ККБ excluded
    bool hasCondenserUnit = false;
    QString fanDuct; // the fan's A*B, the duct the scheme ends with
};

// The composition table's column headers.
QStringList UnitSummaryHeaders();

// The summary of the unit's stored elements with accepted fan `fan` of a unit fan run.
UnitSummary MakeUnitSummary(const std::vector<StoredElement> &elements, const AcceptedFan &fan);

// The fan's row of the composition: "Вентилятор", the series, the rest of the name, its length
// (rounded), A*B, its price in whole roubles and one piece.
UnitSummaryRow FanSummaryRow(const AcceptedFan &fan);

// A stored element's row as the composition table shows it.
UnitSummaryRow ElementSummaryRow(const UnitElement &element);

} // namespace zarnik
