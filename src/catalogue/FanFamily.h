#pragma once
// The fan families of the program. A family decides everything that differs between the
// general-purpose, pressurization and smoke-exhaust selections: the catalogue table, the series a
// window lists, the working-table layout, the selection window's defaults and which chooser,
// sheet, chart and report serve it. Windows and commands read these from one profile instead of
// each converting their own kind flags.
#include "catalogue/FanRecord.h"

#include <QList>
#include <QString>

namespace zarnik {

enum class WorkingLayout;

enum class FanFamily { General, Pressurization, Smoke };

struct FanFamilyProfile
{
    FanFamily family;
    // The family whose chooser, sheet, chart and report serve this one (pressurization fans are
    // shown by the general windows).
    FanFamily viewFamily;
    QString catalogueTable; // "razmkvm" or "razmkvmsmk"
    SeriesFilter seriesFilter;
    WorkingLayout workingLayout;
    // The selection window.
    QString selectionObjectName;
    QString selectionCaption;  // the caption before the window's number
    int defaultBand;           // search band, %
    bool startsOnFullPressure; // the window opens on the full-pressure tab
    QList<int> poleBoxes;      // pole counts the user can uncheck
    QList<int> fixedPoles;     // pole counts whose hidden boxes always stay checked
    int seriesIconSize;
    // The windows of the view family.
    QString chooserObjectName;
    QString sheetObjectName;
    QString chartObjectName;
    QString reportObjectName;
};

const FanFamilyProfile &Profile(FanFamily family);

inline bool IsSmoke(FanFamily family)
{
    return family == FanFamily::Smoke;
}

} // namespace zarnik
