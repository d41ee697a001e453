#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "engine/core/Behaviour.h"
#include "platform/net/NetworkStreamed.h"
#include "platform/net/RoomServerConfig.h"
#include "platform/vehicle/CarRecord.h"

namespace platform {

// A car's share of the online game: the owner streams its driver flags, pose, velocity and
// customization record; every other copy shows the car dressed as its owner has it, and once
// dressed, drops the physics that the owner's stream now drives. Disabled in single play.
class NetworkCarSync : public engine::Behaviour, public net::NetworkStreamed {
public:
    int CarId = 0;
    bool isMine = false;
    bool carHorn = false;
    bool isAvatarVisible = false; // the driver starts in the car; out on foot, peers see the avatar
    bool isAvatarJumping = false;
    bool isAvatarWalking = false;
    bool triggeredTuning = false;
    CarRecord record;
    double recordArrivalTime = 0; // unscaled seconds

    void OnFirstFrame() override;
    void OnFrame() override;
    void WriteState(net::ByteWriter& out) override;
    void ReadState(net::ByteReader& in) override;

    // Where a car was by a state its view streamed, for the room server, which checks hits
    // against it: the car's sync is the first part of a car's view state. Nullopt for a
    // state that is not a car's.
    static std::optional<engine::Vec3> PositionInViewState(std::span<const uint8_t> viewState);
    // A room server's settings for this game's cars: hits are checked against where the cars'
    // own states put them.
    static net::RoomServerConfig RoomServerSettings();

private:
    void FillOwnRecordOnce();
    void NameAfterView();
    void ApplyRecordOnce();
    void DropPhysics();
    CarRecordApplier* Applier() const;

    bool recordFilled_ = false;     // the owner's record holds the player's choices
    bool nameAwaitsViewId_ = false; // the owner's car is named after its view once numbered
};

} // namespace platform
