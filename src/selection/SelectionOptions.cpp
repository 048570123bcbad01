/*
 * Builds the inputs a selection window would hold from options given by name. It starts from the
 * family's fresh window and overrides only the choices that were given. Sizes are split into
 * checked and unchecked, and series keep the tab's list order. The first series not on the tab is
 * returned through unknownSeries for UnknownSeriesMessage.
 */
#include "selection/SelectionOptions.h"

#include "common/NumberEntry.h"
#include "selection/FireClass.h"

#include <QSet>

namespace zarnik {

SelectionInput InputFromOptions(const SelectionOptions &o, const SelectionLists &lists,
                                QString *unknownSeries)
{
    const FanFamilyProfile &profile = Profile(o.family);
    SelectionInput in = SelectionInput::defaults(o.family);
    if (o.fullPressureTab)
        in.fullPressureTab = *o.fullPressureTab;
    if (o.band)
        in.band = *o.band;
    if (IsSmoke(o.family)) {
        // As in the window: a temperature above 400 °C asks for the 400 °C execution.
        in.fireClass =
            o.fireClass ? *o.fireClass : FireClassAfterTemperature(ParseNumber(o.temperature), in.fireClass);
        in.temperature = o.temperature;
    }
    in.flow = o.flow;
    in.fullPressure = in.staticPressure = o.pressure;

    // Sizes not in lists.sizes are dropped silently; without a sizes option every listed size is
    // checked.
    for (const QString &s : lists.sizes) {
        if (!o.sizes || o.sizes->contains(s))
            in.checkedSizes << s;
        else
            in.uncheckedSizes << s;
    }
    // Given poles replace the default boxes, but fixedPoles are always appended, so an empty list
    // still leaves them checked.
    if (o.poles) {
        in.checkedPoles.clear();
        for (int p : profile.poleBoxes) {
            if (o.poles->contains(p))
                in.checkedPoles << p;
        }
        in.checkedPoles += profile.fixedPoles;
    }
    // Phase options are ignored for smoke families.
    if (o.phases && !IsSmoke(o.family)) {
        in.singlePhase = o.phases->contains(1);
        in.threePhase = o.phases->contains(3);
    }

    const QStringList tabSeries = TabSeries(lists, in.fullPressureTab);
    // Cleared first, so a null result means every given series is on the tab.
    if (unknownSeries)
        *unknownSeries = QString();
    if (!o.series) {
        in.checkedSeries = tabSeries;
        return in;
    }
    for (const QString &s : *o.series) {
        if (!tabSeries.contains(s) && unknownSeries && unknownSeries->isNull())
            *unknownSeries = s;
    }
    // The run takes the series in the order of the window's list.
    for (const QString &s : tabSeries) {
        // Walking the tab's list means duplicates in the options add nothing.
        if (o.series->contains(s))
            in.checkedSeries << s;
    }
    return in;
}

QString UnknownSeriesMessage(const QString &series, bool fullPressureTab, const QStringList &tabSeries)
{
    return QStringLiteral("Серия \"") + series + QStringLiteral("\" отсутствует на вкладке ") +
           (fullPressureTab ? QStringLiteral("[Pv]") : QStringLiteral("[Psv]")) +
           QStringLiteral(". Серии вкладки: ") + tabSeries.join(QStringLiteral(", "));
}

} // namespace zarnik
