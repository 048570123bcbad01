#pragma once
// The print form of a curtain run (TQRep_VozdZavesaORM / TEL / MAGR): the letterhead, the report's
// header, the conditions and the catalogue values, the jet chart and, for MAGR, the block table.
#include "curtains/CurtainRun.h"
#include "platform/ui/Report.h"

namespace zarnik {

class Chart;

// The page of the report; `chart` is painted as it is when the page is painted.
Report MakeCurtainReport(CurtainFamily family, const CurtainReport &data, Chart *chart);

} // namespace zarnik
