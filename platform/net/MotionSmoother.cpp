#include "platform/net/MotionSmoother.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/net/ByteReader.h"
#include "platform/net/ByteWriter.h"
#include "platform/net/NetworkView.h"

namespace platform::net {

namespace {
constexpr size_t kMaxChildren = 16;
}

NetworkView* MotionSmoother::View() const { return Owner() ? Owner()->GetComponentInParent<NetworkView>() : nullptr; }

double MotionSmoother::LocalTime() const { return engine::World::Current().time().unscaledTime; }

void MotionSmoother::WritePose(ByteWriter& out, const Pose& root, std::span<const Pose> childPoses) {
    out.Vector(root.position);
    out.Rotation(root.rotation);
    const size_t n = std::min(childPoses.size(), kMaxChildren);
    out.U8(uint8_t(n));
    for (size_t i = 0; i < n; ++i) {
        out.Vector(childPoses[i].position);
        out.Rotation(childPoses[i].rotation);
    }
}

void MotionSmoother::WriteState(ByteWriter& out) {
    engine::SceneObject* o = Owner();
    std::vector<Pose> poses;
    for (const auto& ref : children) {
        engine::SceneObject* child = ref.Get();
        poses.push_back(child ? Pose{child->LocalPosition(), child->LocalRotation()} : Pose{});
    }
    // The root travels in world space: the owner's copy may hang under a spawn point that the
    // other copies, built at the scene's root, do not have. Children stay relative to the root.
    WritePose(out, {o->WorldPosition(), o->WorldRotation()}, poses);
}

void MotionSmoother::ReadState(ByteReader& in) {
    PoseSample sample;
    sample.root.position = in.Vector();
    sample.root.rotation = in.Rotation();
    const size_t n = in.U8();
    if (n > kMaxChildren) in.Fail("too many child poses");
    for (size_t i = 0; i < n && in.Ok(); ++i) sample.children.push_back({in.Vector(), in.Rotation()});
    NetworkView* view = View();
    if (!in.Ok() || !view) return;
    sample.time = view->ReceivedStateTime();

    // The owner's clock is not ours. The smallest difference seen belongs to the quickest
    // delivery; it is followed down at once and up only slowly, so jitter does not shake the
    // replay while clock drift is still tracked.
    const double offset = LocalTime() - sample.time;
    if (!haveOffset_ || offset < clockOffset_) clockOffset_ = offset;
    else clockOffset_ += (offset - clockOffset_) * 0.01;
    haveOffset_ = true;

    const PoseSample* newest = buffer_.Newest();
    if (newest && engine::Distance(newest->root.position, sample.root.position) > teleportDistance) buffer_.Clear();
    buffer_.Add(std::move(sample));
}

void MotionSmoother::OnLateFrame() {
    NetworkView* view = View();
    if (!view || view->IsMine() || buffer_.Size() == 0) return;
    PoseSample pose;
    const double replayTime = LocalTime() - clockOffset_ - interpolationDelay;
    if (!buffer_.Evaluate(replayTime, extrapolationLimit, pose)) return;
    engine::SceneObject* o = Owner();
    o->SetWorldPosition(pose.root.position);
    o->SetWorldRotation(pose.root.rotation);
    for (size_t i = 0; i < children.size() && i < pose.children.size(); ++i) {
        if (engine::SceneObject* child = children[i].Get()) {
            child->SetLocalPosition(pose.children[i].position);
            child->SetLocalRotation(pose.children[i].rotation);
        }
    }
}

REFLECT_TYPE(MotionSmoother) {
    FIELD(interpolationDelay);
    FIELD(extrapolationLimit);
    FIELD(teleportDistance);
    FIELD(children);
}

} // namespace platform::net
