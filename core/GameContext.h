#pragma once
#include <string>

// The context one scene hands the next through the store, and the scene routing built on it.
namespace GameContext {

enum GameplayType : int { MegaRampCareer = 0, ParkingCareer = 1, FreeRide = 2 };

// Levels of each career in the selection grid, and how many the end screen plays in a row.
inline constexpr int MegaRampLevels = 20;
inline constexpr int ParkingLevelsInGrid = 15;
inline constexpr int ParkingLevelsInRow = 10;
int LevelsInGrid(int gameplayType);
int LevelsPlayedInRow(int gameplayType);

// The online lobby players of this context meet in: "Ramp" + level, "Parking" + level, "FreeRide".
std::string LobbyName();

} // namespace GameContext

namespace SceneNames {
inline constexpr const char* FirstScreen = "FirstScreen";
inline constexpr const char* NameScreen = "NameScreen";
inline constexpr const char* Menu = "Menu";
inline constexpr const char* GameScene = "GameScene";
inline constexpr const char* TestAlani = "TestAlani";
inline constexpr const char* HighwaySunny = "HighwaySunny";
inline constexpr const char* HighwayNight = "HighwayNight";
inline constexpr const char* HighwayRainy = "HighwayRainy";
inline constexpr const char* BigScene = "BigScene";
inline constexpr const char* LoadScreen = "LoadScreen";
inline constexpr const char* LoadScreenPressToContinue = "LoadScreenPressToContinue";
} // namespace SceneNames

namespace SceneRouting {
// A playable scene through the loading scene "LoadScreen", switching as soon as it is ready.
void LoadThroughLoader(const std::string& sceneName);
// The engine's immediate load by name, with no loading scene.
void LoadImmediately(const std::string& sceneName);
} // namespace SceneRouting
