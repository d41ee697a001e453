#pragma once
#include <algorithm>

namespace engine {

// Smallest half-extent or radius a shape is built with: Bullet misbehaves on zero-sized shapes.
inline constexpr float kMinShapeExtent = 1e-3f;

// Bullet's default 4 cm margin, shrunk for shapes too thin to hold it.
inline float ConvexMarginFor(float smallestHalfExtent) {
    return std::clamp(smallestHalfExtent * 0.25f, 1e-4f, 0.04f);
}

} // namespace engine
