// Templates: an object tree written once and instantiated as independent copies.
//
// A template file (content/templates/<name>.json) holds {"template": OBJ, "templates"?: {...}}
// with OBJ written exactly as an object of a scene file (see SceneFile.h). A scene file may also
// define templates of its own in its "templates" section and name them "#Name". Inside a template,
// references are paths from the template's root object, starting with the root's own name
// ("Crate/Lid"), so they keep pointing into each copy.
//
// A template is an asset: loaded once, shared, checked when loaded (it is built once, held, and
// destroyed again), and usable as a scene-data field (std::shared_ptr<const Template>).
//
//   auto crate = Template::load("templates/crate.json", error);
//   GameObject* a = instantiate(*crate);                        // a root of the active scene
//   GameObject* b = instantiate(*crate, &shelf->transform());   // child, template's local values
//   GameObject* c = instantiate(a);                             // a clone of a live object
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Assets.h"

namespace zen {

using json = nlohmann::json;
class GameObject;
class Transform;

class Template final : public Asset {
  public:
    // A template file under the content root, or null with the reason (all its problems, one a line).
    static std::shared_ptr<const Template> load(const std::string& path, std::string& error);
    static std::shared_ptr<const Template> load(const std::string& path, std::vector<std::string>& problems);
    // Checks a template file's document without caching it (the checker); `label` names it.
    static bool check(const std::string& label, const std::shared_ptr<const json>& document,
                      std::vector<std::string>& problems);

    // Made by the loader.
    Template(std::shared_ptr<const json> doc, const json* object, const json* templates, std::string file,
             std::string key);
    const json& object() const { return *object_; }
    const std::string& file() const { return file_; }  // the file it is written in
    const std::string& key() const { return key_; }    // its name in "templates", empty for a file
    const std::string& rootName() const { return rootName_; }
    const std::shared_ptr<const json>& document() const { return doc_; }
    const json* templatesSection() const { return templates_; }

  private:
    std::shared_ptr<const json> doc_;  // keeps object_ and templates_ alive
    const json* object_;
    const json* templates_;
    std::string file_, key_, rootName_;
};

// An independent copy of the template, active (awake/onEnable have run). Under `parent` it keeps
// the template's local position, rotation and scale. Null (with log lines) if it cannot be built.
GameObject* instantiate(const Template& t, Transform* parent = nullptr);
GameObject* instantiate(const std::shared_ptr<const Template>& t, Transform* parent = nullptr);

// A copy of a live object and its subtree: name, tag, layer, active flags, transforms, and every
// component (enabled flag and all reflected fields). References into the copied tree point at the
// copies; references outside it stay. Under `parent`, keepLocal keeps the original's local values
// (false: the copy keeps the original's world position and rotation). Without a parent the copy
// is a root of the active scene at the original's world position, rotation and scale.
GameObject* instantiate(GameObject* original, Transform* parent = nullptr, bool keepLocal = true);

}  // namespace zen
