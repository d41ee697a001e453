#pragma once
#include <string>

// The career's keys in the store: levels finished, locked and starred, the mode picked on the
// level selection, and the online settings. (The level chosen is shared: core/PrefsKeys.h.)
namespace CareerKeys {

std::string FinishedLvl(int gameplayType);                           // "FinishedLvl" + type
std::string LevelLocked(const std::string& worldPrefsId, int level); // id + "_level_locked_" + level
std::string LevelStars(const std::string& worldPrefsId, int level);  // id + "_level_stars_" + level
inline constexpr const char* AllMegaRampLevelsUnlocked = "A_level_locked_19";
// The unlock-all-cars purchase: the end screen offers it while the key is missing.
inline constexpr const char* AllCarsUnlocked = "is_car_bought_5";

inline constexpr const char* FREEROAM = "FREEROAM";
inline constexpr const char* SelectedModeIndex = "SelectedModeIndex";
inline constexpr const char* SelectedPlayerCarIndex = "SelectedPlayerCarIndex";

// Online: whether the level is played in a room, and the room server to play on, "HOST:PORT";
// without it the game runs its own.
inline constexpr const char* isMultiplayer = "isMultiplayer";
inline constexpr const char* serverAddress = "serverAddress";

} // namespace CareerKeys
