#pragma once
#include <optional>
#include <span>
#include <vector>

#include "engine/math/Vec3.h"

// Where an online car drops in over the spawn point. The drawn spot is kept while no other car
// stands within a car's footprint of it; otherwise the car takes the nearest clear one of the
// area's other drop-in spots, so two players who come at once never land on each other.
// Spots and cars are world positions; only the horizontal distance counts, as a car falling
// onto another lands on its roof whatever the heights.
class DropInSpot {
public:
    DropInSpot(std::vector<engine::Vec3> spots, float clearanceMeters)
        : spots_(std::move(spots)), clearanceMeters_(clearanceMeters) {}

    // Whether a car stands within the footprint of spot `index`.
    bool IsTaken(size_t index, std::span<const engine::Vec3> cars) const;
    // The index of the first spot (the drawn one) when it is clear, else of the clear spot
    // nearest to it; none when every spot is taken.
    std::optional<size_t> Choose(std::span<const engine::Vec3> cars) const;

private:
    std::vector<engine::Vec3> spots_;
    float clearanceMeters_;
};
