#pragma once
// The TORN project file (.tornprj): one record of 236 bytes holding the field texts as typed and
// the three choices, and no computed result.
#include "common/Calculation.h"
#include "common/RecordCodec.h"
#include "heaters/TornCalc.h"

namespace zarnik {

constexpr int kTornProjectSize = 236;

const RecordLayout &TornProjectLayout();

// The record's values for the window's inputs, and back. Reading refuses a record whose item
// indexes are not items of their lists (a foreign or damaged file).
RecordValues TornProjectValues(const TornInput &in);
std::optional<TornInput> TornInputFromValues(const RecordValues &values);

// Saves through a temporary file, so a failed save leaves the old project whole.
bool SaveTornProject(const QString &path, const TornInput &in, QString *error);

using TornProjectLoad = ProjectLoad<TornInput>;
TornProjectLoad LoadTornProject(const QString &path);

// Per-user settings of the window (group ChildwinVozdAgregatTORN): written when the window closes,
// read back when a new one opens. Reading starts from `in` and stops silently at the first value
// that is missing, mistyped or not an item of its list; an empty text leaves its field as it is.
void WriteTornSettings(const TornInput &in);
TornInput ReadTornSettings(const TornInput &in);

} // namespace zarnik
