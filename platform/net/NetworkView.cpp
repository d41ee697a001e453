/*
 * Carries an object's streamed state and remote calls between its copies. CaptureState writes the
 * object's streamed components into one buffer, and ApplyState on another copy walks the
 * components in the same order to hand each its own block. Outgoing calls go to NetworkRoom, while
 * RunRpc runs an incoming one, first on the handler registered for its name and then on the
 * reflected methods of the object's own components. The room is also told when the object is
 * destroyed.
 */
#include "platform/net/NetworkView.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/net/ByteReader.h"
#include "platform/net/ByteWriter.h"
#include "platform/net/NetworkRoom.h"
#include "platform/net/NetworkStreamed.h"
#include "platform/net/TextRules.h"

namespace platform::net {
namespace {

template <class F>
void ForEachStreamed(engine::SceneObject& root, F&& visit) {
    root.VisitDepthFirst([&](engine::SceneObject& o) {
        for (const auto& c : o.Components())
            if (auto* s = dynamic_cast<NetworkStreamed*>(c.get())) visit(*s);
    });
}

// A reflected method takes one argument at most: an empty list gives a default MethodArg, two or
// more give nullopt, and a byte array is passed as a string.
std::optional<engine::MethodArg> ToMethodArg(const RpcArgs& args) {
    if (args.empty()) return engine::MethodArg{};
    if (args.size() > 1) return std::nullopt;
    return std::visit(
        [](const auto& v) -> engine::MethodArg {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int32_t>) return int(v);
            else if constexpr (std::is_same_v<T, RpcBytes>) return std::string(v.data.begin(), v.data.end());
            else return v;
        },
        args[0]);
}

} // namespace

bool NetworkView::RPC(const std::string& method, RpcTarget target, RpcArgs args) {
    if (!engine::World::Exists()) return false;
    return NetworkRoom::Instance().SendRpc(*this, method, target, std::move(args));
}

void NetworkView::OnRpc(const std::string& method, RpcHandler handler) { handlers_[method] = std::move(handler); }

std::vector<uint8_t> NetworkView::CaptureState() {
    ByteWriter out;
    if (!Owner()) return {};
    ForEachStreamed(*Owner(), [&](NetworkStreamed& s) {
        const size_t lengthAt = out.Size();
        // The length is unknown until WriteState has run, so its place is held and patched
        // afterwards: for a first component with 12 bytes of state the size is 14, and 14 - 0 - 2
        // gives 12.
        out.U16(0);
        s.WriteState(out);
        out.PatchU16(lengthAt, uint16_t(out.Size() - lengthAt - 2));
    });
    return out.Take();
}

void NetworkView::ApplyState(std::span<const uint8_t> state, uint32_t stateTimeMs) {
    if (!Owner() || state.empty()) return;
    // The owner's clock is 32 bits of milliseconds; steps are small, so the difference to the
    // last one says which way it moved, across a wrap too.
    if (stateClockMs_ < 0) stateClockMs_ = stateTimeMs;
    else stateClockMs_ += int32_t(stateTimeMs - uint32_t(stateClockMs_));
    // After 4294967290 a stamp of 4 differs by 10, so the clock goes on to 4294967300 instead of
    // falling back.
    receivedStateTime_ = double(stateClockMs_) / 1000.0;
    ByteReader in(state);
    ForEachStreamed(*Owner(), [&](NetworkStreamed& s) {
        if (!in.Ok() || in.AtEnd()) return;
        // A separate reader for each block keeps a component that reads too little from shifting
        // the ones after it.
        ByteReader part(in.BlobView(state.size()));
        if (in.Ok()) s.ReadState(part);
    });
}

void NetworkView::RunRpc(const PlayerInfo& sender, const std::string& method, const RpcArgs& args) {
    engine::SceneObject* object = Owner();
    if (!object) return;
    rpcSender_ = sender;
    bool handled = false;
    if (auto it = handlers_.find(method); it != handlers_.end() && it->second) {
        it->second(sender, args);
        handled = true;
    }
    // The handler already had the full list; two or more arguments only matter once a component
    // has the method.
    const std::optional<engine::MethodArg> arg = ToMethodArg(args);
    const engine::TypeRegistry& types = engine::TypeRegistry::Get();
    // By index: a method may add components to the object while the call runs.
    for (size_t i = 0; i < object->Components().size(); ++i) {
        engine::Component& c = *object->Components()[i];
        if (c.IsPendingDestroy() || !types.FindMethod(c, method)) continue;
        if (!arg) {
            engine::Log::Error("Remote call " + EscapeForLog(method) + " has " + std::to_string(args.size()) + " arguments; " +
                               c.TypeName() + "." + EscapeForLog(method) + " can take one at most");
            continue;
        }
        types.Invoke(c, method, *arg);
        handled = true;
    }
    if (!handled)
        engine::Log::Warning("Remote call " + EscapeForLog(method) + " found no method on '" +
                             EscapeForLog(object->Name()) + "'");
    rpcSender_ = {};
}

void NetworkView::OnDestroyed() {
    if (engine::World::Exists()) NetworkRoom::Instance().ViewDestroyed(*this);
}

REFLECT_TYPE(NetworkView) {}

} // namespace platform::net
