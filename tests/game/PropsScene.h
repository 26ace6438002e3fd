// Scene pieces for the prop and persistence tests: toys, areas with points, and the base scene of
// tests/fixtures/core (camera with the touch core, sound players, background, ground).
#pragma once
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "tests/game/CoreScene.h"

namespace props {

using nlohmann::json;

inline json base() {
    std::ifstream f(ZEN_SOURCE_DIR "/tests/fixtures/core/base.json");
    return json::parse(f);
}

inline json scene(std::vector<json> extra) {
    json d = base();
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

}  // namespace props
