#pragma once
#include <string_view>

// Paying for garage items out of the coin balance "DahiliPara".
namespace GarageCoins {

// Reads the balance now and, when it covers `price`, writes balance minus price from that same
// read, so coins credited since any label was drawn are never lost. Short of coins: shows the
// menu's not-enough-coins panel and changes nothing. `what` names the item for error lines.
bool Spend(int price, std::string_view what);

} // namespace GarageCoins
