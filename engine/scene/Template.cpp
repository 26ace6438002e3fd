/*
 * Loads and checks templates, and makes live copies of them or of existing objects. Loading runs
 * inside a SessionScope, and the outermost one moves the session's collected problems to the
 * caller. A template is copied by expanding its JSON with a SceneBuilder. A live object is copied
 * in two passes: cloneTree builds the tree and a map from originals to copies, then the fields are
 * copied with references translated through that map. Both routes call Runtime::activateLoaded
 * last.
 */
#include "engine/scene/Template.h"

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneBuilder.h"

namespace zen {

// object must not be null, as it is dereferenced here; templates may be null. Both should point
// into doc, the only thing this object keeps alive.
Template::Template(std::shared_ptr<const json> doc, const json* object, const json* templates,
                   std::string file, std::string key)
    : doc_(std::move(doc)),
      object_(object),
      templates_(templates),
      file_(std::move(file)),
      key_(std::move(key)) {
    path = key_.empty() ? file_ : file_ + "#" + key_;
    auto n = object_->find("name");
    // A missing or non-string name gives an empty rootName_; calling get on another type would
    // throw.
    rootName_ = n != object_->end() && n->is_string() ? n->get<std::string>() : std::string();
    // For a file, the name is the path without folders and last extension: "templates/crate.json"
    // gives "crate". An in-file template uses its key.
    if (key_.empty()) {
        size_t slash = file_.find_last_of('/');
        std::string base = slash == std::string::npos ? file_ : file_.substr(slash + 1);
        size_t dot = base.find_last_of('.');
        name = dot == std::string::npos ? base : base.substr(0, dot);
    } else {
        name = key_;
    }
}

std::shared_ptr<const Template> Template::load(const std::string& path, std::vector<std::string>& problems) {
    detail::SessionScope scope;
    std::string err;
    auto t = detail::fileTemplate(path, false, err);
    // A nested call leaves its lines in the session for the enclosing load. Clearing after the
    // copy keeps them from being reported twice.
    if (scope.outermost()) {
        auto& s = scope.session().problems;
        problems.insert(problems.end(), s.begin(), s.end());
        s.clear();
    }
    if (!t && problems.empty()) problems.push_back(path + ": " + err);
    return t;
}

std::shared_ptr<const Template> Template::load(const std::string& path, std::string& error) {
    if (detail::LoadSession::current) {
        // a field of a file being loaded: the template's own lines stay with that load
        std::string err;
        auto t = detail::fileTemplate(path, false, err);
        if (!t) error = err;
        return t;
    }
    // With no session running, the list overload opens one, and its lines are joined with
    // newlines. error is written only on failure.
    std::vector<std::string> problems;
    auto t = load(path, problems);
    if (!t) {
        error.clear();
        for (auto& p : problems) error += (error.empty() ? "" : "\n") + p;
    }
    return t;
}

bool Template::check(const std::string& label, const std::shared_ptr<const json>& document,
                     std::vector<std::string>& problems) {
    detail::SessionScope scope;
    const json& d = *document;
    bool ok = true;
    if (!d.is_object() || !d.contains("template")) {
        problems.push_back(label + ": a template file is {\"template\": {...}}");
        return false;
    }
    for (auto& [k, v] : d.items()) {
        if (k == "template" && !v.is_object()) {
            problems.push_back(label + ": template: expected an object");
            ok = false;
        } else if (k == "templates" && !v.is_object()) {
            problems.push_back(label + ": templates: expected an object of named templates");
            ok = false;
        } else if (k != "template" && k != "templates") {
            problems.push_back(label + ": " + k + ": unknown key");
            ok = false;
        }
    }
    // The shape problems of all keys have been gathered by now. Going on needs "template" to be an
    // object, since it becomes the root of t.
    if (!ok) return false;
    auto tIt = d.find("templates");
    Template t(document, &d.at("template"), tIt != d.end() ? &*tIt : nullptr, label, "");
    std::vector<std::string> lines;
    ok = detail::validateTemplate(t, lines);
    if (scope.outermost()) {
        auto& s = scope.session().problems;
        problems.insert(problems.end(), s.begin(), s.end());
        s.clear();
    }
    problems.insert(problems.end(), lines.begin(), lines.end());
    // Lines already in the caller's list count too, so pass an empty one if the result is to
    // describe this document alone.
    return ok && problems.empty();
}

GameObject* instantiate(const Template& t, Transform* parent) {
    detail::SceneBuilder b;
    GameObject* g = b.expand(t, parent, 0);
    // finish stands first so that it runs even when expand returned null.
    if (!b.finish(true) || !g) {
        for (auto& p : b.problems()) Log::error(p);
        Log::error("instantiate: template " + t.path + " could not be built");
        return nullptr;
    }
    Runtime::get().activateLoaded(g);
    return g;
}

GameObject* instantiate(const std::shared_ptr<const Template>& t, Transform* parent) {
    if (!t) {
        Log::error("instantiate: no template");
        return nullptr;
    }
    return instantiate(*t, parent);
}

namespace {

// An object without an entry maps to itself, which is how references leading out of the copied
// tree stay as they are.
class CopyRemap final : public FieldRemap {
  public:
    std::unordered_map<Object*, Object*> map_;
    Object* map(Object* original) override {
        auto it = map_.find(original);
        return it == map_.end() ? original : it->second;
    }
};

struct Pair {
    Component* from;
    Component* to;
};

// Copies structure, transforms and components but no component fields: a field may refer to an
// object later in the tree that has no copy yet. The pairs list tells the caller which fields to
// copy once the map is complete.
GameObject* cloneTree(GameObject& o, Transform* parent, CopyRemap& remap, std::vector<Pair>& pairs) {
    GameObject* g = Runtime::get().createObject(o.name, parent, /*activate*/ false);
    g->tag = o.tag;
    g->layer = o.layer;
    g->setActive(o.activeSelf());
    Transform& t = g->transform();
    t.setLocalPosition(o.transform().localPosition());
    t.setLocalRotation(o.transform().localRotation());
    t.setLocalScale(o.transform().localScale());
    remap.map_[&o] = g;
    remap.map_[&o.transform()] = &t;
    // Copies already matched to an original. With two components of one class on o, the second
    // skips the first one's copy instead of sharing it.
    std::vector<Component*> claimed;
    for (Component* c : o.components()) {
        // The new object already has its transform, mapped above.
        if (c == &o.transform()) continue;
        const ClassInfo& ci = c->classInfo();
        Component* copy = nullptr;
        // one added as a requirement of an earlier copy is the copy of this one
        for (Component* e : g->components())
            if (&e->classInfo() == &ci && std::find(claimed.begin(), claimed.end(), e) == claimed.end()) {
                copy = e;
                break;
            }
        if (!copy) copy = g->addComponent(ci);
        // Without a fresh copy the original gets no pair and no map entry, so references to it are
        // left unchanged.
        if (!copy || std::find(claimed.begin(), claimed.end(), copy) != claimed.end()) continue;
        claimed.push_back(copy);
        remap.map_[c] = copy;
        pairs.push_back({c, copy});
    }
    for (Transform* child : o.transform().children())
        if (!child->gameObject().destroyed()) cloneTree(child->gameObject(), &t, remap, pairs);
    return g;
}

}  // namespace

GameObject* instantiate(GameObject* original, Transform* parent, bool keepLocal) {
    if (!original) {
        Log::error("instantiate: no object to copy");
        return nullptr;
    }
    CopyRemap remap;
    std::vector<Pair> pairs;
    GameObject* g = cloneTree(*original, parent, remap, pairs);
    for (auto& p : pairs) {
        p.from->classInfo().forEachField([&](const FieldInfo& f) { f.copy(*p.from, *p.to, remap); });
        p.to->setEnabled(p.from->enabled());
    }
    Transform& src = original->transform();
    Transform& t = g->transform();
    // A root copy takes the world scale as its local scale: local 3 under a parent of scale 2
    // becomes 6. Under a parent the local scale from cloneTree stays, and keepLocal decides only
    // about position and rotation.
    if (!parent) {
        t.setPosition(src.position());
        t.setRotation(src.rotation());
        t.setLocalScale(src.lossyScale());
    } else if (!keepLocal) {
        t.setPosition(src.position());
        t.setRotation(src.rotation());
    }
    Runtime::get().activateLoaded(g);
    return g;
}

}  // namespace zen
