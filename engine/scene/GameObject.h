// A scene object: name, tag, physics layer, active flag, a Transform and further components.
// Objects are created and owned by the Runtime; hold them through Ref<GameObject>.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace zen {

class GameObject final : public Object {
  public:
    // Creates an active, empty object in the active scene (or under `parent`).
    static GameObject* create(const std::string& name, Transform* parent = nullptr);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // physics layer index, 0..31

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    bool compareTag(const std::string& t) const { return tag == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    // --- components ---
    template <class T>
    T* addComponent() {
        return static_cast<T*>(addComponent(T::staticClass()));
    }
    Component* addComponent(const ClassInfo& cls);
    const std::vector<Component*>& components() const { return components_; }
    // Whether any component may take trigger or collision calls (see Component::wantsContacts).
    bool hasContactListeners() const { return contactListeners_ > 0; }
    // Changes whenever any object's answer to hasContactListeners may have, so a copy of the
    // answer can tell it is still good.
    static uint64_t contactListenersVersion() { return listenersVersion_; }

    // The last few answers are kept until a component is added to or removed from the subtree:
    // queries over many candidates ask every object for the same few classes.
    template <class T>
    T* getComponent() const {
        static const ClassInfo* const cls = &T::staticClass();
        const uint64_t at = transform_->structureVersion();
        if (lookupAt_ == at) {
            for (const Lookup& l : lookups_)
                if (l.cls == cls) return static_cast<T*>(l.found);
        } else {
            lookups_ = {};
            lookupAt_ = at;
        }
        T* found = nullptr;
        for (Component* c : components_)
            if ((found = match<T>(c))) break;
        for (size_t i = lookups_.size() - 1; i > 0; --i) lookups_[i] = lookups_[i - 1];
        lookups_[0] = {cls, found};
        return found;
    }
    Component* getComponent(const ClassInfo& cls) const;
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (auto* t = match<T>(c)) out.push_back(t);
        return out;
    }
    // The object first, then its descendants depth first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        visit(includeInactive, [&](const GameObject& g) {
            found = g.getComponent<T>();
            return found != nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        visit(includeInactive, [&](const GameObject& g) {
            for (Component* c : g.components_)
                if (auto* t = match<T>(c)) out.push_back(t);
            return false;
        });
        return out;
    }
    // Calls fn(T*) for every T on the object and its descendants (depth first), without
    // building a list.
    template <class T, class F>
    void forEachComponentInChildren(bool includeInactive, F&& fn) const {
        visit(includeInactive, [&](const GameObject& g) {
            for (Component* c : g.components_)
                if (auto* t = match<T>(c)) fn(t);
            return false;
        });
    }
    // The object first, then its ancestors.
    template <class T>
    T* getComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (auto* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }

    // Path from the scene root, names joined by '/'.
    std::string path() const;
    bool destroyed() const { return destroyPending_; }
    int sceneId() const { return sceneId_; }

    // --- finding (active objects only) ---
    static GameObject* find(const std::string& nameOrPath);
    static GameObject* findWithTag(const std::string& tag);
    static std::vector<GameObject*> findGameObjectsWithTag(const std::string& tag);

  private:
    friend class Runtime;
    friend class Transform;
    GameObject();
    template <class T>
    static T* match(Component* c) {
        // Every component class declares itself with ZEN_COMPONENT, so the reflected class chain
        // is the C++ one: walking it is cheaper than dynamic_cast.
        if constexpr (std::is_same_v<T, Component>)
            return c;
        else
            return c->classInfo().isA(T::staticClass()) ? static_cast<T*>(c) : nullptr;
    }
    // Depth-first walk; `fn` returns true to stop.
    template <class F>
    bool visit(bool includeInactive, F&& fn) const {
        if (!includeInactive && !activeInHierarchy_) return false;
        if (fn(*this)) return true;
        for (Transform* c : transform_->children())
            if (c->gameObject().visit(includeInactive, fn)) return true;
        return false;
    }
    void refreshActive(bool parentActive);

    Transform* transform_ = nullptr;
    std::vector<Component*> components_;  // owned; [0] is the Transform
    int contactListeners_ = 0;
    static inline uint64_t listenersVersion_ = 1;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool held_ = false;  // created by a loader, waiting for activateLoaded()
    int sceneId_ = 0;
    struct Lookup {
        const ClassInfo* cls = nullptr;
        Component* found = nullptr;
    };
    mutable std::array<Lookup, 4> lookups_;  // getComponent's latest questions and answers, newest first
    mutable uint64_t lookupAt_ = 0;          // the structure version they hold for
};

template <class T>
T* Component::getComponent() const {
    return gameObject_->getComponent<T>();
}

}  // namespace zen
