#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/BlobShadows.h"

namespace engine {

// Shadow receivers filed by the ground cells (x, z) their bounds cover, so a caster looks only
// at what lies straight below it. Receivers too wide to file cheaply (a whole ground plane) are
// kept on one list that every query sees.
class ShadowReceiverGrid {
public:
    static constexpr float kCellMeters = 16;

    void Clear();
    void Add(const ShadowReceiver& receiver);
    bool Empty() const { return receivers_.empty(); }
    // Appends the receivers whose bounds may hold the ground point (x, z).
    void Below(float x, float z, std::vector<const ShadowReceiver*>& out) const;

private:
    static int64_t Key(int cellX, int cellZ) { return (int64_t(cellX) << 32) ^ uint32_t(cellZ); }
    static int CellOf(float metres);

    std::vector<ShadowReceiver> receivers_;
    std::unordered_map<int64_t, std::vector<uint32_t>> cells_;
    std::vector<uint32_t> wide_;
};

} // namespace engine
