#pragma once
// Small catalogues for the browser tests, written with the selection tests' catalogue writer.
#include "../selection/SelectionFixture.h"

#include "TestSupport.h"

#include <QString>
#include <memory>
#include <vector>

namespace zarnik::test {

// The general fans of the fixture: three fans of "ТН 3,15" (the first ends at 4230 m3/h), one
// manually named fan of a name with a quote, and one name with 40 fans.
std::vector<FanRecord> BrowserGeneralFans();
// Smoke-exhaust fans of "ВОД 5,6": rated for all three classes, for 400 only, for 300 and 600; and
// two fans of "ОСД 4" with the same diameter and speed, the second manually named "40-4".
std::vector<FanRecord> BrowserSmokeFans();

// A data folder holding the fixture catalogue, a working folder, and the catalogue connection
// closed again afterwards.
class BrowserCatalogue
{
public:
    BrowserCatalogue();
    ~BrowserCatalogue();
    QString cataloguePath() const { return data.filePath(QStringLiteral("zarnik.sqlite")); }
    // Sets LogMarks/MarksPosition of the rows of `name` (MarksPosition as given, text or number).
    void setMarks(const QString &name, const QVariant &position) const;

    ScopedDataFolder data;
    ScopedWorkFolder work;
};

} // namespace zarnik::test
