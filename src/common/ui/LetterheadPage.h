#pragma once
// The company letterhead of the one-page fan report, painted at the top of any print form that
// should look like it.
#include "common/Letterhead.h"

#include <QImage>

namespace zarnik {

class ReportPage;

// Logo at the left, company name and activity right-aligned beside it, then the address lines at
// the left and the contact lines at the right, closed by a rule; between `left` and `right` of
// the design page, from the top. Returns the height it takes (the rule's place).
double PaintLetterhead(ReportPage &page, const Letterhead &letterhead, const QImage &logo, double left,
                       double right);

} // namespace zarnik
