#pragma once
// The program's catalogue database written from fan rows built in code, for the tests that need a
// small catalogue of their own instead of the shipped one.
#include "catalogue/FanRecord.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace zarnik::test {

// Writes `general` as the general catalogue table (razmkvm) and `smoke` as the smoke-exhaust table
// (razmkvmsmk) into an SQLite file. `moreStatements` run after them in the same transaction, for
// the tables of other equipment a test needs beside the fans. False when any step fails.
bool WriteCatalogue(const QString &path, const std::vector<FanRecord> &general,
                    const std::vector<FanRecord> &smoke = {}, const QStringList &moreStatements = {});

} // namespace zarnik::test
