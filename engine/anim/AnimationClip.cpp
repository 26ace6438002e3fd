/*
 * Turns the JSON of an animation clip into keyframe curves and timed events, and samples a curve
 * at a given time. Loading goes through the asset cache to fromJson, which has readCurve and
 * readEvent fill each entry and then works out the clip's length. The first failure drops the
 * whole clip, and the levels it passes through put their place in front of the message, as in
 * "curve 2: key 5: expected a number". Sampling relies on what readCurve sets up: times that never
 * decrease and four floats per key, whatever the property.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/core/JsonRead.h"

namespace zen {

using json = nlohmann::json;

namespace {

// Limit for one curve, not for the clip as a whole.
constexpr size_t kMaxKeys = 100000;

// Ties a property's JSON name to its enum value. The channel count sets both the mask of the full
// form and the longest vector a key may hold.
struct PropertyForm {
    const char* name;
    AnimProperty property;
    int channels;  // number of channels of the full form
};
// A property missing from this table is refused as unknown. Sprite has 0 channels because its keys
// live in the curve's sprite list; the two flags use channel 0.
constexpr PropertyForm kProperties[] = {
    {"localPosition", AnimProperty::LocalPosition, 3},
    {"localEulerAngles", AnimProperty::LocalEulerAngles, 3},
    {"localScale", AnimProperty::LocalScale, 3},
    {"color", AnimProperty::Color, 4},
    {"sprite", AnimProperty::Sprite, 0},
    {"active", AnimProperty::Active, 1},
    {"enabled", AnimProperty::Enabled, 1},
};

// "localPosition" (all channels) or "localPosition.y" (one channel).
bool parseProperty(const std::string& s, AnimationCurve& c, int& channels, int& single, std::string& error) {
    // "localPosition.y" splits into base "localPosition" and sub "y", giving single = 1 and mask
    // 0b010. Plain "localPosition" leaves single at -1 and gives mask 0b111.
    std::string base = s, sub;
    if (auto dot = s.find('.'); dot != std::string::npos) {
        base = s.substr(0, dot);
        sub = s.substr(dot + 1);
    }
    for (const auto& p : kProperties) {
        if (base != p.name) continue;
        c.property = p.property;
        channels = p.channels;
        single = -1;
        if (!sub.empty()) {
            const char* names = p.property == AnimProperty::Color ? "rgba" : "xyz";
            // Demanding more than one channel refuses forms such as "active.x". strchr also
            // matches the string's terminator, so a NUL character as the channel name has to be
            // caught by the *at test below.
            const char* at = sub.size() == 1 && channels > 1 ? std::strchr(names, sub[0]) : nullptr;
            if (!at || *at == '\0') {
                error = "unknown channel \"" + sub + "\" of " + base;
                return false;
            }
            single = static_cast<int>(at - names);
        }
        if (channels <= 1)
            c.mask = 1;
        else
            c.mask =
                single >= 0 ? static_cast<uint8_t>(1u << single) : static_cast<uint8_t>((1u << channels) - 1);
        return true;
    }
    error = "unknown property \"" + s + "\"";
    return false;
}

// Two hex digits to 0..1: "80" is 128 / 255, about 0.502. std::stoi throws on text that isn't hex,
// so readColor checks the digits before calling this.
float hex2(const std::string& s, size_t at) {
    return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
}

bool readColor(const json& v, float out[4]) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        // 7 characters are "#rrggbb" and 9 are "#rrggbbaa". Without the last pair alpha is 1, so
        // "#ff8000" becomes about (1, 0.502, 0, 1).
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
            s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
            return false;
        out[0] = hex2(s, 1), out[1] = hex2(s, 3), out[2] = hex2(s, 5),
        out[3] = s.size() == 9 ? hex2(s, 7) : 1.0f;
        return true;
    }
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return false;
    out[3] = 1;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

bool finite(float f) {
    return std::isfinite(f);
}

// Reads one key's value into four floats, or into `sprite` for a picture. It can also narrow
// c.mask, which readCurve carries on to the following keys.
bool readKeyValue(const json& v, AnimationCurve& c, int channels, int single, float out[4],
                  std::shared_ptr<const Sprite>& sprite, std::string& error) {
    // Channels the key doesn't set must be 0, since all four are stored and blended.
    out[0] = out[1] = out[2] = out[3] = 0;
    switch (c.property) {
        case AnimProperty::Sprite:
            // The pointer stays null, yet the key still counts and hides the picture from its time
            // on.
            if (v.is_null()) return true;  // no picture
            if (!v.is_string()) {
                error = "a sprite key needs a picture path or null";
                return false;
            }
            sprite = Sprite::load(v.get<std::string>(), error);
            if (!sprite) {
                // The right side is built before the assignment, so the loader's own message
                // survives inside the new one.
                error = "sprite " + v.get<std::string>() + ": " + error;
                return false;
            }
            return true;
        case AnimProperty::Active:
        case AnimProperty::Enabled:
            // Flags may also be numbers, where only values above 0.5 mean on; 0.5 itself is off.
            if (v.is_boolean())
                out[0] = v.get<bool>() ? 1.0f : 0.0f;
            else if (v.is_number())
                out[0] = v.get<float>() > 0.5f ? 1.0f : 0.0f;
            else {
                error = "expected true or false";
                return false;
            }
            return true;
        default:
            break;
    }
    if (single >= 0) {
        if (!v.is_number() || !finite(v.get<float>())) {
            error = "expected a number";
            return false;
        }
        // The number goes to its own channel's slot: 2.5 for ".y" is stored as {0, 2.5, 0, 0}.
        out[single] = v.get<float>();
        return true;
    }
    if (c.property == AnimProperty::Color) {
        if (!readColor(v, out)) {
            error = "expected a colour [r, g, b, a] or \"#rrggbb\"";
            return false;
        }
        return true;
    }
    // Full vector: [x, y] or [x, y, z]; a 2D form leaves z alone.
    if (!v.is_array() || v.size() < 2 || v.size() > static_cast<size_t>(channels)) {
        error = "expected [x, y, z]";
        return false;
    }
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number() || !finite(v[i].get<float>())) {
            error = "expected [x, y, z]";
            return false;
        }
        out[i] = v[i].get<float>();
    }
    // [1, 2] turns mask 0b111 into 0b011, so z is no longer marked as animated.
    if (v.size() == 2) c.mask &= 0b011;
    return true;
}

bool readCurve(const json& jc, AnimationCurve& c, std::string& error) {
    if (!jc.is_object()) {
        error = "expected an object";
        return false;
    }
    // Fetching the default as JSON, not as a string, lets a path of the wrong type reach the check
    // below; asking value() for a string would throw instead.
    auto path = jc.value("path", json(""));
    if (!path.is_string()) {
        error = "path: expected a string";
        return false;
    }
    c.path = path.get<std::string>();
    if (jc.contains("component")) {
        if (!jc["component"].is_string()) {
            error = "component: expected a class name";
            return false;
        }
        c.component = jc["component"].get<std::string>();
    }
    if (!jc.contains("property") || !jc["property"].is_string()) {
        error = "property: expected a property name";
        return false;
    }
    int channels = 0, single = -1;
    if (!parseProperty(jc["property"].get<std::string>(), c, channels, single, error)) return false;
    // Enabled is a flag of a component, so without a class name the curve has no target.
    if (c.property == AnimProperty::Enabled && c.component.empty()) {
        error = "an enabled curve needs \"component\"";
        return false;
    }
    std::string interp = "linear";
    if (jc.contains("interpolation")) {
        if (!jc["interpolation"].is_string()) {
            error = "interpolation: expected \"linear\" or \"step\"";
            return false;
        }
        interp = jc["interpolation"].get<std::string>();
        if (interp != "linear" && interp != "step") {
            error = "interpolation: expected \"linear\" or \"step\"";
            return false;
        }
    }
    // Pictures and flags have no in-between values, so these curves hold even when the file says
    // "linear".
    c.stepped = interp == "step" || c.property == AnimProperty::Sprite ||
                c.property == AnimProperty::Active || c.property == AnimProperty::Enabled;
    const json* keys = jc.contains("keys") ? &jc["keys"] : nullptr;
    if (!keys || !keys->is_array() || keys->empty()) {
        error = "keys: expected a non-empty list";
        return false;
    }
    if (keys->size() > kMaxKeys) {
        error = "keys: too many keys";
        return false;
    }
    // Narrowing carries from key to key and is never undone: a single [x, y] among [x, y, z] keys
    // takes z out of the whole curve.
    uint8_t mask = c.mask;
    for (size_t i = 0; i < keys->size(); ++i) {
        const json& k = (*keys)[i];
        const json* t = nullptr;
        const json* v = nullptr;
        // A key is either [0.5, value] or {"time": 0.5, "value": ...}. Any other shape leaves t
        // null and fails the time check below.
        if (k.is_array() && k.size() == 2) {
            t = &k[0];
            v = &k[1];
        } else if (k.is_object() && k.contains("time") && k.contains("value")) {
            t = &k["time"];
            v = &k["value"];
        }
        if (!t || !t->is_number() || !finite(t->get<float>()) || t->get<float>() < 0) {
            error = "key " + std::to_string(i) + ": expected [time, value] with a time >= 0";
            return false;
        }
        float time = t->get<float>();
        // Equal times are allowed and make a jump. With values 0, 5, 9 at times 0, 1, 1 the curve
        // climbs towards 5 and shows 9 from time 1 on.
        if (!c.times.empty() && time < c.times.back()) {
            error = "key " + std::to_string(i) + ": times must not decrease";
            return false;
        }
        float val[4];
        std::shared_ptr<const Sprite> sprite;
        c.mask = mask;
        if (!readKeyValue(*v, c, channels, single, val, sprite, error)) {
            error = "key " + std::to_string(i) + ": " + error;
            return false;
        }
        mask = c.mask;  // a 2D vector key narrows the curve to x and y
        // times, values and sprites are parallel lists: key i owns times[i], values[4i] to
        // values[4i + 3] and, on sprite curves, sprites[i]. Null pictures are pushed too, or later
        // keys would show the wrong one.
        c.times.push_back(time);
        c.values.insert(c.values.end(), val, val + 4);
        if (c.property == AnimProperty::Sprite) c.sprites.push_back(std::move(sprite));
    }
    return true;
}

// The arguments are optional and independent of each other; one left out keeps its default of 0 or
// an empty string.
bool readEvent(const json& je, AnimationEvent& e, std::string& error) {
    if (!je.is_object() || !je.contains("time") || !je["time"].is_number() ||
        !finite(je["time"].get<float>()) || je["time"].get<float>() < 0) {
        error = "expected {\"time\": t >= 0, \"function\": name}";
        return false;
    }
    e.time = je["time"].get<float>();
    if (!je.contains("function") || !je["function"].is_string() ||
        je["function"].get<std::string>().empty()) {
        error = "function: expected the name of an operation";
        return false;
    }
    e.function = je["function"].get<std::string>();
    if (je.contains("int")) {
        // A whole value written as 2.0 is refused as well, because the JSON library stores it as a
        // floating-point number.
        if (!je["int"].is_number_integer()) {
            error = "int: expected a whole number";
            return false;
        }
        e.intParameter = je["int"].get<int>();
    }
    if (je.contains("float")) {
        if (!je["float"].is_number()) {
            error = "float: expected a number";
            return false;
        }
        e.floatParameter = je["float"].get<float>();
    }
    if (je.contains("string")) {
        if (!je["string"].is_string()) {
            error = "string: expected a string";
            return false;
        }
        e.stringParameter = je["string"].get<std::string>();
    }
    return true;
}

std::string clipNameFromPath(const std::string& path) {
    std::string n = std::filesystem::path(path).filename().string();
    // The order matters: "wave.anim.json" loses ".json" first and then ".anim", leaving "wave".
    // The length test keeps a file named just ".json" from ending up with an empty name.
    for (const char* ext : {".json", ".anim"})
        if (n.size() > std::strlen(ext) && n.ends_with(ext)) n.resize(n.size() - std::strlen(ext));
    return n;
}

}  // namespace

// Finds the first key later than t and steps back one: for times 0, 1, 2 and t = 1.5 that is key
// 1. Among equal times the last key wins. The result is 0 both before the first key and for an
// empty curve, so callers must rule out the empty case before indexing.
size_t AnimationCurve::keyAt(float t) const {
    auto it = std::upper_bound(times.begin(), times.end(), t);
    return it == times.begin() ? 0 : static_cast<size_t>(it - times.begin()) - 1;
}

void AnimationCurve::evaluate(float t, float out[4]) const {
    size_t n = times.size();
    if (n == 0) {
        out[0] = out[1] = out[2] = out[3] = 0;
        return;
    }
    size_t i = keyAt(t);
    const float* a = &values[i * 4];
    // Holds key i for stepped curves, after the last key, and at or before the key's own time,
    // which covers a t ahead of the first key.
    if (stepped || i + 1 >= n || t <= times[i]) {
        std::copy(a, a + 4, out);
        return;
    }
    const float* b = &values[(i + 1) * 4];
    float span = times[i + 1] - times[i];
    // With 10 at time 1 and 20 at time 3, t = 1.5 gives f = 0.25 and a result of 12.5. The span
    // test avoids a division by zero.
    float f = span > 0 ? (t - times[i]) / span : 1.0f;
    // All four channels are blended regardless of the mask, so a caller has to consult the mask to
    // know which ones are animated.
    for (int k = 0; k < 4; ++k) out[k] = a[k] + (b[k] - a[k]) * f;
}

std::shared_ptr<AnimationClip> AnimationClip::fromJson(const json& j, const std::string& path,
                                                       std::string& error) {
    if (!j.is_object()) {
        error = "an animation clip must be a JSON object";
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->path = path;
    // The fallback name, replaced when the JSON has its own "name".
    clip->name = clipNameFromPath(path);
    if (j.contains("name")) {
        if (!j["name"].is_string() || j["name"].get<std::string>().empty()) {
            error = "name: expected a non-empty string";
            return nullptr;
        }
        clip->name = j["name"].get<std::string>();
    }
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) {
            error = "loop: expected true or false";
            return nullptr;
        }
        clip->loop = j["loop"].get<bool>();
    }
    if (j.contains("curves")) {
        if (!j["curves"].is_array()) {
            error = "curves: expected a list";
            return nullptr;
        }
        clip->curves.resize(j["curves"].size());
        for (size_t i = 0; i < clip->curves.size(); ++i)
            if (!readCurve(j["curves"][i], clip->curves[i], error)) {
                error = "curve " + std::to_string(i) + ": " + error;
                return nullptr;
            }
    }
    if (j.contains("events")) {
        if (!j["events"].is_array()) {
            error = "events: expected a list";
            return nullptr;
        }
        clip->events.resize(j["events"].size());
        for (size_t i = 0; i < clip->events.size(); ++i)
            if (!readEvent(j["events"][i], clip->events[i], error)) {
                error = "event " + std::to_string(i) + ": " + error;
                return nullptr;
            }
        // Events may be listed in any order, unlike keys. The stable sort keeps events with equal
        // times in file order.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    float end = 0;
    // back() needs at least one key, which readCurve guarantees by refusing empty key lists. A
    // last key at 1.2 and an event at 1.5 give 1.5; a clip with neither curves nor events gets 0.
    for (const auto& c : clip->curves) end = std::max(end, c.times.back());
    for (const auto& e : clip->events) end = std::max(end, e.time);
    clip->length = end;
    // An explicit length replaces the computed one in both directions: it may end the clip before
    // its last key or extend it past that key.
    if (j.contains("length")) {
        if (!j["length"].is_number() || !finite(j["length"].get<float>()) || j["length"].get<float>() < 0) {
            error = "length: expected a number of seconds >= 0";
            return nullptr;
        }
        clip->length = j["length"].get<float>();
    }
    return clip;
}

// The lambda does the actual reading and building for the cache. The clip is handed out as const,
// so holders of the same clip can't alter it for one another.
std::shared_ptr<const AnimationClip> AnimationClip::load(const std::string& path, std::string& error) {
    return Assets::cached<AnimationClip>(
        path, error, [](const std::string& p, std::string& err) -> std::shared_ptr<const AnimationClip> {
            json j;
            if (!readContentJson(p, j, err)) return nullptr;
            return fromJson(j, p, err);
        });
}

}  // namespace zen
