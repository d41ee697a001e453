#pragma once

// The driving scenes' keys in the store.
namespace DrivingKeys {

// Set to 1 when a driving scene's pause menu is first built, and left so.
inline constexpr const char* PauseFirst = "PauseFirst";

} // namespace DrivingKeys
