// The play-scene rig every small test scene and benchmark stands on: the main camera with the
// touch core (MainScript, CameraController, ItemMover), the shared sound players, a 40 x 10
// background under a camera of orthographic size 5 (so the drag band and every height order use
// 5) and a "Ground" strip at y = -4; plus the pieces tests build on it (a sprite, a draggable toy,
// a placement area with points). Header only, so benchmarks use it without GoogleTest.
#pragma once
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace zentest {

using nlohmann::json;

// The rig's objects, the camera first (tests/fixtures/core/base.json, which the fixture scene
// generators read too); `eventSystem` adds an EventSystem (for UI controls).
inline json playRigObjects(bool eventSystem = false) {
    static const json rig = [] {
        std::ifstream f(ZEN_SOURCE_DIR "/tests/fixtures/core/base.json");
        return json::parse(f)["objects"];
    }();
    json objects = rig;
    if (eventSystem)
        objects.insert(objects.begin() + 1,
                       json{{"name", "EventSystem"}, {"components", {{{"type", "EventSystem"}}}}});
    return objects;
}

// A scene document of the rig and `extra` objects after it.
inline json playRig(const std::string& sceneName = "CoreTest", std::vector<json> extra = {},
                    bool eventSystem = false) {
    json d = {{"scene", sceneName}, {"objects", playRigObjects(eventSystem)}};
    for (auto& e : extra) d["objects"].push_back(e);
    return d;
}

inline json sprite(int order) {
    return {{"type", "SpriteRenderer"}, {"sprite", "pictures/box.svg"}, {"sortingOrder", order}};
}

// A draggable 1x1 box.
inline json toy(const std::string& name, zen::Vec2 at, int order = 50, json fields = json::object()) {
    json it = {{"type", "Interactable"}};
    for (auto& [k, v] : fields.items()) it[k] = v;
    return {{"name", name},
            {"position", {at.x, at.y, 0}},
            {"components", {sprite(order), {{"type", "BoxCollider2D"}}, it}}};
}

// An area whose points are its first children, optionally with objects already on them
// (`onPoints[i]`, null for a free point), then `extra` children.
inline json area(const std::string& name, zen::Vec2 at, zen::Vec2 size, std::vector<zen::Vec2> points,
                 std::vector<json> onPoints = {}, std::vector<json> extra = {}) {
    json children = json::array();
    json pts = json::array();
    for (size_t i = 0; i < points.size(); ++i) {
        json p = {{"name", "P" + std::to_string(i)}, {"position", {points[i].x, points[i].y, 0}}};
        if (i < onPoints.size() && !onPoints[i].is_null()) {
            json o = onPoints[i];
            o["position"] = {0, 0, 0};
            p["children"] = json::array({o});
        }
        children.push_back(p);
        pts.push_back(name + "/P" + std::to_string(i));
    }
    for (auto& e : extra) children.push_back(e);
    return {{"name", name},
            {"position", {at.x, at.y, 0}},
            {"components",
             {sprite(7),
              {{"type", "BoxCollider2D"}, {"size", {size.x, size.y}}},
              {{"type", "PlacingObjectData"},
               {"arrayOfPoints", pts},
               {"isManualMode", true},
               {"sortingOrderOfPlacingObject", 40}}}},
            {"children", children}};
}

}  // namespace zentest
