// Ground surfaces: grip and splashes in mud and water, the terrain sinking under an object,
// meshes pressed down, objects dropped onto the ground, and the walking avatar's movement report.
#include "driving/DeformableGO.h"
#include "driving/MoveToGround.h"
#include "driving/SlowDownInMud.h"
#include "driving/TerrainDeformation.h"
#include "driving/VerifyIfMoving.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Terrain.h"
#include "platform/vehicle/NetworkCarSync.h"
#include "platform/vehicle/WheelCollider.h"
#include "tests/driving/DrivingTestKit.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

// Calls the ground components' zone hooks directly, or runs short frames, and compares the grip,
// heights, vertices, positions and flags they leave with worked-out values. Zone supplies tagged
// trigger boxes to pass to those hooks, and MudAndWater adds a car with its surface component
// already wired. The terrain, avatar and crate tests run several cases in one world, so each case
// destroys what it built before the next starts.
class GroundSurfaces : public DrivingWorld {
protected:
    engine::Collider* Zone(const char* name, const char* tag, const Vec3& at = {}) {
        SceneObject* o = world.CreateObject(name);
        o->SetTag(tag);
        o->SetLocalPosition(at);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        return box;
    }
};

class MudAndWater : public GroundSurfaces {
protected:
    void SetUp() override {
        GroundSurfaces::SetUp();
        car = PlayerCar()->GetComponent<platform::VehicleController>();
        mud = Zone("MudPit", "Mud");
        water = Zone("Ford", "Water");
        // Set up as scene data would be, before the car comes to life.
        car->Owner()->SetActive(false);
        // Added while the car is inactive, so the car reference and both splash objects are in
        // place before the component comes to life with the car.
        surfaces = car->Owner()->AddComponent<SlowDownInMud>();
        surfaces->CarObj = car->Owner();
        surfaces->mudSplash = world.CreateObject("MudSplash", car->Owner());
        surfaces->waterSplash = world.CreateObject("WaterSplash", car->Owner());
        car->Owner()->SetActive(true);
        // One frame lets the component start; the first test relies on it to find the mud splash
        // already hidden.
        Frame();
    }
    // The grip all wheels share, front and side; -1 when they differ.
    float Grip() const {
        // The first wheel's forward grip is the reference, and both friction directions of every
        // wheel are held against it. A zone that changed some wheels only, or one direction only,
        // therefore gives -1, which matches no expected grip. The wheel list must not be empty,
        // which the test asserts before it calls this.
        float grip = car->allWheelColliders.front()->forwardFriction.extremumValue;
        for (const auto& w : car->allWheelColliders)
            if (w->forwardFriction.extremumValue != grip || w->sidewaysFriction.extremumValue != grip) return -1;
        return grip;
    }
    platform::VehicleController* car = nullptr;
    engine::Collider *mud = nullptr, *water = nullptr;
    SlowDownInMud* surfaces = nullptr;
};

TEST_F(MudAndWater, TheZonesCutTheGripAndLeavingEitherRestoresItFully) {
    ASSERT_EQ(car->allWheelColliders.size(), 4u);
    EXPECT_FALSE(surfaces->mudSplash->activeSelf()) << "hidden as the car starts";
    struct Case {
        std::vector<std::pair<bool, const char*>> moves; // entered (true) or left a zone
        float grip;
    };
    // The third case ends with the car still in the water, yet expects 1.0: leaving one zone
    // restores the full grip even while another was entered and not left.
    for (const Case& c : {Case{{{true, "Mud"}}, 0.2f}, Case{{{true, "Water"}}, 0.7f},
                          Case{{{true, "Mud"}, {true, "Water"}, {false, "Mud"}}, 1.0f},
                          Case{{{true, "Water"}, {false, "Water"}}, 1.0f}}) {
        std::string path;
        for (const auto& [entered, zone] : c.moves) {
            // The conversion to std::string makes this compare text; == on two plain char pointers
            // would compare addresses.
            engine::Collider& z = std::string(zone) == "Mud" ? *mud : *water;
            if (entered) surfaces->OnZoneEnter(z);
            else surfaces->OnZoneExit(z);
            // Builds the failure label from the moves, such as " into Mud into Water out of Mud"
            // for the third case.
            path += (entered ? " into " : " out of ") + std::string(zone);
        }
        EXPECT_EQ(Grip(), c.grip) << path;
        // Leaves both zones so that the next case starts at full grip; the first case would
        // otherwise hand its 0.2 on.
        surfaces->OnZoneExit(*mud);
        surfaces->OnZoneExit(*water);
    }
    surfaces->OnZoneEnter(*mud);
    EXPECT_TRUE(surfaces->mudSplash->activeSelf());
    EXPECT_TRUE(surfaces->isInMud);
    surfaces->OnZoneExit(*water);
    EXPECT_FALSE(surfaces->isInMud) << "leaving any zone clears both";
}

TEST_F(MudAndWater, ItSplashesOnlyAboveWalkingPace) {
    // The limit itself is tried: 5.0 must not splash and 5.1 must. The speed is written straight
    // into the controller and no frame runs before the checks, so the simulation can't replace it.
    for (float kmh : {4.9f, 5.0f, 5.1f, 40.0f}) {
        car->speed = kmh;
        surfaces->OnZoneStay(*mud);
        surfaces->OnZoneStay(*water);
        EXPECT_EQ(surfaces->mudSplash->activeSelf(), kmh > 5) << kmh << " km/h";
        EXPECT_EQ(surfaces->waterSplash->activeSelf(), kmh > 5) << kmh << " km/h";
    }
}

// 33 x 33 samples over 32 m (the object's sample is x / 32 × 33, truncated), all at half height.
TEST_F(GroundSurfaces, TheTerrainSinksUnderTheObjectOneBlockAStep) {
    struct Case {
        int size;
        Vec3 at;
        int cornerX, cornerZ, side; // the block that sinks; side 0: none
    };
    // At x 16 and z 8 the samples are 16 / 32 × 33 = 16.5, so 16, and 8 / 32 × 33 = 8.25, so 8.
    // Size 4 starts half its size lower, at 14 and 6, and covers 14 to 17 by 6 to 9. At x 0.5 the
    // sample is 0, so the block would start at -2, off the terrain, and nothing sinks.
    for (const Case c : {Case{1, {16, 0, 8}, 16, 8, 1}, Case{4, {16, 0, 8}, 14, 6, 4}, Case{4, {0.5f, 0, 8}, 0, 0, 0}}) {
        SceneObject* ground = world.CreateObject("Ground");
        auto* collider = ground->AddComponent<engine::TerrainCollider>();
        collider->resolution = 33;
        collider->size = {32, 10, 32};
        ASSERT_TRUE(collider->SetHeights(0, 0, engine::HeightBlock(33, 33, 0.5f)));
        auto* terrain = ground->AddComponent<engine::Terrain>();
        SceneObject* digger = world.CreateObject("Digger");
        digger->SetLocalPosition(c.at);
        // The size is set before the first frame, so the only physics step already works with this
        // case's block.
        digger->AddComponent<TerrainDeformation>()->size = c.size;
        // The expected 0.498 is the starting 0.5 less the 0.002 of a single step, so the frame
        // must hold exactly one.
        world.RunFrame(0.02f); // its first frame and one physics step
        const engine::HeightBlock after = terrain->GetHeights(0, 0, 33, 33);
        for (int z = 0; z < 33; ++z) {
            for (int x = 0; x < 33; ++x) {
                // The upper bounds are exclusive, so a side of 0 makes the block empty and every
                // sample is expected to stay at 0.5.
                const bool inBlock = x >= c.cornerX && x < c.cornerX + c.side && z >= c.cornerZ && z < c.cornerZ + c.side;
                ASSERT_NEAR(after.At(x, z), inBlock ? 0.498f : 0.5f, 1e-6f)
                    << "size " << c.size << " at x " << c.at.x << ": sample " << x << ", " << z;
            }
        }
        world.Destroy(ground);
        world.Destroy(digger);
        // A frame of no length lets the destruction finish, so the old ground and digger are gone
        // before the next case builds its own.
        world.RunFrame(0);
    }
}

TEST_F(GroundSurfaces, AVertexAtExactlyTheRadiusIsPressedAndEachMeshIsItsOwn) {
    auto shared = std::make_shared<engine::Mesh>();
    // Measured from the contact at the patch's origin, the vertices lie at 0, 0.5 and 0.51, one
    // inside the radius, one exactly on it and one just beyond.
    shared->SetPositions({{0, 0, 0}, {0.5f, 0, 0}, {0.51f, 0, 0}});
    shared->SetIndices({0, 1, 2});
    DeformableGO* pressed = nullptr;
    for (float x : {10.0f, 30.0f}) {
        SceneObject* o = world.CreateObject("DirtPatch");
        o->SetLocalPosition({x, 0, 0});
        // Both patches are given the same mesh object, so pressing one in place would also dent
        // the other.
        o->AddComponent<engine::MeshRenderer>()->SetMesh(shared);
        auto* deformable = o->AddComponent<DeformableGO>();
        if (!pressed) pressed = deformable;
    }
    // The untagged collider comes first at the very same spot; after both calls the expected
    // vertices have sunk by one unit only.
    pressed->OnZoneStay(*Zone("Tarmac", "Untagged", {10, 0, 0}));
    pressed->OnZoneStay(*Zone("Wheel", "DirtRoad", {10, 0, 0}));
    const std::vector<Vec3> expected = {{0, -1, 0}, {0.5f, -1, 0}, {0.51f, 0, 0}};
    EXPECT_EQ(pressed->mf->GetMesh()->Positions(), expected);
    EXPECT_EQ(shared->Positions()[1], (Vec3{0.5f, 0, 0})) << "the shared mesh is left whole";
    EXPECT_NE(pressed->mf->GetMesh(), shared);
}

TEST_F(GroundSurfaces, TheAvatarReportsWhetherItMovedEachFrame) {
    const float step = world.time().fixedDeltaTime; // one physics step a frame, none left over
    auto* sync = PlayerCar()->GetComponent<platform::NetworkCarSync>();
    // The car's first frame has to pass before the sync is enabled, because in single play that
    // frame turns it off again.
    Frame(step);
    sync->SetEnabled(true); // online, where the car's first frame leaves its sync on
    sync->isMine = true;
    // The first frame compares the avatar with the world's origin, so one that starts at the
    // origin has not moved, while one that starts at (3, 0, 1) counts as walking.
    for (const Vec3& start : {Vec3{0, 0, 0}, Vec3{3, 0, 1}}) {
        SceneObject* avatar = world.CreateObject("Walker");
        avatar->SetLocalPosition(start);
        avatar->AddComponent<VerifyIfMoving>();
        Frame(step);
        EXPECT_EQ(sync->isAvatarWalking, start != Vec3{}) << "first frame from " << start.x;
        Frame(step);
        EXPECT_FALSE(sync->isAvatarWalking) << "standing still";
        avatar->SetLocalPosition(start + Vec3{0, 0, 0.1f});
        Frame(step);
        EXPECT_TRUE(sync->isAvatarWalking);
        // A frame too short for a physics step, between two steps of the walk, is no stop.
        Frame(step / 4);
        EXPECT_TRUE(sync->isAvatarWalking) << "a frame without a step";
        // The quarter step still waiting is added to this frame: 1.25 steps of time run one
        // physics step and leave a quarter over.
        Frame(step);
        EXPECT_FALSE(sync->isAvatarWalking) << "a step without a move";
        world.Destroy(avatar);
        // Runs the destruction to its end, so that the old avatar no longer reports to the shared
        // sync when the next one starts.
        Frame(step);
    }
}

TEST_F(GroundSurfaces, AnObjectIsDroppedOntoTheGroundOrLeftWhereItWas) {
    SceneObject* ground = world.CreateObject("Ground");
    ground->SetLocalPosition({0, -0.5f, 0});
    // The box is 1 high and centred at -0.5, so its top lies at y 0; it reaches 10 either way,
    // which leaves x 500 without ground.
    ground->AddComponent<engine::BoxCollider>()->size = {20, 1, 20};
    struct Case {
        Vec3 start, end;
        const char* line;
    };
    // The crate at 0.5 reports a hit at 1.5, so the distance is measured from 1 above it. It ends
    // at the ground's 0 plus the offset of 0.25.
    for (const Case c : {Case{{2, 0.5f, 3}, {2, 0.25f, 3}, "Did hit 1.5"},
                         Case{{500, 0.5f, 3}, {500, 0.5f, 3}, "no ground along its direction; it stays where it was"}}) {
        SceneObject* crate = world.CreateObject("Crate");
        crate->SetLocalPosition(c.start);
        auto* drop = crate->AddComponent<MoveToGround>();
        drop->Ofset = {0, 0.25f, 0};
        // Taken just before the call, so only lines logged from here on can satisfy the check
        // below.
        const uint64_t from = engine::Log::NextSequence();
        drop->SetPositionToGround();
        EXPECT_EQ(crate->WorldPosition(), c.end) << c.line;
        EXPECT_TRUE(engine::Log::ContainsSince(c.line, from)) << c.line;
        crate->SetActive(false);
        drop->SetPositionToGroundIfActive();
        EXPECT_EQ(crate->WorldPosition(), c.end) << "an inactive object stays";
        world.Destroy(crate);
    }
}

} // namespace
