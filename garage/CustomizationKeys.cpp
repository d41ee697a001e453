#include "CustomizationKeys.h"

#include "core/PrefsKeys.h"

namespace CustomizationKeys {

std::string CarColor(int carId) { return Keys::CarColor(carId); }
std::string CarWindowsColor(int carId) { return Keys::CarWindowsColor(carId); }
std::string CarStickersColor(int carId) { return Keys::CarStickersColor(carId); }
std::string CarWheelsColor(int carId) { return Keys::CarWheelsColor(carId); }

std::string CarPrintsCurrent(int carId) { return Keys::CarPrintsCurrent(carId); }
std::string CarStickersCurrent(int carId) { return Keys::CarStickersCurrent(carId); }
std::string CarWheelsCurrent(int carId) { return Keys::CarWheelsCurrent(carId); }
std::string CarSpoiler(int carId) { return Keys::CarSpoiler(carId); }

std::string CarPrintsUnlocked(int index, int carId) { return Keys::CarItemUnlocked("CarPrintsUnlocked_", index, carId); }
std::string CarStickersUnlocked(int index, int carId) {
    return Keys::CarItemUnlocked("CarStickersUnlocked_", index, carId);
}
std::string CarWheelsUnlocked(int index, int carId) { return Keys::CarItemUnlocked("CarWheelsUnlocked_", index, carId); }
std::string CarSpoilersUnlocked(int index, int carId) {
    return Keys::CarItemUnlocked("CarSpoilersUnlocked_", index, carId);
}

std::string CarEngine(int carId) { return Keys::CarEngine(carId); }
std::string CarSuspensionFront(int carId) { return Keys::CarSuspensionFront(carId); }
std::string CarSuspensionRear(int carId) { return Keys::CarSuspensionRear(carId); }

std::string Current(ItemKind kind, int carId) {
    switch (kind) {
    case ItemKind::Prints: return CarPrintsCurrent(carId);
    case ItemKind::Stickers: return CarStickersCurrent(carId);
    case ItemKind::Wheels: return CarWheelsCurrent(carId);
    case ItemKind::Spoilers: return CarSpoiler(carId);
    }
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
