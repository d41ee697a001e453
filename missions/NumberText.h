#pragma once
#include <string>

namespace NumberText {

// A number as the game's labels show it when nothing else is asked for: the fewest digits that
// read back as the same float, plain decimals from 0.00001 up to below 1e15 ("60", "59.983334",
// "-0.016666"), exponent form outside that ("1E+15", "1E-06"); "NaN", "Infinity", "-Infinity".
std::string General(float value);

} // namespace NumberText
