#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "tests/engine/ui/UiTestKit.h"

// A press that misses the UI goes into the scene, to what the camera sees under the pointer.
namespace uitest {
namespace {

class ScenePointer : public UiTest {
protected:
    void SetUp() override {
        engine::PhysicsWorld::Get(world);
        SceneObject* eye = world.CreateObject("Eye");
        camera = eye->AddComponent<engine::Camera>();
        camera->fieldOfView = 60;
        // A crate 10 m ahead and 3 m to the right, its probe on the parent (a prop's root).
        SceneObject* prop = world.CreateObject("Prop");
        probe = prop->AddComponent<UiProbe>();
        SceneObject* crate = world.CreateObject("Crate", prop);
        crate->SetLocalPosition({3, 0, 10});
        crate->AddComponent<engine::BoxCollider>()->size = {1, 1, 1};
        world.CreateObject("Wall")->AddComponent<engine::BoxCollider>()->size = {1, 1, 1};
        world.FindByPath("Wall")->SetLocalPosition({-3, 0, 10});
        Frame();
        Frame();
    }
    // Where a point 10 m ahead, `right` metres to the right, shows on the 1280x720 screen.
    float ScreenX(float right) const {
        const float tanHalf = std::tan(30.0f * 3.14159265f / 180.0f);
        return 640 + 640 * right / 10 / (tanHalf * 1280.0f / 720.0f);
    }
    engine::Camera* camera = nullptr;
    UiProbe* probe = nullptr;
};

TEST_F(ScenePointer, APressOnAPropReachesItsBehaviours) {
    input.QueuePointer(0, true, ScreenX(3), 360);
    input.QueuePointer(0, false, ScreenX(3), 360);
    Frame();
    ASSERT_EQ(probe->downs.size(), 1u) << "the crate on the right, through its parent's probe";

    std::string error;
    EXPECT_TRUE(ui.Tap(ScreenX(3), 360, error)) << error;
    EXPECT_EQ(probe->downs.size(), 2u) << "a play-through's tap too";
}

TEST_F(ScenePointer, MissesAndTheUiAboveKeepThePressFromTheScene) {
    struct Case {
        float x, y;
        const char* message;
    };
    for (const Case& c : {Case{ScreenX(-3), 360, "hits 'Wall' (BoxCollider) in the scene, which takes no taps"},
                          Case{640, 360, "nothing on the UI at (640, 360)"},
                          Case{ScreenX(3), 100, "nothing on the UI"}}) {
        std::string error;
        EXPECT_FALSE(ui.Tap(c.x, c.y, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    SceneObject* canvas = MakeCanvas();
    PlaceWidget<engine::Button>(canvas, "Cover", {ScreenX(3) - 50, 310, 100, 100});
    Frame();
    EXPECT_TRUE(Tap(ScreenX(3), 360));
    EXPECT_TRUE(probe->downs.empty()) << "the button over the crate takes the press";
}

TEST_F(ScenePointer, NoCameraNoScene) {
    camera->SetEnabled(false);
    Frame();
    EXPECT_FALSE(Tap(ScreenX(3), 360));
    EXPECT_TRUE(probe->downs.empty());
}

} // namespace
} // namespace uitest
