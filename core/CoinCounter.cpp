/*
 * Polls the wallet every frame and rewrites the label only when needed.
 */
#include "core/CoinCounter.h"

#include <string>

#include "core/Wallet.h"
#include "engine/reflect/TypeRegistry.h"

void CoinCounter::OnFrame() {
    engine::Text* text = label.Get();
    if (!text) return;
    const int balance = Wallet::Current().Balance();
    // shown_ starts at -1, so a first balance of 0 still gets written; an emptied label is
    // refilled even when the balance is unchanged.
    if (balance == shown_ && !text->text.empty()) return;
    shown_ = balance;
    text->text = std::to_string(balance);
}

REFLECT_TYPE(CoinCounter) {
    FIELD(label);
}
