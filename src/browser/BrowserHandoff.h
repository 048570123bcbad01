#pragma once
// "Подробно" of the series browsers: the fan of a grid row handed to the browser sheet (the
// characteristics sheet in its browser variant), with the sheet's rows as the browser writes them.
#include "browser/SeriesBrowser.h"
#include "selection/FanHandoff.h"

namespace zarnik {

// The fan in row `index` (0-based) of the listing. General fans: D from the diameter column, or 0
// with the manual designation when that column is empty; smoke-exhaust fans: D always, the manual
// designation when the fan has one.
FanHandoff MakeBrowserHandoff(const SeriesListing &listing, int index);

} // namespace zarnik
