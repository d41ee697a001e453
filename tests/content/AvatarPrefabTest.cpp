// The walking figures as the game instantiates them: their shape and their animator's states.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "tests/GameWorld.h"

namespace {

using engine::Animator;
using engine::SceneObject;

// Each test runs once per prefab name given at the end of the file, and GetParam() is that name.
class AvatarPrefab : public GameWorld, public ::testing::WithParamInterface<const char*> {
protected:
    SceneObject* Spawn() {
        // Marked before instantiating, so warnings raised while the prefab is being built are read
        // back too.
        logFrom = engine::Log::NextSequence();
        SceneObject* figure = world.Resources().Instantiate(GetParam());
        // ASSERT_NE can't be used in a function that returns a value, so a failure is only
        // recorded here and each caller asserts again before touching the pointer.
        EXPECT_NE(figure, nullptr);
        return figure;
    }
    // Runs frames until the animator is in `state`, at most `seconds` of them.
    bool ReachesState(Animator& animator, const std::string& state, float seconds = 1.0f) {
        // At 1/60 per turn the default allows about 60 turns and 2.0f about 120. A state that is
        // already current ends the loop without running a frame.
        for (float t = 0; t < seconds && !animator.IsInState(state); t += 1.0f / 60) Frames();
        return animator.IsInState(state);
    }
    uint64_t logFrom = 0;
};

TEST_P(AvatarPrefab, StandsAboutOnePointEightMetresOnItsSolesFacingForward) {
    SceneObject* figure = Spawn();
    ASSERT_NE(figure, nullptr);
    Frames(); // the idle pose
    engine::Bounds all, feet;
    figure->VisitDepthFirst([&](SceneObject& o) {
        auto* renderer = o.GetComponent<engine::MeshRenderer>();
        if (!renderer || !renderer->GetMesh()) return;
        // Mesh bounds are local to their part, so the part's world matrix brings them into one
        // space before they are joined.
        const engine::Bounds b = engine::Bounds::Transformed(renderer->GetMesh()->Bounds(), o.WorldMatrix());
        all.Encapsulate(b.min);
        all.Encapsulate(b.max);
        // Finding the text at position 0 makes this a prefix test, which takes in both FootL and
        // FootR.
        if (o.Name().rfind("Foot", 0) == 0) {
            feet.Encapsulate(b.min);
            feet.Encapsulate(b.max);
        }
    });
    EXPECT_NEAR(all.min.y, 0, 0.02f) << "the soles stand on the figure's root";
    EXPECT_GT(all.max.y, 1.72f);
    EXPECT_LT(all.max.y, 1.88f);
    EXPECT_GT(feet.max.z, 0.15f) << "toes point along +z";
    EXPECT_LT(feet.min.z, -0.03f);
}

TEST_P(AvatarPrefab, EveryBoneItsClipsNameIsThere) {
    SceneObject* figure = Spawn();
    ASSERT_NE(figure, nullptr);
    auto* animator = figure->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->Controller(), nullptr);
    for (const std::string& path : animator->Controller()->bonePaths) EXPECT_NE(figure->FindPath(path), nullptr) << path;
    for (const char* joint : {"Hips/Torso/ArmL/ForearmL/HandL", "Hips/Torso/ArmR/ForearmR/HandR", "Hips/LegL/ShinL/FootL",
                              "Hips/LegR/ShinR/FootR", "Hips/Torso/Head"})
        EXPECT_NE(figure->FindPath(joint), nullptr) << joint;
    Frames();
    // Reading from the mark set in Spawn() keeps warnings of earlier tests out, and the frame just
    // run gives the animator a chance to complain.
    for (const auto& line : engine::Log::LinesSince(logFrom)) EXPECT_NE(line.level, engine::LogLevel::Warning) << line.text;
}

// The states the walking character and the garage drive by name, and the parameters that lead
// there.
TEST_P(AvatarPrefab, ParametersLeadThroughIdleMovementJumpAndSeated) {
    SceneObject* figure = Spawn();
    ASSERT_NE(figure, nullptr);
    Animator& a = *figure->GetComponent<Animator>();
    // No frame has run yet, so idle has to be the state straight after instantiation.
    EXPECT_EQ(a.currentState, "Base Layer.Idle");

    a.SetBool("Moving", true);
    EXPECT_TRUE(ReachesState(a, "Base Layer.Movement"));
    a.SetFloat("Speed", 5);  // a run: still the movement state
    // No frame runs between setting the speed and clearing the flag, so the animator never sees
    // both at rest and has no reason to drop to idle.
    a.SetBool("Moving", false);
    Frames(30);
    // IsInState takes the bare state name as well as the one with its layer in front.
    EXPECT_TRUE(a.IsInState("Movement"));
    a.SetFloat("Speed", 0);
    EXPECT_TRUE(ReachesState(a, "Base Layer.Idle"));
    a.SetFloat("Speed", 1.2f);
    EXPECT_TRUE(ReachesState(a, "Base Layer.Movement")) << "a speed alone starts the walk";
    a.SetFloat("Speed", 0);
    EXPECT_TRUE(ReachesState(a, "Base Layer.Idle"));

    a.SetTrigger("Jump");
    EXPECT_TRUE(ReachesState(a, "Base Layer.Jump"));
    EXPECT_TRUE(ReachesState(a, "Base Layer.Idle", 2.0f)) << "landed, the jump ends by itself";
    a.SetBool("Grounded", false);
    EXPECT_TRUE(ReachesState(a, "Base Layer.Jump")) << "off the ground without jumping: falling";
    // As many frames as the finished jump above was allowed for ending, so a fall that timed out
    // the same way would show.
    Frames(120);
    EXPECT_TRUE(a.IsInState("Jump")) << "a fall lasts until the ground comes";
    a.SetBool("Grounded", true);
    EXPECT_TRUE(ReachesState(a, "Base Layer.Idle"));

    a.SetBool("Moving", true);
    EXPECT_TRUE(ReachesState(a, "Base Layer.Movement"));
    // Moving stays true while seated, which is why leaving the seat is expected to end in movement
    // and not in idle.
    a.SetBool("Seated", true);
    EXPECT_TRUE(ReachesState(a, "Base Layer.Seated")) << "into the car from any state";
    Frames(60);
    EXPECT_TRUE(a.IsInState("Seated"));
    a.SetBool("Seated", false);
    EXPECT_TRUE(ReachesState(a, "Base Layer.Movement", 2.0f)) << "out again, still moving";
}

INSTANTIATE_TEST_SUITE_P(Figures, AvatarPrefab, ::testing::Values("Avatar", "PoliceMan"));

} // namespace
