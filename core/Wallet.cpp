/*
 * Changes the stored coin balance by a read, a check and a write within one call, keeping no copy
 * between calls. Earn and Spend turn away amounts of zero or less before touching the store, so
 * neither can move coins the wrong way, while StartWith replaces the balance outright.
 */
#include "core/Wallet.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"

namespace {

// Only the wallet spells the balance's key, so no payer can go round it.
constexpr const char* kBalanceKey = "DahiliPara";

bool IsPositive(int amount, std::string_view who, const char* verb) {
    if (amount > 0) return true;
    engine::Log::Error("Wallet: " + std::string(who) + " " + verb + " " + std::to_string(amount) +
                       " coins; only a positive amount moves coins");
    return false;
}

} // namespace

Wallet Wallet::Current() { return Wallet(engine::PrefsStore::Instance()); }

int Wallet::Balance() const { return store_.GetInt(kBalanceKey); }

bool Wallet::Earn(int amount, std::string_view source) {
    if (!IsPositive(amount, source, "pays")) return false;
    // Summed in 64 bits, where the sum cannot wrap, then held at the top of the stored integer.
    const long long total = static_cast<long long>(Balance()) + amount;
    constexpr long long kMost = std::numeric_limits<int>::max();
    // With 2147483000 coins held and 1000 paid, total is 2147484000. Taking amount off again gives
    // the old balance, so the warning reports 647 of 1000, and Earn still returns true.
    if (total > kMost)
        engine::Log::Warning("Wallet: the balance is full; " + std::string(source) + " pays " +
                             std::to_string(kMost - (total - amount)) + " of " + std::to_string(amount) + " coins");
    store_.SetInt(kBalanceKey, static_cast<int>(std::min(total, kMost)));
    return true;
}

bool Wallet::Spend(int amount, std::string_view what) {
    if (!IsPositive(amount, what, "costs")) return false;
    const int balance = Balance();
    // An amount equal to the balance passes and leaves 0.
    if (balance < amount) return false;
    store_.SetInt(kBalanceKey, balance - amount);
    return true;
}

void Wallet::StartWith(int coins) {
    if (coins < 0) {
        engine::Log::Error("Wallet: a wallet cannot start with " + std::to_string(coins) + " coins");
        return;
    }
    store_.SetInt(kBalanceKey, coins);
}
