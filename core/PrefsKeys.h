#pragma once
#include <string>

// The store's keys. Fixed keys are spelt once here; dynamic keys are a fixed prefix and a
// plain decimal number (no leading zeros, a minus sign for negatives), sometimes followed by a
// fixed part and a second number.
namespace Keys {

// Start-up and settings.
inline constexpr const char* ilkacilis = "ilkacilis";
inline constexpr const char* ilkekran = "ilkekran";
inline constexpr const char* DilAyari = "DilAyari";
inline constexpr const char* kalite = "kalite";
inline constexpr const char* kontrol = "kontrol";
inline constexpr const char* TrafikSistemi = "TrafikSistemi";
inline constexpr const char* Agaclar = "Agaclar";
inline constexpr const char* Masalar = "Masalar";
inline constexpr const char* TrafikTabelalari = "TrafikTabelalari";
inline constexpr const char* Koniler = "Koniler";
inline constexpr const char* SokakLamba = "SokakLamba";
inline constexpr const char* FPSsayaci = "FPSsayaci";
inline constexpr const char* reklamkaldir = "reklamkaldir";
inline constexpr const char* plaka = "plaka";
inline constexpr const char* oyuncuadi = "oyuncuadi";

// The six scenery switches, in the order the game writes them.
inline constexpr const char* SceneryGroups[] = {TrafikSistemi, Agaclar, Masalar, TrafikTabelalari, Koniler, SokakLamba};

// Game context.
inline constexpr const char* GameplayType = "GameplayType";
inline constexpr const char* isMultiplayer = "isMultiplayer";
inline constexpr const char* PlayAsCop = "PlayAsCop";
inline constexpr const char* GorevSistemi = "GorevSistemi";
inline constexpr const char* FREEROAM = "FREEROAM";
inline constexpr const char* SelectedModeIndex = "SelectedModeIndex";
inline constexpr const char* SelectedPlayerCarIndex = "SelectedPlayerCarIndex";
inline constexpr const char* PauseFirst = "PauseFirst";
// Online: the room server to play on, "HOST:PORT"; without it the game runs its own.
inline constexpr const char* serverAddress = "serverAddress";

// Career.
std::string CurrentSelectedLevel(int gameplayType); // "current_selected_level" + type
inline constexpr const char* CurrentSelectedLevelNoSuffix = "current_selected_level";
std::string FinishedLvl(int gameplayType);           // "FinishedLvl" + type
std::string LevelLocked(const std::string& worldPrefsId, int level); // id + "_level_locked_" + level
std::string LevelStars(const std::string& worldPrefsId, int level);  // id + "_level_stars_" + level
inline constexpr const char* AllMegaRampLevelsUnlocked = "A_level_locked_19";
inline constexpr const char* AllCarsUnlocked = "is_car_bought_5";

// Cars. (The coins are the wallet's: core/Wallet.h.)
inline constexpr const char* ArabaSatinAlindimi = "ArabaSatinAlindimi";
inline constexpr const char* ArabaSatinSecildimi = "ArabaSatinSecildimi";
inline constexpr const char* currentSelectedCar = "currentSelectedCar";
// Ownership and selection keys of the eight cars, in the garage's order of car numbers 1..8:
// car 8 (the off-road variant of car 2) is spelt "GOLF22".
inline constexpr const char* CarOwned[] = {"GOLF1SatinAlindimi", "GOLF2SatinAlindimi", "GOLF3SatinAlindimi",
                                           "GOLF4SatinAlindimi", "GOLF5SatinAlindimi", "GOLF6SatinAlindimi",
                                           "GOLF7SatinAlindimi", "GOLF22SatinAlindimi"};
inline constexpr const char* CarSelected[] = {"GOLF1Sec", "GOLF2Sec", "GOLF3Sec", "GOLF4Sec",
                                              "GOLF5Sec", "GOLF6Sec", "GOLF7Sec", "GOLF22Sec"};
// The ownership keys in the order the first-run set-up writes them.
inline constexpr const char* CarOwnedFirstRunOrder[] = {"GOLF1SatinAlindimi", "GOLF2SatinAlindimi", "GOLF22SatinAlindimi",
                                                        "GOLF3SatinAlindimi", "GOLF4SatinAlindimi", "GOLF5SatinAlindimi",
                                                        "GOLF6SatinAlindimi", "GOLF7SatinAlindimi"};

// Per-car customization; carId is the car number minus 1.
std::string CarColor(int carId);
std::string CarWindowsColor(int carId);
std::string CarWheelsColor(int carId);
std::string CarStickersColor(int carId);
std::string CarWheelsCurrent(int carId);
std::string CarPrintsCurrent(int carId);
std::string CarStickersCurrent(int carId);
std::string CarSpoiler(int carId);
std::string CarEngine(int carId);
std::string CarSuspensionFront(int carId);
std::string CarSuspensionRear(int carId);
// prefix is "CarWheelsUnlocked_", "CarPrintsUnlocked_", "CarStickersUnlocked_" or "CarSpoilersUnlocked_".
std::string CarItemUnlocked(const std::string& prefix, int item, int carId); // prefix + item + "_CarId_" + carId
inline constexpr const char* spoiler = "spoiler";

// Missions.
inline constexpr const char* gorev = "gorev";
std::string GorevKilit(int mission); // "gorevkilit" + n
inline constexpr int MissionCount = 30;

// Any prefix followed by a number, the way every dynamic key is built.
std::string WithNumber(const std::string& prefix, int number);

} // namespace Keys
