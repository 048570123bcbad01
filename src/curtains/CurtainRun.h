#pragma once
// "Расчет" of a curtain window: validation, the design step, the family's choice of size, slot
// index and blocks, the jet path and the efficiency, and the texts of the results grid and the
// report. The window, the command line and the tests all run it the same way.
#include "common/Calculation.h"
#include "curtains/CurtainCatalogue.h"
#include "curtains/CurtainInput.h"
#include "curtains/CurtainJet.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace zarnik {

struct CurtainLine
{
    QString title;
    QString value;
};

// The size, slot and blocks the run chose: everything a change of the slot index keeps.
struct CurtainChoice
{
    CurtainAccepted accepted;
    JetDesign design;
    QString size;          // "4.2", "6", "3"
    double nominal = 0;    // nominal flow of the size (per block for TEL)
    double G = 0;          // flow of the jet model (per post; TEL: all blocks)
    double slotLength = 0; // m
    int lastIndex = 10;    // slot indexes offered: 01..lastIndex (none for MAGR)
    QString slotIndex;     // empty for MAGR
    double b = 0;          // slot width, m
    int blocks = 1;        // TEL: number of blocks
    int sectionLimit = -1; // TEL: the section limit item after the run moved it (-1: untouched)
    // MAGR
    int countA = 0, countB = 0;
    double curtainLength = 0; // Lc, m
    double flowPerMetre = 0;
    QString heaterLetter;
    // Catalogue rows (ORM, TEL: rowA only; MAGR: the short and the long block)
    std::optional<CurtainRow> rowA, rowB;
};

struct CurtainReportTable
{
    QStringList heads;         // one or two block names
    QVector<QStringList> rows; // caption, then one value per block
};

struct CurtainReport
{
    QString heading;  // the form's title line
    QString subtitle; // MAGR: the curtain's name under the title
    QString projectName;
    QVector<CurtainLine> lines;
    CurtainReportTable table; // MAGR only
    QString total;            // TEL, MAGR
    QString sound;            // TEL, MAGR
};

struct CurtainResult
{
    CurtainChoice choice;
    JetPath path;
    Efficiency efficiency;
    QVector<CurtainLine> grid;
    CurtainReport report;
    QString bottomTitle, leftTitle; // chart axes
};

struct CurtainOutcome
{
    CalcStatus status = CalcStatus::Refused;
    InputFailure failure;
    CurtainResult result;
    // TEL: the section limit item the run moved to (-1: untouched); the window shows the move
    // even when the run is then refused.
    int movedSectionLimit = -1;
    bool ok() const { return status == CalcStatus::Done; }
};

// The whole run; `rows` finds the catalogue rows of the report (and of the ORM electric heater's
// power and the TEL sound level).
CurtainOutcome RunCurtain(CurtainFamily family, const CurtainInput &input, const CurtainRowLookup &rows);

// The results window's slot index box: the same choice with another index (limited to the size's
// range; an empty index is "04").
CurtainOutcome RerunWithSlotIndex(const CurtainChoice &choice, const QString &index);

} // namespace zarnik
