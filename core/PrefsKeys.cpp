/*
 * Builds numbered store keys by appending the decimal number to a prefix, so GorevKilit(7) gives
 * "gorevkilit7".
 */
#include "core/PrefsKeys.h"

namespace Keys {

std::string WithNumber(const std::string& prefix, int number) { return prefix + std::to_string(number); }

std::string CurrentSelectedLevel(int gameplayType) { return WithNumber(CurrentSelectedLevelNoSuffix, gameplayType); }
std::string GorevKilit(int mission) { return WithNumber("gorevkilit", mission); }

} // namespace Keys
