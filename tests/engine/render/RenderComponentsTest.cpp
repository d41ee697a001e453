/*
 * Checks the render components without drawing anything. Some tests send JSON through the scene
 * loader and read the resulting components back from the world, or look in the log for the reason
 * a load failed. The others set fields directly and check the answers computed from them: fog
 * visibility, the choice of active camera and the projection of points.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneManager.h"

namespace {

using engine::Json;

// The extra keys are merged last and sit beside "components" on the object itself, so they can set
// things such as its rotation, and would replace a key of the same name.
Json Object(const std::string& name, Json components, Json extra = Json::object()) {
    Json o = {{"name", name}, {"components", std::move(components)}};
    o.update(extra);
    return o;
}

// The build list and the load must use the same scene name. The result is the loader's own, so a
// test can expect either outcome.
bool Load(engine::World& world, Json objects) {
    world.Scenes().SetBuildList({"Render"});
    return world.Scenes().LoadSceneFromData("Render", Json{{"objects", std::move(objects)}});
}

TEST(RenderComponentData, SceneDataReachesEveryRenderComponent) {
    engine::World world;
    // Lists are spelled out with Json::array because a braced list of pairs that each start with a
    // string would become an object. The ramp takes one material as a bare colour string and the
    // other as an object, to cover both forms.
    ASSERT_TRUE(Load(world, Json::array({
        Object("Ramp", Json::array({{{"type", "MeshRenderer"}, {"shape", "wedge"}, {"size", {4, 1, 8}},
                                     {"castShadow", true},
                                     {"materials", Json::array({"#FF000080",
                                                                {{"color", {0, 1, 0}}, {"shader", "unlit"}, {"doubleSided", true},
                                                                 {"floats", {{"_Glow", 2}}}}})}}})),
        Object("Eye", Json::array({{{"type", "Camera"}, {"fieldOfView", 50}, {"nearClip", 0.1}, {"farClip", 500},
                                    {"depth", 2}, {"clearColor", "#102030"}}})),
        Object("Sun", Json::array({{{"type", "DirectionalLight"}, {"intensity", 1.5}, {"color", "#FFEECC"},
                                    {"ambientColor", {0.2, 0.2, 0.3}}}}),
               {{"rotation", {90, 0, 0}}}),
        Object("Atmosphere", Json::array({{{"type", "RenderSettings"}, {"fog", true}, {"fogMode", "exp2"},
                                           {"fogDensity", 0.02}, {"fogColor", "#CCDDEE"},
                                           {"skyMaterial", {{"shader", "sky"}, {"floats", {{"_Rotation", 90}, {"_SunHeight", 0}}}}}}})),
        Object("Pick", Json::array({{{"type", "Outline"}, {"width", 6}, {"color", "#00FFFF"}, {"enabled", false}}})),
    })));
    auto* ramp = world.FindByName("Ramp")->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(ramp, nullptr);
    EXPECT_EQ(ramp->shape, engine::MeshShape::Wedge);
    EXPECT_TRUE(ramp->castShadow);
    // The third number of the scene's size, 8, has to reach the generated mesh and not just the
    // component's field.
    EXPECT_NEAR(ramp->GetMesh()->Bounds().Size().z, 8, 1e-5f);
    ASSERT_EQ(ramp->materials.size(), 2u);
    EXPECT_TRUE(ramp->GetMaterial(0)->transparent) << "a translucent colour makes a transparent material";
    // The last two hex digits are alpha: 0x80 is 128, or about 0.502.
    EXPECT_NEAR(ramp->GetMaterial(0)->color().a, 128 / 255.0f, 1e-5f);
    EXPECT_EQ(ramp->GetMaterial(1)->shader, engine::ShaderKind::Unlit);
    EXPECT_FALSE(ramp->GetMaterial(1)->transparent);
    EXPECT_TRUE(ramp->GetMaterial(1)->doubleSided);
    EXPECT_EQ(ramp->GetMaterial(1)->GetFloat("_Glow"), 2);
    EXPECT_EQ(ramp->GetMaterial(7), ramp->GetMaterial(1)) << "extra sub-meshes reuse the last material";

    auto* camera = world.FindByName("Eye")->GetComponent<engine::Camera>();
    EXPECT_EQ(camera->fieldOfView, 50);
    EXPECT_EQ(camera->depth, 2);
    EXPECT_NEAR(camera->clearColor.g, 0x20 / 255.0f, 1e-5f);

    // Pitching the light 90 degrees points it straight down.
    auto* sun = world.FindByName("Sun")->GetComponent<engine::DirectionalLight>();
    EXPECT_NEAR(sun->Direction().y, -1, 1e-5f);
    EXPECT_EQ(sun->intensity, 1.5f);

    auto* settings = engine::RenderSettings::FindActive(world);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->fogMode, engine::FogMode::ExponentialSquared);
    // Density 0.02 times distance 50 is 1, and exp(-1) is about 0.37. Squaring 1 changes nothing,
    // so the plain exponential would agree here; the mode is therefore checked separately above.
    EXPECT_NEAR(settings->FogVisibility(50), std::exp(-1.0f), 1e-5f);
    // _Rotation turns the sun about Y: 90 degrees from straight ahead (+Z) is to the right (+X).
    EXPECT_NEAR(settings->SunDirection().x, 1, 1e-5f);

    // A component loaded with enabled set to false is still created and can be found; only its
    // state differs.
    EXPECT_FALSE(world.FindByName("Pick")->GetComponent<engine::Outline>()->enabled());
    EXPECT_EQ(world.FindByName("Pick")->GetComponent<engine::Outline>()->width, 6);
}

TEST(RenderComponentData, BadNamesFailTheLoadWithTheReason) {
    // The component is the only one on the only object of its scene, and the message is a part of
    // the log text its load must leave.
    struct Case {
        Json component;
        const char* message;
    };
    // The third case fails on its key, "colour", where the loader reads "color"; the fourth
    // because 42 is neither a colour string nor an object.
    const Case cases[] = {
        {{{"type", "MeshRenderer"}, {"shape", "torus"}}, "unknown shape 'torus'"},
        {{{"type", "MeshRenderer"}, {"materials", Json::array({{{"shader", "toon"}}})}}, "unknown shader 'toon'"},
        {{{"type", "MeshRenderer"}, {"materials", Json::array({{{"colour", "#FFFFFF"}}})}}, "unknown material key"},
        {{{"type", "MeshRenderer"}, {"materials", Json::array({42})}}, "expected a material"},
        {{{"type", "RenderSettings"}, {"fogMode", "thick"}}, "unknown fog mode 'thick'"},
    };
    for (const Case& c : cases) {
        engine::World world;
        // The log is shared by all the worlds, so the mark is taken before the load to keep
        // earlier messages from counting.
        const uint64_t mark = engine::Log::NextSequence();
        EXPECT_FALSE(Load(world, Json::array({Object("Thing", Json::array({c.component}))}))) << c.message;
        EXPECT_TRUE(engine::Log::ContainsSince(c.message, mark)) << c.message;
    }
}

TEST(RenderComponentData, FogFadesAsItsModeSays) {
    // The settings stand alone, with no world or owner, as visibility depends only on these fields
    // and the distance.
    engine::RenderSettings s;
    EXPECT_EQ(s.FogVisibility(1000), 1) << "fog off hides nothing";
    s.fog = true;
    s.fogStart = 10;
    s.fogEnd = 110;
    EXPECT_EQ(s.FogVisibility(5), 1);
    // Linear fog, the mode a new component starts in: (110 - 60) / (110 - 10) is 0.5. Before the
    // start it is held at 1 and past the end at 0.
    EXPECT_NEAR(s.FogVisibility(60), 0.5f, 1e-6f);
    EXPECT_EQ(s.FogVisibility(200), 0);
    s.fogEnd = s.fogStart; // a zero-length fog is a wall, not a division by zero
    EXPECT_EQ(s.FogVisibility(9), 1);
    EXPECT_EQ(s.FogVisibility(11), 0);
    s.fogMode = engine::FogMode::Exponential;
    s.fogDensity = 0.1f;
    // The distance counts from the viewer and not from fogStart, which is still 10: 0.1 times 10
    // gives exp(-1), where counting from the start would give 1.
    EXPECT_NEAR(s.FogVisibility(10), std::exp(-1.0f), 1e-6f);
}

TEST(RenderActiveCamera, HighestDepthAmongEnabledCamerasOnActiveObjects) {
    engine::World world;
    // Puts each camera on an object of its own, so that switching one object off leaves the other
    // cameras alone.
    auto add = [&](const char* name, float depth) {
        auto* c = world.CreateObject(name)->AddComponent<engine::Camera>();
        c->depth = depth;
        return c;
    };
    // A world with no cameras gives null, so callers have to be ready for it.
    EXPECT_EQ(engine::Camera::FindActive(world), nullptr);
    auto* main = add("Main", 0);
    // Both ties have depth 1, and the one created first is expected to win.
    auto* first = add("FirstTie", 1);
    add("SecondTie", 1);
    auto* disabled = add("Disabled", 9);
    auto* hidden = add("Hidden", 8);
    // One camera is switched off itself, the other through its object. With depths 9 and 8 either
    // would win if its state were ignored.
    disabled->SetEnabled(false);
    hidden->Owner()->SetActive(false);
    EXPECT_EQ(engine::Camera::FindActive(world), first);
    first->Owner()->SetActive(false);
    world.FindByName("SecondTie")->SetActive(false);
    // With both ties off, depth 0 is the highest left.
    EXPECT_EQ(engine::Camera::FindActive(world), main);
    hidden->Owner()->SetActive(true);
    // Depth 8 wins as soon as its object is active again, while the camera at 9 stays out because
    // it is still disabled.
    EXPECT_EQ(engine::Camera::FindActive(world), hidden);
}

TEST(RenderActiveCamera, ProjectionFollowsTheWorldAxes) {
    // A camera at the origin looking along +Z: +X lands right, +Y up, and depth grows with Z.
    engine::World world;
    auto* camera = world.CreateObject("Eye")->AddComponent<engine::Camera>();
    // The view matrix stands on the right so that it is applied first, taking a world point into
    // camera space before the projection.
    const engine::Mat4 vp = camera->ProjectionMatrix(16.0f / 9.0f) * camera->ViewMatrix();
    // TransformPoint leaves out the perspective divide, so it is done here with the point's own w.
    auto ndc = [&](engine::Vec3 p) { return vp.TransformPoint(p) / vp.TransformW(p); };
    EXPECT_GT(ndc({1, 0, 10}).x, 0);
    EXPECT_GT(ndc({0, 1, 10}).y, 0);
    // The near plane maps to -1 and the far plane to 1, the depth range OpenGL clips to by
    // default.
    EXPECT_NEAR(ndc({0, 0, camera->nearClip}).z, -1, 1e-4f);
    EXPECT_NEAR(ndc({0, 0, camera->farClip}).z, 1, 1e-3f);
    EXPECT_LT(vp.TransformW({0, 0, -5}), 0) << "points behind the camera must be clipped";
    // Turning the camera right (yaw 90) brings +X to the centre of the view.
    camera->Owner()->SetLocalRotation(engine::Quat::Euler(0, 90, 0));
    // Both matrices are asked for again, since vp was computed before the turn. The aspect ratio
    // can be 1 because a point at the centre stays there at any ratio.
    const engine::Mat4 turned = camera->ProjectionMatrix(1) * camera->ViewMatrix();
    const engine::Vec3 p = turned.TransformPoint({10, 0, 0}) / turned.TransformW({10, 0, 0});
    EXPECT_NEAR(p.x, 0, 1e-4f);
    EXPECT_NEAR(p.y, 0, 1e-4f);
}

} // namespace
