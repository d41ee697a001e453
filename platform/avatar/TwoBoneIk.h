#pragma once
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace platform::avatar {

// Where the middle joint (elbow, knee) and the end (hand, foot) of a two-bone limb go so the end
// reaches `target`, the bones keeping their lengths and the limb bending in the plane of the
// root, the target and `pole` (the middle joint on the pole's side). A target out of reach is
// pointed at with the limb straight; one nearer than the bones allow, reached as near as they
// can fold.
struct TwoBoneSolution {
    engine::Vec3 middle;
    engine::Vec3 end;
    bool reached = false;
};
TwoBoneSolution SolveTwoBone(const engine::Vec3& root, const engine::Vec3& middle, const engine::Vec3& end,
                             const engine::Vec3& target, const engine::Vec3& pole);

// The smallest rotation turning direction `from` onto `to` (neither need be unit length).
engine::Quat FromToRotation(const engine::Vec3& from, const engine::Vec3& to);

} // namespace platform::avatar
