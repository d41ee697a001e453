/*
 * Reads a road network from JSON and refuses the whole file at the first fault, with a message
 * that says where it is. Nodes are read first, then roads, then signals, because each part is
 * checked against the ids of those before it. The readers share one Reader, whose `error` decides
 * the outcome: a network is returned only if it is still empty. LaneGraph builds on these checks
 * without repeating them, so loosening one here means looking there too.
 */
#include "platform/traffic/RoadNetwork.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/io/TextFile.h"

namespace platform {

namespace {

using Json = nlohmann::json;

// Reading with a path for every complaint; the first fault found stops the read.
struct Reader {
    // Empty means no fault so far. It also tells a missing optional member from a faulty one, as
    // both come back as null.
    std::string error;

    // Keeps the first message and returns false, so a caller can report and leave in one
    // statement.
    bool Fail(const std::string& where, const std::string& what) {
        if (error.empty()) error = where + ": " + what;
        return false;
    }
    const Json* Member(const Json& object, const char* key, const std::string& where, bool required = true) {
        auto it = object.find(key);
        if (it == object.end()) {
            if (required) Fail(where, std::string("missing \"") + key + "\"");
            return nullptr;
        }
        return &*it;
    }
    // A number written as 3.0 is refused as well, since JSON stores it as a float.
    bool Int(const Json& object, const char* key, const std::string& where, int& out) {
        const Json* v = Member(object, key, where);
        if (!v) return false;
        if (!v->is_number_integer()) return Fail(where + "." + key, "not a whole number");
        const auto value = v->get<long long>();
        // Checked in the wide type before narrowing, so 3000000000 is refused rather than wrapped
        // into some other id.
        if (value < -1000000000LL || value > 1000000000LL) return Fail(where + "." + key, "out of range");
        out = int(value);
        return true;
    }
    // When an optional member is absent this succeeds and leaves `out` alone, so the caller's
    // default stands. One that is present but wrong still fails.
    bool Float(const Json& object, const char* key, const std::string& where, float& out, bool required = true) {
        const Json* v = Member(object, key, where, required);
        if (!v) return !required;
        if (!v->is_number()) return Fail(where + "." + key, "not a number");
        const double value = v->get<double>();
        if (!std::isfinite(value) || std::abs(value) > 1e7) return Fail(where + "." + key, "not a finite number");
        out = float(value);
        return true;
    }
    // `out` is written only once all three numbers have passed.
    bool Point(const Json& v, const std::string& where, engine::Vec3& out) {
        if (!v.is_array() || v.size() != 3) return Fail(where, "not a point [x, y, z]");
        float c[3];
        for (size_t i = 0; i < 3; ++i) {
            if (!v[i].is_number() || !std::isfinite(v[i].get<double>()) || std::abs(v[i].get<double>()) > 1e6)
                return Fail(where, "not a point of finite numbers");
            c[i] = float(v[i].get<double>());
        }
        out = {c[0], c[1], c[2]};
        return true;
    }
    // Null can mean absent or faulty; with an optional list the caller has to look at `error` to
    // know which.
    const Json* List(const Json& object, const char* key, const std::string& where, bool required = true) {
        const Json* v = Member(object, key, where, required);
        if (v && !v->is_array()) {
            Fail(where + (where.empty() ? "" : ".") + key, "not a list");
            return nullptr;
        }
        return v;
    }
};

// Builds the place named in messages, counting from 0: the third road is roads[2].
std::string At(const char* list, size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

bool ReadNodes(Reader& r, const Json& doc, RoadNetwork& net) {
    const Json* nodes = r.List(doc, "nodes", "file");
    if (!nodes) return false;
    std::set<int> ids;
    for (size_t i = 0; i < nodes->size(); ++i) {
        const Json& n = (*nodes)[i];
        const std::string where = At("nodes", i);
        if (!n.is_object()) return r.Fail(where, "not an object");
        RoadNetwork::Node node;
        if (!r.Int(n, "id", where, node.id)) return false;
        const Json* position = r.Member(n, "position", where);
        if (!position || !r.Point(*position, where + ".position", node.position)) return false;
        // insert reports false for an id already present. Ids must be unique because FindNode
        // returns the first match.
        if (!ids.insert(node.id).second) return r.Fail(where + ".id", "node " + std::to_string(node.id) + " twice");
        net.nodes.push_back(node);
    }
    return true;
}

bool ReadRoads(Reader& r, const Json& doc, RoadNetwork& net) {
    const Json* roads = r.List(doc, "roads", "file");
    if (!roads) return false;
    std::set<int> ids;
    for (size_t i = 0; i < roads->size(); ++i) {
        const Json& j = (*roads)[i];
        const std::string where = At("roads", i);
        if (!j.is_object()) return r.Fail(where, "not an object");
        RoadNetwork::Road road;
        if (!r.Int(j, "id", where, road.id) || !r.Int(j, "from", where, road.from) || !r.Int(j, "to", where, road.to))
            return false;
        if (!ids.insert(road.id).second) return r.Fail(where + ".id", "road " + std::to_string(road.id) + " twice");
        // Both ends are looked up in the nodes read earlier, which lets LaneGraph use FindNode's
        // result without a null check.
        for (auto [key, id] : {std::pair{"from", road.from}, std::pair{"to", road.to}})
            if (!net.FindNode(id)) return r.Fail(where + "." + key, "no node " + std::to_string(id));
        // A ring road therefore needs a second node somewhere on it.
        if (road.from == road.to) return r.Fail(where, "starts and ends at node " + std::to_string(road.from));
        const Json* lanes = r.List(j, "lanes", where);
        if (!lanes) return false;
        // The size is tested first, as the two elements may be accessed only if they exist.
        if (lanes->size() != 2 || !(*lanes)[0].is_number_integer() || !(*lanes)[1].is_number_integer())
            return r.Fail(where + ".lanes", "not [forward, backward] lane counts");
        // [2, 1] means two lanes from `from` to `to` and one back; [2, 0] is a one-way road.
        road.forwardLanes = (*lanes)[0].get<int>();
        road.backwardLanes = (*lanes)[1].get<int>();
        if (road.forwardLanes < 0 || road.backwardLanes < 0 || road.forwardLanes > 8 || road.backwardLanes > 8)
            return r.Fail(where + ".lanes", "lane counts must be 0 to 8");
        if (road.forwardLanes + road.backwardLanes == 0) return r.Fail(where + ".lanes", "a road needs a lane");
        if (!r.Float(j, "laneWidth", where, road.laneWidth) || !r.Float(j, "speed", where, road.speedKmh)) return false;
        if (road.laneWidth < 1 || road.laneWidth > 10) return r.Fail(where + ".laneWidth", "must be 1 to 10 metres");
        // The speed must be above 0 because LaneGraph::Route divides lengths by it.
        if (road.speedKmh <= 0 || road.speedKmh > 300) return r.Fail(where + ".speed", "must be above 0 and at most 300 km/h");
        // Without points the road runs straight between its nodes. Null with an error set means
        // the member was there but not a list.
        if (const Json* points = r.List(j, "points", where, false)) {
            for (size_t k = 0; k < points->size(); ++k) {
                engine::Vec3 p;
                if (!r.Point((*points)[k], where + ".points[" + std::to_string(k) + "]", p)) return false;
                road.points.push_back(p);
            }
        } else if (!r.error.empty()) {
            return false;
        }
        net.roads.push_back(road);
    }
    return true;
}

bool ReadSignals(Reader& r, const Json& doc, RoadNetwork& net) {
    const Json* signals = r.List(doc, "signals", "file", false);
    // A network without signals is valid, so null counts as success unless an error was noted.
    if (!signals) return r.error.empty();
    std::set<int> signalled;
    for (size_t i = 0; i < signals->size(); ++i) {
        const Json& j = (*signals)[i];
        const std::string where = At("signals", i);
        if (!j.is_object()) return r.Fail(where, "not an object");
        RoadNetwork::Signal s;
        if (!r.Int(j, "node", where, s.node)) return false;
        if (!net.FindNode(s.node)) return r.Fail(where + ".node", "no node " + std::to_string(s.node));
        // LaneGraph keeps a single signal index per node, so a second one would replace the first.
        if (!signalled.insert(s.node).second) return r.Fail(where + ".node", "node " + std::to_string(s.node) + " has two signals");
        if (!r.Float(j, "green", where, s.green) || !r.Float(j, "amber", where, s.amber) ||
            !r.Float(j, "allRed", where, s.allRed) || !r.Float(j, "offset", where, s.offset, false))
            return false;
        // A green above 0 keeps the cycle longer than 0, and SignalLight divides by the length of
        // a phase.
        if (s.green <= 0 || s.amber < 0 || s.allRed < 0) return r.Fail(where, "green must be above 0, amber and allRed at least 0");
        const Json* phases = r.List(j, "phases", where);
        if (!phases) return false;
        // SignalLight takes the number of phases minus one, which would wrap around for an empty
        // list.
        if (phases->empty()) return r.Fail(where + ".phases", "no phase");
        for (size_t p = 0; p < phases->size(); ++p) {
            const std::string at = where + ".phases[" + std::to_string(p) + "]";
            if (!(*phases)[p].is_array()) return r.Fail(at, "not a list of road ids");
            std::vector<int> phase;
            // An empty inner list passes: during such a phase every approach sees red. A road may
            // also appear in several phases.
            for (const Json& id : (*phases)[p]) {
                if (!id.is_number_integer()) return r.Fail(at, "not a list of road ids");
                const RoadNetwork::Road* road = net.FindRoad(id.get<int>());
                if (!road) return r.Fail(at, "no road " + std::to_string(id.get<int>()));
                if (road->from != s.node && road->to != s.node)
                    return r.Fail(at, "road " + std::to_string(road->id) + " does not reach node " + std::to_string(s.node));
                phase.push_back(road->id);
            }
            s.phases.push_back(phase);
        }
        if (const Json* heads = r.List(j, "heads", where, false)) {
            for (size_t h = 0; h < heads->size(); ++h) {
                const std::string at = where + ".heads[" + std::to_string(h) + "]";
                const Json& hj = (*heads)[h];
                if (!hj.is_object()) return r.Fail(at, "not an object");
                RoadNetwork::SignalHead head;
                if (!r.Int(hj, "road", at, head.road)) return false;
                if (!net.FindRoad(head.road)) return r.Fail(at + ".road", "no road " + std::to_string(head.road));
                const Json* path = r.Member(hj, "path", at);
                if (!path) return false;
                // The type is tested first, since get<std::string> throws on any other kind of
                // value.
                if (!path->is_string() || path->get<std::string>().empty()) return r.Fail(at + ".path", "not an object path");
                head.path = path->get<std::string>();
                s.heads.push_back(head);
            }
        } else if (!r.error.empty()) {
            return false;
        }
        net.signals.push_back(s);
    }
    return true;
}

} // namespace

// A linear search, null for an unknown id. The pointer leads into `nodes` and holds only until
// that list changes.
const RoadNetwork::Node* RoadNetwork::FindNode(int id) const {
    for (const Node& n : nodes)
        if (n.id == id) return &n;
    return nullptr;
}

// Works as FindNode does; ReadSignals may keep the result for a while because `roads` no longer
// grows by then.
const RoadNetwork::Road* RoadNetwork::FindRoad(int id) const {
    for (const Road& road : roads)
        if (road.id == id) return &road;
    return nullptr;
}

std::optional<RoadNetwork> ParseRoadNetwork(const std::string& text, std::string& error) {
    // The last argument turns exceptions off; bad text gives a discarded value instead.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    Reader r;
    RoadNetwork net;
    // ReadSignals' result can be ignored, because each of its failures also sets r.error, tested
    // next.
    if (!doc.is_object()) r.Fail("file", "not an object");
    else if (ReadNodes(r, doc, net) && ReadRoads(r, doc, net)) ReadSignals(r, doc, net);
    if (!r.error.empty()) {
        error = r.error;
        return std::nullopt;
    }
    return net;
}

std::optional<RoadNetwork> LoadRoadNetwork(const std::filesystem::path& file, std::string& error) {
    std::string text;
    if (!engine::ReadTextFile(file, text)) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    auto net = ParseRoadNetwork(text, error);
    if (!net) error = file.string() + ": " + error;
    return net;
}

} // namespace platform
