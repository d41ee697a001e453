/*
 * Builds the fixed table of cars at compile time, looks cars up by number and writes the selection
 * to the prefs.
 */
#include "garage/CarCatalogue.h"

#include "core/PrefsKeys.h"
#include "engine/prefs/PrefsStore.h"
#include "garage/GarageKeys.h"

namespace CarCatalogue {

namespace {
constexpr std::array<CarEntry, CarCount> MakeCars() {
    std::array<CarEntry, CarCount> cars{};
    // Entry i describes car i + 1, which is why Find can index with number - 1.
    for (int i = 0; i < CarCount; ++i) cars[size_t(i)] = {i + 1, i, Keys::CarOwned[i], GarageKeys::CarSelected[i]};
    return cars;
}
constexpr std::array<CarEntry, CarCount> kCars = MakeCars();
} // namespace

const std::array<CarEntry, CarCount>& Cars() { return kCars; }

const CarEntry* Find(int number) {
    if (number < 1 || number > CarCount) return nullptr;
    return &kCars[size_t(number - 1)];
}

void StoreSelection(const CarEntry& car) {
    engine::PrefsStore& prefs = engine::PrefsStore::Instance();
    // Writes every car's key, so the previous selection is cleared: for car 3, its key becomes 1
    // and the other seven 0.
    for (const CarEntry& other : kCars) prefs.SetInt(other.selectionKey, other.number == car.number ? 1 : 0);
    prefs.SetInt(Keys::currentSelectedCar, car.number);
}

} // namespace CarCatalogue
