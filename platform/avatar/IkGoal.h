#pragma once
#include <array>

#include "engine/ui/UiEnumCodec.h"

namespace platform::avatar {

// The limbs the avatar's inverse kinematics can place: hands and feet go to their targets,
// elbows and knees bend towards theirs.
enum class IkGoal { LeftFoot, RightFoot, LeftHand, RightHand, LeftKnee, RightKnee, LeftElbow, RightElbow };
inline constexpr int kIkGoalCount = 8;

inline constexpr std::array<const char*, kIkGoalCount> kIkGoalNames = {
    "LeftFoot", "RightFoot", "LeftHand", "RightHand", "LeftKnee", "RightKnee", "LeftElbow", "RightElbow"};

} // namespace platform::avatar

// Scene data names a goal ("LeftHand"); its number works too.
template <>
struct engine::FieldCodec<platform::avatar::IkGoal> {
    static constexpr const char* kName = "limb goal";
    static void Read(const Json& j, platform::avatar::IkGoal& out, const LoadContext& ctx) {
        UiEnumCodec<platform::avatar::IkGoal, platform::avatar::kIkGoalCount>::Read(j, out, ctx,
                                                                                    platform::avatar::kIkGoalNames);
    }
    static Json Write(const platform::avatar::IkGoal& v) {
        return UiEnumCodec<platform::avatar::IkGoal, platform::avatar::kIkGoalCount>::Write(
            v, platform::avatar::kIkGoalNames);
    }
};
