#pragma once
// The fire-resistance class a smoke-exhaust selection asks for follows the smoke temperature: above
// 400 °C only fans made for 400 °C (or better) will do.
#include <optional>

namespace zarnik {

// Fire classes of the smoke-exhaust selection: 0 for 300 °C, 1 for 400 °C, 2 for 600 °C.
// The class after the temperature changed to `temperature` (empty when the text is no number):
// above 400 °C the choice becomes 400 °C; anything else keeps `current`.
int FireClassAfterTemperature(std::optional<double> temperature, int current);

} // namespace zarnik
