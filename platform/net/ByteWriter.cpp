/*
 * Appends fields to one growing buffer, lowest byte first; vectors and rotations are runs of
 * floats, while text and blocks carry their length in front. Widths and order must match what
 * ByteReader expects.
 */
#include "platform/net/ByteWriter.h"

#include <cstring>

namespace platform::net {

void ByteWriter::U16(uint16_t v) {
    bytes_.push_back(uint8_t(v));
    bytes_.push_back(uint8_t(v >> 8));
}

void ByteWriter::U32(uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(uint8_t(v >> shift));
}

void ByteWriter::F32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    U32(bits);
}

void ByteWriter::Vector(const engine::Vec3& v) {
    F32(v.x);
    F32(v.y);
    F32(v.z);
}

void ByteWriter::Rotation(const engine::Quat& q) {
    F32(q.x);
    F32(q.y);
    F32(q.z);
    F32(q.w);
}

void ByteWriter::ShortString(std::string_view text) {
    // Cut rather than refused, so the length byte agrees with the bytes that follow: 300 bytes
    // become 255.
    const size_t n = text.size() > 255 ? 255 : text.size();
    U8(uint8_t(n));
    bytes_.insert(bytes_.end(), text.begin(), text.begin() + long(n));
}

void ByteWriter::Blob(std::span<const uint8_t> data) {
    const size_t n = data.size() > 65535 ? 65535 : data.size();
    U16(uint16_t(n));
    bytes_.insert(bytes_.end(), data.begin(), data.begin() + long(n));
}

void ByteWriter::PatchU16(size_t offset, uint16_t v) {
    // An offset without room for both bytes changes nothing.
    if (offset + 2 > bytes_.size()) return;
    bytes_[offset] = uint8_t(v);
    bytes_[offset + 1] = uint8_t(v >> 8);
}

} // namespace platform::net
