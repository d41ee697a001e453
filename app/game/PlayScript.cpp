#include "PlayScript.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

#include "core/World.h"
#include "input/Input.h"
#include "io/TextFile.h"
#include "log/Log.h"
#include "prefs/PrefsStore.h"
#include "reflect/TypeRegistry.h"
#include "render/MeshRenderer.h"
#include "scene/SceneManager.h"
#include "ui/Widgets.h"

using engine::Component;
using engine::SceneObject;
using engine::TypeRegistry;
using engine::World;

namespace {

struct Token {
    std::string text;
    size_t start;
};

// Splits on spaces; "double quotes" keep spaces inside one word.
bool Tokenize(const std::string& line, std::vector<Token>& out, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        Token t{{}, i};
        if (line[i] == '"') {
            size_t end = line.find('"', i + 1);
            if (end == std::string::npos) {
                error = "a quote is not closed";
                return false;
            }
            t.text = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            size_t end = i;
            while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
            t.text = line.substr(i, end - i);
            i = end;
        }
        out.push_back(std::move(t));
    }
    return true;
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

std::string Unquote(const std::string& s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

std::optional<double> ParseNumber(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<long long> ParseInteger(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (end != s.c_str() + s.size() || errno == ERANGE) return std::nullopt;
    return v;
}

// Written as a whole number (digits with an optional sign), whatever its size.
bool LooksWhole(const std::string& s) {
    size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    if (i >= s.size()) return false;
    for (; i < s.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

// The store keeps 32-bit integers: anything wider would wrap round to another number.
std::optional<int> ParseStoredInt(const std::string& s) {
    auto v = ParseInteger(s);
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return std::nullopt;
    return int(*v);
}

bool IsOperator(const std::string& op) {
    return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

bool Compare(const std::string& actual, const std::string& op, const std::string& expected) {
    auto a = ParseNumber(actual), e = ParseNumber(expected);
    if (a && e) {
        if (op == "==") return std::abs(*a - *e) <= 1e-6 * std::max(1.0, std::abs(*e));
        if (op == "!=") return !(std::abs(*a - *e) <= 1e-6 * std::max(1.0, std::abs(*e)));
        if (op == "<") return *a < *e;
        if (op == "<=") return *a <= *e;
        if (op == ">") return *a > *e;
        if (op == ">=") return *a >= *e;
    }
    if (op == "==") return actual == expected;
    if (op == "!=") return actual != expected;
    return false;
}

std::string FloatText(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

std::string JsonText(const engine::Json& j) {
    if (j.is_string()) return j.get<std::string>();
    if (j.is_number_float()) return FloatText(j.get<double>());
    if (j.is_boolean()) return j.get<bool>() ? "true" : "false";
    if (j.is_null()) return "none";
    return j.dump();
}

std::string PrefsText(const engine::PrefsStore::Value& v) {
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) return FloatText(*f);
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    const auto& c = std::get<engine::Color>(v);
    return FloatText(c.r) + "," + FloatText(c.g) + "," + FloatText(c.b) + "," + FloatText(c.a);
}

// "#RRGGBB" or "#RRGGBBAA", as scene data writes colours.
std::optional<engine::Color> ParseHexColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        char* end = nullptr;
        const std::string pair = text.substr(i, 2);
        const long v = std::strtol(pair.c_str(), &end, 16);
        if (end != pair.c_str() + 2) return std::nullopt;
        channels[c] = float(v) / 255.0f;
    }
    return engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string HexText(const engine::Color& c) {
    char buf[16];
    auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

bool IsActiveInstance(const Component& c) {
    if (auto* b = dynamic_cast<const engine::Behaviour*>(&c)) return b->IsLive();
    return c.Owner()->activeInHierarchy();
}

// The first active instance of a type in the active scene or the persistent objects, else the
// first inactive one, as a button bound to a hidden panel would reach it.
Component* FindInstance(World& world, const std::string& typeName) {
    Component* active = nullptr;
    Component* inactive = nullptr;
    world.VisitObjects([&](SceneObject& o) {
        if (active) return;
        for (const auto& c : o.Components()) {
            if (!TypeRegistry::Get().IsA(*c, typeName)) continue;
            if (IsActiveInstance(*c)) {
                active = c.get();
                return;
            }
            if (!inactive) inactive = c.get();
        }
    });
    return active ? active : inactive;
}

bool SplitTypeMember(const std::string& word, std::string& type, std::string& member) {
    size_t dot = word.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == word.size()) return false;
    type = word.substr(0, dot);
    member = word.substr(dot + 1);
    return true;
}

std::optional<engine::MethodArg> ParseArg(World& world, engine::ArgKind kind, const std::string& text) {
    using engine::ArgKind;
    switch (kind) {
    case ArgKind::None: return text.empty() ? std::optional<engine::MethodArg>(engine::MethodArg{}) : std::nullopt;
    case ArgKind::Int:
        if (auto v = ParseStoredInt(text)) return engine::MethodArg(*v);
        return std::nullopt;
    case ArgKind::Float:
        if (auto v = ParseNumber(text)) return engine::MethodArg(float(*v));
        return std::nullopt;
    case ArgKind::Bool:
        if (text == "true" || text == "1") return engine::MethodArg(true);
        if (text == "false" || text == "0") return engine::MethodArg(false);
        return std::nullopt;
    case ArgKind::String: return engine::MethodArg(text);
    case ArgKind::Object:
        if (text.empty() || text == "none") return engine::MethodArg(engine::Ref<SceneObject>());
        if (SceneObject* o = world.FindByPath(text)) return engine::MethodArg(engine::Ref<SceneObject>(o));
        return std::nullopt;
    }
    return std::nullopt;
}

// Number of words each command takes (after the command), -1 for "at least the given rest".
bool CheckShape(const PlayScript::Line& line, std::string& error) {
    const auto& w = line.words;
    const std::string& cmd = w[0];
    auto need = [&](size_t count, const char* usage) {
        if (w.size() == count) return true;
        error = std::string("usage: ") + usage;
        return false;
    };
    auto atLeast = [&](size_t count, const char* usage) {
        if (w.size() >= count) return true;
        error = std::string("usage: ") + usage;
        return false;
    };
    if (line.within && cmd != "expect") {
        error = "only an expect line may end with 'within SECONDS'";
        return false;
    }
    if (cmd == "wait") {
        if (w.size() == 3 && w[1] == "frames") {
            if (ParseInteger(w[2]) && *ParseInteger(w[2]) >= 0) return true;
            error = "wait frames takes a whole number";
            return false;
        }
        if (!need(2, "wait SECONDS | wait frames N")) return false;
        if (ParseNumber(w[1]) && *ParseNumber(w[1]) >= 0) return true;
        error = "wait takes a number of seconds";
        return false;
    }
    if (cmd == "press") return need(2, "press PATH");
    if (cmd == "call") return atLeast(2, "call TYPE.METHOD [ARG]");
    if (cmd == "prefs") {
        if (!atLeast(4, "prefs set KEY VALUE")) return false;
        if (w[1] != "set") {
            error = "usage: prefs set KEY VALUE";
            return false;
        }
        // "In quotes" it is text, as a plate of digits would be.
        if (!line.valueQuoted && LooksWhole(line.rest) && !ParseStoredInt(line.rest)) {
            error = "'" + line.rest + "' is out of the range of a stored integer (-2147483648 to 2147483647)";
            return false;
        }
        return true;
    }
    if (cmd == "key") {
        if (!need(3, "key down|up NAME")) return false;
        if (w[1] == "down" || w[1] == "up") return true;
        error = "usage: key down|up NAME";
        return false;
    }
    if (cmd == "hold") {
        if (!need(3, "hold CONTROL SECONDS")) return false;
        if (ParseNumber(w[2])) return true;
        error = "hold takes a number of seconds";
        return false;
    }
    if (cmd == "tap") {
        if (!need(3, "tap X Y")) return false;
        if (ParseNumber(w[1]) && ParseNumber(w[2])) return true;
        error = "tap takes two numbers";
        return false;
    }
    if (cmd == "drag") {
        if (!need(4, "drag PATH DX DY")) return false;
        if (ParseNumber(w[2]) && ParseNumber(w[3])) return true;
        error = "drag takes a path and two numbers";
        return false;
    }
    if (cmd == "type") return atLeast(3, "type PATH TEXT");
    if (cmd == "screenshot") return need(2, "screenshot FILE");
    if (cmd == "quit") return need(1, "quit");
    if (cmd == "expect") {
        if (w.size() < 2) {
            error = "usage: expect scene|active|inactive|prefs|text|log|field|count|color ...";
            return false;
        }
        const std::string& what = w[1];
        if (what == "scene") return need(3, "expect scene NAME");
        if (what == "active" || what == "inactive") return need(3, "expect active|inactive PATH");
        if (what == "log") return atLeast(3, "expect log TEXT");
        if (what == "color") {
            if (!need(5, "expect color PATH ==|!= #RRGGBB[AA]")) return false;
            if (w[3] != "==" && w[3] != "!=") {
                error = "a colour is compared with == or !=";
                return false;
            }
            if (ParseHexColor(w[4])) return true;
            error = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found '" + w[4] + "'";
            return false;
        }
        if (what == "prefs") {
            if (w.size() == 4 && w[3] == "missing") return true;
            if (!atLeast(5, "expect prefs KEY OP VALUE | expect prefs KEY missing")) return false;
            if (IsOperator(w[3])) return true;
            error = "unknown comparison '" + w[3] + "'";
            return false;
        }
        if (what == "text" || what == "field" || what == "count") {
            if (!atLeast(5, "expect text PATH OP TEXT | expect field TYPE.FIELD OP VALUE | expect count TYPE OP N"))
                return false;
            if (!IsOperator(w[3])) {
                error = "unknown comparison '" + w[3] + "'";
                return false;
            }
            std::string t, m;
            if (what == "field" && !SplitTypeMember(w[2], t, m)) {
                error = "expect field takes TYPE.FIELD";
                return false;
            }
            if (what == "count" && !ParseInteger(Unquote(line.rest))) {
                error = "expect count compares with a whole number";
                return false;
            }
            return true;
        }
        error = "unknown expectation '" + what + "'";
        return false;
    }
    error = "unknown action '" + cmd + "'";
    return false;
}

// Where the value part of a line starts: after the words that name what it acts on.
size_t ValueWordIndex(const std::vector<std::string>& w) {
    const std::string& cmd = w[0];
    if (cmd == "call") return 2;
    if (cmd == "prefs") return 3;
    if (cmd == "type") return 2;
    if (cmd == "expect") {
        if (w.size() > 1 && w[1] == "log") return 2;
        return 4;
    }
    return w.size();
}

} // namespace

bool PlayScript::Load(const std::filesystem::path& file, std::string& error) {
    std::string text;
    if (!engine::ReadTextFile(file, text)) {
        std::error_code ec;
        error = std::filesystem::is_directory(file, ec) ? "the script " + file.string() + " is a folder, not a file"
                                                        : "cannot read the script " + file.string();
        return false;
    }
    return LoadText(text, file.string(), error);
}

bool PlayScript::LoadText(const std::string& text, const std::string& name, std::string& error) {
    name_ = name;
    lines_.clear();
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        std::string body = Trim(raw);
        if (body.empty() || body[0] == '#') continue;
        std::vector<Token> tokens;
        std::string why;
        if (!Tokenize(body, tokens, why)) {
            error = name + ":" + std::to_string(number) + ": " + why;
            return false;
        }
        Line line;
        line.number = number;
        line.text = body;
        // "... within SECONDS" ends an expectation that may take a while.
        if (tokens.size() >= 3 && tokens[tokens.size() - 2].text == "within" && ParseNumber(tokens.back().text)) {
            line.within = *ParseNumber(tokens.back().text);
            body = Trim(body.substr(0, tokens[tokens.size() - 2].start));
            tokens.resize(tokens.size() - 2);
        }
        for (auto& t : tokens) line.words.push_back(t.text);
        size_t valueIndex = ValueWordIndex(line.words);
        line.rest = valueIndex < tokens.size() ? Unquote(Trim(body.substr(tokens[valueIndex].start))) : "";
        line.valueQuoted = valueIndex < tokens.size() && body[tokens[valueIndex].start] == '"';
        if (!CheckShape(line, why)) {
            error = name + ":" + std::to_string(number) + ": " + why;
            return false;
        }
        lines_.push_back(std::move(line));
    }
    return true;
}

bool PlayScript::Fail(const Line& line, const std::string& seen) {
    failure_ = name_ + ":" + std::to_string(line.number) + ": " + line.text + "\n  saw: " + seen;
    return false;
}

PlayScript::Status PlayScript::Step(World& world) {
    if (!failure_.empty()) return Status::Failed;
    const double now = world.time().unscaledTime;
    // Controls held for a time let go by themselves.
    for (auto it = heldControls_.begin(); it != heldControls_.end();) {
        if (now + 1e-9 >= it->second) {
            world.input().SetControlHeld(it->first, false);
            it = heldControls_.erase(it);
        } else {
            ++it;
        }
    }
    while (next_ < lines_.size()) {
        bool done = false;
        if (!Execute(world, lines_[next_], done)) return Status::Failed;
        if (!done) return Status::Running;
        ++next_;
        waiting_ = false;
        if (quit_) return Status::Passed;
    }
    return Status::Passed;
}

bool PlayScript::Execute(World& world, Line& line, bool& done) {
    const auto& w = line.words;
    const std::string& cmd = w[0];
    const double now = world.time().unscaledTime;
    done = true;

    if (cmd == "wait") {
        if (!waiting_) {
            waiting_ = true;
            if (w[1] == "frames") waitFrame_ = world.time().frameCount + uint64_t(*ParseInteger(w[2]));
            else waitUntil_ = now + *ParseNumber(w[1]);
        }
        done = w[1] == "frames" ? world.time().frameCount >= waitFrame_ : now + 1e-9 >= waitUntil_;
        return true;
    }
    if (cmd == "press") {
        SceneObject* o = world.FindByPath(w[1]);
        if (!o) return Fail(line, "no object at '" + w[1] + "' in scene '" + world.ActiveScene().Name() + "'");
        if (!o->activeInHierarchy()) return Fail(line, "'" + w[1] + "' is not active");
        auto* button = o->GetComponent<engine::Button>();
        if (!button) return Fail(line, "'" + w[1] + "' has no Button");
        if (!button->CanBeClicked()) return Fail(line, "the button '" + w[1] + "' is disabled or not interactable");
        button->Click();
        return true;
    }
    if (cmd == "call") {
        std::string type, method;
        if (!SplitTypeMember(w[1], type, method)) return Fail(line, "expected TYPE.METHOD");
        Component* target = FindInstance(world, type);
        if (!target) return Fail(line, "no " + type + " in scene '" + world.ActiveScene().Name() + "'");
        const engine::MethodInfo* m = TypeRegistry::Get().FindMethod(*target, method);
        if (!m) return Fail(line, type + " has no method '" + method + "'");
        auto arg = ParseArg(world, m->arg, line.rest);
        if (!arg) return Fail(line, type + "." + method + " takes " + engine::ArgKindName(m->arg));
        TypeRegistry::Get().Invoke(*target, method, *arg);
        return true;
    }
    if (cmd == "prefs") {
        auto& prefs = world.Prefs();
        const std::string& key = w[2];
        const std::string& value = line.rest;
        const auto* existing = prefs.Find(key);
        // A new key takes its type from the value; a quoted value is text.
        const bool text = line.valueQuoted;
        bool asColor = existing ? std::holds_alternative<engine::Color>(*existing) : !text && ParseHexColor(value);
        bool asInt = existing ? std::holds_alternative<int>(*existing) : !text && ParseStoredInt(value);
        bool asFloat = existing ? std::holds_alternative<float>(*existing) : !text && !asInt && ParseNumber(value);
        if (asColor) {
            auto c = ParseHexColor(value);
            if (!c) return Fail(line, "'" + key + "' holds a colour, \"#RRGGBB\" or \"#RRGGBBAA\"");
            prefs.SetColor(key, *c);
        } else if (asInt) {
            auto v = ParseStoredInt(value);
            if (!v) return Fail(line, "'" + key + "' holds an integer");
            prefs.SetInt(key, *v);
        } else if (asFloat) {
            auto v = ParseNumber(value);
            if (!v) return Fail(line, "'" + key + "' holds a number");
            prefs.SetFloat(key, float(*v));
        } else {
            prefs.SetString(key, value);
        }
        return true;
    }
    if (cmd == "key") {
        world.input().QueueKey(w[2], w[1] == "down");
        return true;
    }
    if (cmd == "hold") {
        if (!world.input().HasControl(w[1]))
            return Fail(line, "no on-screen control named '" + w[1] + "' in scene '" + world.ActiveScene().Name() + "'");
        // The control stays down until the last hold on it runs out: an earlier, shorter hold
        // ending must not lift a later one.
        world.input().SetControlHeld(w[1], true);
        double& releaseAt = heldControls_[w[1]];
        releaseAt = std::max(releaseAt, now + *ParseNumber(w[2]));
        return true;
    }
    if (cmd == "tap" || cmd == "type" || cmd == "screenshot") {
        std::string error;
        bool ok = false;
        if (cmd == "tap") {
            if (!frontEnd_.tap) return Fail(line, "tapping needs the UI front-end, which this game build does not have");
            ok = frontEnd_.tap(float(*ParseNumber(w[1])), float(*ParseNumber(w[2])), error);
        } else if (cmd == "type") {
            if (!frontEnd_.type) return Fail(line, "typing needs the UI front-end, which this game build does not have");
            ok = frontEnd_.type(w[1], line.rest, error);
        } else {
            if (!frontEnd_.screenshot) return Fail(line, "no picture is drawn in headless mode");
            ok = frontEnd_.screenshot(w[1], error);
        }
        return ok ? true : Fail(line, error);
    }
    if (cmd == "drag") {
        SceneObject* o = world.FindByPath(w[1]);
        if (!o) return Fail(line, "no object at '" + w[1] + "'");
        if (!o->activeInHierarchy()) return Fail(line, "'" + w[1] + "' is not active");
        engine::PointerEvent e;
        e.delta = {float(*ParseNumber(w[2])), float(*ParseNumber(w[3])), 0};
        for (auto* b : o->GetComponents<engine::Behaviour>())
            if (b->IsLive()) b->OnPointerDown(e);
        for (auto* b : o->GetComponents<engine::Behaviour>())
            if (b->IsLive()) b->OnDragged(e);
        return true;
    }
    if (cmd == "quit") {
        quit_ = true;
        return true;
    }
    // expect
    std::string seen;
    if (Expect(world, line, seen)) return true;
    if (line.within) {
        if (!waiting_) {
            waiting_ = true;
            waitUntil_ = now + *line.within;
        }
        if (now + 1e-9 < waitUntil_) {
            done = false;
            return true;
        }
    }
    return Fail(line, seen);
}

bool PlayScript::Expect(World& world, const Line& line, std::string& seen) {
    const auto& w = line.words;
    const std::string& what = w[1];
    if (what == "scene") {
        seen = "scene '" + world.ActiveScene().Name() + "'";
        return world.ActiveScene().Name() == w[2];
    }
    if (what == "active" || what == "inactive") {
        SceneObject* o = world.FindByPath(w[2]);
        if (!o) {
            seen = "no object at '" + w[2] + "' in scene '" + world.ActiveScene().Name() + "'";
            return false;
        }
        seen = o->activeInHierarchy() ? "active" : "inactive";
        return o->activeInHierarchy() == (what == "active");
    }
    if (what == "log") {
        seen = "no log line containing '" + line.rest + "'";
        // The whole log of the run, from the game's first line: the first scene's load logs
        // before the script takes its first step.
        return engine::Log::ContainsSince(line.rest, 0);
    }
    if (what == "color") {
        // The main colour of the object's first material (or of its UI image), to the nearest
        // 8-bit step.
        SceneObject* o = world.FindByPath(w[2]);
        auto* renderer = o ? o->GetComponent<engine::MeshRenderer>() : nullptr;
        const engine::Material* material = renderer ? renderer->GetMaterial(0) : nullptr;
        const auto* image = o && !renderer ? o->GetComponent<engine::Image>() : nullptr;
        if (!material && !image) {
            seen = !o          ? "no object at '" + w[2] + "'"
                   : !renderer ? "'" + w[2] + "' has neither a MeshRenderer nor an Image"
                               : "'" + w[2] + "' has no material";
            return false;
        }
        const engine::Color actual = material ? material->color() : image->color;
        const engine::Color expected = *ParseHexColor(w[4]);
        const bool alpha = w[4].size() == 9;
        const float tolerance = 0.5f / 255.0f + 1e-4f;
        bool same = std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
                    std::abs(actual.b - expected.b) <= tolerance &&
                    (!alpha || std::abs(actual.a - expected.a) <= tolerance);
        seen = "colour " + HexText(actual);
        return same == (w[3] == "==");
    }
    if (what == "prefs") {
        const auto* value = world.Prefs().Find(w[2]);
        if (w.size() == 4 && w[3] == "missing") {
            seen = value ? "'" + w[2] + "' = " + PrefsText(*value) : "missing";
            return value == nullptr;
        }
        if (!value) {
            seen = "'" + w[2] + "' is missing";
            return false;
        }
        seen = "'" + w[2] + "' = " + PrefsText(*value);
        return Compare(PrefsText(*value), w[3], line.rest);
    }
    if (what == "text") {
        SceneObject* o = world.FindByPath(w[2]);
        auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        if (!text) {
            seen = o ? "'" + w[2] + "' has no Text" : "no object at '" + w[2] + "'";
            return false;
        }
        seen = "text '" + text->text + "'";
        return Compare(text->text, w[3], line.rest);
    }
    if (what == "field") {
        std::string type, field;
        SplitTypeMember(w[2], type, field);
        Component* c = FindInstance(world, type);
        if (!c) {
            seen = "no " + type + " in scene '" + world.ActiveScene().Name() + "'";
            return false;
        }
        const engine::FieldInfo* f = TypeRegistry::Get().TypeOf(*c) ? TypeRegistry::Get().FindField(*c->Type(), field) : nullptr;
        if (!f) {
            seen = type + " has no field '" + field + "'";
            return false;
        }
        std::string actual = JsonText(f->write(*c));
        seen = w[2] + " = " + actual;
        return Compare(actual, w[3], line.rest);
    }
    // count
    size_t count = 0;
    const std::string& type = w[2];
    world.VisitObjects([&](SceneObject& o) {
        for (const auto& c : o.Components())
            if (TypeRegistry::Get().IsA(*c, type) && IsActiveInstance(*c)) ++count;
    });
    seen = std::to_string(count) + " active " + type;
    return Compare(std::to_string(count), w[3], line.rest);
}
