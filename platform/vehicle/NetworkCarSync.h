#pragma once
#include "CarRecord.h"
#include "core/Component.h"
#include "net/NetworkStreamed.h"

namespace platform {

// A car's share of the online game: the owner streams its driver flags, pose, velocity and
// customization record; every other copy shows the car dressed as its owner has it, and once
// dressed, drops the physics that the owner's stream now drives. Disabled in single play.
class NetworkCarSync : public engine::Behaviour, public net::NetworkStreamed {
public:
    int CarId = 0;
    bool isMine = false;
    bool carHorn = false;
    bool isAvatarVisible = true;
    bool isAvatarJumping = false;
    bool isAvatarWalking = false;
    bool triggeredTuning = false;
    CarRecord record;
    double recordArrivalTime = 0; // unscaled seconds

    void OnFirstFrame() override;
    void OnFrame() override;
    void WriteState(net::ByteWriter& out) override;
    void ReadState(net::ByteReader& in) override;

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
