#include "PrefsKeys.h"

namespace Keys {

std::string WithNumber(const std::string& prefix, int number) { return prefix + std::to_string(number); }

std::string CurrentSelectedLevel(int gameplayType) { return WithNumber("current_selected_level", gameplayType); }
std::string FinishedLvl(int gameplayType) { return WithNumber("FinishedLvl", gameplayType); }
std::string LevelLocked(const std::string& worldPrefsId, int level) { return WithNumber(worldPrefsId + "_level_locked_", level); }
std::string LevelStars(const std::string& worldPrefsId, int level) { return WithNumber(worldPrefsId + "_level_stars_", level); }

std::string CarColor(int carId) { return WithNumber("CarColor_", carId); }
std::string CarWindowsColor(int carId) { return WithNumber("CarWindowsColor_", carId); }
std::string CarWheelsColor(int carId) { return WithNumber("CarWheelsColor_", carId); }
std::string CarStickersColor(int carId) { return WithNumber("CarStickersColor_", carId); }
std::string CarWheelsCurrent(int carId) { return WithNumber("CarWheelsCurrent_", carId); }
std::string CarPrintsCurrent(int carId) { return WithNumber("CarPrintsCurrent_", carId); }
std::string CarStickersCurrent(int carId) { return WithNumber("CarStickersCurrent_", carId); }
std::string CarSpoiler(int carId) { return WithNumber("CarSpoiler_", carId); }
std::string CarEngine(int carId) { return WithNumber("CarEngine_", carId); }
std::string CarSuspensionFront(int carId) { return WithNumber("CarSuspensionFront_", carId); }
std::string CarSuspensionRear(int carId) { return WithNumber("CarSuspensionRear_", carId); }
std::string CarItemUnlocked(const std::string& prefix, int item, int carId) {
    return WithNumber(WithNumber(prefix, item) + "_CarId_", carId);
}

std::string GorevKilit(int mission) { return WithNumber("gorevkilit", mission); }

} // namespace Keys
