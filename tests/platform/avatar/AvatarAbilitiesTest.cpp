// The avatar's abilities: which start, which are kept from starting by the ones running, which
// may be stopped and how; interacting with the nearest interactable in front; riding along on
// a moving object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/avatar/InteractAbility.h"
#include "platform/avatar/Interactable.h"
#include "platform/avatar/ItemAbility.h"
#include "platform/avatar/RideAlongAbility.h"
#include "tests/platform/avatar/AvatarTestScene.h"

namespace platform::avatar::test {
namespace {

// Like a game's driving ability: no item while it runs, no forced stop, a plain stop only when
// the way out is free. It writes every hook it gets to `log`.
class SeatAbility : public InteractAbility {
public:
    // Not owned, and null turns the notes off; a log that is set has to stay alive while hooks can
    // still be called.
    std::vector<std::string>* log = nullptr;
    bool wayOutFree = true;

    bool ShouldBlockAbilityStart(Ability* starting) override {
        Note("block?");
        // The cast yields null for anything that is not an item, so other abilities may start
        // beside this one.
        return dynamic_cast<ItemAbility*>(starting) != nullptr;
    }
    // The two wordings reveal the order: the controller must mark the ability active before it
    // calls this hook.
    void AbilityStarted() override { Note(IsActive() ? "started" : "started while inactive"); }
    bool CanStopAbility() override {
        Note("stop?");
        return wayOutFree;
    }
    bool CanForceStopAbility() override {
        Note("force stop?");
        return false;
    }
    void AbilityStopped(bool force) override { Note(force ? "stopped by force" : "stopped"); }

private:
    void Note(const std::string& what) {
        if (log) log->push_back(what);
    }
};

// The seat and the item sit on the same character, so a test can play them against each other. The
// short run at the end lets the scene settle before a test begins.
class AvatarAbilitiesTest : public testing::Test {
protected:
    AvatarAbilitiesTest() {
        s.Ground();
        avatar = s.Character({0, 0, 0});
        seat = avatar->Owner()->AddComponent<SeatAbility>();
        seat->log = &log;
        item = avatar->Owner()->AddComponent<ItemAbility>();
        s.RunSeconds(0.2f);
    }

    // An interactable trigger: a 0.4 m box at `at`, its middle a metre up.
    SceneObject* Door(const std::string& name, const Vec3& at, int id = 0) {
        SceneObject* o = s.Box(name, at + Vec3{0, 1, 0}, {0.4f, 0.4f, 0.4f});
        o->GetComponent<engine::BoxCollider>()->isTrigger = true;
        // An ability takes an interactable when the ids agree; the seat keeps its default and so
        // accepts id 0.
        o->AddComponent<Interactable>()->interactionId = id;
        return o;
    }
    // The key is held for one frame and up for the next, so calling this twice gives two separate
    // presses.
    void PressInteract() {
        s.Press("e");
        s.Run(1);
        s.Release("e");
        s.Run(1);
    }

    AvatarScene s;
    AvatarController* avatar = nullptr;
    SeatAbility* seat = nullptr;
    ItemAbility* item = nullptr;
    std::vector<std::string> log;
};

TEST_F(AvatarAbilitiesTest, AnItemPlaysItsTimeAndStopsByItself) {
    item->useSeconds = 1;
    EXPECT_TRUE(avatar->TryStartAbility(*item));
    EXPECT_TRUE(item->IsActive());
    EXPECT_FALSE(avatar->TryStartAbility(*item)) << "started twice";
    // 0.9 s is short of the one second of use, and the further 0.2 s brings it to 1.1 s.
    s.RunSeconds(0.9f);
    EXPECT_TRUE(item->IsActive());
    s.RunSeconds(0.2f);
    EXPECT_FALSE(item->IsActive());
    EXPECT_TRUE(avatar->ActiveAbilities().empty());
}

TEST_F(AvatarAbilitiesTest, ARunningAbilityKeepsAnItemFromStarting) {
    Door("Car", {0, 0, 1});
    // The controller needs a frame to detect the door; until then the seat has nothing to interact
    // with and would not start.
    s.Run(1);
    ASSERT_TRUE(avatar->TryStartAbility(*seat));
    // No "block?" comes before it: the seat is not asked about its own start.
    EXPECT_EQ(log, (std::vector<std::string>{"started"}));
    log.clear();
    EXPECT_FALSE(avatar->TryStartAbility(*item));
    EXPECT_EQ(log, (std::vector<std::string>{"block?"}));
    EXPECT_FALSE(item->IsActive());
    ASSERT_TRUE(avatar->TryStopAbility(*seat));
    EXPECT_TRUE(avatar->TryStartAbility(*item)) << "nothing blocks it any more";
}

// The log shows which question each kind of stop asks. The forced stop asks "force stop?" and is
// refused, the stop with the way out blocked asks "stop?" and is refused, and the last one asks
// "stop?" again and goes through to "stopped".
TEST_F(AvatarAbilitiesTest, StopsOnlyAsTheAbilityAllows) {
    Door("Car", {0, 0, 1});
    s.Run(1);
    ASSERT_TRUE(avatar->TryStartAbility(*seat));
    log.clear();
    EXPECT_FALSE(avatar->TryStopAbility(*seat, true)) << "a forced stop it refuses";
    seat->wayOutFree = false;
    EXPECT_FALSE(avatar->TryStopAbility(*seat)) << "a stop while the way out is blocked";
    EXPECT_TRUE(seat->IsActive());
    seat->wayOutFree = true;
    EXPECT_TRUE(avatar->TryStopAbility(*seat));
    EXPECT_FALSE(seat->IsActive());
    EXPECT_EQ(log, (std::vector<std::string>{"force stop?", "stop?", "stop?", "stopped"}));
    EXPECT_FALSE(avatar->TryStopAbility(*seat)) << "stopped twice";

    // An item gives way to a forced stop.
    ASSERT_TRUE(avatar->TryStartAbility(*item));
    EXPECT_TRUE(avatar->TryStopAbility(*item, true));
}

TEST_F(AvatarAbilitiesTest, StartsOnlyAnEnabledAbilityOfItsOwnCharacter) {
    item->SetEnabled(false);
    EXPECT_FALSE(avatar->TryStartAbility(*item));
    item->SetEnabled(true);
    // The ability itself is in order, but it belongs to another character's object, so this one's
    // controller must turn it down while its own accepts it.
    AvatarController* other = s.Character({5, 0, 0}, "Other");
    auto* theirs = other->Owner()->AddComponent<ItemAbility>();
    EXPECT_FALSE(avatar->TryStartAbility(*theirs));
    EXPECT_TRUE(other->TryStartAbility(*theirs));
    EXPECT_FALSE(avatar->TryStartAbility(*seat)) << "an interact ability with nothing to interact with";
}

TEST_F(AvatarAbilitiesTest, DetectsTheNearestInteractableInFrontWithinReach) {
    // Measured along the ground, Near is about 0.85 m away (0.3 to the side, 0.8 ahead) and Far
    // 1.2 m. Behind is closest of all at 0.7 m, so picking by distance without regard to facing
    // would choose the wrong one.
    SceneObject* far = Door("Far", {0, 0, 1.2f});
    SceneObject* near = Door("Near", {0.3f, 0, 0.8f});
    Door("Behind", {0, 0, -0.7f});
    Door("OutOfReach", {0, 0, 3});
    s.Run(1);
    EXPECT_EQ(avatar->DetectedInteractable(), near);
    near->GetComponent<Interactable>()->SetEnabled(false);
    // Detection is renewed as frames run, so each change needs a frame before it is looked at.
    s.Run(1);
    EXPECT_EQ(avatar->DetectedInteractable(), far) << "a disabled interactable is passed over";
    avatar->SetRotation(Quat::Euler(0, 180, 0));
    s.Run(1);
    EXPECT_EQ(avatar->DetectedInteractable()->Name(), "Behind") << "turned round, it sees what was behind";
}

TEST_F(AvatarAbilitiesTest, InteractStartsTheAbilityThatAcceptsTheInteractableAndStopsItNext) {
    // A second ability of the same class, told apart by its id of 7 and by a log of its own.
    auto* lever = avatar->Owner()->AddComponent<SeatAbility>();
    lever->interactionId = 7;
    std::vector<std::string> leverLog;
    lever->log = &leverLog;
    SceneObject* door = Door("Lever", {0, 0, 0.8f}, 7);
    s.Run(1);
    PressInteract();
    EXPECT_FALSE(seat->IsActive()) << "the seat takes interactables of id 0 only";
    ASSERT_TRUE(lever->IsActive());
    EXPECT_EQ(lever->DetectedObject(), door);
    PressInteract();
    EXPECT_FALSE(lever->IsActive()) << "the second press stops it";
    EXPECT_EQ(leverLog.back(), "stopped");

    lever->wayOutFree = false;
    // The first call starts the lever again and the second asks it to stop, which it refuses now
    // that wayOutFree is false.
    avatar->Interact();
    avatar->Interact();
    EXPECT_TRUE(lever->IsActive()) << "a stop the ability refuses";
}

TEST_F(AvatarAbilitiesTest, RidesAlongOnAMovingObjectAndWalksAgainOffIt) {
    SceneObject* seatPoint = s.world.CreateObject("Seat");
    seatPoint->SetLocalPosition({0, 3, 0}); // in the air: it must not fall
    RideAlongAbility* ride = avatar->RideAlong();
    ASSERT_NE(ride, nullptr);
    // Asking again must return the same ability, not add another one to the character.
    EXPECT_EQ(avatar->RideAlong(), ride);
    ride->SetTarget(seatPoint);
    EXPECT_TRUE(ride->IsActive());
    // The walk key stays down during the whole ride, to show that input neither moves the
    // character off the seat nor sets its walking animation going.
    s.Press("w");
    // The seat moves 0.1 m and turns 2 degrees a frame, ending at x = 10 and a yaw of 200. The
    // tolerance of 0.1 mm leaves no room for the character to trail a frame behind, which would
    // show as 0.1 m.
    for (int i = 1; i <= 100; ++i) {
        seatPoint->SetLocalPosition({0.1f * float(i), 3, 0});
        seatPoint->SetLocalRotation(Quat::Euler(0, 2.0f * float(i), 5));
        s.Run(1);
        ASSERT_LT(Distance(avatar->Position(), seatPoint->WorldPosition()), 1e-4f) << "frame " << i;
        ASSERT_LT(engine::AngleBetween(avatar->Rotation(), seatPoint->WorldRotation()), 0.1f);
    }
    s.Release("w");
    EXPECT_EQ(avatar->animSpeed, 0.0f);

    ride->ClearTarget();
    EXPECT_FALSE(ride->IsActive());
    // Under ordinary gravity a fall of 3 m takes about 0.8 s, so 1.5 s leaves time to land.
    s.RunSeconds(1.5f);
    EXPECT_NEAR(avatar->Position().y, 0, 0.02f) << "off the ride it falls to the ground";
    EXPECT_TRUE(avatar->IsGrounded());
    // The seat was tilted by 5 degrees, which would leave an up.y of about 0.996; the character
    // has to stand upright again.
    EXPECT_GT(avatar->Owner()->Up().y, 0.9999f);

    // A ride whose object is destroyed ends.
    ride->SetTarget(seatPoint);
    // The target is not cleared first: the ride has to notice by itself that its object has gone.
    s.world.Destroy(seatPoint);
    s.Run(2);
    EXPECT_FALSE(ride->IsActive());
}

TEST_F(AvatarAbilitiesTest, ListsItsCollidersCapsuleFirst) {
    SceneObject* hand = s.world.CreateObject("Hand", avatar->Owner());
    auto* grip = hand->AddComponent<engine::BoxCollider>();
    const auto& colliders = avatar->Colliders();
    // The hand's box counts although it sits on a child object. The size is asserted because
    // indexing past the end would be undefined.
    ASSERT_EQ(colliders.size(), 2u);
    EXPECT_EQ(colliders[0].Get(), avatar->Capsule());
    EXPECT_EQ(colliders[1].Get(), grip);
}

} // namespace
} // namespace platform::avatar::test
