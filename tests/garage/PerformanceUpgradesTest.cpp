/*
 * Drives the engine levels and the suspension panel against the car, menu and coin balance that
 * GarageWorld builds. Each fixture runs the base set-up first, then wires an entry object while it
 * is inactive and activates it last. The tests call the items' operations directly and read the
 * outcome from the coins, the stored keys, the marks and the wheel colliders. Keys ending in 2
 * belong to the car on display, whose id is 2.
 */
#include "garage/EngineShopItem.h"
#include "garage/SuspensionShopItem.h"
#include "garage/ValueCount.h"
#include "tests/garage/GarageTestKit.h"

namespace {

// The engine list (levels 0, 1 and 2 at 100, 200 and 400 coins) of the car on display.
class EngineList : public GarageWorld {
protected:
    void SetUp() override {
        GarageWorld::SetUp();
        for (int level = 0; level < 3; ++level) {
            engine::SceneObject* o = EntryObject("Engine" + std::to_string(level), marks[level]);
            auto* item = o->AddComponent<EngineShopItem>();
            item->EngineNbr = level;
            item->Price = marks[level].label;
            item->EngineImage = marks[level].picture;
            item->SelectedObj = marks[level].selected;
            item->PriceObj = marks[level].priceObj;
            item->CoinObj = marks[level].coin;
            item->UpgradedObj = marks[level].upgraded;
            o->SetActive(true);
            levels[level] = item;
        }
    }
    // Per level: 'o' owned, 'u' upgraded past, 'p' offered at its price.
    void ExpectMarks(const std::string& expected) {
        // One character per level, lowest first: "uuo" means levels 0 and 1 are upgraded past and
        // level 2 is owned. Each mark is checked in both directions, so a stale mark left on
        // beside the right one fails too.
        for (int level = 0; level < 3; ++level) {
            const Marks& m = marks[level];
            const char state = expected[size_t(level)];
            const std::string what = "level " + std::to_string(level);
            EXPECT_EQ(m.selected->activeSelf(), state == 'o') << what;
            EXPECT_EQ(m.upgraded->activeSelf(), state == 'u') << what;
            EXPECT_EQ(m.priceObj->activeSelf(), state == 'p') << what;
            EXPECT_EQ(m.coin->activeSelf(), state == 'p') << what;
            if (state == 'p') {
                // The label's text counts only while its price object is shown, so owned and
                // passed levels may keep old text.
                EXPECT_EQ(m.label->text, std::to_string(kEnginePrices[level])) << what;
            }
        }
    }
    // Repeats the prices of the kit's engineCollection; the two must change together.
    static constexpr int kEnginePrices[3] = {100, 200, 400};
    EngineShopItem* levels[3] = {};
    Marks marks[3];
};

TEST_F(EngineList, WithNothingBoughtEveryLevelShowsItsPrice) {
    ExpectMarks("ppp");
    for (int level = 0; level < 3; ++level)
        EXPECT_EQ(marks[level].picture->sprite, car.look->engineCollection[level].EngineImage);
}

TEST_F(EngineList, BuyingAHigherLevelFirstMarksTheLowerOnesUpgradedAndNeverChargesThem) {
    SetCoins(1000);
    const float torque = car.controller->engineTorque;
    levels[2]->BuyCarEngine();
    // 1000 - 400: the 100 and 200 of the skipped levels are not added to the price.
    EXPECT_EQ(Coins(), 600);
    EXPECT_EQ(prefs().GetInt("CarEngine_2"), 2);
    EXPECT_FLOAT_EQ(car.controller->engineTorque, torque) << "the garage car's power is not changed at purchase";
    ExpectMarks("uuo");
    // Buying a passed level or the owned one again must neither charge nor lower the stored level
    // from 2.
    levels[0]->BuyCarEngine();
    levels[1]->BuyCarEngine();
    levels[2]->BuyCarEngine();
    EXPECT_EQ(Coins(), 600);
    EXPECT_EQ(prefs().GetInt("CarEngine_2"), 2);
    // The suffix is a car id, not a level: car 1 must stay untouched.
    EXPECT_FALSE(prefs().HasKey("CarEngine_1"));
}

TEST_F(EngineList, LevelsBoughtOneByOneAndTooFewCoins) {
    SetCoins(350);
    levels[0]->BuyCarEngine();
    ExpectMarks("opp");
    levels[1]->BuyCarEngine();
    // 350 - 100 - 200 leaves 50, which is too little for the 400 of the last level.
    EXPECT_EQ(Coins(), 50);
    ExpectMarks("uop");
    levels[2]->BuyCarEngine();
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(Coins(), 50);
    // The stored value is the level's index, so 1 is the second level; the refused purchase leaves
    // it there.
    EXPECT_EQ(prefs().GetInt("CarEngine_2"), 1);
    // 50 + 350 is exactly 400, so the purchase must read the balance afresh and accept one equal
    // to the price.
    SetCoins(Coins() + 350); // credited after the labels were drawn
    levels[2]->BuyCarEngine();
    EXPECT_EQ(Coins(), 0);
    ExpectMarks("uuo");
}

// The suspension panel with sliders from 0 to 0.3 m, and a plain step control.
class SuspensionPanel : public GarageWorld {
protected:
    void SetUp() override {
        GarageWorld::SetUp();
        engine::SceneObject* o = EntryObject("Suspension", marks);
        panel = o->AddComponent<SuspensionShopItem>();
        panel->Price = marks.label;
        panel->PriceObj = marks.priceObj;
        panel->CoinObj = marks.coin;
        panel->MainSliderFront = front = Slider(o, "Front");
        panel->MainSliderRear = rear = Slider(o, "Rear");
        // Activated only once both sliders are wired and have their range, because the tests
        // expect them to hold the car's travel from the start.
        o->SetActive(true);
    }
    engine::Slider* Slider(engine::SceneObject* parent, const std::string& name) {
        auto* s = world.CreateObject(name, parent)->AddComponent<engine::Slider>();
        s->minValue = 0;
        s->maxValue = 0.3f;
        return s;
    }
    // Front left, front right, rear left, rear right.
    float Travel(int wheel) const {
        // Reads the live colliders, so a step shows here before anything is bought. The index is
        // not checked and must be 0 to 3.
        const auto& c = *car.controller;
        const engine::Ref<platform::WheelCollider> all[] = {c.FrontLeftWheelCollider, c.FrontRightWheelCollider,
                                                            c.RearLeftWheelCollider, c.RearRightWheelCollider};
        return all[wheel]->suspensionDistance;
    }

    SuspensionShopItem* panel = nullptr;
    engine::Slider* front = nullptr;
    engine::Slider* rear = nullptr;
    Marks marks;
};

TEST_F(SuspensionPanel, OpensAtTheCarsBuiltTravelOrTheStoredOne) {
    EXPECT_FLOAT_EQ(front->value(), kBuiltFrontM);
    EXPECT_FLOAT_EQ(rear->value(), kBuiltRearM);
    EXPECT_EQ(marks.label->text, "120");
    EXPECT_TRUE(marks.priceObj->activeSelf());
    EXPECT_TRUE(marks.coin->activeSelf());
    // Only the rear key is stored, so each axle has to fall back to its built travel on its own.
    prefs().SetFloat("CarSuspensionRear_2", 0.25f);
    panel->UpdatePrices();
    EXPECT_FLOAT_EQ(front->value(), kBuiltFrontM);
    EXPECT_FLOAT_EQ(rear->value(), 0.25f);

    // The built travel, not what an unbought step left on the garage car.
    panel->PlusValFront();
    // The step has put the front wheels at 0.2, yet the slider must return to 0.15: the built
    // travel can't be read back from the colliders.
    panel->UpdatePrices();
    EXPECT_FLOAT_EQ(front->value(), kBuiltFrontM);
}

TEST_F(SuspensionPanel, StepsMoveTheSliderWithinItsRangeAndTheCarsWheelsAtOnce) {
    panel->PlusValFront();
    // The slider has to start at the car's 0.15. Starting from 0, the first step would give 0.05
    // and lower the car.
    EXPECT_NEAR(front->value(), kBuiltFrontM + 0.05f, 1e-6f) << "the first + raises the car";
    EXPECT_NEAR(Travel(0), kBuiltFrontM + 0.05f, 1e-6f);
    EXPECT_NEAR(Travel(1), kBuiltFrontM + 0.05f, 1e-6f);
    EXPECT_FLOAT_EQ(Travel(2), kBuiltRearM);
    // Two steps of 0.05 take the rear from 0.2 to the slider's end at 0.3; the other eight must
    // change nothing.
    for (int i = 0; i < 10; ++i) panel->PlusValRear();
    EXPECT_FLOAT_EQ(rear->value(), 0.3f);
    EXPECT_FLOAT_EQ(Travel(3), 0.3f);
    // The front stands at 0.2 after its first step, so ten steps down run past 0 and have to stop
    // there.
    for (int i = 0; i < 10; ++i) panel->MinusValFront();
    EXPECT_FLOAT_EQ(Travel(0), 0);
    EXPECT_FALSE(prefs().HasKey("CarSuspensionFront_2")) << "stepping stores nothing";
}

TEST_F(SuspensionPanel, EveryPurchaseIsChargedEvenWhenNothingChanged) {
    SetCoins(1000);
    panel->BuyCarSuspension();
    EXPECT_EQ(Coins(), 880);
    EXPECT_FALSE(prefs().HasKey("CarSuspensionFront_2")) << "an untouched axle keeps the car's built travel";
    EXPECT_FALSE(prefs().HasKey("CarSuspensionRear_2"));
    panel->BuyCarSuspension();
    EXPECT_EQ(Coins(), 760);

    // One coin short of 120. The step still moves the slider, but the refused purchase must not
    // store it.
    SetCoins(119);
    panel->PlusValRear();
    panel->BuyCarSuspension();
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(Coins(), 119);
    EXPECT_FALSE(prefs().HasKey("CarSuspensionRear_2"));
}

TEST_F(SuspensionPanel, OnlyTheAxlesMovedOffWhatTheCarHasAreStored) {
    SetCoins(1000);
    // 0.15 to 0.1 and back. Float steps may not return to the very same value, so deciding whether
    // an axle moved has to allow for a tiny difference.
    panel->MinusValFront();
    panel->PlusValFront(); // back where it was built
    panel->PlusValRear();
    panel->BuyCarSuspension();
    EXPECT_FALSE(prefs().HasKey("CarSuspensionFront_2")) << "the car keeps its built front travel";
    EXPECT_NEAR(prefs().GetFloat("CarSuspensionRear_2"), kBuiltRearM + 0.05f, 1e-6f);

    // Now the bought rear travel is what the car has: the front alone changes.
    panel->MinusValFront();
    // The front is now at 0.1 and gets stored; the rear key keeps the 0.25 of the first purchase.
    panel->BuyCarSuspension();
    EXPECT_NEAR(prefs().GetFloat("CarSuspensionFront_2"), kBuiltFrontM - 0.05f, 1e-6f);
    EXPECT_NEAR(prefs().GetFloat("CarSuspensionRear_2"), kBuiltRearM + 0.05f, 1e-6f);
    // Two purchases at 120 each, however many axles moved.
    EXPECT_EQ(Coins(), 760);
}

TEST_F(SuspensionPanel, ValueCountStepsItsSliderWithinRange) {
    engine::SceneObject* o = Object("Counter");
    auto* counter = o->AddComponent<ValueCount>();
    // The panel's own front slider, already at 0.15 from the fixture, so the counter starts from
    // there.
    counter->MainSlider = front;
    o->SetActive(true);
    // The step the counter has when nothing sets it, twice that of the panel's buttons: 0.15 goes
    // to 0.25, and the next press stops at 0.3.
    EXPECT_FLOAT_EQ(counter->MainInt, 0.1f);
    counter->PlusVal();
    EXPECT_NEAR(front->value(), kBuiltFrontM + 0.1f, 1e-6f);
    for (int i = 0; i < 5; ++i) counter->PlusVal();
    EXPECT_FLOAT_EQ(front->value(), 0.3f);
    for (int i = 0; i < 5; ++i) counter->MinusVal();
    EXPECT_FLOAT_EQ(front->value(), 0);
}

} // namespace
