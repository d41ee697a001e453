#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace platform::net {

// Appends little-endian fields to a byte buffer. The writer trusts its caller: the caps on
// lengths are checked by whoever builds a message, and the reader checks everything again.
class ByteWriter {
public:
    void U8(uint8_t v) { bytes_.push_back(v); }
    void U16(uint16_t v);
    void U32(uint32_t v);
    void U64(uint64_t v) {
        U32(uint32_t(v));
        U32(uint32_t(v >> 32));
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void F32(float v);
    void Bool(bool v) { U8(v ? 1 : 0); }
    void Vector(const engine::Vec3& v);
    void Rotation(const engine::Quat& q);
    // Up to 255 bytes behind a one-byte length.
    void ShortString(std::string_view text);
    // Up to 65535 bytes behind a two-byte length.
    void Blob(std::span<const uint8_t> data);
    void Raw(std::span<const uint8_t> data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }

    // Overwrites a two-byte length written earlier, once the size of what follows it is known.
    void PatchU16(size_t offset, uint16_t v);

    size_t Size() const { return bytes_.size(); }
    const std::vector<uint8_t>& Data() const { return bytes_; }
    std::vector<uint8_t> Take() { return std::move(bytes_); }
    void Clear() { bytes_.clear(); }

private:
    std::vector<uint8_t> bytes_;
};

} // namespace platform::net
