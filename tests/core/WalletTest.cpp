/*
 * Checks the wallet, which keeps the player's coins as one integer in the preferences. A table
 * runs single payments against a fresh store, comparing the answer, the wallet's balance and the
 * stored number. The other tests cover the log lines for bad amounts, stored values of the wrong
 * type, several wallets over one store, and setting a starting sum.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "core/Wallet.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"

namespace {

constexpr const char* kBalance = "DahiliPara";
constexpr int kMost = std::numeric_limits<int>::max();

enum class Op { Earn, Spend };

struct Case {
    const char* name;
    std::optional<int> stored; // none: the key is missing
    Op op;
    int amount;
    // What Earn or Spend must return. A payment cut short at the top still counts as accepted.
    bool accepted;
    int balanceAfter;
};

// The limits matter most here: kMost - 10 plus 100 would overflow an int, so the balance must stop
// at kMost, while spending may reach exactly 0 but not go below it.
const Case kCases[] = {
    {"earn", 500, Op::Earn, 1000, true, 1500},
    {"earn into a missing balance", std::nullopt, Op::Earn, 1000, true, 1000},
    {"earn into a balance edited below zero", -500, Op::Earn, 1000, true, 500},
    {"earn past the top stops at the top", kMost - 10, Op::Earn, 100, true, kMost},
    {"earn into a full balance", kMost, Op::Earn, 1, true, kMost},
    {"earn the most onto the most", kMost, Op::Earn, kMost, true, kMost},
    {"earn nothing", 500, Op::Earn, 0, false, 500},
    {"earn a negative amount", 500, Op::Earn, -300, false, 500},
    {"spend", 5000, Op::Spend, 3000, true, 2000},
    {"spend all of it", 4000, Op::Spend, 4000, true, 0},
    {"spend one coin short", 3999, Op::Spend, 4000, false, 3999},
    {"spend from a missing balance", std::nullopt, Op::Spend, 1, false, 0},
    {"spend from a balance below zero", -5, Op::Spend, 1, false, -5},
    {"spend nothing", 500, Op::Spend, 0, false, 500},
    {"spend a negative amount", 500, Op::Spend, -300, false, 500},
    {"spend the lowest integer", 500, Op::Spend, std::numeric_limits<int>::min(), false, 500},
};

TEST(Wallet, EarnAndSpend) {
    for (const Case& c : kCases) {
        engine::PrefsStore store;
        // A missing key is left missing, not written as 0, so that the check on refusals can tell
        // the two apart.
        if (c.stored) store.SetInt(kBalance, *c.stored);
        Wallet wallet(store);
        const bool accepted = c.op == Op::Earn ? wallet.Earn(c.amount, "test") : wallet.Spend(c.amount, "test");
        EXPECT_EQ(accepted, c.accepted) << c.name;
        EXPECT_EQ(wallet.Balance(), c.balanceAfter) << c.name;
        EXPECT_EQ(store.GetInt(kBalance), c.balanceAfter) << c.name;
        if (!c.accepted) {
            EXPECT_EQ(store.HasKey(kBalance), c.stored.has_value()) << c.name << ": a refusal writes nothing";
        }
    }
}

TEST(Wallet, ABadAmountNamesItsPayerInTheLog) {
    engine::PrefsStore store;
    // Taken before the calls, so only lines they log are searched.
    const uint64_t from = engine::Log::NextSequence();
    Wallet(store).Earn(0, "mission 7");
    Wallet(store).Spend(-20, "spoiler 3");
    EXPECT_TRUE(engine::Log::ContainsSince("mission 7 pays 0 coins", from));
    EXPECT_TRUE(engine::Log::ContainsSince("spoiler 3 costs -20 coins", from));
}

// A balance the store holds as anything but an integer (a hand-edited or damaged store) reads
// 0, as the store reads every such key: it buys nothing, and the first payment writes a proper
// integer over it.
TEST(Wallet, ABalanceOfAnotherTypeReadsZero) {
    // The plus turns each lambda into a plain function pointer; without it the three have
    // different types and cannot share one list.
    const auto kinds = {+[](engine::PrefsStore& s) { s.SetString(kBalance, "lots"); },
                        +[](engine::PrefsStore& s) { s.SetFloat(kBalance, 12000.5f); },
                        +[](engine::PrefsStore& s) { s.SetColor(kBalance, engine::Color{1, 1, 1, 1}); }};
    for (auto storeBadBalance : kinds) {
        engine::PrefsStore store;
        storeBadBalance(store);
        Wallet wallet(store);
        EXPECT_EQ(wallet.Balance(), 0);
        EXPECT_FALSE(wallet.Spend(1, "test"));
        EXPECT_TRUE(wallet.Earn(1000, "test"));
        // The bad value counts as 0, so 0 + 1000 is stored.
        EXPECT_EQ(store.GetInt(kBalance), 1000);
    }
}

TEST(Wallet, TwoPayersInOneFrameAreBothCounted) {
    engine::World world;
    world.Prefs().SetInt(kBalance, 100);
    // Each payer takes the wallet when it pays, as the level's finish and the shop do.
    Wallet levelFinish = Wallet::Current();
    // Both wallets exist before either pays. If each kept its own copy of the balance, the mission
    // would write 350 over the level's 1100; reading the store each time gives 100 + 1000 + 250 -
    // 300 = 1050.
    Wallet mission = Wallet::Current();
    ASSERT_TRUE(levelFinish.Earn(1000, "level"));
    ASSERT_TRUE(mission.Earn(250, "mission"));
    ASSERT_TRUE(levelFinish.Spend(300, "spoiler"));
    EXPECT_EQ(Wallet::Current().Balance(), 1050);
    world.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(world.Prefs().GetInt(kBalance), 1050);
}

TEST(Wallet, StartingWithCoinsReplacesWhateverWasStored) {
    engine::PrefsStore store;
    store.SetString(kBalance, "lots");
    // Unlike Earn, this sets the sum outright, whatever type the key held.
    Wallet(store).StartWith(1000);
    EXPECT_EQ(store.GetInt(kBalance), 1000);
    Wallet(store).StartWith(-1);
    EXPECT_EQ(store.GetInt(kBalance), 1000) << "a negative start is refused";
}

} // namespace
