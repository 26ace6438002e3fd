/*
 * Runs a JSON script against the runtime and returns the dump text, an exit code and an error
 * line. runScript parses and checks the script first, then resets the runtime, logs, random source
 * and screen, loads the project if asked, applies the run keys and hands the steps to Runner,
 * which feeds input, steps frames and collects snapshots. A ScriptError ends this path early: code
 * 2 where the script does not fit, 1 where the build or the system cannot carry it out. The state
 * involved is process-wide, so runs must follow one another, not overlap.
 */
#include "engine/harness/Harness.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "engine/core/Assets.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WebRequests.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneBuilder.h"

namespace zen {

namespace fs = std::filesystem;
using ojson = nlohmann::ordered_json;

// One shared table, made on first use. An empty press, release, click, loadProject or
// onlineWebRequests means the build lacks that support. Fill it before runScript, because parsing
// already consults scriptKeys.
HarnessHooks& harnessHooks() {
    static HarnessHooks h;
    return h;
}

// ---------------------------------------------------------------- numbers and paths

ojson dumpNumber(double v) {
    if (!std::isfinite(v)) return nullptr;
    // Folds tiny residues and -0.0 into one 0, so 1e-7 on one machine and -1e-7 on another are
    // written alike.
    if (std::fabs(v) < 1e-6) return 0.0;
    char buf[32];
    // Six digits hide last-bit differences: 0.3f, widened to 0.30000001192, comes back as 0.3. The
    // longest such text, like "-1.23457e-308", has 13 characters and fits the buffer.
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return std::strtod(buf, nullptr);
}

namespace {

ojson normalised(const json& j) {
    switch (j.type()) {
        case json::value_t::object: {
            ojson o = ojson::object();
            // json keeps its keys sorted, so nested objects come out in key order however they
            // were built.
            for (auto& [k, v] : j.items()) o[k] = normalised(v);
            return o;
        }
        case json::value_t::array: {
            ojson a = ojson::array();
            for (auto& v : j) a.push_back(normalised(v));
            return a;
        }
        case json::value_t::number_float:
            return dumpNumber(j.get<double>());
        case json::value_t::number_integer:
            return j.get<int64_t>();
        case json::value_t::number_unsigned:
            return j.get<uint64_t>();
        case json::value_t::string:
            return j.get<std::string>();
        case json::value_t::boolean:
            return j.get<bool>();
        // Null lands here, as would a binary value.
        default:
            return nullptr;
    }
}

ojson vec(Vec3 v) {
    return ojson::array({dumpNumber(v.x), dumpNumber(v.y), dumpNumber(v.z)});
}

// Gives field writers the path that stands for an object reference; a null reference becomes an
// empty text.
struct PathWriter final : FieldWriter {
    std::string pathOf(const GameObject* object) override { return object ? object->path() : std::string(); }
};

// Builds one object's entry. A SpriteRenderer appears twice: in full under "components", and as a
// short summary under "sprites".
ojson objectEntry(GameObject& g) {
    Transform& t = g.transform();
    ojson o = ojson::object();
    o["path"] = g.path();
    o["name"] = g.name;
    o["tag"] = g.tag;
    std::string layer = Layers::layerToName(g.layer);
    // Slots without a name still need a distinct value, so layer 6 of the defaults is written as
    // "6" rather than "".
    o["layer"] = layer.empty() ? std::to_string(g.layer) : layer;
    o["activeSelf"] = g.activeSelf();
    o["activeInHierarchy"] = g.activeInHierarchy();
    o["position"] = vec(t.position());
    o["localPosition"] = vec(t.localPosition());
    o["rotation"] = vec(t.eulerAngles());
    o["localScale"] = vec(t.localScale());
    o["parent"] = t.parent() ? ojson(t.parent()->gameObject().path()) : ojson(nullptr);
    ojson sprites = ojson::array();
    ojson components = ojson::array();
    PathWriter writer;
    for (Component* c : g.components()) {
        const ClassInfo& ci = c->classInfo();
        if (&ci == &Transform::staticClass()) continue;  // already written above
        ojson e = ojson::object();
        e["type"] = ci.name;
        e["enabled"] = c->enabled();
        ci.forEachField([&](const FieldInfo& f) {
            if (e.contains(f.name)) return;
            e[f.name] = normalised(f.write(*c, writer));
        });
        // The summary copies fields already gathered in e, so it has to stay after forEachField
        // and before e is moved away. A field the class does not have gives null.
        if (ci.name == "SpriteRenderer") {
            // Taken from the reflected fields, so the dump needs nothing of the render module.
            auto field = [&](const char* n) { return e.contains(n) ? e[n] : ojson(nullptr); };
            ojson s = ojson::object();
            s["sortingLayer"] = field("sortingLayerName");
            s["order"] = field("sortingOrder");
            s["color"] = field("color");
            s["sprite"] = field("sprite");
            s["flipX"] = field("flipX");
            s["enabled"] = c->enabled();
            sprites.push_back(std::move(s));
        }
        components.push_back(std::move(e));
    }
    o["sprites"] = std::move(sprites);
    o["components"] = std::move(components);
    return o;
}

// Writes a flat list, parent before children: Root with children A and B gives Root, Root/A,
// Root/B. Recursion goes as deep as the tree.
void addTree(GameObject& g, ojson& out) {
    out.push_back(objectEntry(g));
    for (Transform* c : g.transform().children()) addTree(c->gameObject(), out);
}

}  // namespace

ojson snapshotObjects() {
    ojson out = ojson::array();
    for (GameObject* r : Runtime::get().allRootObjects()) addTree(*r, out);
    return out;
}

// Splits at the first '/': "Canvas/Panel/Button" looks for a root named "Canvas" and asks its
// transform for "Panel/Button". Returns null for an empty path or when nothing matches.
GameObject* findObjectByPath(const std::string& path) {
    if (path.empty()) return nullptr;
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (GameObject* r : Runtime::get().allRootObjects()) {
        if (r->name != first || r->destroyed()) continue;
        if (slash == std::string::npos) return r;
        // Several roots may share a name, so one without the wanted child does not end the search.
        if (Transform* t = r->transform().find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

size_t jsonNestingDepth(std::string_view text) {
    return detail::scanJsonNesting(text, std::string_view::npos).deepest;
}

// ---------------------------------------------------------------- script parsing

namespace {

// Thrown from any depth of parsing or running; runScript catches it and copies both members into
// the result.
struct ScriptError {
    int exitCode;
    std::string line;
};

enum class Kind { Wait, Touch, Pointer, Drag, Press, Release, Click, Call, Key, Snapshot };
enum class Phase { Down, Move, Up };

// One checked step. The kind decides which members count: seconds for wait and drag, phase and pos
// for touch and pointer, from and to for drag, path for press, release, click and call, label for
// snapshot. The others keep their defaults.
struct Step {
    Kind kind;
    std::string kindName;
    double seconds = 0;
    Phase phase = Phase::Down;
    bool screenSpace = false;
    Vec2 pos, from, to;
    bool withPointer = false;
    std::string path, component, method, label;
    json arg;
    // Borrowed from the class's ClassInfo, not owned. Set for every call step that parsed, so the
    // run uses it without a null test.
    const MethodInfo* methodInfo = nullptr;
};

struct Script {
    // A scene name or a build index of 0 or more, as checked by parseScript.
    json start;
    int width = 1280, height = 720;
    std::vector<Step> steps;
    json prefs;           // null: none
    std::string network;  // "", "offline", "online"
    // Unset when the script has no "web" key. An empty object is still set, and so still installs
    // the canned service.
    std::optional<std::map<std::string, CannedReply>> web;
    std::vector<std::pair<std::string, json>> moduleKeys;  // HarnessHooks::scriptKeys, in script order
};

// "prefs": {"removeads": 1, "volume": 0.5, "name": "Mia"}
void parsePrefs(const json& v) {
    // All checks happen here, while parsing, so applyRunKeys can convert the values without tests
    // of its own.
    if (!v.is_object()) throw ScriptError{2, "script: \"prefs\" must be an object of store values"};
    // The parser stores 3000000000 as an unsigned number and -5 as a signed one, so the int range
    // is tested in the form each value has. Both 2147483648 and -2147483649 are refused.
    for (auto& [k, x] : v.items())
        if (!x.is_number_integer() && !x.is_number_float() && !x.is_string())
            throw ScriptError{2,
                              "script: \"prefs\": \"" + k + "\" must be a whole number, a number or a text"};
        else if (x.is_number_integer() &&
                 (x.is_number_unsigned() ? x.get<uint64_t>() > INT32_MAX
                                         : x.get<int64_t>() < INT32_MIN || x.get<int64_t>() > INT32_MAX))
            throw ScriptError{2, "script: \"prefs\": \"" + k + "\" does not fit a store int"};
}

// "web": {"http://host/a.txt": {"status": 200, "body": "text", "file": "pictures/x.png",
//                               "delay": 0.5, "timeout": true}}
std::map<std::string, CannedReply> parseWeb(const json& v) {
    if (!v.is_object()) throw ScriptError{2, "script: \"web\" must be an object of replies by address"};
    std::map<std::string, CannedReply> out;
    for (auto& [url, r] : v.items()) {
        std::string at = "script: \"web\": \"" + url + "\": ";
        if (!r.is_object()) throw ScriptError{2, at + "a reply must be an object"};
        CannedReply c;
        bool body = false, file = false;
        for (auto& [k, x] : r.items()) {
            if (k == "status") {
                // Must be written as a whole number: 200.0 is a float to the parser and is
                // refused.
                if (!x.is_number_integer() || x.get<int64_t>() < 100 || x.get<int64_t>() > 599)
                    throw ScriptError{2, at + "\"status\" must be an HTTP status (100 to 599)"};
                c.status = x.get<long>();
            } else if (k == "body") {
                if (!x.is_string()) throw ScriptError{2, at + "\"body\" must be a text"};
                c.body = x.get<std::string>();
                body = true;
            } else if (k == "file") {
                // A value that is not a text becomes "" here and gets the same message as an empty
                // path.
                std::string path = x.is_string() ? x.get<std::string>() : "";
                if (path.empty() || !Assets::isSafeRelativePath(path))
                    throw ScriptError{2, at + "\"file\" must be a path under the content folder"};
                std::ifstream in(Assets::fullPath(path), std::ios::binary);
                std::stringstream bytes;
                bytes << in.rdbuf();
                // A file that did not open leaves the stream failed. The size is known only after
                // reading; 64u << 20 is 67108864 bytes, and a file of exactly that size is still
                // accepted.
                if (!in || bytes.str().size() > (64u << 20))
                    throw ScriptError{2, at + "\"file\": cannot read " + path + " (or larger than 64 MiB)"};
                c.body = bytes.str();
                file = true;
            } else if (k == "delay") {
                if (!x.is_number() || !std::isfinite(x.get<double>()) || x.get<double>() < 0 ||
                    x.get<double>() > 3600)
                    throw ScriptError{2, at + "\"delay\" must be 0 to 3600 seconds"};
                c.delay = x.get<double>();
            } else if (k == "timeout") {
                if (!x.is_boolean()) throw ScriptError{2, at + "\"timeout\" must be true or false"};
                c.timeout = x.get<bool>();
            } else {
                // Refused rather than ignored, so a misspelled key cannot quietly leave a default
                // in place.
                throw ScriptError{2, at + "unknown key \"" + k + "\""};
            }
        }
        // Tested after the loop because the two keys may be met in either order.
        if (body && file) throw ScriptError{2, at + "give \"body\" or \"file\", not both"};
        out[url] = std::move(c);
    }
    return out;
}

// The table that turns a step's key into its kind. parseStep collects matches in this order, which
// only affects the names shown when a step has two kinds.
const std::vector<std::pair<const char*, Kind>>& kinds() {
    static const std::vector<std::pair<const char*, Kind>> k = {
        {"wait", Kind::Wait},   {"touch", Kind::Touch},      {"pointer", Kind::Pointer}, {"drag", Kind::Drag},
        {"press", Kind::Press}, {"release", Kind::Release},  {"click", Kind::Click},     {"call", Kind::Call},
        {"key", Kind::Key},     {"snapshot", Kind::Snapshot}};
    return k;
}

// Longest game time one wait or drag may cover (an hour is 216,000 frames at 60 per second).
constexpr double kMaxStepSeconds = 3600;

// Checks the values of one step and starts every message with its place, such as "steps[2] (drag):
// ", counted from 0. Runner makes one for the same step, so failures while parsing and while
// running read alike.
class StepParser {
  public:
    StepParser(size_t index, const std::string& kind)
        : prefix_("steps[" + std::to_string(index) + "] (" + kind + "): ") {}
    // Does not return, so callers can go on to use a value straight after the test that guards it.
    [[noreturn]] void fail(const std::string& what) const { throw ScriptError{2, prefix_ + what}; }
    std::string prefix() const { return prefix_; }

    Vec2 point(const json& j, const std::string& key) const {
        // The shape is tested before the elements are read, since get<double>() on a text would
        // throw the library's own exception instead of a ScriptError.
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
            fail("\"" + key + "\" must be [x, y]");
        double x = j[0].get<double>(), y = j[1].get<double>();
        if (!std::isfinite(x) || !std::isfinite(y)) fail("\"" + key + "\" must be finite numbers");
        return {static_cast<float>(x), static_cast<float>(y)};
    }
    double seconds(const json& j, const std::string& key) const {
        // Zero is allowed: a wait of 0 runs no frame, and a drag of 0 still makes one move.
        if (!j.is_number() || !std::isfinite(j.get<double>()) || j.get<double>() < 0)
            fail("\"" + key + "\" must be a number of seconds, 0 or more");
        // A typo like 1e12 would otherwise run frames for ever.
        if (j.get<double>() > kMaxStepSeconds)
            fail("\"" + key + "\" of " + j.dump() + " seconds is more than the " +
                 std::to_string(static_cast<int>(kMaxStepSeconds)) + " one step may last");
        return j.get<double>();
    }
    std::string text(const json& j, const std::string& key) const {
        if (!j.is_string() || j.get<std::string>().empty())
            fail("\"" + key + "\" must be a non-empty string");
        return j.get<std::string>();
    }
    // Refuses any key outside the list, so a misspelled "secnds" stops the script instead of being
    // skipped.
    void onlyKeys(const json& j, std::initializer_list<const char*> allowed) const {
        for (auto& [k, v] : j.items()) {
            bool ok = false;
            for (const char* a : allowed) ok = ok || k == a;
            if (!ok) fail("unknown key \"" + k + "\"");
        }
    }

  private:
    std::string prefix_;
};

// Finds the kind first, then checks the keys and values that kind allows, so Runner receives
// complete steps only. Object paths are looked up later, when the step runs, because the objects
// may not exist yet.
Step parseStep(const json& j, size_t index) {
    if (!j.is_object())
        throw ScriptError{2, "steps[" + std::to_string(index) + "]: a step must be a JSON object"};
    std::vector<std::pair<const char*, Kind>> found;
    for (auto& k : kinds())
        if (j.contains(k.first)) found.push_back(k);
    // Lists every key of the step: {"wiat": 1} reports: unknown step "wiat".
    if (found.empty()) {
        std::string keys;
        for (auto& [k, v] : j.items()) keys += (keys.empty() ? "" : ", ") + ("\"" + k + "\"");
        throw ScriptError{
            2, "steps[" + std::to_string(index) + "]: unknown step" + (keys.empty() ? "" : " " + keys)};
    }
    if (found.size() > 1)
        throw ScriptError{2, "steps[" + std::to_string(index) + "]: more than one step kind (\"" +
                                 std::string(found[0].first) + "\", \"" + found[1].first + "\")"};
    Step s;
    s.kind = found[0].second;
    s.kindName = found[0].first;
    StepParser p(index, s.kindName);
    // Looking up a missing key in a const json is undefined, so this relies on found having proved
    // that the key is there. The same reason puts the contains tests ahead of the lookups below.
    const json& v = j[s.kindName];
    switch (s.kind) {
        case Kind::Wait:
            p.onlyKeys(j, {"wait"});
            s.seconds = p.seconds(v, "wait");
            break;
        case Kind::Touch:
        case Kind::Pointer: {
            // Both kind names can be listed because a step holding both was refused above.
            p.onlyKeys(j, {"touch", "pointer", "world", "screen"});
            std::string ph = v.is_string() ? v.get<std::string>() : "";
            if (ph == "down")
                s.phase = Phase::Down;
            else if (ph == "move")
                s.phase = Phase::Move;
            else if (ph == "up")
                s.phase = Phase::Up;
            else
                p.fail("\"" + s.kindName + "\" must be \"down\", \"move\" or \"up\"");
            bool world = j.contains("world"), screen = j.contains("screen");
            // Equal flags mean that both were given or neither was.
            if (world == screen) p.fail("give exactly one of \"world\" and \"screen\"");
            s.screenSpace = screen;
            s.pos = p.point(j[screen ? "screen" : "world"], screen ? "screen" : "world");
            break;
        }
        case Kind::Drag: {
            p.onlyKeys(j, {"drag"});
            if (!v.is_object()) p.fail("\"drag\" must be {\"from\": [x, y], \"to\": [x, y], \"seconds\": s}");
            p.onlyKeys(v, {"from", "to", "seconds", "space", "with"});
            if (!v.contains("from") || !v.contains("to") || !v.contains("seconds"))
                p.fail("\"drag\" needs \"from\", \"to\" and \"seconds\"");
            s.from = p.point(v["from"], "from");
            s.to = p.point(v["to"], "to");
            s.seconds = p.seconds(v["seconds"], "seconds");
            // Without "space" the ends are world positions, and without "with" the drag is made by
            // a finger: the defaults in Step.
            if (v.contains("space")) {
                std::string sp = v["space"].is_string() ? v["space"].get<std::string>() : "";
                if (sp != "world" && sp != "screen") p.fail("\"space\" must be \"world\" or \"screen\"");
                s.screenSpace = sp == "screen";
            }
            if (v.contains("with")) {
                std::string w = v["with"].is_string() ? v["with"].get<std::string>() : "";
                if (w != "touch" && w != "pointer") p.fail("\"with\" must be \"touch\" or \"pointer\"");
                s.withPointer = w == "pointer";
            }
            break;
        }
        case Kind::Press:
        case Kind::Release:
        case Kind::Click:
            p.onlyKeys(j, {s.kindName.c_str()});
            s.path = p.text(v, s.kindName);
            break;
        case Kind::Call: {
            p.onlyKeys(j, {"call", "component", "method", "arg"});
            s.path = p.text(v, "call");
            if (!j.contains("component")) p.fail("needs \"component\"");
            if (!j.contains("method")) p.fail("needs \"method\"");
            s.component = p.text(j["component"], "component");
            s.method = p.text(j["method"], "method");
            // Class and method are resolved while parsing, so a misspelled name fails before any
            // frame has run.
            const ClassInfo* ci = ClassInfo::find(s.component);
            if (!ci) p.fail("unknown component class \"" + s.component + "\"");
            s.methodInfo = ci->findMethod(s.method);
            if (!s.methodInfo) p.fail(s.component + " has no bound operation \"" + s.method + "\"");
            // Checked before it is copied: every argument is a scalar, and copying a deeply
            // nested value would recurse once per level.
            static const json noArg;
            // A missing "arg" is read as null, which fits only methods that take no argument; an
            // explicit null counts the same.
            const json& arg = j.contains("arg") ? j["arg"] : noArg;
            using A = MethodInfo::Arg;
            bool fits = false;
            switch (s.methodInfo->arg) {
                case A::None:
                    fits = arg.is_null();
                    break;
                // An int method refuses 1.0, while a number method takes both 1 and 1.5.
                case A::Int:
                    fits = arg.is_number_integer();
                    break;
                case A::Float:
                    fits = arg.is_number();
                    break;
                case A::String:
                    fits = arg.is_string();
                    break;
                case A::Bool:
                    fits = arg.is_boolean();
                    break;
            }
            if (!fits) {
                // Indexed by the value of MethodInfo::Arg, so the texts have to stay in that
                // enum's order, one for each value.
                static const char* names[] = {"no argument", "an int", "a number", "a string",
                                              "true or false"};
                p.fail(s.component + "." + s.method + " takes " + names[static_cast<int>(s.methodInfo->arg)] +
                       " as \"arg\"");
            }
            s.arg = arg;
            break;
        }
        case Kind::Key:
            p.onlyKeys(j, {"key"});
            // A value that is not a text never equals "back", so it fails here too.
            if (v != "back") p.fail("\"key\" must be \"back\"");
            break;
        case Kind::Snapshot:
            p.onlyKeys(j, {"snapshot"});
            // An empty label is allowed, unlike the names that pass through text().
            if (!v.is_string()) p.fail("\"snapshot\" must be a label string");
            s.label = v.get<std::string>();
            break;
    }
    return s;
}

// Turns the text into a Script or throws. The caller's options are merged in on the way: a start
// replaces the script's before it is checked, a screen size replaces the script's after, and an
// extra wait goes last.
Script parseScript(const std::string& text, const ScriptOptions& options) {
    // Measured on the raw text before anything is built from it, because copying or walking a
    // nested value later recurses once per level.
    if (jsonNestingDepth(text) > kMaxScriptNesting)
        throw ScriptError{2,
                          "script: nested more than " + std::to_string(kMaxScriptNesting) + " levels deep"};
    json j;
    try {
        j = json::parse(text);
    } catch (const json::parse_error& e) {
        // Point at the line and column rather than the byte offset.
        auto [line, col] = detail::lineColumn(text, e.byte > 0 ? e.byte - 1 : 0);
        std::string what = e.what();
        // The library's message has its own position in front; only the part from the ": " after
        // that position is kept, so the place is not given twice.
        size_t colon = what.find(": ", what.find("parse error"));
        throw ScriptError{2, "script: not valid JSON at line " + std::to_string(line) + ", column " +
                                 std::to_string(col) +
                                 (colon != std::string::npos ? what.substr(colon) : "")};
    } catch (const json::exception& e) {
        // A number too large for a double ("1e400") is not a parse error to the library.
        std::string what = e.what();
        // Cuts off the library's bracketed exception id; the 2 skips the "] " itself.
        size_t end = what.find("] ");
        throw ScriptError{
            2, "script: not valid JSON: " + (end != std::string::npos ? what.substr(end + 2) : what)};
    }
    if (!j.is_object()) throw ScriptError{2, "script: must be a JSON object with \"start\" and \"steps\""};
    Script s;
    if (options.start) {
        j["start"] = *options.start;
        if (!j.contains("steps")) j["steps"] = json::array();  // a shot may only set the screen
    }
    for (auto& [k, v] : j.items()) {
        // These three are handled after the loop. Any other key has to be known here or be
        // registered in scriptKeys, otherwise the script is refused.
        if (k == "start" || k == "screen" || k == "steps") continue;
        if (k == "prefs") {
            parsePrefs(v);
            s.prefs = v;
        } else if (k == "network") {
            // A value that is not a text equals neither word, so get<std::string>() below is
            // reached only with a text.
            if (v != "offline" && v != "online")
                throw ScriptError{2, "script: \"network\" must be \"offline\" or \"online\""};
            s.network = v.get<std::string>();
        } else if (k == "web") {
            s.web = parseWeb(v);
        } else if (harnessHooks().scriptKeys.count(k)) {
            s.moduleKeys.emplace_back(k, v);
        } else {
            throw ScriptError{2, "script: unknown key \"" + k + "\""};
        }
    }
    if (s.web && !s.network.empty())
        throw ScriptError{2, "script: \"web\" brings its own replies; leave out \"network\""};
    if (!j.contains("start") || !(j["start"].is_string() || j["start"].is_number_integer()))
        throw ScriptError{2, "script: \"start\" must be a scene name or a build index"};
    // get<int>() would wrap 4294967296 round to 0.
    if (j["start"].is_number_integer() &&
        (j["start"].is_number_unsigned()
             ? j["start"].get<uint64_t>() > INT32_MAX
             : j["start"].get<int64_t>() < 0 || j["start"].get<int64_t>() > INT32_MAX))
        throw ScriptError{2, "script: \"start\": no scene at build index " + j["start"].dump()};
    // Whether the scene exists is left to startScene, since the project with its build list may
    // not be loaded yet.
    s.start = j["start"];
    if (j.contains("screen")) {
        const json& sc = j["screen"];
        // Whole numbers only. 18446744073709551615 reads as -1 in a long long and so fails the
        // lower bound.
        if (!sc.is_array() || sc.size() != 2 || !sc[0].is_number_integer() || !sc[1].is_number_integer() ||
            sc[0].get<long long>() < 1 || sc[1].get<long long>() < 1 || sc[0].get<long long>() > 16384 ||
            sc[1].get<long long>() > 16384)
            throw ScriptError{2, "script: \"screen\" must be [width, height] in pixels (1 to 16384)"};
        s.width = sc[0].get<int>();
        s.height = sc[1].get<int>();
    }
    if (!j.contains("steps") || !j["steps"].is_array())
        throw ScriptError{2, "script: \"steps\" must be a list"};
    for (size_t i = 0; i < j["steps"].size(); ++i) s.steps.push_back(parseStep(j["steps"][i], i));
    // Both sizes must be positive to count; a width given without a height changes nothing.
    if (options.screenWidth > 0 && options.screenHeight > 0) {
        s.width = options.screenWidth;
        s.height = options.screenHeight;
    }
    // Goes through parseStep like a written step, so the 3600 second limit holds for it too.
    if (options.thenWait > 0) s.steps.push_back(parseStep(json{{"wait", options.thenWait}}, s.steps.size()));
    return s;
}

// ---------------------------------------------------------------- running

long framesFor(double seconds) {
    double dt = Runtime::get().fixedDeltaTime;
    // Rounds up, so a wait covers at least the time asked for: 2.5 frames become 3. Taking off
    // 1e-6 absorbs division error, so 60.0000000001 stays 60 instead of becoming 61.
    return static_cast<long>(std::ceil(seconds / dt - 1e-6));
}

// Plays a checked script once. It holds the Script by reference, so the Script must outlive it.
// Input and call steps each end with a frame, which gives the game a chance to react before the
// next step.
class Runner {
  public:
    Runner(const Script& s, std::string dataDir) : script_(s), dataDir_(std::move(dataDir)) {}

    ojson run() {
        Runtime& rt = Runtime::get();
        startScene();
        for (size_t i = 0; i < script_.steps.size(); ++i) {
            const Step& st = script_.steps[i];
            StepParser p(i, st.kindName);
            // Once the app has quit only snapshots are still carried out, so the dump can show the
            // state it ended in.
            if (Platform::quitRequested() && st.kind != Kind::Snapshot) continue;  // the app has quit
            switch (st.kind) {
                case Kind::Wait:
                    // The quit flag is tested before every frame, so a quit in the middle cuts the
                    // wait short.
                    for (long f = framesFor(st.seconds); f > 0 && !Platform::quitRequested(); --f) rt.step();
                    break;
                case Kind::Touch:
                case Kind::Pointer:
                    // A world position is converted now, with the camera as it stands at this
                    // step, not as it stood when the script was parsed.
                    feed(st.kind == Kind::Pointer, st.phase, toScreen(p, st.pos, st.screenSpace));
                    frame();
                    break;
                case Kind::Drag:
                    drag(p, st);
                    break;
                case Kind::Press:
                case Kind::Release:
                case Kind::Click: {
                    GameObject& g = object(p, st.path);
                    auto& hooks = harnessHooks();
                    auto& hook = st.kind == Kind::Press     ? hooks.press
                                 : st.kind == Kind::Release ? hooks.release
                                                            : hooks.click;
                    std::string error;
                    if (hook) {
                        if (!hook(g, error))
                            p.fail(error.empty() ? "cannot " + st.kindName + " " + st.path : error);
                    } else if (st.kind == Kind::Click) {
                        p.fail("UI button clicks are not available in this build");
                    } else {
                        pointerEventFallback(g, st.kind == Kind::Press);
                    }
                    frame();
                    break;
                }
                case Kind::Call: {
                    GameObject& g = object(p, st.path);
                    // parseStep found a class of this name, so the pointer is used without a test;
                    // whether the object has such a component is known only now.
                    const ClassInfo* ci = ClassInfo::find(st.component);
                    Component* c = g.getComponent(*ci);
                    if (!c) p.fail("\"" + st.path + "\" has no " + st.component);
                    if (!st.methodInfo->call(*c, st.arg)) p.fail("the argument does not fit " + st.method);
                    frame();
                    break;
                }
                case Kind::Key:
                    rt.input().backKey();
                    frame();
                    break;
                case Kind::Snapshot:
                    // No frame runs here, so taking a snapshot does not move the game time or
                    // change what follows.
                    snapshots_.push_back(snapshot(st.label));
                    break;
            }
        }
        return dump();
    }

  private:
    void startScene() {
        Runtime& rt = Runtime::get();
        int index = -1;
        if (script_.start.is_string()) {
            index = rt.sceneIndexOf(script_.start.get<std::string>());
            if (index < 0)
                throw ScriptError{2, "script: \"start\": no scene named \"" +
                                         script_.start.get<std::string>() + "\" in the build list"};
        } else {
            index = script_.start.get<int>();
            // parseScript allowed any index up to INT32_MAX; the real upper bound is the build
            // list, which is filled by now.
            if (index < 0 || index >= static_cast<int>(rt.buildList.size()))
                throw ScriptError{2, "script: \"start\": no scene at build index " + std::to_string(index)};
        }
        if (!rt.loadSceneNow(index)) {
            std::string why;
            // Searches from the end of the log, so the latest error line is given as the reason.
            // With no error logged the message stands alone.
            for (auto it = Log::lines().rbegin(); it != Log::lines().rend(); ++it)
                if (it->level == LogLevel::Error) {
                    why = ": " + it->text;
                    break;
                }
            throw ScriptError{1, "script: the start scene could not be loaded" + why};
        }
    }

    void frame() {
        // A quit stops the game at once: steps still being carried out, such as a drag, run no
        // further frames.
        if (!Platform::quitRequested()) Runtime::get().step();
    }

    Vec2 toScreen(const StepParser& p, Vec2 pos, bool screenSpace) {
        if (screenSpace) return pos;
        // Looked up at each conversion, since a step may have changed scene or camera.
        Camera* cam = Camera::main();
        if (!cam) p.fail("no main camera to turn a world position into a screen position");
        // Script positions have two coordinates and are taken to lie on the plane z = 0.
        return cam->worldToScreenPoint({pos.x, pos.y, 0}).xy();
    }

    // Touches use finger 0 throughout, so a script has a single finger. Nothing lifts it
    // automatically: a "down" step needs a later "up" step.
    void feed(bool pointer, Phase phase, Vec2 at) {
        Input& in = Runtime::get().input();
        if (pointer) {
            if (phase == Phase::Down)
                in.pointerDown(at);
            else if (phase == Phase::Move)
                in.pointerMove(at);
            else
                in.pointerUp(at);
        } else {
            if (phase == Phase::Down)
                in.fingerDown(0, at);
            else if (phase == Phase::Move)
                in.fingerMove(0, at);
            else
                in.fingerUp(0, at);
        }
    }

    // Plays down, n moves and up with one frame after each, n + 2 frames in all. Both conversions
    // come first, so a missing camera fails before the finger is down.
    void drag(const StepParser& p, const Step& st) {
        // Both ends become screen points once: a finger stays put while the camera scrolls.
        Vec2 a = toScreen(p, st.from, st.screenSpace), b = toScreen(p, st.to, st.screenSpace);
        // At least one move, so a drag of 0 seconds still travels from start to end, in 3 frames.
        long n = std::max(1L, framesFor(st.seconds));
        feed(st.withPointer, Phase::Down, a);
        frame();
        for (long i = 1; i <= n; ++i) {
            // Runs from 1/n to 1, because the down event already stood at the start. With n = 4
            // the moves are at 0.25, 0.5, 0.75 and 1, so the end is reached before the finger
            // lifts.
            float t = static_cast<float>(i) / static_cast<float>(n);
            feed(st.withPointer, Phase::Move, a + (b - a) * t);
            frame();
        }
        feed(st.withPointer, Phase::Up, b);
        frame();
    }

    // Looks the path up afresh for each step, so it finds objects created since the last one. The
    // reference is good for the current step; a frame may destroy the object.
    GameObject& object(const StepParser& p, const std::string& path) {
        GameObject* g = findObjectByPath(path);
        if (!g) p.fail("no object at path \"" + path + "\"");
        return *g;
    }

    // Until pointer events on colliders are wired in, a press goes straight to the object's
    // enabled components, as a hit on its collider would.
    static void pointerEventFallback(GameObject& g, bool down) {
        // An inactive object receives nothing, and the step still succeeds.
        if (!g.activeInHierarchy()) return;
        // Walks a copy, because a handler may add or remove components and so disturb the list
        // being iterated. Each reference is tested again just before its call.
        std::vector<Ref<Component>> targets(g.components().begin(), g.components().end());
        for (auto& r : targets)
            if (Component* c = r.get(); c && c->enabled()) down ? c->onPointerDown() : c->onPointerUp();
    }

    std::string scrub(std::string text) const {
        if (dataDir_.empty()) return text;
        // With data directory "/tmp/a", "/tmp/a/save.txt" becomes "<data-dir>/save.txt". Going on
        // 10 characters later steps over the inserted text.
        for (size_t at = text.find(dataDir_); at != std::string::npos; at = text.find(dataDir_, at + 10))
            text.replace(at, dataDir_.size(), "<data-dir>");
        return text;
    }

    // Takes its own copy and rewrites the strings in place, so the recorded event stays unchanged.
    json scrubJson(json j) const {
        if (j.is_string()) return scrub(j.get<std::string>());
        if (j.is_structured())
            for (auto& v : j) v = scrubJson(v);
        return j;
    }

    // The result is plain JSON with no link to the live objects, so later steps cannot alter it.
    ojson snapshot(const std::string& label) {
        Runtime& rt = Runtime::get();
        ojson s = ojson::object();
        s["label"] = label;
        s["time"] = dumpNumber(rt.time);
        s["frame"] = rt.frameCount;
        s["scene"] = rt.activeScene().name;
        s["objects"] = snapshotObjects();
        return s;
    }

    ojson dump() {
        ojson d = ojson::object();
        d["snapshots"] = snapshots_;
        ojson log = ojson::array();
        for (const LogLine& l : Log::lines())
            log.push_back({{"time", dumpNumber(l.time)}, {"text", scrub(l.text)}});
        d["log"] = std::move(log);
        ojson events = ojson::array();
        // Events go out in the order EventLog holds them, each flattened into one object.
        for (const RecordedEvent& e : EventLog::events()) {
            ojson o = ojson::object();
            o["time"] = dumpNumber(e.time);
            o["type"] = e.type;
            json data = scrubJson(e.data);
            // {"name": "Main"} in a scene.load event becomes "name" next to "time" and "type". The
            // event's own two keys are set first and are not overwritten.
            if (data.is_object()) {
                for (auto& [k, v] : data.items())
                    if (!o.contains(k)) o[k] = normalised(v);
            } else if (!data.is_null()) {
                o["data"] = normalised(data);
            }
            events.push_back(std::move(o));
        }
        d["events"] = std::move(events);
        return d;
    }

    const Script& script_;
    std::string dataDir_;
    ojson snapshots_ = ojson::array();
};

// Adds the listener once per process, however many scripts are run; a second one would record
// every scene load twice.
void recordSceneLoads() {
    static bool added = false;
    if (added) return;
    added = true;
    Runtime::get().sceneLoaded.push_back([](const Scene& s) {
        EventLog::record("scene.load", {{"name", s.name}, {"index", s.buildIndex}});
    });
}

// What a script's run keys replaced, put back when the run ends.
struct RunKeysSaved {
    // True only between a swap of the web service and its restoring, so a run without "web" or
    // "network" leaves nothing to put back.
    bool active = false;
    std::unique_ptr<WebRequests> web;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};
RunKeysSaved& runKeysSaved() {
    static RunKeysSaved s;
    return s;
}

// Puts the script's keys into effect. It can throw halfway, and the caller answers every
// ScriptError with restoreRunKeys.
void applyRunKeys(const Script& script) {
    RunKeysSaved& saved = runKeysSaved();
    if (!script.prefs.is_null()) {
        KeyValueStore::unload();
        for (auto& [k, v] : script.prefs.items()) {
            // Whole numbers are tested first because is_number() holds for them too: 1 is stored
            // as an int and 1.0 as a float.
            if (v.is_number_integer())
                KeyValueStore::setInt(k, v.get<int>());
            else if (v.is_number())
                KeyValueStore::setFloat(k, v.get<float>());
            else
                KeyValueStore::setString(k, v.get<std::string>());
        }
    }
    // parseScript refuses "web" together with "network", so exactly one of the three services
    // below is chosen.
    if (script.web || !script.network.empty()) {
        std::unique_ptr<WebRequests> service;
        if (script.web) {
            service = std::make_unique<CannedWebRequests>(*script.web);
        } else if (script.network == "online") {
            // Throws before anything has been swapped, so there is nothing to undo yet.
            if (!harnessHooks().onlineWebRequests)
                throw ScriptError{1, "script: \"network\": \"online\": no network in this build"};
            service = harnessHooks().onlineWebRequests();
        } else {
            service = std::make_unique<OfflineWebRequests>();
        }
        // Marked before the swap and before the module keys, so if one of those fails below, the
        // old service still comes back.
        saved.active = true;
        saved.reachability = Platform::internetReachability();
        saved.web = exchangeWebRequests(std::move(service));
        // With "web" the network text is empty, so the game sees a reachable network and the
        // canned replies get asked for.
        Platform::setInternetReachability(script.network == "offline"
                                              ? NetworkReachability::NotReachable
                                              : NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    // Run last, so a module's handler finds the store values and the network already set. at()
    // finds each key because parseScript kept only registered ones.
    for (auto& [k, v] : script.moduleKeys) {
        std::string error;
        if (!harnessHooks().scriptKeys.at(k)(v, error))
            throw ScriptError{2, "script: \"" + k + "\": " + error};
    }
}

// Runs after success and after failure alike. Clearing the flag first makes a second call do
// nothing, which matters because the saved service is moved out. Store values are not part of it.
void restoreRunKeys() {
    RunKeysSaved& saved = runKeysSaved();
    if (!saved.active) return;
    saved.active = false;
    setWebRequests(std::move(saved.web));
    Platform::setInternetReachability(saved.reachability);
}

}  // namespace

ScriptResult runScript(const std::string& scriptText, const ScriptOptions& options) {
    ScriptResult result;
    std::string tempDir;
    try {
        // Comes before any state is touched, so a script that does not parse leaves the runtime as
        // it was.
        Script script = parseScript(scriptText, options);

        Log::setEcho(false);  // stdout carries only the dump; the log goes into it
        std::string dataDir = options.dataDir;
        if (dataDir.empty()) {
            std::string pattern = (fs::temp_directory_path() / "zentavo-script-XXXXXX").string();
            // mkdtemp writes the final name over the six X characters, so it needs a writable,
            // NUL-terminated buffer.
            std::vector<char> name(pattern.begin(), pattern.end());
            name.push_back('\0');
            if (!::mkdtemp(name.data()))
                throw ScriptError{1, "script: cannot create a temporary data directory"};
            // Set only for a directory made here, so the cleanup below never deletes one the
            // caller named.
            tempDir = dataDir = name.data();
        }
        Platform::setPersistentDataPath(dataDir);
        // Read back so that scrub searches for the path in the form the platform hands out, which
        // is the form texts are likely to hold.
        dataDir = Platform::persistentDataPath();

        Runtime& rt = Runtime::get();
        // The logs are cleared after the reset so that nothing it writes shows in the dump, and
        // the seed is set after it so that no number drawn by a reset shifts the sequence.
        rt.reset();
        Log::clear();
        EventLog::clear();
        Random::initState(options.seed);
        Screen::set(script.width, script.height);
        recordSceneLoads();
        // The build list has to be ready before Runner looks up the start scene.
        if (options.loadProject) {
            std::string error;
            if (!harnessHooks().loadProject) throw ScriptError{1, "script: no project loader in this build"};
            if (!harnessHooks().loadProject(error))
                throw ScriptError{1, "script: cannot load the project: " + error};
        }

        // Placed after the project and before the first scene, so objects in that scene already
        // find the script's store values and network.
        applyRunKeys(script);
        Runner runner(script, dataDir);
        // Turned into text while the run's state is still in place; the final newline ends the
        // output as a text file would.
        result.dump = runner.run().dump(2) + "\n";
        restoreRunKeys();
        result.exitCode = 0;
    } catch (const ScriptError& e) {
        restoreRunKeys();
        result.exitCode = e.exitCode;
        result.error = e.line;
        result.dump.clear();
    }
    // Reached on success and after a ScriptError. The error_code form keeps a failed removal from
    // throwing and hiding the result, and the path is cleared so that later code does not use a
    // deleted directory.
    if (!tempDir.empty()) {
        std::error_code ec;
        fs::remove_all(tempDir, ec);
        Platform::setPersistentDataPath("");
    }
    return result;
}

}  // namespace zen
