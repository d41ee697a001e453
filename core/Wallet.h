#pragma once
#include <string_view>

namespace engine {
class PrefsStore;
}

// The player's coins. Every payment in or out goes through here: level rewards, purchases and
// the first-run grant. The balance is read from the store at the moment it changes, never from
// a copy a label or a behaviour kept, so two payers in one frame both count.
class Wallet {
public:
    // The wallet of the running game, over the world's store.
    static Wallet Current();
    explicit Wallet(engine::PrefsStore& store) : store_(store) {}

    // A balance that is missing, or stored as anything but an integer, reads 0.
    int Balance() const;
    // Adds `amount`, which must be positive; a balance that would pass the largest stored
    // integer stops there. `source` names the payer in the error line for a bad amount.
    bool Earn(int amount, std::string_view source);
    // Takes `amount`, which must be positive, when the balance covers it; refused (false,
    // nothing changes) when it is short. `what` names the purchase in the error line.
    bool Spend(int amount, std::string_view what);
    // A new player's wallet: the balance becomes `coins` whatever the store held.
    void StartWith(int coins);

private:
    engine::PrefsStore& store_;
};
