/*
 * Builds the names under which each car's colours, chosen items, unlocks and tuning are stored.
 * The per-kind functions fix the wording, while Current and Unlocked choose among them by
 * ItemKind, so shared shop code needs no key text of its own.
 */
#include "garage/CustomizationKeys.h"

#include "core/PrefsKeys.h"

namespace CustomizationKeys {

namespace {
using Keys::WithNumber;

// Joins prefix, item index, "_CarId_" and car id in that order. The text between the numbers keeps
// item 1 of car 23 apart from item 12 of car 3.
std::string ItemUnlocked(const char* prefix, int index, int carId) {
    return WithNumber(WithNumber(prefix, index) + "_CarId_", carId);
}
} // namespace

// These strings name saved data: changing a prefix would leave values already stored under the old
// name unread.
std::string CarColor(int carId) { return WithNumber("CarColor_", carId); }
std::string CarWindowsColor(int carId) { return WithNumber("CarWindowsColor_", carId); }
std::string CarStickersColor(int carId) { return WithNumber("CarStickersColor_", carId); }
std::string CarWheelsColor(int carId) { return WithNumber("CarWheelsColor_", carId); }

std::string CarPrintsCurrent(int carId) { return WithNumber("CarPrintsCurrent_", carId); }
std::string CarStickersCurrent(int carId) { return WithNumber("CarStickersCurrent_", carId); }
std::string CarWheelsCurrent(int carId) { return WithNumber("CarWheelsCurrent_", carId); }
std::string CarSpoiler(int carId) { return WithNumber("CarSpoiler_", carId); }

std::string CarPrintsUnlocked(int index, int carId) { return ItemUnlocked("CarPrintsUnlocked_", index, carId); }
std::string CarStickersUnlocked(int index, int carId) { return ItemUnlocked("CarStickersUnlocked_", index, carId); }
std::string CarWheelsUnlocked(int index, int carId) { return ItemUnlocked("CarWheelsUnlocked_", index, carId); }
std::string CarSpoilersUnlocked(int index, int carId) { return ItemUnlocked("CarSpoilersUnlocked_", index, carId); }

std::string CarEngine(int carId) { return WithNumber("CarEngine_", carId); }
std::string CarSuspensionFront(int carId) { return WithNumber("CarSuspensionFront_", carId); }
std::string CarSuspensionRear(int carId) { return WithNumber("CarSuspensionRear_", carId); }

std::string Current(ItemKind kind, int carId) {
    switch (kind) {
    case ItemKind::Prints: return CarPrintsCurrent(carId);
    case ItemKind::Stickers: return CarStickersCurrent(carId);
    case ItemKind::Wheels: return CarWheelsCurrent(carId);
    // The current spoiler's key has no "Current" in its name, unlike the other three kinds.
    case ItemKind::Spoilers: return CarSpoiler(carId);
    }
    // Reached only by a value outside the four kinds, which yields an empty key.
    return {};
}

std::string Unlocked(ItemKind kind, int index, int carId) {
    switch (kind) {
    case ItemKind::Prints: return CarPrintsUnlocked(index, carId);
    case ItemKind::Stickers: return CarStickersUnlocked(index, carId);
    case ItemKind::Wheels: return CarWheelsUnlocked(index, carId);
    case ItemKind::Spoilers: return CarSpoilersUnlocked(index, carId);
    }
    return {};
}

} // namespace CustomizationKeys
