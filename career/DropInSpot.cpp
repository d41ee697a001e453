/*
 * Scans the spots for the clear one nearest to spot 0, which wins when clear because its own
 * distance is 0.
 */
#include "career/DropInSpot.h"

#include <cmath>
#include <limits>

namespace {
float HorizontalDistance(const engine::Vec3& a, const engine::Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
} // namespace

bool DropInSpot::IsTaken(size_t index, std::span<const engine::Vec3> cars) const {
    if (index >= spots_.size()) return false;
    for (const engine::Vec3& car : cars)
        if (HorizontalDistance(spots_[index], car) < clearanceMeters_) return true;
    return false;
}

std::optional<size_t> DropInSpot::Choose(std::span<const engine::Vec3> cars) const {
    // Stays empty when there are no spots or all are taken.
    std::optional<size_t> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < spots_.size(); ++i) {
        if (IsTaken(i, cars)) continue;
        const float d = HorizontalDistance(spots_[i], spots_[0]);
        // Strictly less, so of two equally near spots the lower index is kept.
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}
