/*
 * Holds the table from which PlayScript parses, checks and runs its lines, with the functions
 * behind it. A check runs once at load and returns an empty string for a good line; the action or
 * expectation runs later and relies on what its check accepted, which is why it reads many
 * optionals without testing them. A run function returns false with the reason in t.seen, clears
 * t.done to be called again next frame, and keeps what must last between frames in t.state.
 * Expectations turn stored values, fields and texts into strings, which meet in Compare.
 */
#include "app/game/PlayScriptCommands.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Widgets.h"

using engine::Component;
using engine::SceneObject;
using engine::TypeRegistry;
using engine::World;
using Line = PlayScript::Line;
using Turn = PlayScriptCommand::Turn;

// The whole text has to be a finite number: "1e3" passes, while "12abc", "inf" and "1e999" give
// nothing.
std::optional<double> ParseScriptNumber(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

namespace {

std::optional<long long> ParseInteger(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    // strtoll sets errno on overflow but doesn't clear it on success, so an old ERANGE would make
    // a good number look too large.
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (end != s.c_str() + s.size() || errno == ERANGE) return std::nullopt;
    return v;
}

// Written as a whole number (digits with an optional sign), whatever its size.
bool LooksWhole(const std::string& s) {
    size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    // A sign with no digit after it isn't a number.
    if (i >= s.size()) return false;
    for (; i < s.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

// The store keeps 32-bit integers: anything wider would wrap round to another number.
std::optional<int> ParseStoredInt(const std::string& s) {
    auto v = ParseInteger(s);
    // 2147483647 passes and 2147483648 gives nothing.
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return std::nullopt;
    return int(*v);
}

bool IsOperator(const std::string& op) {
    return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

// Two numbers are compared by value, so "10" is greater than "9" and "5.0" equals "5". Equality
// allows a millionth of the expected value, and no less than 0.000001: a stored 0.1 reads back as
// 0.100000001 and still equals 0.1. The ordering operators have no such allowance.
bool Compare(const std::string& actual, const std::string& op, const std::string& expected) {
    auto a = ParseScriptNumber(actual), e = ParseScriptNumber(expected);
    if (a && e) {
        if (op == "==") return std::abs(*a - *e) <= 1e-6 * std::max(1.0, std::abs(*e));
        if (op == "!=") return !(std::abs(*a - *e) <= 1e-6 * std::max(1.0, std::abs(*e)));
        if (op == "<") return *a < *e;
        if (op == "<=") return *a <= *e;
        if (op == ">") return *a > *e;
        if (op == ">=") return *a >= *e;
    }
    // When either side isn't a number only equality has a meaning; an ordering such as "fast" <
    // "slow" is false and the expectation fails.
    if (op == "==") return actual == expected;
    if (op == "!=") return actual != expected;
    return false;
}

// Nine significant digits are enough to tell any two floats apart.
std::string FloatText(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

// A string comes out without the quotes that dump() would add, so it can equal the unquoted value
// of a script line. Integers, arrays and objects go through dump().
std::string JsonText(const engine::Json& j) {
    if (j.is_string()) return j.get<std::string>();
    if (j.is_number_float()) return FloatText(j.get<double>());
    if (j.is_boolean()) return j.get<bool>() ? "true" : "false";
    if (j.is_null()) return "none";
    return j.dump();
}

// A colour is written as its four channels, so a stored opaque red reads "1,0,0,1" and an
// expectation has to compare with that form, not with "#FF0000".
std::string PrefsText(const engine::PrefsStore::Value& v) {
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) return FloatText(*f);
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    // The one alternative left; std::get would throw for a type not handled above.
    const auto& c = std::get<engine::Color>(v);
    return FloatText(c.r) + "," + FloatText(c.g) + "," + FloatText(c.b) + "," + FloatText(c.a);
}

// "#RRGGBB" or "#RRGGBBAA", as scene data writes colours.
std::optional<engine::Color> ParseHexColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha starts at 1, so the six-digit form is opaque: "#FF8000" gives 1, 128/255, 0 and 1.
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        char* end = nullptr;
        const std::string pair = text.substr(i, 2);
        const long v = std::strtol(pair.c_str(), &end, 16);
        // strtol stops early at a digit that isn't hexadecimal, as in "1G", and the whole colour
        // is refused.
        if (end != pair.c_str() + 2) return std::nullopt;
        channels[c] = float(v) / 255.0f;
    }
    return engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string HexText(const engine::Color& c) {
    char buf[16];
    // Clamped first, since a channel above 1 would need more than two hex digits: 1.5 prints as
    // FF. Rounding takes 128/255 back to 80 exactly.
    auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

// A Behaviour answers for itself through IsLive; another component counts as active when its
// object is active in the hierarchy.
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
        // The visit itself isn't stopped, so once an active instance is found the objects left are
        // passed over here.
        if (active) return;
        for (const auto& c : o.Components()) {
            if (!TypeRegistry::Get().IsA(*c, typeName)) continue;
            if (IsActiveInstance(*c)) {
                active = c.get();
                return;
            }
            // Only the first inactive one is kept, and the search goes on, because an active one
            // further along is preferred.
            if (!inactive) inactive = c.get();
        }
    });
    return active ? active : inactive;
}

// Splits at the first dot and needs text on both sides: "Car.speed" gives "Car" and "speed", while
// ".speed" and "Car." are refused.
bool SplitTypeMember(const std::string& word, std::string& type, std::string& member) {
    size_t dot = word.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == word.size()) return false;
    type = word.substr(0, dot);
    member = word.substr(dot + 1);
    return true;
}

// An empty result means that the text doesn't suit the kind of argument. That differs from an
// empty MethodArg, which is the right argument for a method that takes none.
std::optional<engine::MethodArg> ParseArg(World& world, engine::ArgKind kind, const std::string& text) {
    using engine::ArgKind;
    switch (kind) {
    // Text given to a method without an argument is an error rather than being dropped.
    case ArgKind::None: return text.empty() ? std::optional<engine::MethodArg>(engine::MethodArg{}) : std::nullopt;
    case ArgKind::Int:
        if (auto v = ParseStoredInt(text)) return engine::MethodArg(*v);
        return std::nullopt;
    case ArgKind::Float:
        if (auto v = ParseScriptNumber(text)) return engine::MethodArg(float(*v));
        return std::nullopt;
    case ArgKind::Bool:
        if (text == "true" || text == "1") return engine::MethodArg(true);
        if (text == "false" || text == "0") return engine::MethodArg(false);
        return std::nullopt;
    case ArgKind::String: return engine::MethodArg(text);
    case ArgKind::Object:
        // A null reference has to be asked for, by "none" or by leaving the argument out; a path
        // that leads to no object is refused instead of being passed on as null.
        if (text.empty() || text == "none") return engine::MethodArg(engine::Ref<SceneObject>());
        if (SceneObject* o = world.FindByPath(text)) return engine::MethodArg(engine::Ref<SceneObject>(o));
        return std::nullopt;
    }
    return std::nullopt;
}


std::string SceneName(World& world) { return "scene '" + world.ActiveScene().Name() + "'"; }

// Checks ------------------------------------------------------------------------------------

std::string NoCheck(const Line&) { return {}; }

// Zero is allowed, negative seconds are not. WaitSeconds and Hold read the same word again and use
// the number without testing it.
std::string SecondsAt(const Line& line, size_t word, const char* what) {
    auto v = ParseScriptNumber(line.words[word]);
    return v && *v >= 0 ? std::string() : std::string(what) + " takes a number of seconds";
}

std::string ComparisonAt(const Line& line, size_t word) {
    return IsOperator(line.words[word]) ? std::string() : "unknown comparison '" + line.words[word] + "'";
}

// Actions -----------------------------------------------------------------------------------

bool WaitSeconds(Turn& t) {
    const double now = t.world.time().unscaledTime;
    // The first call fixes the end time and later calls only compare with it. The tiny allowance
    // there keeps rounding in the summed clock from costing an extra frame. "wait 0" is done in
    // the same step.
    if (!t.state.waiting) {
        t.state.waiting = true;
        t.state.waitUntil = now + *ParseScriptNumber(t.line.words[1]);
    }
    t.done = now + 1e-9 >= t.state.waitUntil;
    return true;
}

bool WaitFrames(Turn& t) {
    if (!t.state.waiting) {
        t.state.waiting = true;
        // "wait frames 3" begun at frame 10 ends when the count reaches 13; with 0 the script goes
        // straight on to the next line.
        t.state.waitFrame = t.world.time().frameCount + uint64_t(*ParseInteger(t.line.words[2]));
    }
    t.done = t.world.time().frameCount >= t.state.waitFrame;
    return true;
}

bool Press(Turn& t) {
    const std::string& path = t.line.words[1];
    // The tests run from the object to the button's own state, so the message names the first
    // thing in the way. An empty t.seen at the end means the button was clicked.
    SceneObject* o = t.world.FindByPath(path);
    auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
    if (!o) t.seen = "no object at '" + path + "' in " + SceneName(t.world);
    else if (!o->activeInHierarchy()) t.seen = "'" + path + "' is not active";
    else if (!button) t.seen = "'" + path + "' has no Button";
    else if (!button->CanBeClicked()) t.seen = "the button '" + path + "' is disabled or not interactable";
    else button->Click();
    return t.seen.empty();
}

bool Call(Turn& t) {
    std::string type, method;
    if (!SplitTypeMember(t.line.words[1], type, method)) {
        t.seen = "expected TYPE.METHOD";
        return false;
    }
    Component* target = FindInstance(t.world, type);
    if (!target) {
        t.seen = "no " + type + " in " + SceneName(t.world);
        return false;
    }
    const engine::MethodInfo* m = TypeRegistry::Get().FindMethod(*target, method);
    if (!m) {
        t.seen = type + " has no method '" + method + "'";
        return false;
    }
    // How the text is read depends on the method found, which is known only now; for that reason a
    // wrong argument shows up when the line runs and not at load.
    auto arg = ParseArg(t.world, m->arg, t.line.rest);
    if (!arg) {
        t.seen = type + "." + method + " takes " + engine::ArgKindName(m->arg);
        return false;
    }
    TypeRegistry::Get().Invoke(*target, method, *arg);
    return true;
}

// Unquoted 3000000000 looks whole but doesn't fit an int, and under a new key PrefsSet would take
// it for a float and store it as one. Refusing it at load prevents that change of type.
std::string CheckPrefsSet(const Line& line) {
    // "In quotes" it is text, as a plate of digits would be.
    if (!line.valueQuoted && LooksWhole(line.rest) && !ParseStoredInt(line.rest))
        return "'" + line.rest + "' is out of the range of a stored integer (-2147483648 to 2147483647)";
    return {};
}

bool PrefsSet(Turn& t) {
    auto& prefs = t.world.Prefs();
    const std::string& key = t.line.words[2];
    const std::string& value = t.line.rest;
    const auto* existing = prefs.Find(key);
    // A new key takes its type from the value; a quoted value is text.
    const bool text = t.line.valueQuoted;
    // An existing key keeps its type and the value has to suit it: 5.5 is refused for an integer
    // key, and a quoted "7" is stored there as 7. For a new key the order is colour, integer,
    // float, then text: 5 becomes an integer, 5.0 a float, #FF0000 a colour, and true or a quoted
    // "5" text.
    bool asColor = existing ? std::holds_alternative<engine::Color>(*existing) : !text && ParseHexColor(value);
    bool asInt = existing ? std::holds_alternative<int>(*existing) : !text && ParseStoredInt(value);
    bool asFloat = existing ? std::holds_alternative<float>(*existing) : !text && !asInt && ParseScriptNumber(value);
    if (asColor) {
        auto c = ParseHexColor(value);
        if (!c) t.seen = "'" + key + "' holds a colour, \"#RRGGBB\" or \"#RRGGBBAA\"";
        else prefs.SetColor(key, *c);
    } else if (asInt) {
        auto v = ParseStoredInt(value);
        if (!v) t.seen = "'" + key + "' holds an integer";
        else prefs.SetInt(key, *v);
    } else if (asFloat) {
        auto v = ParseScriptNumber(value);
        if (!v) t.seen = "'" + key + "' holds a number";
        else prefs.SetFloat(key, float(*v));
    } else {
        // Reached by keys that already hold text, by new quoted values, and by new words that are
        // neither a colour nor a number.
        prefs.SetString(key, value);
    }
    return t.seen.empty();
}

bool Key(Turn& t) {
    // The usage admits only "down" and "up" here, so anything that isn't "down" is a release.
    t.world.input().QueueKey(t.line.words[2], t.line.words[1] == "down");
    return true;
}

// t.done stays true, so the next line runs at once with the control still held; ReleaseDue, called
// at the start of each Step, lets go of it later. Two hold lines in a row can therefore overlap.
bool Hold(Turn& t) {
    return t.state.holds.Hold(t.world, t.line.words[1], *ParseScriptNumber(t.line.words[2]), t.seen);
}

bool Tap(Turn& t) {
    const auto& tap = t.state.frontEnd.tap;
    // Calling an empty std::function would throw, so a missing front end is reported as the line's
    // failure. Type and Screenshot do the same.
    if (!tap) {
        t.seen = "tapping needs the UI front-end, which this game build does not have";
        return false;
    }
    return tap(float(*ParseScriptNumber(t.line.words[1])), float(*ParseScriptNumber(t.line.words[2])), t.seen);
}

bool Type(Turn& t) {
    const auto& type = t.state.frontEnd.type;
    if (!type) {
        t.seen = "typing needs the UI front-end, which this game build does not have";
        return false;
    }
    // Takes the value part rather than a single word, so the typed text may contain spaces.
    return type(t.line.words[1], t.line.rest, t.seen);
}

bool Screenshot(Turn& t) {
    const auto& screenshot = t.state.frontEnd.screenshot;
    if (!screenshot) {
        t.seen = "no picture is drawn in headless mode";
        return false;
    }
    return screenshot(t.line.words[1], t.seen);
}

bool Drag(Turn& t) {
    const std::string& path = t.line.words[1];
    SceneObject* o = t.world.FindByPath(path);
    if (!o) t.seen = "no object at '" + path + "'";
    else if (!o->activeInHierarchy()) t.seen = "'" + path + "' is not active";
    // Nothing is sent to an object that is missing or inactive.
    if (!t.seen.empty()) return false;
    engine::PointerEvent e;
    e.delta = {float(*ParseScriptNumber(t.line.words[2])), float(*ParseScriptNumber(t.line.words[3])), 0};
    // All the live behaviours on the object get the press before any gets the drag, and both calls
    // carry the full movement. IsLive is asked again for the drag, as a press handler may have
    // changed it.
    for (auto* b : o->GetComponents<engine::Behaviour>())
        if (b->IsLive()) b->OnPointerDown(e);
    for (auto* b : o->GetComponents<engine::Behaviour>())
        if (b->IsLive()) b->OnDragged(e);
    return true;
}

bool Quit(Turn& t) {
    // Step looks at this once the line is finished and ends the run as passed, leaving any later
    // lines unrun.
    t.state.quit = true;
    return true;
}

// Expectations ------------------------------------------------------------------------------

bool ExpectScene(Turn& t) {
    // Filled in before the outcome is known; the text is used only if the line fails. Other
    // expectations do the same.
    t.seen = SceneName(t.world);
    return t.world.ActiveScene().Name() == t.line.words[2];
}

bool ExpectActive(Turn& t) {
    const std::string& path = t.line.words[2];
    SceneObject* o = t.world.FindByPath(path);
    // A missing object fails both forms: "expect inactive" needs an object that exists and is
    // inactive.
    if (!o) {
        t.seen = "no object at '" + path + "' in " + SceneName(t.world);
        return false;
    }
    t.seen = o->activeInHierarchy() ? "active" : "inactive";
    return o->activeInHierarchy() == (t.line.words[1] == "active");
}

bool ExpectPrefs(Turn& t) {
    const std::string& key = t.line.words[2];
    const auto* value = t.world.Prefs().Find(key);
    // A missing key fails under any operator, even !=; absence has an expectation of its own
    // below.
    if (!value) {
        t.seen = "'" + key + "' is missing";
        return false;
    }
    t.seen = "'" + key + "' = " + PrefsText(*value);
    return Compare(PrefsText(*value), t.line.words[3], t.line.rest);
}

bool ExpectPrefsMissing(Turn& t) {
    const auto* value = t.world.Prefs().Find(t.line.words[2]);
    t.seen = value ? "'" + t.line.words[2] + "' = " + PrefsText(*value) : "missing";
    return value == nullptr;
}

bool ExpectText(Turn& t) {
    const std::string& path = t.line.words[2];
    SceneObject* o = t.world.FindByPath(path);
    auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
    // One test covers both a missing object and an object without a Text; the message tells them
    // apart.
    if (!text) {
        t.seen = o ? "'" + path + "' has no Text" : "no object at '" + path + "'";
        return false;
    }
    t.seen = "text '" + text->text + "'";
    return Compare(text->text, t.line.words[3], t.line.rest);
}

bool ExpectLog(Turn& t) {
    t.seen = "no log line containing '" + t.line.rest + "'";
    // The whole log of the run, from the game's first line: the first scene's load logs
    // before the script takes its first step.
    return engine::Log::ContainsSince(t.line.rest, 0);
}

// "TYPE.FIELD", or "PATH:TYPE.FIELD" for the TYPE on the object at PATH (one of several alike,
// such as another player's walking figure).
bool SplitFieldTarget(const std::string& word, std::string& path, std::string& type, std::string& field) {
    // The last colon separates the two, so the path may contain colons itself. "HUD/Gas:Car.speed"
    // gives the path "HUD/Gas", the type "Car" and the field "speed". Without a colon the path
    // stays empty, and a word that begins with its only colon is refused.
    const size_t colon = word.rfind(':');
    path = colon == std::string::npos ? std::string() : word.substr(0, colon);
    if (colon == 0) return false;
    return SplitTypeMember(colon == std::string::npos ? word : word.substr(colon + 1), type, field);
}

std::string CheckField(const Line& line) {
    std::string path, type, member;
    if (!SplitFieldTarget(line.words[2], path, type, member)) return "expect field takes [PATH:]TYPE.FIELD";
    return ComparisonAt(line, 3);
}

bool ExpectField(Turn& t) {
    std::string path, type, field;
    // The result needs no test: CheckField split the same word when the script was loaded.
    SplitFieldTarget(t.line.words[2], path, type, field);
    Component* c = nullptr;
    if (path.empty()) {
        c = FindInstance(t.world, type);
        if (!c) t.seen = "no " + type + " in " + SceneName(t.world);
    } else if (SceneObject* o = t.world.FindByPath(path); !o) {
        t.seen = "no object at '" + path + "'";
    } else {
        // On a named object the first component of the type is taken, active or not, unlike
        // FindInstance with its preference for active ones.
        for (const auto& candidate : o->Components())
            if (!c && TypeRegistry::Get().IsA(*candidate, type)) c = candidate.get();
        if (!c) t.seen = "'" + path + "' has no " + type;
    }
    if (!c) return false;
    // The type's registration is tested first because Type() is dereferenced right after it; a
    // component without one ends in the "no field" message.
    const engine::FieldInfo* f = TypeRegistry::Get().TypeOf(*c) ? TypeRegistry::Get().FindField(*c->Type(), field) : nullptr;
    if (!f) {
        t.seen = type + " has no field '" + field + "'";
        return false;
    }
    // The field goes through JSON to text, so a bool compares with "true" or "false" and an empty
    // value with "none".
    std::string actual = JsonText(f->write(*c));
    t.seen = t.line.words[2] + " = " + actual;
    return Compare(actual, t.line.words[3], t.line.rest);
}

std::string CheckCount(const Line& line) {
    if (std::string why = ComparisonAt(line, 3); !why.empty()) return why;
    // Compare would accept "2.5" or a plain word, which no count could equal, so those are refused
    // at load.
    return ParseInteger(line.rest) ? std::string() : "expect count compares with a whole number";
}

bool ExpectCount(Turn& t) {
    // Components are counted, not objects: an object with two of the type adds two. Finding none
    // is a valid result, so "== 0" can pass.
    size_t count = 0;
    const std::string& type = t.line.words[2];
    t.world.VisitObjects([&](SceneObject& o) {
        for (const auto& c : o.Components())
            if (TypeRegistry::Get().IsA(*c, type) && IsActiveInstance(*c)) ++count;
    });
    t.seen = std::to_string(count) + " active " + type;
    return Compare(std::to_string(count), t.line.words[3], t.line.rest);
}

std::string CheckColor(const Line& line) {
    // The same word is parsed again in ExpectColor, which relies on this check and doesn't test
    // the result.
    if (ParseHexColor(line.words[4])) return {};
    return "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found '" + line.words[4] + "'";
}

// The main colour of the object's first material (or of its UI image), to the nearest 8-bit step.
bool ExpectColor(Turn& t) {
    const std::string& path = t.line.words[2];
    SceneObject* o = t.world.FindByPath(path);
    auto* renderer = o ? o->GetComponent<engine::MeshRenderer>() : nullptr;
    const engine::Material* material = renderer ? renderer->GetMaterial(0) : nullptr;
    // The image is looked at only when there is no MeshRenderer. An object with a renderer but no
    // material fails instead of falling back to its image.
    const auto* image = o && !renderer ? o->GetComponent<engine::Image>() : nullptr;
    if (!material && !image) {
        t.seen = !o          ? "no object at '" + path + "'"
                 : !renderer ? "'" + path + "' has neither a MeshRenderer nor an Image"
                             : "'" + path + "' has no material";
        return false;
    }
    const engine::Color actual = material ? material->color() : image->color;
    const std::string& written = t.line.words[4];
    const engine::Color expected = *ParseHexColor(written);
    // Alpha counts only if the script wrote it: "#FF0000" also matches a half-transparent red.
    const bool alpha = written.size() == 9;
    // Half of one 8-bit step, about 0.00196, plus a little for rounding. Against "#808080", which
    // is 0.50196 a channel, a material at 0.5 matches and one at 127/255 doesn't.
    const float tolerance = 0.5f / 255.0f + 1e-4f;
    bool same = std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
                std::abs(actual.b - expected.b) <= tolerance && (!alpha || std::abs(actual.a - expected.a) <= tolerance);
    t.seen = "colour " + HexText(actual);
    // With != the line passes when the colours differ, but an object without a colour has already
    // failed above.
    return same == (t.line.words[3] == "==");
}

} // namespace

// Built once and kept until the program ends, so the pointers that script lines hold to their
// commands stay valid. The usage text is also the grammar: lower-case words must appear as
// written, words with capitals are placeholders, and a final TEXT, VALUE, N or [ARG] takes the
// rest of the line. The first entry that fits wins, so a new one must not fit lines meant for an
// entry below it. The trailing `true` marks an expectation, which alone may end with "within
// SECONDS".
const std::vector<PlayScriptCommand>& PlayScriptCommands() {
    static const std::vector<PlayScriptCommand> commands{
        {"wait SECONDS", "lets that much time pass (unscaled, as the player's clock runs)",
         [](const Line& l) { return SecondsAt(l, 1, "wait"); }, WaitSeconds},
        {"wait frames N", "lets that many frames run",
         [](const Line& l) {
             // Looks at the whole value part, so "wait frames 3 4" is refused although WaitFrames
             // would read only the 3.
             auto n = ParseInteger(l.rest);
             return n && *n >= 0 ? std::string() : std::string("wait frames takes a whole number");
         },
         WaitFrames},
        {"press PATH", "clicks the button at PATH, which must be active and interactable", NoCheck, Press},
        {"call TYPE.METHOD [ARG]", "runs the method on the first active TYPE (else the first inactive one)",
         NoCheck, Call},
        {"prefs set KEY VALUE", "stores VALUE (\"in quotes\" text, #RRGGBB[AA] a colour, else a number)",
         CheckPrefsSet, PrefsSet},
        {"key down|up NAME", "presses or lets go of a key, named as SDL names it (\"left shift\")", NoCheck, Key},
        {"hold CONTROL SECONDS",
         "a finger on the HUD's control (gas, brake, left, right, handbrake, nos, or a path); goes on at once",
         [](const Line& l) { return SecondsAt(l, 2, "hold"); }, Hold},
        {"tap X Y", "taps the screen at that pixel",
         [](const Line& l) {
             // Tap and Drag convert these words again without a test, so a word that isn't a
             // number has to be stopped here.
             return ParseScriptNumber(l.words[1]) && ParseScriptNumber(l.words[2]) ? std::string()
                                                                                 : std::string("tap takes two numbers");
         },
         Tap},
        {"drag PATH DX DY", "drags the object at PATH by that many pixels",
         [](const Line& l) {
             return ParseScriptNumber(l.words[2]) && ParseScriptNumber(l.words[3])
                        ? std::string()
                        : std::string("drag takes a path and two numbers");
         },
         Drag},
        {"type PATH TEXT", "types TEXT over the contents of the text field at PATH", NoCheck, Type},
        {"screenshot FILE", "writes the last frame drawn as a PNG (windowed runs only)", NoCheck, Screenshot},
        {"quit", "ends the run; the script has passed", NoCheck, Quit},
        {"expect scene NAME", "the active scene is NAME", NoCheck, ExpectScene, true},
        {"expect active|inactive PATH", "the object at PATH is active in the hierarchy, or not", NoCheck,
         ExpectActive, true},
        {"expect prefs KEY OP VALUE", "the stored value compares so", [](const Line& l) { return ComparisonAt(l, 3); },
         ExpectPrefs, true},
        {"expect prefs KEY missing", "nothing is stored under KEY", NoCheck, ExpectPrefsMissing, true},
        {"expect text PATH OP TEXT", "the Text at PATH compares so", [](const Line& l) { return ComparisonAt(l, 3); },
         ExpectText, true},
        {"expect log TEXT", "a line of the run's log, from the game's first, holds TEXT", NoCheck, ExpectLog, true},
        {"expect field [PATH:]TYPE.FIELD OP VALUE",
         "the field of the first active TYPE (or of the TYPE on the object at PATH) compares so", CheckField,
         ExpectField, true},
        {"expect count TYPE OP N", "the number of active TYPE compares so", CheckCount, ExpectCount, true},
        {"expect color PATH ==|!= #RRGGBB[AA]", "the main colour of the object's first material, or of its UI image",
         CheckColor, ExpectColor, true},
    };
    return commands;
}
