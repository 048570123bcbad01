#pragma once
// The curtain project files (.ormprj 268 bytes, .telprj 272 bytes, .vilarprj 264 bytes): one
// record each holding the field texts as typed and the item indexes, and no computed result.
#include "common/Calculation.h"
#include "common/RecordCodec.h"
#include "curtains/CurtainInput.h"

#include <QStringList>

namespace zarnik {

const RecordLayout &CurtainProjectLayout(CurtainFamily family);

// The record's values for the inputs, and back. Reading refuses item indexes that are not items
// of their lists (a foreign or damaged file).
RecordValues CurtainProjectValues(CurtainFamily family, const CurtainInput &in);
std::optional<CurtainInput> CurtainInputFromValues(CurtainFamily family, const RecordValues &values);

// Saves through a temporary file, so a failed save leaves the old project whole.
bool SaveCurtainProject(CurtainFamily family, const QString &path, const CurtainInput &in, QString *error);

using CurtainProjectLoad = ProjectLoad<CurtainInput>;
CurtainProjectLoad LoadCurtainProject(CurtainFamily family, const QString &path);

} // namespace zarnik
