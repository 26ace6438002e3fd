// Position, rotation and scale of a GameObject, relative to its parent. Rotation is a full 3D
// rotation; drawing projects the whole transform on the view plane.
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace zen {

class Transform final : public Component {
    ZEN_COMPONENT(Transform, Component)
  public:
    ~Transform() override;
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    void setLocalScale(Vec3 s);
    void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::euler(e)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }

    const Mat4& localToWorld() const;
    Vec3 transformPoint(Vec3 p) const { return localToWorld().point(p); }
    Vec3 inverseTransformPoint(Vec3 p) const;
    // World axes of this transform.
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }

    Transform* parent() const { return parent_; }
    // worldPositionStays: keep world position, rotation and (as far as possible) scale.
    void setParent(Transform* p, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* getChild(int i) const { return children_.at(static_cast<size_t>(i)); }
    const std::vector<Transform*>& children() const { return children_; }
    int siblingIndex() const;
    void setSiblingIndex(int i);
    // Child by name, or a path "a/b/c" of descendants.
    Transform* find(const std::string& path) const;
    bool isChildOf(const Transform* t) const;
    Transform* root();

    bool wantsUpdate() const override { return false; }
    bool wantsContacts() const override { return false; }

    // Bumped on every change of this transform or an ancestor (lets caches skip work).
    uint64_t version() const { return version_; }
    // Bumped on every change of any transform (lets whole-scene caches skip a pass).
    static uint64_t changeCount();
    // Bumped whenever an object or a component is added to or removed from this transform's
    // subtree (lets a cache of what a subtree holds skip the walk); moves do not bump it.
    uint64_t structureVersion() const { return structure_; }

    // Components that mirror their transform elsewhere (colliders) watch it: each change of it or
    // of an ancestor then lists it once until takeChangedWatched takes the list, so the
    // mirror visits what moved instead of asking every transform. watcher() is the one watcher, or
    // null when there are several (then look among the object's components).
    void watch(Component* c);
    void unwatch(Component* c);
    Component* watcher() const { return watcher_; }
    // Takes the listed transforms (destroyed ones are left out); the list starts again empty.
    static void takeChangedWatched(std::vector<Transform*>& out);

  private:
    friend class GameObject;
    friend class Runtime;
    void markDirty();
    void structureChanged();  // this transform and every ancestor
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    size_t rootSlot_ = 0;  // index in the Runtime's root list while a root
    mutable Mat4 world_;
    mutable bool dirty_ = true;
    uint64_t version_ = 1;
    uint64_t structure_ = 1;
    Component* watcher_ = nullptr;
    uint32_t watchers_ = 0;
    size_t listedSlot_ = 0;  // 1 + index in the changed list while listed
};

}  // namespace zen
