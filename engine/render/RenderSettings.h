#pragma once
#include "engine/core/Behaviour.h"
#include "engine/render/MaterialCodec.h"

namespace engine {

class World;

enum class FogMode { Linear, Exponential, ExponentialSquared };

// Fog modes are written "linear", "exp" or "exp2" in scene data.
template <>
struct FieldCodec<FogMode> {
    static constexpr const char* kName = "fog mode";
    static void Read(const Json& j, FogMode& out, const LoadContext& ctx);
    static Json Write(const FogMode& mode);
};

// The scene's atmosphere: fog and the sky. One per scene; the first live one is used.
// The sky material's colours are "_TopColor", "_HorizonColor", "_GroundColor", "_SunColor";
// its floats "_Rotation" (degrees about Y, turning sky and sun), "_SunHeight" (degrees above
// the horizon) and "_SunSize" (degrees across).
class RenderSettings : public Behaviour {
public:
    RenderSettings();

    bool fog = false;
    Color fogColor{0.72f, 0.80f, 0.88f, 1};
    FogMode fogMode = FogMode::Linear;
    float fogStart = 30;      // metres, linear fog
    float fogEnd = 300;       // metres, linear fog
    float fogDensity = 0.01f; // per metre, exponential fog
    bool sky = true;
    MaterialRef skyMaterial;

    // Fraction of a surface's own colour left at `distance` metres (1 near, 0 lost in fog).
    float FogVisibility(float distance) const;
    // Unit vector from the ground towards the sky material's sun.
    Vec3 SunDirection() const;

    static RenderSettings* FindActive(World& world);
    // Turns the active scene's sky with game time, so it stands still while the game is paused;
    // false when the scene has no sky material to turn.
    static bool TurnSkyWithGameTime(World& world, float degreesPerSecond);
    static MaterialRef DefaultSkyMaterial();
};

} // namespace engine
