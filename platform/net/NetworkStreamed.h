#pragma once

namespace platform::net {

class ByteReader;
class ByteWriter;

// A component whose state travels with its object's network view. The owner's copy writes
// it about ten times a second; every other copy reads it. A component finds out which side
// it is on from NetworkView::IsMine.
//
// ReadState gets exactly what WriteState wrote on the owner, from a peer that may be
// hostile: read through the reader (which fails safe on anything short or odd) and check
// Ok() before using what was read.
class NetworkStreamed {
public:
    virtual ~NetworkStreamed() = default;
    virtual void WriteState(ByteWriter& out) = 0;
    virtual void ReadState(ByteReader& in) = 0;
};

} // namespace platform::net
