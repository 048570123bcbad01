#pragma once
// The per-user settings of the curtain windows: the field texts and some choices, written when a
// window closes and read back when one opens. Placement and posts are not kept.
#include "curtains/CurtainInput.h"

namespace zarnik {

void WriteCurtainSettings(CurtainFamily family, const CurtainInput &in);
// `start` with the stored values applied: empty texts are skipped, reading stops at the first
// value that is missing, mistyped or not an item of its list.
CurtainInput ReadCurtainSettings(CurtainFamily family, const CurtainInput &start);

} // namespace zarnik
