/*
 * Paints the letterhead at fixed offsets from the page top, with the logo stretched into a 200 by
 * 76 box and the texts to its right and below it. It returns 176, the rule's height, so the caller
 * can start its content below.
 */
#include "common/ui/LetterheadPage.h"

#include "platform/ui/Report.h"

namespace zarnik {

double PaintLetterhead(ReportPage &page, const Letterhead &h, const QImage &logo, double left, double right)
{
    const double width = right - left;
    page.picture(QRectF(left, 18, 200, 76), logo, PictureFit::Stretch);
    page.text(QRectF(left + 210, 20, width - 210, 42), h.name, ReportFont(20, true),
              Qt::AlignRight | Qt::AlignVCenter);
    page.text(QRectF(left + 210, 64, width - 210, 24), h.activity, ReportFont(9.5),
              Qt::AlignRight | Qt::AlignVCenter);
    page.text(QRectF(left, 104, width, 22), h.pred, ReportFont(9.5), Qt::AlignLeft | Qt::AlignVCenter);
    // Addresses take the left 62 % of the width and contacts the right 38 %: with left 40 and
    // right 800 the width is 760, so addresses end and contacts begin at 511.2.
    page.text(QRectF(left, 128, width * 0.62, 20), h.addr1, ReportFont(9), Qt::AlignLeft | Qt::AlignVCenter);
    page.text(QRectF(left, 148, width * 0.62, 20), h.addr2, ReportFont(9), Qt::AlignLeft | Qt::AlignVCenter);
    page.text(QRectF(left + width * 0.62, 128, width * 0.38, 20), h.email1, ReportFont(9),
              Qt::AlignRight | Qt::AlignVCenter);
    page.text(QRectF(left + width * 0.62, 148, width * 0.38, 20), h.email2, ReportFont(9),
              Qt::AlignRight | Qt::AlignVCenter);
    page.rule(QPointF(left, 176), QPointF(right, 176), 2.0, QColor(40, 40, 40));
    return 176;
}

} // namespace zarnik
