// Scene files: one JSON file per scene, listed by build index in content/project.json.
//
//   {"scene": "Name"?, "objects": [OBJ...], "templates": {"Name": OBJ, ...}?}
//
//   OBJ = {"name": "Door",                      required unless it comes from "template"; no '/'
//          "tag": "Ground"?,                    default "Untagged"
//          "layer": "InteractableObject" | 8?,  physics layer by name or index 0..31
//          "active": false?,                    default true
//          "position": [x, y, z]?,              local; z may be left out
//          "rotation": [ex, ey, ez]?,           local Euler angles in degrees
//          "scale": [x, y, z]?,
//          "components": [{"type": "ClassName", "enabled": false?, "<field>": value, ...}]?,
//          "children": [OBJ...]?,
//          "template": "templates/door.json" | "#Name"?}
//
// Fields are the class's reflected scene-data fields (FieldCodecs.h gives the value forms). A
// reference is the path of an object from the scene root, names joined by '/' ("Room/Door"); the
// field takes that object, its transform, or its first component of the field's class. References
// are resolved once every object of the file exists, so they may point forwards. An asset is a
// path under the content folder; "#Name" names a template of this file's "templates" section.
//
// A component listed on an object that already has one of that class because an earlier
// component required it (ClassBuilder::require) is that component, not a second one.
//
// "template": the object is a copy of the template's tree; the entry's own name, transform,
// active flag, tag and layer then apply, each component entry sets fields of the first component
// of its class (or adds one), and its children are added after the template's.
//
// Every problem is reported, one line each, as "file: object/path: field: message" (the object
// path and the field are left out where they do not apply; objects inside an in-file template
// read "#Name/Root/Child"). A file with any problem loads nothing: what was built is destroyed.
// Objects are built held (inactive) and activated only after the whole file succeeded, so
// awake/onEnable see complete data. Hostile input is bounded: file size, JSON nesting, object
// nesting depth and the number of objects a load may create (template expansions included).
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/JsonRead.h"

namespace zen {

using json = nlohmann::json;
class GameObject;

class SceneFile {
  public:
    static constexpr size_t maxFileBytes = 16u << 20;
    static constexpr int maxJsonDepth = static_cast<int>(kMaxJsonDepth);
    static constexpr int maxObjectDepth = 256;
    static constexpr size_t maxObjects = 200000;

    struct Result {
        bool ok = false;
        std::string sceneName;           // "scene", empty when the file has none
        std::vector<GameObject*> roots;  // held objects (kept only when ok and keep)
        std::vector<std::string> problems;
    };

    // Builds a scene file (a path under the content root) into the scene being created. With
    // `keep` false everything is destroyed again (checking).
    static Result load(const std::string& file, bool keep = true);
    // The same from a file system path or a parsed document; `label` names the file in messages.
    static Result loadPath(const std::string& fsPath, const std::string& label, bool keep = true);
    static Result loadDocument(const std::string& label, const std::shared_ptr<const json>& doc,
                               bool keep = true);

    // What Runtime::sceneFileLoader runs: problems go to the log as errors.
    static bool loadIntoScene(const std::string& file, int sceneId, std::string& name);
};

}  // namespace zen
