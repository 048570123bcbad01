/*
 * Raises the fire class to 1 above 400 °C; otherwise keeps current.
 */
#include "selection/FireClass.h"

namespace zarnik {

int FireClassAfterTemperature(std::optional<double> temperature, int current)
{
    if (temperature && *temperature > 400)
        return 1;
    return current;
}

} // namespace zarnik
