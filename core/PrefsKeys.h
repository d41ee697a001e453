#pragma once
#include <string>

// The store's keys that more than one folder of the game reads or writes: the first run, the
// settings, and the context one scene hands the next. Each folder spells its own keys beside
// its code (career/CareerKeys.h, garage/GarageKeys.h and garage/CustomizationKeys.h) and the
// coins are the wallet's (core/Wallet.h).
// Fixed keys are spelt once; dynamic keys are a fixed prefix and a plain decimal number (no
// leading zeros, a minus sign for negatives), sometimes followed by a fixed part and a second
// number.
namespace Keys {

// First run.
inline constexpr const char* ilkacilis = "ilkacilis";
inline constexpr const char* ilkekran = "ilkekran";

// Settings.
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
inline constexpr const char* PlayAsCop = "PlayAsCop";
inline constexpr const char* GorevSistemi = "GorevSistemi";
// The level chosen in each career, read by the level scene and by the online lobby's name.
std::string CurrentSelectedLevel(int gameplayType); // "current_selected_level" + type
inline constexpr const char* CurrentSelectedLevelNoSuffix = "current_selected_level";
// The car the levels spawn, and the menu's flags that a car was bought and one selected, which
// the menu's play buttons wait for and the first run resets.
inline constexpr const char* currentSelectedCar = "currentSelectedCar";
inline constexpr const char* ArabaSatinAlindimi = "ArabaSatinAlindimi";
inline constexpr const char* ArabaSatinSecildimi = "ArabaSatinSecildimi";

// Ownership keys of the eight cars, in the garage's order of car numbers 1..8: the garage sells
// the cars, the first run gives the player the first. Car 8 (the off-road variant of car 2) is
// spelt "GOLF22".
inline constexpr const char* CarOwned[] = {"GOLF1SatinAlindimi", "GOLF2SatinAlindimi", "GOLF3SatinAlindimi",
                                           "GOLF4SatinAlindimi", "GOLF5SatinAlindimi", "GOLF6SatinAlindimi",
                                           "GOLF7SatinAlindimi", "GOLF22SatinAlindimi"};
// The ownership keys in the order the first-run set-up writes them.
inline constexpr const char* CarOwnedFirstRunOrder[] = {CarOwned[0], CarOwned[1], CarOwned[7], CarOwned[2],
                                                        CarOwned[3], CarOwned[4], CarOwned[5], CarOwned[6]};

// Missions (missions/). The first run unlocks every one of them.
inline constexpr const char* gorev = "gorev";
std::string GorevKilit(int mission); // "gorevkilit" + n
inline constexpr int MissionCount = 30;

// Set to 1 the first time a driving scene's pause menu is built or a mission is won, and left so.
inline constexpr const char* PauseFirst = "PauseFirst";

// Any prefix followed by a number, the way every dynamic key is built.
std::string WithNumber(const std::string& prefix, int number);

} // namespace Keys
