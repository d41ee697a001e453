#pragma once
#include <array>

// The eight cars the garage sells: number (the spawned resource is "Golf-" + number, stored as
// "currentSelectedCar"), place in the garage's list (also the car's customization id), and
// the keys that say whether it is owned and whether it is the selected car. The off-road
// variant of car 2 is number 8 but keeps "22" in its keys.
struct CarEntry {
    int number;
    int position;
    const char* ownershipKey;
    const char* selectionKey;
};

namespace CarCatalogue {

inline constexpr int CarCount = 8;
inline constexpr int OffRoadNumber = 8;

// In the order of car numbers 1 to 8.
const std::array<CarEntry, CarCount>& Cars();
// The car with this number, or null for a number no car has.
const CarEntry* Find(int number);

// Makes this car the only selected one and stores its number as the car levels spawn.
void StoreSelection(const CarEntry& car);

} // namespace CarCatalogue
