/*
 * Builds the store's numbered keys by joining a prefix and a number: world id "A" with level 19
 * gives "A_level_locked_19".
 */
#include "career/CareerKeys.h"

#include "core/PrefsKeys.h"

namespace CareerKeys {

std::string FinishedLvl(int gameplayType) { return Keys::WithNumber("FinishedLvl", gameplayType); }
std::string LevelLocked(const std::string& worldPrefsId, int level) {
    return Keys::WithNumber(worldPrefsId + "_level_locked_", level);
}
std::string LevelStars(const std::string& worldPrefsId, int level) {
    return Keys::WithNumber(worldPrefsId + "_level_stars_", level);
}

} // namespace CareerKeys
