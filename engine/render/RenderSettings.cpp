/*
 * Holds a scene's fog and sky and answers questions about them: how much colour survives at a
 * distance, and where the sun stands. The sun's direction is worked out from the sky material on
 * each call, so turning the sky through `_Rotation` moves the sun with it.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/math/Angles.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {
// In the order of FogMode, since Read and Write cast between position and enum.
constexpr const char* kFogModeNames[] = {"linear", "exp", "exp2"};
} // namespace

void FieldCodec<FogMode>::Read(const Json& j, FogMode& out, const LoadContext& ctx) {
    std::string name;
    FieldCodec<std::string>::Read(j, name, ctx);
    for (size_t i = 0; i < std::size(kFogModeNames); ++i) {
        if (name == kFogModeNames[i]) {
            out = FogMode(i);
            return;
        }
    }
    ctx.Fail("unknown fog mode '" + name + "'; expected linear, exp or exp2");
}

Json FieldCodec<FogMode>::Write(const FogMode& mode) { return kFogModeNames[size_t(mode)]; }

RenderSettings::RenderSettings() : skyMaterial(DefaultSkyMaterial()) {}

MaterialRef RenderSettings::DefaultSkyMaterial() {
    // A new material on every call, so changing one scene's sky leaves the others' alone.
    auto m = std::make_shared<Material>();
    m->shader = ShaderKind::Sky;
    m->SetColor("_TopColor", {0.24f, 0.47f, 0.85f, 1});
    m->SetColor("_HorizonColor", {0.78f, 0.87f, 0.96f, 1});
    m->SetColor("_GroundColor", {0.40f, 0.42f, 0.45f, 1});
    m->SetColor("_SunColor", {1.0f, 0.95f, 0.80f, 1});
    m->SetFloat("_Rotation", 0);
    m->SetFloat("_SunHeight", 35);
    m->SetFloat("_SunSize", 4);
    return m;
}

float RenderSettings::FogVisibility(float distance) const {
    if (!fog) return 1;
    switch (fogMode) {
    case FogMode::Linear: {
        const float span = fogEnd - fogStart;
        // With no span to divide by, the fog becomes a wall at fogStart.
        if (span <= 1e-6f) return distance < fogStart ? 1.0f : 0.0f;
        // With fog from 30 to 300, a surface at 165 keeps (300 - 165) / 270 = 0.5 of its colour.
        return std::clamp((fogEnd - distance) / span, 0.0f, 1.0f);
    }
    case FogMode::Exponential: return std::exp(-fogDensity * distance);
    case FogMode::ExponentialSquared: {
        // With density 0.01 both exponential modes leave 0.37 at 100 m; at 200 m the plain one
        // leaves 0.14 and this one 0.02.
        const float d = fogDensity * distance;
        return std::exp(-d * d);
    }
    }
    return 1;
}

Vec3 RenderSettings::SunDirection() const {
    const Material* m = skyMaterial.get();
    // Without a material the same 35 degrees apply as in the default sky, giving about (0, 0.57,
    // 0.82).
    const float height = (m ? m->GetFloat("_SunHeight", 35) : 35) * kDegToRad;
    const float yaw = (m ? m->GetFloat("_Rotation", 0) : 0) * kDegToRad;
    // With no rotation the sun stands straight ahead (+Z).
    return Vec3{std::cos(height) * std::sin(yaw), std::sin(height), std::cos(height) * std::cos(yaw)}.Normalized();
}

RenderSettings* RenderSettings::FindActive(World& world) {
    for (RenderSettings* s : world.ActiveComponents<RenderSettings>())
        if (s->IsLive()) return s;
    return nullptr;
}

bool RenderSettings::TurnSkyWithGameTime(World& world, float degreesPerSecond) {
    RenderSettings* settings = FindActive(world);
    if (!settings || !settings->skyMaterial) return false;
    // Set from the total time rather than added to, so calling twice in a frame does no harm: at 2
    // degrees per second, 90 s gives 180. Any other holder of this material turns too.
    settings->skyMaterial->SetFloat("_Rotation", float(world.time().time) * degreesPerSecond);
    return true;
}

REFLECT_TYPE(RenderSettings) {
    FIELD(fog);
    FIELD(fogColor);
    FIELD(fogMode);
    FIELD(fogStart);
    FIELD(fogEnd);
    FIELD(fogDensity);
    FIELD(sky);
    FIELD(skyMaterial);
}

} // namespace engine
