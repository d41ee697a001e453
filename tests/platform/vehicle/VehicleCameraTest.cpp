// The driving camera behind a car that is put somewhere else at once, as a respawn does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "platform/vehicle/CameraFeel.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"

namespace platform::test {
namespace {

using engine::Vec3;

// The target is a plain object with no VehicleController, so the camera has to follow by transform
// alone unless a test adds one.
class VehicleCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        car = world.CreateObject("Car");
        car->SetWorldPosition({0, 50, 0});
        engine::SceneObject* cameraObject = world.CreateObject("Camera");
        camera = cameraObject->AddComponent<VehicleCamera>();
        camera->SetTarget(car);
        // Half a second for the camera to settle, so the distances measured later come from the
        // test's own moves.
        Frames(30);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(1.0f / 60.0f);
    }
    // The camera's place is `distance` behind the car along its forward direction and `height`
    // above it. For a car at {0, 50, 0} facing +Z that is {0, 50 + height, -distance}.
    float DistanceFromItsPlace() const {
        const Vec3 wanted = car->WorldPosition() - car->Forward() * camera->distance + Vec3::Up() * camera->height;
        return (camera->Owner()->WorldPosition() - wanted).Length();
    }

    // Holds the car and the camera that the pointers below refer to.
    engine::World world;
    engine::SceneObject* car = nullptr;
    VehicleCamera* camera = nullptr;
};

TEST_F(VehicleCameraTest, CutsBehindACarPutBackFarAwayAndLooksAtIt) {
    // A fall: the car drops below the platform; the camera follows it down.
    for (int i = 0; i < 60; ++i) {
        // One unit a frame for 60 frames takes the car from y = 50 to y = -10, so the respawn is a
        // jump of 60 units.
        car->SetWorldPosition(car->WorldPosition() - Vec3{0, 1, 0});
        Frames(1);
    }
    // The respawn puts it back up on the platform, well above the camera.
    car->SetWorldPosition({0, 50, 0});
    Frames(1);
    // One frame after the jump, easing would still be far away; being this close takes a cut.
    EXPECT_LT(DistanceFromItsPlace(), 0.01f) << "the camera is left under the platform";
    const Vec3 toCar = (car->WorldPosition() - camera->Owner()->WorldPosition()).Normalized();
    // The dot product of two unit vectors is the cosine of the angle between them: 0.95 allows
    // about 18 degrees, leaving room for a camera that sits above the car.
    EXPECT_GT(engine::Dot(camera->Owner()->Forward(), toCar), 0.95f) << "the camera looks away from the car";
}

TEST_F(VehicleCameraTest, FollowsANearbyMoveSmoothly) {
    car->SetWorldPosition(car->WorldPosition() + Vec3{0, 0, 3});
    Frames(1);
    EXPECT_GT(DistanceFromItsPlace(), 1.0f) << "a small move is eased, not cut";
    Frames(120);
    EXPECT_LT(DistanceFromItsPlace(), 0.05f);
}

TEST(SpeedFieldOfView, WidensWithSpeedUpToTheTopAndNoFurther) {
    struct Case {
        float kmh, expected;
    };
    // 60 degrees standing, 72 at a top speed of 180 km/h.
    for (const Case c : {Case{0, 60}, Case{180, 72}, Case{400, 72}, Case{-180, 72}, Case{90, 66}}) {
        // Speed counts without its sign and stops at the top: -180 and 400 both give 72. Half of
        // the top speed, 90, lands midway at 66.
        EXPECT_NEAR(SpeedFieldOfView(c.kmh, 180, 60, 72), c.expected, 1e-3f) << c.kmh << " km/h";
    }
    // Eased: walking pace hardly moves the view, the middle of the range moves it most.
    EXPECT_LT(SpeedFieldOfView(18, 180, 60, 72) - 60, 0.5f);
    // Both differences span 18 km/h, one around the middle of the range and one from standstill,
    // so they compare slopes directly.
    EXPECT_GT(SpeedFieldOfView(99, 180, 60, 72) - SpeedFieldOfView(81, 180, 60, 72),
              SpeedFieldOfView(18, 180, 60, 72) - SpeedFieldOfView(0, 180, 60, 72));
    float last = 60;
    // Runs past 180 to cover the flat part as well, where equal values are allowed.
    for (float kmh = 5; kmh <= 200; kmh += 5) {
        const float fov = SpeedFieldOfView(kmh, 180, 60, 72);
        EXPECT_GE(fov, last) << "narrows again at " << kmh << " km/h";
        last = fov;
    }
    // A car with no top speed, or a speed that is no number, keeps the resting view.
    EXPECT_EQ(SpeedFieldOfView(100, 0, 60, 72), 60);
    EXPECT_EQ(SpeedFieldOfView(std::nanf(""), 180, 60, 72), 60);
}

TEST(CameraShake, HalvesEveryHalfLifeAndSettlesExactlyInPlace) {
    CameraShake shake;
    shake.halfLife = 0.1f;
    EXPECT_EQ(shake.Offset().Length(), 0) << "a shake nobody kicked moves the camera";
    shake.Kick(1);
    // Six frames of 1/60 s make exactly one half-life of 0.1 s, so full strength falls to 0.5.
    for (int i = 0; i < 6; ++i) shake.Update(1.0f / 60.0f);
    EXPECT_NEAR(shake.Strength(), 0.5f, 0.01f);
    float largest = 0;
    // Two seconds are twenty half-lives. Halving alone would leave about a millionth, so the exact
    // zeros expected below require the shake to be ended outright once it is weak enough.
    for (int i = 0; i < 120; ++i) {
        shake.Update(1.0f / 60.0f);
        largest = std::max(largest, shake.Offset().Length());
        EXPECT_LE(shake.Offset().Length(), shake.metres * shake.Strength() * 1.07f + 1e-6f);
    }
    EXPECT_GT(largest, 0) << "the shake never moved the camera";
    EXPECT_EQ(shake.Strength(), 0) << "two seconds on, the shake still has not died away";
    EXPECT_EQ(shake.Offset().Length(), 0);
}

TEST(CameraShake, AWeakerKnockDoesNotCutAStrongShakeShort) {
    CameraShake shake;
    shake.Kick(1);
    shake.Update(0.05f);
    const float fading = shake.Strength();
    shake.Kick(0.2f);
    // The weaker kick neither replaces nor adds to what is left. This relies on more than 0.2 of
    // the strength remaining after 0.05 s.
    EXPECT_EQ(shake.Strength(), fading);
    shake.Kick(5);
    EXPECT_EQ(shake.Strength(), 1) << "a kick is at most full strength";
}

TEST_F(VehicleCameraTest, TheViewEasesWiderWithTheCarsSpeedAndMoreWhileBoosting) {
    auto* view = camera->Owner()->AddComponent<engine::Camera>();
    auto* controller = car->AddComponent<VehicleController>();
    controller->maxspeed = 180;
    Frames(5);
    EXPECT_NEAR(view->fieldOfView, camera->fovAtRest, 0.01f);
    controller->speed = 180;
    Frames(1);
    EXPECT_LT(view->fieldOfView, camera->fovAtRest + 1.0f) << "the view jumps wider instead of easing";
    Frames(180);
    EXPECT_NEAR(view->fieldOfView, camera->fovAtTopSpeed, 0.05f);
    controller->boostInput = true;
    controller->throttleInput = 1;
    controller->engineRunning = true;
    Frames(180);
    // The boost's widening is added on top of the top-speed view, so the two settings sum.
    EXPECT_NEAR(view->fieldOfView, camera->fovAtTopSpeed + camera->fovWhileBoosting, 0.05f);
    controller->nos = 0; // the bottle is empty: no boost, whatever the button says
    Frames(180);
    // The boost input is still held, so the return to the top-speed view comes from the empty
    // bottle alone.
    EXPECT_NEAR(view->fieldOfView, camera->fovAtTopSpeed, 0.05f);
}

} // namespace
} // namespace platform::test
