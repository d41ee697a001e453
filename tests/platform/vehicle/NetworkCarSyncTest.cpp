/*
 * Exercises how a car's networked state reaches another instance of the same car. One
 * NetworkCarSync writes its state to a byte buffer, a second car in the same world reads it back,
 * and a recording component on that car shows what was applied. The tests feed it full states in
 * sequence, where the first dresses the copy and later ones only move flags and the horn, and
 * cut-off states, which must leave it undressed. A last test looks at the car prefabs themselves
 * and at the wheels their motion smoother lists.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/net/ByteReader.h"
#include "platform/net/ByteWriter.h"
#include "platform/net/MotionSmoother.h"
#include "platform/vehicle/NetworkCarSync.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WheelCollider.h"
#include "tests/GameWorld.h"

namespace {

using platform::CarRecord;
using platform::NetworkCarSync;

// Stands in for the game's customization behaviour: remembers what it was asked to do.
class RecordingApplier : public engine::Behaviour, public platform::CarRecordApplier {
public:
    // A count rather than a flag, so that dressing the same copy twice would show as 2.
    int applied = 0;
    CarRecord last;
    bool avatarVisible = false, avatarWalking = false;
    void FillRecord(CarRecord& r) override { r.carColor = {0.1f, 0.2f, 0.3f}; }
    void ApplyRecord(const CarRecord& r) override {
        ++applied;
        last = r;
    }
    void ShowAvatar(bool visible) override { avatarVisible = visible; }
    void SetAvatarWalking(bool walking) override { avatarWalking = walking; }
};

class CarSync : public GameWorld {
protected:
    engine::SceneObject* Car(const std::string& name) {
        engine::SceneObject* car = world.Resources().Instantiate("Golf-2");
        car->SetName(name);
        // The stand-in takes over from the car's own applier.
        for (const auto& c : car->Components())
            if (dynamic_cast<platform::CarRecordApplier*>(c.get())) world.Destroy(c.get());
        car->AddComponent<RecordingApplier>();
        // Added only when the prefab brings none, so a car does not end up with two and
        // GetComponent has one to find.
        if (!car->GetComponent<NetworkCarSync>()) car->AddComponent<NetworkCarSync>();
        return car;
    }
    // Returns the bytes by value, so they outlive the local writer. Each call takes a fresh
    // snapshot: a change to the owner's fields reaches the copy only through another Stream and
    // ReadState.
    static std::vector<uint8_t> Stream(NetworkCarSync& owner) {
        platform::net::ByteWriter out;
        owner.WriteState(out);
        return out.Data();
    }
};

TEST_F(CarSync, RemoteCopyIsDressedOnceAndLetsTheOwnerDriveIt) {
    auto* owner = Car("Owner")->GetComponent<NetworkCarSync>();
    engine::SceneObject* copyCar = Car("Copy");
    auto* copy = copyCar->GetComponent<NetworkCarSync>();
    owner->record.carColor = {1, 0, 0};
    owner->record.carEngine = 2;
    owner->record.carSuspFront = 0.25f;
    owner->record.PlayAsCop = 1;
    owner->isAvatarWalking = true;

    std::vector<uint8_t> bytes = Stream(*owner);
    platform::net::ByteReader in(bytes);
    copy->ReadState(in);
    auto* applier = copyCar->GetComponent<RecordingApplier>();
    EXPECT_EQ(applier->applied, 1);
    EXPECT_EQ(applier->last.carColor, (engine::Vec3{1, 0, 0}));
    EXPECT_EQ(applier->last.carEngine, 2);
    EXPECT_FLOAT_EQ(applier->last.carSuspFront, 0.25f);
    EXPECT_EQ(applier->last.PlayAsCop, 1);
    EXPECT_TRUE(applier->avatarWalking);
    EXPECT_TRUE(copy->triggeredTuning);

    // A second record changes nothing; the avatar flags still follow.
    owner->record.carColor = {0, 0, 1};
    owner->isAvatarWalking = false;
    bytes = Stream(*owner);
    platform::net::ByteReader again(bytes);
    copy->ReadState(again);
    EXPECT_EQ(applier->applied, 1);
    EXPECT_EQ(applier->last.carColor, (engine::Vec3{1, 0, 0}));
    EXPECT_FALSE(applier->avatarWalking);

    // The copy's own physics goes at the end of the frame; the owner's stays.
    Frames();
    EXPECT_EQ(copyCar->GetComponent<platform::VehicleController>(), nullptr);
    EXPECT_TRUE(copyCar->FindPath("Wheels/FL")->GetComponents<platform::WheelCollider>().empty());
    // The DriverCollider object itself stays in the hierarchy and loses just its components, so
    // FindPath still has to find it here.
    EXPECT_TRUE(copyCar->FindPath("Colliders/DriverCollider")->Components().empty());
    EXPECT_NE(owner->Owner()->GetComponent<platform::VehicleController>(), nullptr);

    // Long after the copy was dressed, the owner's horn is still heard on it.
    auto* horn = copyCar->FindChild("HornSound")->GetComponent<engine::AudioSource>();
    // Checked silent first, so that the sound below can only come from the third state read.
    EXPECT_FALSE(horn->isPlaying());
    owner->carHorn = true;
    bytes = Stream(*owner);
    platform::net::ByteReader honk(bytes);
    copy->ReadState(honk);
    EXPECT_TRUE(horn->isPlaying());
    EXPECT_EQ(applier->applied, 1) << "the horn does not dress the copy again";
}

TEST_F(CarSync, ShortOrOddStateChangesNothing) {
    auto* owner = Car("Owner")->GetComponent<NetworkCarSync>();
    engine::SceneObject* copyCar = Car("Copy");
    auto* copy = copyCar->GetComponent<NetworkCarSync>();
    const std::vector<uint8_t> full = Stream(*owner);
    // The first four cuts keep 0, 1, 2 and 10 bytes; the last drops a single byte, so a state that
    // is nearly whole must be refused too. The full state has to be at least 10 bytes long, or
    // begin() + cut would run past its end.
    for (size_t cut : {size_t(0), size_t(1), size_t(2), size_t(10), full.size() - 1}) {
        std::vector<uint8_t> part(full.begin(), full.begin() + long(cut));
        platform::net::ByteReader in(part);
        // One copy reads every prefix in turn, so no partial read may leave anything behind that
        // lets a later one dress the car. The flag is checked after each cut, the applier's count
        // once at the end.
        copy->ReadState(in);
        EXPECT_FALSE(copy->triggeredTuning) << cut;
    }
    EXPECT_EQ(copyCar->GetComponent<RecordingApplier>()->applied, 0);
}

} // namespace

namespace {

// Other players' copies are moved only by the owner's stream: every car carries the smoother,
// and it carries the car's four turning wheels with it.
TEST_F(CarSync, EveryCarGlidesWithItsFourWheels) {
    for (int n = 1; n <= 8; ++n) {
        engine::SceneObject* car = world.Resources().Instantiate("Golf-" + std::to_string(n));
        ASSERT_NE(car, nullptr) << n;
        auto* smoother = car->GetComponent<platform::net::MotionSmoother>();
        // An ASSERT, because the lines below dereference the smoother.
        ASSERT_NE(smoother, nullptr) << "Golf-" << n;
        std::vector<engine::SceneObject*> wheels;
        for (const char* w : {"Wheels/FL/wheel", "Wheels/FR/wheel", "Wheels/RL/wheel", "Wheels/RR/wheel"})
            wheels.push_back(car->FindPath(w));
        // The sizes must agree before the loop indexes children by the wheels' positions. The
        // order counts as well: front left, front right, rear left, rear right.
        ASSERT_EQ(smoother->children.size(), wheels.size()) << "Golf-" << n;
        for (size_t i = 0; i < wheels.size(); ++i) EXPECT_EQ(smoother->children[i].Get(), wheels[i]) << "Golf-" << n;
    }
}

} // namespace
