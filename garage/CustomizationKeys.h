#pragma once
#include <string>

// The per-car customization keys: each is a fixed text followed by the car id (the car number
// minus 1), the unlock keys also by an item number. Every garage writer and reader builds its
// keys here, so the shop, the paint picker and the cars always agree on the spelling.
namespace CustomizationKeys {

// Colours, stored through the store's colour extension.
std::string CarColor(int carId);         // "CarColor_" + id: body paint
std::string CarWindowsColor(int carId);  // "CarWindowsColor_" + id: window tint, alpha used
std::string CarStickersColor(int carId); // "CarStickersColor_" + id: sticker tint
std::string CarWheelsColor(int carId);   // "CarWheelsColor_" + id: rim colour

// The item fitted, an index into the car's catalogue of that kind; -1 is "none".
std::string CarPrintsCurrent(int carId);   // "CarPrintsCurrent_" + id
std::string CarStickersCurrent(int carId); // "CarStickersCurrent_" + id
std::string CarWheelsCurrent(int carId);   // "CarWheelsCurrent_" + id (-1: the car's own rims)
std::string CarSpoiler(int carId);         // "CarSpoiler_" + id

// Present (holding 1) once item `index` was bought for the car: prefix + index + "_CarId_" + id.
std::string CarPrintsUnlocked(int index, int carId);
std::string CarStickersUnlocked(int index, int carId);
std::string CarWheelsUnlocked(int index, int carId);
std::string CarSpoilersUnlocked(int index, int carId);

// Performance: the highest engine level bought (integer) and the suspension travel (floats).
std::string CarEngine(int carId);          // "CarEngine_" + id
std::string CarSuspensionFront(int carId); // "CarSuspensionFront_" + id
std::string CarSuspensionRear(int carId);  // "CarSuspensionRear_" + id

// The four bought-and-fitted item kinds, for code that treats them alike.
enum class ItemKind { Prints, Stickers, Wheels, Spoilers };
std::string Current(ItemKind kind, int carId);
std::string Unlocked(ItemKind kind, int index, int carId);

} // namespace CustomizationKeys
