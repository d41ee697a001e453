#pragma once

// The store keys the driving scene reads beside the shared ones of core/PrefsKeys.h.
namespace DrivingKeys {

// 1 while the player plays online (set by the menu's and the lobby's play buttons), 0 in single play.
inline constexpr const char* isMultiplayer = "isMultiplayer";

} // namespace DrivingKeys
