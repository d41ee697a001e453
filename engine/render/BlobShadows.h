#pragma once
#include <optional>
#include <span>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/render/Mesh.h"

namespace engine {

class SceneObject;

// Something a blob shadow can land on: a mesh as placed in the world.
struct ShadowReceiver {
    const Mesh* mesh = nullptr;
    Mat4 world;
    Bounds worldBounds;
    const SceneObject* owner = nullptr; // its object: a caster never shadows its own body's tree
};

// A soft dark disc lying on a surface.
struct BlobShadow {
    Vec3 position; // on the surface, metres
    Vec3 normal;   // the surface's, unit length
    float radius = 0;
    float darkness = 0; // 0..1 at the centre
};

// Where the contact shadow of an object goes (`casterBody`: see ShadowCasterBody): straight below the middle of its bounds, on the
// first surface a downward ray meets, fading and spreading as the object rises (a car in a
// jump), and gone beyond `maxHeight` metres.
class BlobShadows {
public:
    static constexpr float kMaxHeight = 12;
    static std::optional<BlobShadow> Place(const Bounds& casterWorldBounds, const SceneObject* casterBody,
                                           std::span<const ShadowReceiver* const> receivers);
    static std::optional<BlobShadow> Place(const Bounds& casterWorldBounds, const SceneObject* casterBody,
                                           const std::vector<ShadowReceiver>& receivers);
};

} // namespace engine
