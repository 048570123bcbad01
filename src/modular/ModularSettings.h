#pragma once
// The per-user settings of the modular unit windows (group "ChildwinPritoch"): the spin edits'
// whole values, written when a window closes and read back when the next one is created.
#include "modular/ModularInput.h"

namespace zarnik {

extern const QString kModularSettingsGroup;

// The whole value a spin edit holds for its text: the nearest whole number within the edit's
// limits (no limits when min == max); a text that is no number gives the lower limit.
int SpinEditValue(const QString &text, int minimum, int maximum);

void WriteModularSettings(const ModularInput &in);
// Reads the values that exist, in their order, stopping at the first one missing or mistyped;
// false when the group does not exist.
bool ReadModularSettings(ModularInput &in);

} // namespace zarnik
