#pragma once
#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "platform/net/NetworkStreamed.h"
#include "platform/net/PoseBuffer.h"

namespace platform::net {

class NetworkView;

// Streams its object's pose, and that of the children it is told about (wheels, a steering
// wheel), from the owner's copy, and moves every other copy smoothly between the received
// poses. Remote copies are shown `interpolationDelay` seconds in the past, so there is nearly
// always a pose on each side to blend between; when poses stop coming, the copy coasts on for
// at most `extrapolationLimit` seconds and then waits. A jump of more than `teleportDistance`
// (a respawn) is taken at once instead of sliding across the map.
class MotionSmoother : public engine::Behaviour, public NetworkStreamed {
public:
    float interpolationDelay = 0.15f; // one and a half send intervals at 10 Hz
    float extrapolationLimit = 0.3f;
    float teleportDistance = 30.0f;
    std::vector<engine::Ref<engine::SceneObject>> children;

    void TrackChild(engine::SceneObject* child) { children.emplace_back(child); }

    void WriteState(ByteWriter& out) override;
    void ReadState(ByteReader& in) override;
    void OnLateFrame() override;

    // The state layout, for anything that must speak it without the component (tools, tests).
    static void WritePose(ByteWriter& out, const Pose& root, std::span<const Pose> children);

    const PoseBuffer& Buffer() const { return buffer_; }

private:
    NetworkView* View() const;
    double LocalTime() const;

    PoseBuffer buffer_;
    double clockOffset_ = 0; // local time minus the owner's, at the fastest delivery seen
    bool haveOffset_ = false;
};

} // namespace platform::net
