/*
 * Builds the layers, states and clip list of an animator controller from JSON, checking them on
 * the way. load() goes through the asset cache and hands the parsed file to fromJson(), which
 * reads layer by layer and, within a layer, state by state. The first problem stops the build: its
 * text gains a prefix at the levels it passes, such as "layer 1: state 2: ...", and null is
 * returned instead of a half-built controller.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <set>

#include "engine/core/JsonRead.h"

namespace zen {

using json = nlohmann::json;

int AnimatorLayer::find(const std::string& state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

namespace {

// The name of the following state is handed back in next and not resolved here, because it may
// refer to a state further down the list. An absent or null clip, loop or next keeps the struct's
// default.
bool readState(const json& js, AnimatorState& s, const std::string& ctrlPath, std::string& next,
               std::string& error) {
    if (!js.is_object() || !js.contains("name") || !js["name"].is_string() ||
        js["name"].get<std::string>().empty()) {
        error = "expected {\"name\": ..., \"clip\": ...}";
        return false;
    }
    s.name = js["name"].get<std::string>();
    if (js.contains("clip") && !js["clip"].is_null()) {
        const json& c = js["clip"];
        if (c.is_string()) {
            s.clip = AnimationClip::load(c.get<std::string>(), error);
            if (!s.clip) {
                error = "clip " + c.get<std::string>() + ": " + error;
                return false;
            }
        } else if (c.is_object()) {  // inline clip, named after the state unless it says otherwise
            // The input is const, so the default name goes into a copy. The clip's path joins both
            // names, as in "hero.json#Run".
            json named = c;
            if (!named.contains("name")) named["name"] = s.name;
            auto clip = AnimationClip::fromJson(named, ctrlPath + "#" + s.name, error);
            if (!clip) {
                error = "clip: " + error;
                return false;
            }
            s.clip = clip;
        } else {
            error = "clip: expected a clip path, an inline clip or null";
            return false;
        }
    }
    if (js.contains("speed")) {
        // Zero passes the check and makes the state hold its time.
        if (!js["speed"].is_number() || !std::isfinite(js["speed"].get<float>()) ||
            js["speed"].get<float>() < 0) {
            error = "speed: expected a number >= 0";
            return false;
        }
        s.speed = js["speed"].get<float>();
    }
    if (js.contains("loop") && !js["loop"].is_null()) {
        if (!js["loop"].is_boolean()) {
            error = "loop: expected true, false or null";
            return false;
        }
        s.loop = js["loop"].get<bool>() ? 1 : 0;
    }
    if (js.contains("next") && !js["next"].is_null()) {
        if (!js["next"].is_string()) {
            error = "next: expected a state name";
            return false;
        }
        next = js["next"].get<std::string>();
    }
    return true;
}

bool readLayer(const json& jl, AnimatorLayer& layer, const std::string& ctrlPath, std::string& error) {
    if (!jl.is_object()) {
        error = "expected an object";
        return false;
    }
    if (jl.contains("name")) {
        if (!jl["name"].is_string()) {
            error = "name: expected a string";
            return false;
        }
        layer.name = jl["name"].get<std::string>();
    }
    // The fallback for a missing list is a named object because states below only refers to it.
    const json empty = json::array();
    const json& states = jl.contains("states") ? jl["states"] : empty;
    if (!states.is_array()) {
        error = "states: expected a list";
        return false;
    }
    std::vector<std::string> nexts(states.size());
    std::set<std::string> names;
    layer.states.resize(states.size());
    for (size_t i = 0; i < states.size(); ++i) {
        if (!readState(states[i], layer.states[i], ctrlPath, nexts[i], error)) {
            error = "state " + std::to_string(i) + ": " + error;
            return false;
        }
        // States are looked up by name, and find() would never reach the second of two equal ones.
        if (!names.insert(layer.states[i].name).second) {
            error = "state " + std::to_string(i) + ": a second state named \"" + layer.states[i].name + "\"";
            return false;
        }
    }
    // A second pass, run once all names are known, lets a state name a later one or itself. An
    // empty string counts as no following state.
    for (size_t i = 0; i < states.size(); ++i) {
        if (nexts[i].empty()) continue;
        layer.states[i].next = layer.find(nexts[i]);
        if (layer.states[i].next < 0) {
            error = "state " + layer.states[i].name + ": next: no state named \"" + nexts[i] + "\"";
            return false;
        }
    }
    // The first state is the default unless one is named. A layer without states is accepted and
    // gets -1, but naming a default in it is an error.
    layer.defaultState = layer.states.empty() ? -1 : 0;
    if (jl.contains("defaultState") && !jl["defaultState"].is_null()) {
        if (!jl["defaultState"].is_string()) {
            error = "defaultState: expected a state name";
            return false;
        }
        layer.defaultState = layer.find(jl["defaultState"].get<std::string>());
        if (layer.defaultState < 0) {
            error = "defaultState: no state named \"" + jl["defaultState"].get<std::string>() + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::fromJson(const json& j, const std::string& path,
                                                                 std::string& error) {
    if (!j.is_object()) {
        error = "an animator controller must be a JSON object";
        return nullptr;
    }
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->path = path;
    ctrl->name = path;
    if (j.contains("layers")) {
        // An empty list is refused, so layers[0] further down exists in either branch.
        if (!j["layers"].is_array() || j["layers"].empty()) {
            error = "layers: expected a non-empty list";
            return nullptr;
        }
        ctrl->layers.resize(j["layers"].size());
        for (size_t i = 0; i < ctrl->layers.size(); ++i)
            if (!readLayer(j["layers"][i], ctrl->layers[i], path, error)) {
                error = "layer " + std::to_string(i) + ": " + error;
                return nullptr;
            }
    } else {  // one layer written at the top level
        // The top-level object is read as the layer itself, so its "name" becomes the layer's name
        // and errors carry no layer number.
        ctrl->layers.resize(1);
        if (!readLayer(j, ctrl->layers[0], path, error)) return nullptr;
    }
    if (ctrl->layers[0].name.empty()) ctrl->layers[0].name = "Base Layer";
    // Clips are compared by pointer, so one shared by several states is listed once, while two
    // inline clips with the same content both stay. The order decides what firstClipName()
    // returns.
    for (const auto& l : ctrl->layers)
        for (const auto& s : l.states)
            if (s.clip && std::find(ctrl->clips.begin(), ctrl->clips.end(), s.clip) == ctrl->clips.end())
                ctrl->clips.push_back(s.clip);
    return ctrl;
}

// Parsing sits in the loader passed to the cache; unreadable JSON or a failed check gives null
// with the reason in err.
std::shared_ptr<const AnimatorController> AnimatorController::load(const std::string& path,
                                                                   std::string& error) {
    return Assets::cached<AnimatorController>(
        path, error, [](const std::string& p, std::string& err) -> std::shared_ptr<const AnimatorController> {
            json j;
            if (!readContentJson(p, j, err)) return nullptr;
            return fromJson(j, p, err);
        });
}

}  // namespace zen
