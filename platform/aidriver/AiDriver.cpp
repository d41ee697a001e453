/*
 * Drives a car each frame by writing its controller's throttle, brake and steering, or by rolling
 * it along its lane on rails. OnFrame tests its cases in a fixed order, and the first that applies
 * ends the frame: put back on the road, backing off, newly stuck, on rails. Otherwise it picks a
 * point to aim at and a speed, lets the obstacle rays change both steering and speed, and then
 * applies them. One LaneFollower keeps the car's place in the lane graph for driving on wheels and
 * on rails alike, so it is started again whenever the car is put somewhere new.
 */
#include "platform/aidriver/AiDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/traffic/OnRails.h"
#include "platform/traffic/RoadGraphs.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "platform/vehicle/WheelCollider.h"

namespace platform {

using engine::Vec3;

namespace {
constexpr float kStuckSeconds = 1.5f;   // pressing on without moving this long: it is stuck
constexpr float kReverseSeconds = 1.3f; // then it backs off this long
constexpr float kFlippedSeconds = 2.0f; // on its side or roof this long: it is put back
constexpr float kHalfLength = 2.4f;     // metres from the car's middle to its front bumper
}

void AiDriver::OnFirstFrame() {
    car_ = Owner()->GetComponent<VehicleController>();
    random_.seed(uint32_t(seed));
    if (!car_) {
        engine::Log::Error("AiDriver on " + Owner()->Path() + " has no VehicleController");
        return;
    }
    car_->StartEngine();
    graph_ = roadsFile.empty() ? nullptr : RoadGraphs::Instance().Get(roadsFile);
    if (!graph_) return; // no roads: it still chases and flees straight, by its rays
    // At a junction: away from the target while fleeing, else any way.
    follower_.SetChooser([this](const LaneGraph& g, int, const std::vector<int>& choices) {
        const engine::SceneObject* from = Target();
        if (!fleeing_ || !from) return choices[std::uniform_int_distribution<size_t>(0, choices.size() - 1)(random_)];
        const Vec3 threat = from->WorldPosition();
        int best = choices.front();
        // Below any real distance, so the first choice is always taken before the others are
        // compared with it.
        float bestDistance = -1;
        for (int lane : choices) {
            // Where the turn leads: the end of the lane after it.
            const LaneGraph::Lane& c = g.At(lane);
            const int after = c.next.empty() ? lane : c.next.front();
            const float d = (g.PointAt(after, g.At(after).Length()) - threat).Horizontal().Length();
            if (d > bestDistance) {
                bestDistance = d;
                best = lane;
            }
        }
        return best;
    });
    const Vec3 heading = Owner()->Forward();
    const LaneGraph::Where w = graph_->Nearest(Owner()->WorldPosition(), &heading);
    follower_.Start(graph_, w.lane, w.s);
}

engine::SceneObject* AiDriver::Target() const {
    // Looked up on every call, so without a target of its own the car follows a change of the
    // player's active vehicle. Null when there is neither.
    if (engine::SceneObject* t = target.Get()) return t;
    VehicleSceneManager* scene = VehicleSceneManager::Instance();
    VehicleController* player = scene ? scene->activePlayerVehicle.Get() : nullptr;
    return player ? player->Owner() : nullptr;
}

void AiDriver::PutBackOnTheRoad() {
    engine::SceneObject* self = Owner();
    Vec3 position = self->WorldPosition();
    Vec3 heading = self->Forward().Horizontal();
    if (graph_) {
        const LaneGraph::Where w = graph_->Nearest(position, &heading);
        if (w.lane >= 0) {
            position = w.point;
            heading = graph_->DirectionAt(w.lane, w.s);
            follower_.Start(graph_, w.lane, w.s);
        }
    }
    // A car standing on its nose or tail has almost no horizontal heading, and normalising that
    // would give no usable direction.
    if (heading.LengthSquared() < 1e-4f) heading = Vec3::Forward();
    self->SetWorldPosition(position + Vec3{0, 0.6f, 0});
    self->SetWorldRotation(engine::Quat::LookRotation(heading.Normalized()));
    if (engine::Rigidbody* body = car_ ? car_->Body() : nullptr) {
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
    ++recoveries;
    mode = "recover";
    // Cleared so that time counted before the move cannot set off another recovery or a reverse.
    flippedSeconds_ = stuckSeconds_ = reverseSeconds_ = 0;
}

float AiDriver::AvoidObstacles(VehicleController& car, const engine::SceneObject* target, float& limitKmh) const {
    engine::SceneObject* self = Owner();
    const Vec3 forward = self->Forward().Horizontal().Normalized();
    const Vec3 right = self->Right().Horizontal().Normalized();
    const Vec3 origin = self->WorldPosition() + Vec3{0, 0.7f, 0} + forward * kHalfLength;
    const float v = std::max(0.0f, car.speed / 3.6f);
    // The rays lengthen with speed: at 36 km/h, v is 10 and they reach 16 m.
    const float reach = 5.0f + v * 1.1f;
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Get();
    const engine::Rigidbody* own = car.Body();
    const engine::Rigidbody* targetBody = target ? target->GetComponent<engine::Rigidbody>() : nullptr;
    auto cast = [&](const Vec3& direction) {
        auto hit = physics.Raycast(origin, direction, reach, engine::kAllLayers, false, own);
        // The one it chases is no obstacle: it means to reach it.
        if (!hit || (chases && targetBody && hit->rigidbody == targetBody)) return reach;
        return hit->distance;
    };
    const float ahead = cast(forward);
    const float left = cast((forward - right * 0.45f).Normalized());
    const float rightSide = cast((forward + right * 0.45f).Normalized());
    float steer = 0;
    if (ahead < reach) {
        // The speed from which braking at 6 m/s² stops 2.5 m short of the obstacle, plus 8 km/h so
        // that the car still creeps. With 10 m ahead: sqrt(12 * 7.5) is 9.5 m/s, or 34 km/h, so
        // the limit is about 42.
        limitKmh = std::min(limitKmh, std::sqrt(2 * 6.0f * std::max(0.0f, ahead - 2.5f)) * 3.6f + 8);
        steer += left > rightSide ? -0.7f : 0.7f;
    }
    // Negative steers left. Each side ray pushes away from its own side, from nothing at full
    // reach up to 0.5 at contact; the sum may pass 1, and OnFrame clamps it.
    if (left < reach) steer += 0.5f * (1 - left / reach);
    if (rightSide < reach) steer -= 0.5f * (1 - rightSide / reach);
    return steer;
}

void AiDriver::SoundTheTyres(const VehicleController& car) {
    engine::AudioSource* sound = skidSound.Get();
    if (!sound) return;
    float slip = 0;
    for (const auto& ref : car.allWheelColliders)
        if (const WheelCollider* w = ref.Get(); w && w->isGrounded()) slip = std::max(slip, std::abs(w->SidewaysSlip()));
    // Silent up to a slip of 2 and full from 7; a slip of 4.5 gives 0.5, so a volume of 0.4.
    const float loudness = std::clamp((slip - 2.0f) / 5.0f, 0.0f, 1.0f);
    sound->volume = loudness * 0.8f;
    if (loudness > 0.05f && !sound->isPlaying()) sound->Play();
    else if (loudness <= 0.05f && sound->isPlaying()) sound->Stop();
}

void AiDriver::OnFrame() {
    VehicleController* car = car_.Get();
    if (!car || car->DrivenFromThisDevice()) return;
    engine::SceneObject* self = Owner();
    const float dt = engine::World::Current().time().deltaTime;
    SoundTheTyres(*car);

    // On its side or roof: a while, then back on the road; at once if it fell out of the world.
    flippedSeconds_ = self->Up().y < 0.35f ? flippedSeconds_ + dt : 0;
    // An Up().y under 0.35 is a tilt of more than about 70 degrees; a single frame above that
    // restarts the count.
    if (flippedSeconds_ > kFlippedSeconds || self->WorldPosition().y < -20) {
        PutBackOnTheRoad();
        return;
    }
    if (reverseSeconds_ > 0) {
        reverseSeconds_ -= dt;
        mode = "reverse";
        car->throttleInput = car->handbrakeInput = 0;
        car->brakeInput = 1; // at rest the brake pedal drives it backwards
        // Opposite lock in reverse keeps turning the nose the way the car was trying to go.
        car->steerInput = -lastSteer_;
        return;
    }
    // Reads the throttle left from the previous frame, so a car held at rest without throttle
    // never counts as stuck.
    const bool pressing = car->throttleInput > 0.3f && std::abs(car->speed) < 3;
    stuckSeconds_ = pressing ? stuckSeconds_ + dt : 0;
    if (stuckSeconds_ > kStuckSeconds) {
        stuckSeconds_ = 0;
        reverseSeconds_ = kReverseSeconds;
        return;
    }

    engine::SceneObject* target = Target();
    const Vec3 position = self->WorldPosition();
    // Without a target the huge distance keeps `aware` false, which is what lets the pursuit
    // branch use `target` unchecked.
    const float distance = target ? (target->WorldPosition() - position).Horizontal().Length() : 1e9f;
    if (KeepToTheRails(*car, distance)) return;
    const bool aware = distance < awareDistance;
    const bool wasFleeing = fleeing_;
    fleeing_ = aware && !chases;
    // The junction chooser reads fleeing_, so lanes planned under the old rule have to be chosen
    // again, after the flag is set.
    if (fleeing_ != wasFleeing) follower_.Replan();

    float kmh = cruiseKmh;
    Vec3 aim;
    if (aware && chases) {
        // Where the target will be in a moment, and no faster than it once alongside.
        mode = "pursue";
        Vec3 lead;
        // Leads by up to one second of the target's travel: the full second from 30 m, half of it
        // at 15 m.
        if (const auto* body = target->GetComponent<engine::Rigidbody>()) lead = body->Velocity().Horizontal() * std::min(1.0f, distance / 30.0f);
        aim = target->WorldPosition() + lead;
        kmh = chaseKmh;
        if (distance < 15) {
            const auto* other = target->GetComponent<VehicleController>();
            // Within 15 m the limit is the target's speed plus 20 km/h; a target without a
            // controller counts as standing still.
            kmh = std::min(chaseKmh, (other ? std::abs(other->speed) : 0.0f) + 20);
        }
    } else if (follower_.Started()) {
        mode = fleeing_ ? "flee" : "wander";
        if (!follower_.Track(position, 20)) {
            const Vec3 heading = self->Forward();
            const LaneGraph::Where w = follower_.Graph()->Nearest(position, &heading);
            follower_.Start(graph_, w.lane, w.s);
        }
        const float v = std::max(0.0f, car->speed / 3.6f);
        // Looks farther ahead the faster it goes: 9.5 m at 36 km/h, never under 6 m or over 20 m.
        aim = follower_.PointAhead(std::clamp(5.0f + v * 0.45f, 6.0f, 20.0f));
        const LaneGraph& graph = *follower_.Graph();
        const float laneKmh = graph.At(follower_.Lane()).speed * 3.6f;
        kmh = fleeing_ ? std::max(laneKmh * 1.6f, chaseKmh * 0.75f) : std::min(cruiseKmh, laneKmh);
        // Slower into the bends ahead, harder when it flees.
        const auto& plan = follower_.Plan();
        if (plan.size() > 1) {
            const float d = follower_.DistanceToEndOf(0);
            const float bend = graph.At(plan[1]).speed * 3.6f * (fleeing_ ? 1.5f : 1.0f);
            // The highest speed from which braking at 5 m/s² reaches the next lane's speed by the
            // end of this one. For a bend of 36 km/h that is 30 m away: sqrt(100 + 300) is 20 m/s,
            // or 72 km/h.
            kmh = std::min(kmh, std::sqrt(bend / 3.6f * bend / 3.6f + 2 * 5.0f * std::max(0.0f, d)) * 3.6f);
        }
    } else {
        // No roads: straight away from the target, or at rest while it is far.
        mode = fleeing_ ? "flee" : "wander";
        // Fleeing, it aims at the target's position mirrored through its own.
        aim = target && fleeing_ ? position * 2 - target->WorldPosition() : position + self->Forward() * 10;
        if (!fleeing_) kmh = 0;
    }
    float steer = LaneFollower::SteerToward(*car, aim);
    // Must come before HoldSpeed, since it lowers `kmh` through the reference.
    steer += AvoidObstacles(*car, target, kmh);
    car->steerInput = lastSteer_ = std::clamp(steer, -1.0f, 1.0f);
    LaneFollower::HoldSpeed(*car, kmh);
}

bool AiDriver::KeepToTheRails(VehicleController& car, float distance) {
    if (!follower_.Started()) return false;
    // Two thresholds stop the car from switching back and forth. With the default distances `far`
    // is 110 m: it goes on the rails from 125 m and may leave them below 110 m, before the target
    // is near enough to react to.
    const float far = std::max(railDistance, awareDistance + 20);
    bool railed = OnRails::IsOn(car);
    // Near enough to drive on its wheels, once it is clear of any car it passed through.
    if (railed && distance < far && OnRails::TakeOffWhenClear(car, railSpeed_)) return false;
    if (!railed) {
        if (distance < far + 15 || fleeing_) return false;
        railSpeed_ = std::max(0.0f, car.speed / 3.6f);
        // The height above the lane is measured once, on going onto the rails, and kept for the
        // whole ride.
        railHeight_ = std::clamp(Owner()->WorldPosition().y - follower_.Graph()->PointAt(follower_.Lane(), follower_.S()).y,
                                 0.0f, 0.6f);
        OnRails::PutOn(car);
    }
    mode = "wander";
    // Far off it moves every third frame, the frames' worth at a time.
    railSeconds_ += engine::World::Current().time().deltaTime;
    // A skipped frame still returns true, so OnFrame writes no inputs, and its time stays in
    // railSeconds_ for the next move. The seed spreads cars over different frames.
    if (distance > far * 1.5f && (engine::World::Current().time().frameCount + uint64_t(seed)) % 3 != 0) return true;
    const float dt = railSeconds_;
    railSeconds_ = 0;
    const LaneGraph& graph = *follower_.Graph();
    float ms = std::min(cruiseKmh / 3.6f, graph.At(follower_.Lane()).speed);
    const auto& plan = follower_.Plan();
    if (plan.size() > 1) {
        const float bend = graph.At(plan[1]).speed;
        ms = std::min(ms, std::sqrt(bend * bend + 2 * 5.0f * std::max(0.0f, follower_.DistanceToEndOf(0))));
    }
    OnRails::Roll(car, follower_, railSpeed_, ms, dt, railHeight_);
    return true;
}

REFLECT_TYPE(AiDriver) {
    FIELD(roadsFile);
    FIELD(target);
    FIELD(chases);
    FIELD(awareDistance);
    FIELD(cruiseKmh);
    FIELD(chaseKmh);
    FIELD(skidSound);
    FIELD(railDistance);
    FIELD(seed);
    FIELD(mode);
    FIELD(recoveries);
    METHOD(PutBackOnTheRoad);
}

} // namespace platform
