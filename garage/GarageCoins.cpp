#include "GarageCoins.h"

#include <string>

#include "CarCustomizationMenu.h"
#include "core/PrefsKeys.h"
#include "log/Log.h"
#include "prefs/PrefsStore.h"

namespace GarageCoins {

bool Spend(int price, std::string_view what) {
    if (price < 0) {
        // A negative price would pay the player for buying.
        engine::Log::Error(std::string(what) + ": price " + std::to_string(price) + " is negative; not sold");
        return false;
    }
    engine::PrefsStore& prefs = engine::PrefsStore::Instance();
    const int balance = prefs.GetInt(Keys::DahiliPara);
    if (balance < price) {
        CarCustomizationMenu::ShowNotEnoughCoins();
        return false;
    }
    prefs.SetInt(Keys::DahiliPara, balance - price);
    return true;
}

} // namespace GarageCoins
