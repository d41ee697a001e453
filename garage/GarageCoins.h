#pragma once
#include <string_view>

// Paying for garage items out of the player's wallet.
namespace GarageCoins {

enum class Payment { Paid, ShortOfCoins, BadPrice };

// Pays `price` for the item `what`. A price of 0 is a free item: nothing is paid. A negative
// price is a fault of the scene data: logged, and nothing is sold. Short of coins, nothing
// changes.
Payment Pay(int price, std::string_view what);

// Pay, showing the customization menu's not-enough-coins panel when the player is short.
bool Spend(int price, std::string_view what);

} // namespace GarageCoins
