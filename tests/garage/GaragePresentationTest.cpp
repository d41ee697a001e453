/*
 * Checks how the garage looks and responds: the camera circling the car, the switch between views,
 * the body palette and the spoiler preview. For the camera, queued touches reach SmoothRotator,
 * which turns them into an aim in m_x_y, and OrbitCamera moves its own x_y towards that aim frame
 * by frame. Tests can read the aim right after a drag, but must run more frames before the camera
 * has caught up. The other tests call the button methods directly and read which objects are shown
 * or what colour the body has.
 */
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "garage/ModifiyeKamerasi.h"
#include "garage/OrbitCamera.h"
#include "garage/Renk.h"
#include "garage/SmoothRotator.h"
#include "garage/Spoiler.h"
#include "tests/core/MenuTestKit.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

// The garage camera over a car, and the full-screen drag area that turns it.
class GarageCamera : public MenuWorld {
protected:
    // The scene angles and the camera's pair are ordered differently: Euler x is the pitch and y
    // the turn, while in m_x_y and x_y the turn is x and the pitch is y. A start of {15, 30, 0}
    // therefore reads back as 30 and 15.
    void Build(bool withTarget = true, Vec3 startEuler = {15, 30, 0}) {
        target = Panel("Car", true);
        target->SetLocalPosition({2, 0.5f, -1});
        SceneObject* camObject = Object("Camera");
        camObject->SetLocalRotation(engine::Quat::Euler(startEuler));
        camObject->SetLocalPosition({0, 3, -8});
        camera = camObject->AddComponent<OrbitCamera>();
        camera->Distance = 6;
        if (withTarget) camera->Target = target;

        SceneObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        SceneObject* dragArea = Object("DragArea", canvas);
        // Fully transparent, so nothing is drawn, yet the image gives the drag area something for
        // touches to hit.
        dragArea->AddComponent<engine::Image>()->color = {0, 0, 0, 0};
        rotator = dragArea->AddComponent<SmoothRotator>();
        rotator->camScript = camera;
        // Camera and rotator refer to each other, and both links are set before either object is
        // switched on.
        camera->SR = rotator;
        dragArea->SetActive(true);
        camObject->SetActive(true);
        Frames();
    }
    // A finger dragged across the screen, in pixels, one step a frame.
    void Drag(float dx, float dy, int steps = 10) {
        engine::Input& input = world.input();
        float x = 640, y = 360;
        // Press, moves and release each get frames of their own, so the drag arrives as steady
        // steps: Drag(40, -20) moves 4 and -2 pixels at a time.
        input.QueueTouch(1, true, x, y);
        Frames();
        for (int i = 0; i < steps; ++i) {
            x += dx / steps;
            y += dy / steps;
            input.QueueTouchMove(1, x, y);
            Frames();
        }
        input.QueueTouch(1, false, x, y);
        Frames();
    }
    float Pitch() { return camera->x_y.y; }

    SceneObject* target = nullptr;
    OrbitCamera* camera = nullptr;
    SmoothRotator* rotator = nullptr;
};

TEST_F(GarageCamera, StartsFromTheSceneAnglesAndCirclesTheCarAtItsDistance) {
    Build();
    EXPECT_NEAR(rotator->m_x_y.x, 30, 1e-3f);
    EXPECT_NEAR(rotator->m_x_y.y, 15, 1e-3f);
    Frames(5);
    // With no touch the aim equals the starting angles, so five frames of easing must not move the
    // camera.
    EXPECT_NEAR(camera->x_y.x, 30, 1e-3f) << "no drag, no turn";
    EXPECT_NEAR(camera->x_y.y, 15, 1e-3f);
    SceneObject* cam = camera->Owner();
    const Vec3 toCar = target->WorldPosition() - cam->WorldPosition();
    EXPECT_NEAR(toCar.Length(), 6, 1e-3f);
    const Vec3 look = cam->Forward();
    EXPECT_NEAR(engine::Dot(look, toCar.Normalized()), 1, 1e-4f) << "it looks at the car";
    EXPECT_GT(cam->WorldPosition().y, target->WorldPosition().y) << "a positive pitch looks down on the car";
}

TEST_F(GarageCamera, DraggingTurnsAPixelADegreeAndUpwardLowersThePitch) {
    Build();
    Drag(40, -20);
    // One pixel is one degree: 30 + 40 gives 70, and 15 - 20 gives -5. The camera needs the 120
    // frames below to get there.
    EXPECT_NEAR(rotator->m_x_y.x, 70, 1e-3f);
    EXPECT_NEAR(rotator->m_x_y.y, -5, 1e-3f);
    Frames(120);
    EXPECT_NEAR(camera->x_y.x, 70, 0.01f);
    EXPECT_NEAR(Pitch(), -5, 0.01f);
    EXPECT_LT(camera->Owner()->WorldPosition().y, target->WorldPosition().y) << "looking up from below the car";
}

TEST_F(GarageCamera, ThePitchStaysWithinItsLimits) {
    Build();
    // The extremes are kept over all watched frames, so passing a limit on the way fails even if
    // the camera comes back.
    float highest = Pitch(), lowest = Pitch();
    auto watch = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames();
            highest = std::max(highest, Pitch());
            lowest = std::min(lowest, Pitch());
        }
    };
    Drag(0, 600); // down: the camera climbs
    watch(120);
    EXPECT_FLOAT_EQ(highest, 80);
    // The drag up is much longer than the drag down before it, so the aim ends far below the lower
    // limit and the camera has to stop at -20.
    Drag(0, -1600);
    watch(240);
    EXPECT_FLOAT_EQ(lowest, -20);
    EXPECT_FLOAT_EQ(Pitch(), -20);
}

TEST_F(GarageCamera, TheAngleClampTakesOneTurnOffThenLimits) {
    // A turn is taken off only beyond 360 either way: 370 becomes 10 and 420 becomes 60, and -400
    // becomes -40, then -20. An angle of -350 is within one turn, so it is limited directly to -20
    // and does not become 10.
    const std::pair<float, float> cases[] = {{-400, -20}, {-350, -20}, {370, 10}, {420, 60}, {50, 50}, {100, 80},
                                             {-30, -20}};
    for (const auto& [angle, clamped] : cases)
        EXPECT_FLOAT_EQ(OrbitCamera::ClampAngle(angle, -20, 80), clamped) << angle;
}

TEST_F(GarageCamera, EasesTowardsTheAimAtItsSpeed) {
    Build();
    // Sets the aim without a drag and leaves the pitch at 15, so the turn alone has a gap, 60
    // degrees. After one frame the camera stands at 40.
    rotator->m_x_y = {90, 15};
    world.RunFrame(1.0f / 60);
    // One frame of 1/60 s at speed 10 closes a sixth of the gap.
    EXPECT_NEAR(camera->x_y.x, 30 + 60.0f / 6, 1e-3f);
}

TEST_F(GarageCamera, WithoutATargetTheCameraStaysPut) {
    // The drag still works on the rotator; without a target there is nothing to circle, so the
    // position must stay exactly the same.
    Build(false);
    const Vec3 before = camera->Owner()->WorldPosition();
    Drag(100, 100);
    Frames(30);
    EXPECT_EQ(camera->Owner()->WorldPosition(), before);
}

// ---- Views, paint and spoilers -------------------------------------------------------------

TEST_F(MenuWorld, TheGarageShowsOneViewAtATime) {
    SceneObject* o = Object("Views");
    auto* views = o->AddComponent<ModifiyeKamerasi>();
    SceneObject* v[5];
    const char* names[] = {"Main", "Paint", "Plate", "Spoiler", "Cars"};
    // All five views start visible, so the first button already has to hide the other four.
    for (int i = 0; i < 5; ++i) v[i] = Panel(names[i], true, o);
    views->AnaKamera = v[0];
    views->Renk = v[1];
    views->Plaka = v[2];
    views->Spoiler = v[3];
    views->ArabaSecimi = v[4];
    o->SetActive(true);
    // Listed in the same order as the views, so button b must leave just view b active.
    void (ModifiyeKamerasi::*buttons[])() = {&ModifiyeKamerasi::AnaKamera111, &ModifiyeKamerasi::Renk111,
                                             &ModifiyeKamerasi::Plaka111, &ModifiyeKamerasi::Spoiler111,
                                             &ModifiyeKamerasi::ArabaSecimi111};
    for (int b = 0; b < 5; ++b) {
        (views->*buttons[b])();
        for (int i = 0; i < 5; ++i) EXPECT_EQ(v[i]->activeSelf(), i == b) << names[b] << " / " << names[i];
    }
}

TEST_F(MenuWorld, ThePalettePaintsTheBodyWithItsElevenColours) {
    SceneObject* o = Object("Palette");
    auto* palette = o->AddComponent<Renk>();
    SceneObject* body = Panel("Body", true);
    auto* renderer = body->AddComponent<engine::MeshRenderer>();
    renderer->SetColor({0.5f, 0.5f, 0.5f, 1});
    palette->ArabaKaportasi = body;
    o->SetActive(true);
    // The expected alpha is 0 throughout. The numbers 0 and 12 lie outside the eleven colours and
    // leave the body in the colour of 11.
    const std::pair<int, engine::Color> cases[] = {
        {1, {250 / 255.0f, 250 / 255.0f, 250 / 255.0f, 0}}, {5, {0, 27 / 255.0f, 123 / 255.0f, 0}},
        {7, {169 / 255.0f, 0, 8 / 255.0f, 0}},              {11, {8 / 255.0f, 8 / 255.0f, 8 / 255.0f, 0}},
        {0, {8 / 255.0f, 8 / 255.0f, 8 / 255.0f, 0}},       {12, {8 / 255.0f, 8 / 255.0f, 8 / 255.0f, 0}},
    };
    for (const auto& [number, colour] : cases) {
        palette->ChangeColor(number);
        EXPECT_EQ(renderer->GetMaterial(0)->color(), colour) << number;
    }
    EXPECT_TRUE(prefs().HasKey("CarColor_0") == false) << "a preview stores nothing";
}

TEST_F(MenuWorld, TheSpoilerPreviewFollowsItsKey) {
    SceneObject* o = Object("Spoilers");
    auto* preview = o->AddComponent<Spoiler>();
    SceneObject* s[6];
    // Every second spoiler starts visible, a pattern that no single choice can give, so "101010"
    // proves that the preview touched nothing.
    for (int i = 0; i < 6; ++i) s[i] = Panel("Ruzgarlik" + std::to_string(i + 1), i % 2 == 0, o);
    preview->Ruzgarlik1 = s[0];
    preview->Ruzgarlik2 = s[1];
    preview->Ruzgarlik3 = s[2];
    preview->Ruzgarlik4 = s[3];
    preview->Ruzgarlik5 = s[4];
    preview->Ruzgarlik6 = s[5];
    auto shown = [&] {
        std::string r;
        for (SceneObject* x : s) r += x->activeSelf() ? '1' : '0';
        return r;
    };
    o->SetActive(true);
    Frames(2);
    EXPECT_EQ(shown(), "101010") << "no choice yet: as the scene has them";
    // A stored 0 counts as no choice, just like a missing key.
    prefs().SetInt("spoiler", 0);
    Frames();
    EXPECT_EQ(shown(), "101010");

    // The button stores its number and updates the view at once; no frame runs before the check.
    preview->spoiler4();
    EXPECT_EQ(prefs().GetInt("spoiler"), 4);
    EXPECT_EQ(shown(), "000100");
    prefs().SetInt("spoiler", 6);
    Frames();
    EXPECT_EQ(shown(), "000001") << "the key is followed every frame";
    // A number past the last spoiler changes nothing, so the sixth stays on show.
    prefs().SetInt("spoiler", 7);
    Frames();
    EXPECT_EQ(shown(), "000001");
}

} // namespace
