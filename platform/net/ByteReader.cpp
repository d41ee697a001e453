/*
 * Decodes little-endian fields from a borrowed byte span, moving one read position forward. Need
 * compares a field's size with what remains before its bytes are touched, and larger values are
 * built from smaller reads. Failure is sticky: the error text doubles as the state, and once it is
 * set Need refuses, so the position stops moving.
 */
#include "platform/net/ByteReader.h"

#include <cmath>
#include <cstring>

namespace platform::net {

bool ByteReader::Need(size_t n, const char* what) {
    if (!Ok()) return false;
    if (Remaining() < n) {
        Fail(std::string("truncated ") + what);
        return false;
    }
    return true;
}

void ByteReader::Fail(std::string reason) {
    // An empty error_ means success, so an empty reason is replaced; later failures do not
    // overwrite the first.
    if (Ok()) error_ = reason.empty() ? "invalid data" : std::move(reason);
}

uint8_t ByteReader::U8() {
    if (!Need(1, "byte")) return 0;
    return data_[pos_++];
}

uint16_t ByteReader::U16() {
    if (!Need(2, "16-bit field")) return 0;
    uint16_t v = uint16_t(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
}

uint32_t ByteReader::U32() {
    if (!Need(4, "32-bit field")) return 0;
    uint32_t v = 0;
    // Starts from the last byte, which is the highest: 78 56 34 12 gives 0x12345678.
    for (int i = 3; i >= 0; --i) v = (v << 8) | data_[pos_ + size_t(i)];
    pos_ += 4;
    return v;
}

float ByteReader::F32() {
    uint32_t bits = U32();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    if (!std::isfinite(v)) {
        Fail("number is not finite");
        return 0;
    }
    return v;
}

bool ByteReader::Bool() {
    uint8_t v = U8();
    if (v > 1) Fail("flag is neither 0 nor 1");
    return v == 1;
}

engine::Vec3 ByteReader::Vector() {
    engine::Vec3 v;
    v.x = F32();
    v.y = F32();
    v.z = F32();
    return Ok() ? v : engine::Vec3{};
}

engine::Quat ByteReader::Rotation() {
    engine::Quat q;
    q.x = F32();
    q.y = F32();
    q.z = F32();
    q.w = F32();
    if (!Ok()) return engine::Quat::Identity();
    const float lengthSquared = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    // Finite components can still square to infinity, which fails the upper bound. The accepted
    // lengths run from about 0.89 to 1.10.
    if (!(lengthSquared > 0.8f && lengthSquared < 1.2f)) {
        Fail("rotation is not a unit quaternion");
        return engine::Quat::Identity();
    }
    return q.Normalized();
}

std::string ByteReader::ShortString(size_t maxBytes) {
    const size_t n = U8();
    if (!Ok()) return {};
    if (n > maxBytes) {
        Fail("text of " + std::to_string(n) + " bytes is longer than " + std::to_string(maxBytes));
        return {};
    }
    if (!Need(n, "text")) return {};
    std::string s(reinterpret_cast<const char*>(data_.data() + pos_), n);
    pos_ += n;
    return s;
}

std::span<const uint8_t> ByteReader::BlobView(size_t maxBytes) {
    const size_t n = U16();
    if (!Ok()) return {};
    if (n > maxBytes) {
        Fail("block of " + std::to_string(n) + " bytes is larger than " + std::to_string(maxBytes));
        return {};
    }
    if (!Need(n, "block")) return {};
    // The view borrows the reader's input bytes and is valid only as long as they are.
    auto view = data_.subspan(pos_, n);
    pos_ += n;
    return view;
}

std::vector<uint8_t> ByteReader::Blob(size_t maxBytes) {
    auto view = BlobView(maxBytes);
    return {view.begin(), view.end()};
}

bool ByteReader::Finish() {
    if (Ok() && !AtEnd()) Fail(std::to_string(Remaining()) + " unexpected trailing bytes");
    return Ok();
}

} // namespace platform::net
