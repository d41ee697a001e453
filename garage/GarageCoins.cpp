/*
 * Sorts a payment into paid, short of coins or bad price, and lets Spend reduce that to sold or
 * not sold.
 */
#include "garage/GarageCoins.h"

#include <string>

#include "core/Wallet.h"
#include "engine/log/Log.h"
#include "garage/CarCustomizationMenu.h"

namespace GarageCoins {

Payment Pay(int price, std::string_view what) {
    if (price < 0) {
        // A negative price would pay the player for buying.
        engine::Log::Error(std::string(what) + ": price " + std::to_string(price) + " is negative; not sold");
        return Payment::BadPrice;
    }
    if (price == 0) return Payment::Paid;
    return Wallet::Current().Spend(price, what) ? Payment::Paid : Payment::ShortOfCoins;
}

bool Spend(int price, std::string_view what) {
    const Payment payment = Pay(price, what);
    // A bad price shows no panel: Pay has already logged it, and more coins would not help.
    if (payment == Payment::ShortOfCoins) CarCustomizationMenu::ShowNotEnoughCoins();
    return payment == Payment::Paid;
}

} // namespace GarageCoins
