#pragma once
#include "engine/math/Vec3.h"

namespace platform {

// How a car looks and is tuned, as its owner's device sends it to the other players.
struct CarRecord {
    engine::Vec3 carColor;            // r, g, b
    engine::Vec3 windowsColor;
    float windowsColorAlpha = 0;
    int carPrints = -1;
    int carStickers = -1;
    engine::Vec3 carStickersColor;
    float carStickersColorAlpha = 0;
    int carWheel = 0;
    engine::Vec3 carWheelsColor;
    float carWheelsColorAlpha = 0;
    int carEngine = -1;
    float carSuspFront = 0;
    float carSuspRear = 0;
    int carSpoilers = -1;
    int PlayAsCop = 0;
};

// What dresses a car from a record: the game's customization behaviour on the car implements
// it, so the network sync needs to know nothing of paint shops.
class CarRecordApplier {
public:
    virtual ~CarRecordApplier() = default;
    // The owner's record, from the player's saved choices for this car.
    virtual void FillRecord(CarRecord& record) = 0;
    // Dresses this copy of the car as the record says (done once per copy).
    virtual void ApplyRecord(const CarRecord& record) = 0;
    // The driver figure: shown while someone drives, walking when the driver is on foot.
    virtual void ShowAvatar(bool visible) = 0;
    virtual void SetAvatarWalking(bool walking) = 0;
};

} // namespace platform
