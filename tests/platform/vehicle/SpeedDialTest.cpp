// The driving HUD's speed dial, boost streaks and coins in the test area, driven as a player
// would: thumbs on the gas and the boost.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "platform/vehicle/MobileHud.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "tests/GameWorld.h"

namespace platform::test {
namespace {

TEST(SpeedDial, SweepsFromStandstillToTopSpeedWhicheverWayTheCarGoes) {
    struct Case {
        float kmh, top, fraction;
    };
    // The fraction is speed over top speed, taken without its sign and held at 1: 110 of 220 gives
    // 0.5, -110 gives the same, and 300 stops at 1. A top speed of 0 or a speed that is NaN gives
    // 0, so no invalid number reaches the dial.
    for (const Case c : {Case{0, 220, 0}, Case{110, 220, 0.5f}, Case{220, 220, 1}, Case{300, 220, 1},
                         Case{-110, 220, 0.5f}, Case{50, 0, 0}, Case{std::nanf(""), 220, 0}})
        EXPECT_FLOAT_EQ(MobileHud::DialFraction(c.kmh, c.top), c.fraction) << c.kmh << " of " << c.top;
}

class SpeedDialInTheTestArea : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        Load("TestAlani");
        Frames(2);
        car = VehicleSceneManager::Instance()->activePlayerVehicle.Get();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use these
        // pointers without checking them again.
        ASSERT_TRUE(car);
        arc = Find("Canvas/MobileHud/KmhClock/Arc")->GetComponent<engine::Image>();
        needle = Find("Canvas/MobileHud/KmhClock/Needle")->GetComponent<engine::RectTransform>();
        lines = Find("Canvas/MobileHud/SpeedLines");
        ASSERT_TRUE(arc && needle && lines);
    }
    // Uses EXPECT because a gtest ASSERT does not compile in a function that returns a value. A
    // missing path is reported by name and null is still returned.
    engine::SceneObject* Find(const std::string& path) {
        engine::SceneObject* o = world.FindByPath(path);
        EXPECT_TRUE(o) << path;
        return o;
    }
    // Presses or lifts a finger at the centre of a HUD element. The touch is only queued, so a
    // frame has to run before its effect is checked. Finger numbers keep touches apart: 0 holds
    // the gas while 1 works the boost.
    void Thumb(int finger, const std::string& path, bool down) {
        const engine::UiVec2 at = engine::UiSystem::Instance().ScreenRectOf(*Find(path))->Center();
        world.input().QueueTouch(finger, down, at.x, at.y);
    }
    std::string SpeedText() { return Find("Canvas/MobileHud/KmhClock/Speed")->GetComponent<engine::Text>()->text; }

    VehicleController* car = nullptr;
    engine::Image* arc = nullptr;
    engine::RectTransform* needle = nullptr;
    engine::SceneObject* lines = nullptr;
};

TEST_F(SpeedDialInTheTestArea, TheNeedleAndArcFollowTheSpeedAndStreaksRushPastWhileBoosting) {
    // Standing: the arc shows nothing past its clear bottom, the needle rests at the lower left.
    EXPECT_EQ(SpeedText(), "0 km/h");
    // The fill is a share of the full circle, and the checks here keep it between 1/6 and 5/6,
    // which is 60 to 300 degrees.
    EXPECT_LE(arc->fillAmount, 1 / 6.0f + 1e-3f);
    EXPECT_NEAR(needle->rotation, 120, 0.5f);
    EXPECT_FALSE(lines->activeInHierarchy());

    Thumb(0, "Canvas/MobileHud/Gas", true);
    Frames(240);
    ASSERT_GT(car->speed, 40) << "the car never got going";
    EXPECT_FALSE(lines->activeInHierarchy()) << "streaks without the boost";
    // Kept as the baseline that the boosted reading must exceed further down.
    const float needleOnGas = needle->rotation, arcOnGas = arc->fillAmount;
    EXPECT_LT(needleOnGas, 120 - 20) << "the needle did not turn clockwise with the speed";
    EXPECT_GT(arcOnGas, 0.2f);
    // The shown speed is rounded to the nearest whole number, not cut off: 87.6 reads "88 km/h".
    EXPECT_EQ(SpeedText(), std::to_string(int(std::lround(car->speed))) + " km/h");

    Thumb(1, "Canvas/MobileHud/Nos", true);
    Frames(3);
    ASSERT_TRUE(car->IsBoosting());
    EXPECT_TRUE(lines->activeInHierarchy());
    // The two sets of streaks take turns, one at a time.
    bool sawA = false, sawB = false;
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        const bool a = lines->Child(0)->activeSelf(), b = lines->Child(1)->activeSelf();
        // Exactly one set may be active in any frame; both on or both off fails. The two flags
        // then require each set to have had a turn within the 12 frames.
        EXPECT_NE(a, b) << "frame " << i;
        sawA |= a;
        sawB |= b;
    }
    EXPECT_TRUE(sawA && sawB) << "the streaks stand still";
    EXPECT_GT(arc->fillAmount, arcOnGas) << "the boost's speed does not show on the dial";
    EXPECT_GE(arc->fillAmount, 1 / 6.0f);
    EXPECT_LE(arc->fillAmount, 5 / 6.0f);

    // Only the boost finger lifts. The gas stays held and the car is still fast, so the streaks
    // must depend on the boost and not on speed.
    Thumb(1, "Canvas/MobileHud/Nos", false);
    Frames(2);
    EXPECT_FALSE(lines->activeInHierarchy()) << "the streaks outlast the boost";
}

TEST_F(SpeedDialInTheTestArea, TheCoinsShowTheBalanceAsItChanges) {
    engine::Text* coins = Find("Canvas/MobileHud/Coins/Count")->GetComponent<engine::Text>();
    engine::PrefsStore::Instance().SetInt("DahiliPara", 4321);
    Frames(1);
    EXPECT_EQ(coins->text, "4321");
    // A second value shows that the count follows later changes too, not just the first one, with
    // a single frame to catch up.
    engine::PrefsStore::Instance().SetInt("DahiliPara", 4521);
    Frames(1);
    EXPECT_EQ(coins->text, "4521");
}

} // namespace
} // namespace platform::test
