/*
 * Turns the runtime's objects, log and recorded events into one ordered JSON text.
 * DumpWriter::snapshot stores finished JSON at the moment of the call, walking every root's tree
 * through snapshotObjects, while text reads the log and events only when called. Floats pass
 * through dumpNumber, and log and event texts through scrub, so that runs can be compared.
 * ordered_json keeps insertion order, so moving an assignment changes the written dump.
 */
#include "engine/harness/Dump.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/harness/Harness.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Runtime.h"

namespace zen {

using ojson = nlohmann::ordered_json;

// Rounds to six significant digits by printing and reading back: 0.1f, widened to 0.10000000149,
// becomes 0.1, and 1234567.8 becomes 1234570. NaN and infinities become null, since JSON has no
// form for them.
ojson dumpNumber(double v) {
    if (!std::isfinite(v)) return nullptr;
    if (std::fabs(v) < 1e-6) return 0.0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return std::strtod(buf, nullptr);
}

namespace {

// Rebuilds the value level by level with its floats rounded; integers keep all their digits.
ojson normalised(const json& j) {
    switch (j.type()) {
        case json::value_t::object: {
            ojson o = ojson::object();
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
        default:
            return nullptr;
    }
}

ojson vec(Vec3 v) {
    return ojson::array({dumpNumber(v.x), dumpNumber(v.y), dumpNumber(v.z)});
}

struct PathWriter final : FieldWriter {
    std::string pathOf(const GameObject* object) override { return object ? object->path() : std::string(); }
};

ojson objectEntry(GameObject& g) {
    Transform& t = g.transform();
    ojson o = ojson::object();
    o["path"] = g.path();
    o["name"] = g.name;
    o["tag"] = g.tag;
    std::string layer = Layers::layerToName(g.layer);
    // An unnamed or out-of-range layer is written as its number: with the default names 3 gives
    // "3" and 4 gives "Water".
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
            // The first field of a name wins, and no field replaces the "type" and "enabled" set
            // above.
            if (e.contains(f.name)) return;
            e[f.name] = normalised(f.write(*c, writer));
        });
        // Has to read e before it is moved into components below.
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

DumpWriter::DumpWriter(std::string dataDir) : dataDir_(std::move(dataDir)) {}

void DumpWriter::snapshot(const std::string& label) {
    Runtime& rt = Runtime::get();
    ojson s = ojson::object();
    s["label"] = label;
    s["time"] = dumpNumber(rt.time);
    // An integer, so it is written in full and not rounded to six digits.
    s["frame"] = rt.frameCount;
    s["scene"] = rt.activeScene().name;
    s["objects"] = snapshotObjects();
    snapshots_.push_back(std::move(s));
}

std::string DumpWriter::text() const {
    ojson d = ojson::object();
    d["snapshots"] = snapshots_;
    ojson log = ojson::array();
    for (const LogLine& l : Log::lines())
        log.push_back({{"time", dumpNumber(l.time)}, {"text", scrub(l.text)}});
    d["log"] = std::move(log);
    ojson events = ojson::array();
    for (const RecordedEvent& e : EventLog::events()) {
        ojson o = ojson::object();
        o["time"] = dumpNumber(e.time);
        o["type"] = e.type;
        json data = scrubJson(e.data);
        // An object's members are laid beside "time" and "type", which win over members of the
        // same name; any other value except null goes under "data".
        if (data.is_object()) {
            for (auto& [k, v] : data.items())
                if (!o.contains(k)) o[k] = normalised(v);
        } else if (!data.is_null()) {
            o["data"] = normalised(data);
        }
        events.push_back(std::move(o));
    }
    d["events"] = std::move(events);
    // Text from outside (a web reply a behaviour keeps, say) need not be UTF-8: such bytes are
    // written as U+FFFD rather than failing the whole dump.
    return d.dump(2, ' ', false, ojson::error_handler_t::replace) + "\n";
}

std::string DumpWriter::scrub(std::string text) const {
    if (dataDir_.empty()) return text;
    // Resumes 10 characters on, the length of "<data-dir>", so the inserted text is not searched
    // again and a directory name that occurs in it cannot loop for ever.
    for (size_t at = text.find(dataDir_); at != std::string::npos; at = text.find(dataDir_, at + 10))
        text.replace(at, dataDir_.size(), "<data-dir>");
    return text;
}

// Reaches strings at every depth; object keys stay as they are.
json DumpWriter::scrubJson(json j) const {
    if (j.is_string()) return scrub(j.get<std::string>());
    if (j.is_structured())
        for (auto& v : j) v = scrubJson(v);
    return j;
}

}  // namespace zen
