/*
 * Assembles objects from components and finds them by class, path, name or tag. Creation,
 * activation and newly added components are passed on to the Runtime, which also supplies the root
 * objects that the searches walk. The searches try roots in the Runtime's order and return active
 * objects only.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

namespace zen {

// The Transform is attached directly rather than through addComponent, which already needs
// transform_ to be set.
GameObject::GameObject() {
    transform_ = new Transform();
    transform_->gameObject_ = this;
    components_.push_back(transform_);
}

GameObject::~GameObject() {
    // Backwards, so the Transform at index 0 goes last and is still there while the other
    // components are destroyed.
    for (size_t i = components_.size(); i-- > 0;) delete components_[i];
}

GameObject* GameObject::create(const std::string& name, Transform* parent) {
    return Runtime::get().createObject(name, parent);
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    Runtime::get().objectActiveChanged(this);
}

Component* GameObject::addComponent(const ClassInfo& cls) {
    if (!cls.create) {
        Log::error("addComponent: " + cls.name + " cannot be added (abstract class)");
        return nullptr;
    }
    // The match includes derived classes, so an existing subclass instance is returned as well.
    if (cls.disallowMultiple)
        if (Component* existing = getComponent(cls)) return existing;
    Component* c = cls.create();
    c->gameObject_ = this;
    components_.push_back(c);
    if (c->wantsContacts()) {
        ++contactListeners_;
        ++listenersVersion_;
    }
    // Ends the cached getComponent<T>() answers before the Runtime is told, so a lookup made from
    // there can find the new component.
    transform_->structureChanged();
    Runtime::get().componentAdded(c);
    for (const std::string& req : cls.required) {
        const ClassInfo* r = ClassInfo::find(req);
        if (!r) {
            Log::error("addComponent: " + cls.name + " requires unknown class " + req);
            continue;
        }
        // The new component is already in the list, so two classes that require each other do not
        // recurse forever: adding A adds B, which finds A.
        if (!getComponent(*r)) addComponent(*r);
    }
    return c;
}

// Returns the earliest added match, derived classes included, without using the template version's
// cache.
Component* GameObject::getComponent(const ClassInfo& cls) const {
    for (Component* c : components_)
        if (c->classInfo().isA(cls)) return c;
    return nullptr;
}

std::string GameObject::path() const {
    std::string p = name;
    // Parents are put in front: Gun under Arm under Player gives "Player/Arm/Gun".
    for (const Transform* t = transform_->parent(); t; t = t->parent()) p = t->gameObject().name + "/" + p;
    return p;
}

GameObject* GameObject::find(const std::string& nameOrPath) {
    auto roots = Runtime::get().allRootObjects();
    size_t slash = nameOrPath.find('/');
    if (slash != std::string::npos) {
        std::string first = nameOrPath.substr(0, slash);
        for (GameObject* r : roots) {
            // Several roots can share a name, so a failed match moves on to the next one.
            if (r->name != first || !r->activeInHierarchy()) continue;
            Transform* t = r->transform().find(nameOrPath.substr(slash + 1));
            // An active root can still have an inactive object below it, hence the second check.
            if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
        }
        return nullptr;
    }
    GameObject* found = nullptr;
    for (GameObject* r : roots) {
        // With false, an inactive object is skipped along with its whole subtree.
        r->visit(false, [&](const GameObject& g) {
            if (g.name == nameOrPath) found = const_cast<GameObject*>(&g);
            return found != nullptr;
        });
        if (found) break;
    }
    return found;
}

GameObject* GameObject::findWithTag(const std::string& tag) {
    for (GameObject* r : Runtime::get().allRootObjects()) {
        GameObject* found = nullptr;
        r->visit(false, [&](const GameObject& g) {
            if (g.tag == tag) found = const_cast<GameObject*>(&g);
            return found != nullptr;
        });
        if (found) return found;
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (GameObject* r : Runtime::get().allRootObjects())
        r->visit(false, [&](const GameObject& g) {
            if (g.tag == tag) out.push_back(const_cast<GameObject*>(&g));
            // Never stops the walk, so matches are gathered from every active object, parents
            // before children.
            return false;
        });
    return out;
}

}  // namespace zen
