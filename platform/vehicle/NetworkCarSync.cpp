#include "platform/vehicle/NetworkCarSync.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/net/ByteReader.h"
#include "platform/net/ByteWriter.h"
#include "platform/net/NetworkView.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WheelCollider.h"

namespace platform {

using engine::Vec3;

CarRecordApplier* NetworkCarSync::Applier() const {
    for (const auto& c : Owner()->Components()) {
        if (c->IsPendingDestroy()) continue;
        if (auto* applier = dynamic_cast<CarRecordApplier*>(c.get())) return applier;
    }
    return nullptr;
}

void NetworkCarSync::OnFirstFrame() {
    auto* view = Owner()->GetComponent<net::NetworkView>();
    // A car that is not on the network is this device's own.
    isMine = !view || view->IsMine();
    if (!view) return;
    if (isMine) {
        FillOwnRecordOnce();
        // The police role is the car's own set-up (its gravity hub knows the avatars).
        if (record.PlayAsCop == 1) {
            if (engine::Component* hub = Owner()->GetComponentByTypeName("CarGravity"))
                engine::TypeRegistry::Get().Invoke(*hub, "ChangeToCop");
        }
        nameAwaitsViewId_ = true;
        NameAfterView();
    } else {
        // Shown to this player as another driver on the map.
        if (engine::Component* marker = Owner()->GetComponentByTypeName("ObjectToDrawOnMap"))
            engine::TypeRegistry::Get().Invoke(*marker, "ShowAsEnemy");
    }
}

void NetworkCarSync::OnFrame() {
    if (nameAwaitsViewId_) NameAfterView();
}

// The room numbers a spawn a moment after it is made; the car takes its number once it has it.
void NetworkCarSync::NameAfterView() {
    auto* view = Owner()->GetComponent<net::NetworkView>();
    if (!view || view->ViewID() == 0) return;
    nameAwaitsViewId_ = false;
    Owner()->SetName(Owner()->Name() + " " + std::to_string(view->ViewID()));
}

void NetworkCarSync::FillOwnRecordOnce() {
    if (recordFilled_) return;
    recordFilled_ = true;
    record.PlayAsCop = engine::PrefsStore::Instance().GetInt("PlayAsCop");
    if (CarRecordApplier* applier = Applier()) applier->FillRecord(record);
}

// Order on the wire: the avatar flags always; while the copy still simulates the car and has
// not been dressed yet, the pose, velocity and the whole record, then the horn and the role.
void NetworkCarSync::WriteState(net::ByteWriter& out) {
    // The spawn itself carries the first state, written before the car's first frame: a copy
    // dresses itself from the first record it reads, so that one must already be the player's.
    if (auto* view = Owner()->GetComponent<net::NetworkView>(); view && view->IsMine()) FillOwnRecordOnce();
    out.Bool(isAvatarVisible);
    out.Bool(isAvatarWalking);
    auto* body = Owner()->GetComponent<engine::Rigidbody>();
    out.Vector(Owner()->WorldPosition());
    out.Rotation(Owner()->WorldRotation());
    out.Vector(body ? body->Velocity() : Vec3{});
    out.Vector(record.carColor);
    out.Vector(record.windowsColor);
    out.F32(record.windowsColorAlpha);
    out.I32(record.carPrints);
    out.I32(record.carStickers);
    out.Vector(record.carStickersColor);
    out.F32(record.carStickersColorAlpha);
    out.I32(record.carWheel);
    out.Vector(record.carWheelsColor);
    out.F32(record.carWheelsColorAlpha);
    out.I32(record.carEngine);
    out.F32(record.carSuspFront);
    out.F32(record.carSuspRear);
    out.I32(record.carSpoilers);
    out.Bool(carHorn);
    out.I32(record.PlayAsCop);
}

net::RoomServerConfig NetworkCarSync::RoomServerSettings() {
    net::RoomServerConfig config;
    config.statePosition = PositionInViewState;
    return config;
}

std::optional<Vec3> NetworkCarSync::PositionInViewState(std::span<const uint8_t> viewState) {
    net::ByteReader whole(viewState);
    net::ByteReader in(whole.BlobView(viewState.size()));
    in.Bool(); // the avatar flags come first, as WriteState writes them
    in.Bool();
    const Vec3 position = in.Vector();
    if (!whole.Ok() || !in.Ok()) return std::nullopt;
    return position;
}

void NetworkCarSync::ReadState(net::ByteReader& in) {
    const bool visible = in.Bool();
    const bool walking = in.Bool();
    if (!in.Ok()) return;
    isAvatarVisible = visible;
    isAvatarWalking = walking;
    if (CarRecordApplier* applier = Applier()) {
        applier->ShowAvatar(isAvatarVisible);
        applier->SetAvatarWalking(isAvatarWalking);
    }
    // The owner always sends the whole state, so the horn is heard for as long as the car is
    // in the room, not just until the copy has been dressed.
    CarRecord incoming;
    in.Vector(); // pose and velocity travel for the smoother, which reads them from the view
    in.Rotation();
    in.Vector();
    incoming.carColor = in.Vector();
    incoming.windowsColor = in.Vector();
    incoming.windowsColorAlpha = in.F32();
    incoming.carPrints = in.I32();
    incoming.carStickers = in.I32();
    incoming.carStickersColor = in.Vector();
    incoming.carStickersColorAlpha = in.F32();
    incoming.carWheel = in.I32();
    incoming.carWheelsColor = in.Vector();
    incoming.carWheelsColorAlpha = in.F32();
    incoming.carEngine = in.I32();
    incoming.carSuspFront = in.F32();
    incoming.carSuspRear = in.F32();
    incoming.carSpoilers = in.I32();
    const bool horn = in.Bool();
    incoming.PlayAsCop = in.I32();
    if (!in.Ok()) return; // a short or odd record changes nothing
    carHorn = horn;
    if (carHorn) {
        if (engine::SceneObject* hornObject = Owner()->FindChild("HornSound")) {
            auto* hornSound = hornObject->GetComponent<engine::AudioSource>();
            if (hornSound && !hornSound->isPlaying()) hornSound->Play();
        }
    }
    if (triggeredTuning || !Owner()->GetComponent<VehicleController>()) return;
    record = incoming;
    recordArrivalTime = engine::World::Current().time().unscaledTime;
    ApplyRecordOnce();
}

void NetworkCarSync::ApplyRecordOnce() {
    if (triggeredTuning) return;
    triggeredTuning = true;
    if (CarRecordApplier* applier = Applier()) applier->ApplyRecord(record);
    if (!isMine) DropPhysics();
}

// The owner's stream moves this copy from now on; its own wheels and controller would only
// fight the smoother.
void NetworkCarSync::DropPhysics() {
    engine::World& world = engine::World::Current();
    engine::SceneObject* car = Owner();
    if (auto* controller = car->GetComponent<VehicleController>()) world.Destroy(controller);
    // Still a solid the local car can hit, but moved only by the stream, never by gravity.
    if (auto* body = car->GetComponent<engine::Rigidbody>()) body->isKinematic = true;
    car->VisitDepthFirst([&world](engine::SceneObject& o) {
        for (auto* wheel : o.GetComponents<WheelCollider>()) world.Destroy(wheel);
        for (const char* mover : {"AvatarController", "CharacterMotor"})
            if (engine::Component* c = o.GetComponentByTypeName(mover)) world.Destroy(c);
    });
    if (engine::SceneObject* driver = car->FindPath("Colliders/DriverCollider")) {
        if (!driver->Components().empty()) world.Destroy(driver->Components().front().get());
    }
}

REFLECT_TYPE(NetworkCarSync) {
    FIELD(CarId);
    FIELD(isMine);
    FIELD(carHorn);
    FIELD(isAvatarVisible);
    FIELD(isAvatarJumping);
    FIELD(isAvatarWalking);
    FIELD(triggeredTuning);
}

} // namespace platform
