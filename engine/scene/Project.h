// Project settings: content/project.json, read once at start.
//
//   {"layers": ["Default", "", "", "", "", "UI", ...],      physics layers, index = layer (<= 32)
//    "sortingLayers": ["Default", "Character_Layer", ...],  drawing order, back to front
//    "buildList": [{"name": "Home", "file": "scenes/home.json"}, ...]}   index = build index
//
// A build list entry {"name": "Farm", "reserved": true} keeps a slot for a scene not built yet:
// no file, loads of it are refused with a log line, and `zentavo check` lists it as reserved
// (a note, not a problem).
//
// Every key is optional. Without "sortingLayers" the defaults "Default", "Character_Layer",
// "Drag_Layer" stay; a list that is given must contain "Default" (the layer sprites start on).
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene/Runtime.h"

namespace zen {

class Project {
  public:
    struct Settings {
        std::vector<std::string> layers;         // empty: keep the current names
        std::vector<std::string> sortingLayers;  // empty: keep the current list
        std::vector<BuildEntry> buildList;
    };

    // Sets the content root, reads <contentRoot>/project.json and applies it: physics layers,
    // sorting layers, the build list, and this module's scene file loader. Nothing is applied
    // when the file has a problem; `error` lists them, one a line.
    static bool load(const std::string& contentRoot, std::string& error);
    // Every problem of a project file, including build list entries whose file is missing (under
    // `contentRoot`), as "file: field: message" lines.
    static std::vector<std::string> check(const std::string& projectFile, const std::string& contentRoot);
    // One note line per reserved slot: "file: buildList[3]: "House" is reserved (no scene built yet)".
    static std::vector<std::string> reservedNotes(const std::string& projectFile, const Settings& s);
    // Structure only; `label` names the file in messages.
    static bool parse(const std::string& label, const nlohmann::json& doc, Settings& out,
                      std::vector<std::string>& problems);
    static void apply(const Settings& s);
    // Makes Runtime::sceneFileLoader load scene files with SceneFile.
    static void installSceneLoader();
};

}  // namespace zen
