#pragma once

// The garage's keys in the store, beside the per-car customization keys
// (CustomizationKeys.h). Which cars are owned, and the car the levels spawn, are shared with
// the first run and the menu: core/PrefsKeys.h.
namespace GarageKeys {

// Selection keys of the eight cars, in the garage's order of car numbers 1..8 (car 8 is spelt
// "GOLF22"): 1 on the car selected, 0 on the others.
inline constexpr const char* CarSelected[] = {"GOLF1Sec", "GOLF2Sec", "GOLF3Sec", "GOLF4Sec",
                                              "GOLF5Sec", "GOLF6Sec", "GOLF7Sec", "GOLF22Sec"};
// The spoiler the garage's preview shows, 1 to 6.
inline constexpr const char* spoiler = "spoiler";

} // namespace GarageKeys
