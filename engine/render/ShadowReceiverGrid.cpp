/*
 * Keeps one copy of each accepted receiver and files its index, either in the cells its bounds
 * touch or on the wide list. A point query joins the wide list with a single cell's list, and both
 * sides compute the cell the same way. Query results point into receivers_, so they hold only
 * until the next Add or Clear.
 */
#include "engine/render/ShadowReceiverGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Filing a receiver in more cells than this costs more than testing it against every caster.
constexpr int kMaxCellsPerReceiver = 64;

} // namespace

int ShadowReceiverGrid::CellOf(float metres) {
    const float cell = std::floor(metres / kCellMeters);
    return std::isfinite(cell) ? int(std::clamp(cell, -1e6f, 1e6f)) : 0;
}

void ShadowReceiverGrid::Clear() {
    receivers_.clear();
    cells_.clear();
    wide_.clear();
}

void ShadowReceiverGrid::Add(const ShadowReceiver& receiver) {
    const Bounds& b = receiver.worldBounds;
    if (!receiver.mesh || b.IsEmpty() || !IsFinite(b.min) || !IsFinite(b.max)) return;
    const uint32_t index = uint32_t(receivers_.size());
    receivers_.push_back(receiver);
    const int x0 = CellOf(b.min.x), x1 = CellOf(b.max.x), z0 = CellOf(b.min.z), z1 = CellOf(b.max.z);
    // A 100 m square from the origin spans cells 0 to 6, 49 entries; a 130 m one spans 0 to 8, and
    // its 81 entries send it to wide_.
    if (int64_t(x1 - x0 + 1) * int64_t(z1 - z0 + 1) > kMaxCellsPerReceiver) {
        wide_.push_back(index);
        return;
    }
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) cells_[Key(x, z)].push_back(index);
}

void ShadowReceiverGrid::Below(float x, float z, std::vector<const ShadowReceiver*>& out) const {
    if (receivers_.empty()) return;
    for (uint32_t i : wide_) out.push_back(&receivers_[i]);
    const auto it = cells_.find(Key(CellOf(x), CellOf(z)));
    if (it == cells_.end()) return;
    for (uint32_t i : it->second) out.push_back(&receivers_[i]);
}

} // namespace engine
