#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace platform::net {

// Reads what ByteWriter wrote, from bytes that may come from anyone. Every read is bounds
// checked; the first failure is remembered with its reason and every read after it returns a
// default, so a decoder can read a whole message and check Ok() once at the end.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}

    uint8_t U8();
    uint16_t U16();
    uint32_t U32();
    uint64_t U64() {
        const uint64_t low = U32();
        return low | (uint64_t(U32()) << 32);
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    // NaN and infinities are refused: no game value needs them and they poison whatever
    // arithmetic they reach.
    float F32();
    bool Bool();
    engine::Vec3 Vector();
    // Normalised; a rotation far from unit length is refused.
    engine::Quat Rotation();
    // Fails when the text is longer than `maxBytes` rather than cutting it.
    std::string ShortString(size_t maxBytes);
    std::vector<uint8_t> Blob(size_t maxBytes);
    std::span<const uint8_t> BlobView(size_t maxBytes);

    void Fail(std::string reason);
    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    size_t Remaining() const { return data_.size() - pos_; }
    bool AtEnd() const { return pos_ == data_.size(); }
    // Fails unless everything was read: trailing bytes mean the sender and we disagree.
    bool Finish();

private:
    bool Need(size_t n, const char* what);

    std::span<const uint8_t> data_;
    size_t pos_ = 0;
    std::string error_;
};

} // namespace platform::net
