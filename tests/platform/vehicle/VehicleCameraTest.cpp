// The driving camera behind a car that is put somewhere else at once, as a respawn does.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "platform/vehicle/VehicleCamera.h"

namespace platform::test {
namespace {

using engine::Vec3;

class VehicleCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        car = world.CreateObject("Car");
        car->SetWorldPosition({0, 50, 0});
        engine::SceneObject* cameraObject = world.CreateObject("Camera");
        camera = cameraObject->AddComponent<VehicleCamera>();
        camera->SetTarget(car);
        Frames(30);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(1.0f / 60.0f);
    }
    float DistanceFromItsPlace() const {
        const Vec3 wanted = car->WorldPosition() - car->Forward() * camera->distance + Vec3::Up() * camera->height;
        return (camera->Owner()->WorldPosition() - wanted).Length();
    }

    engine::World world;
    engine::SceneObject* car = nullptr;
    VehicleCamera* camera = nullptr;
};

TEST_F(VehicleCameraTest, CutsBehindACarPutBackFarAwayAndLooksAtIt) {
    // A fall: the car drops below the platform; the camera follows it down.
    for (int i = 0; i < 60; ++i) {
        car->SetWorldPosition(car->WorldPosition() - Vec3{0, 1, 0});
        Frames(1);
    }
    // The respawn puts it back up on the platform, well above the camera.
    car->SetWorldPosition({0, 50, 0});
    Frames(1);
    EXPECT_LT(DistanceFromItsPlace(), 0.01f) << "the camera is left under the platform";
    const Vec3 toCar = (car->WorldPosition() - camera->Owner()->WorldPosition()).Normalized();
    EXPECT_GT(engine::Dot(camera->Owner()->Forward(), toCar), 0.95f) << "the camera looks away from the car";
}

TEST_F(VehicleCameraTest, FollowsANearbyMoveSmoothly) {
    car->SetWorldPosition(car->WorldPosition() + Vec3{0, 0, 3});
    Frames(1);
    EXPECT_GT(DistanceFromItsPlace(), 1.0f) << "a small move is eased, not cut";
    Frames(120);
    EXPECT_LT(DistanceFromItsPlace(), 0.05f);
}

} // namespace
} // namespace platform::test
