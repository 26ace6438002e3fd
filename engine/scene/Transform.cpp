/*
 * Stores position, rotation and scale relative to the parent and derives world values through the
 * parent chain. The setters and setParent go through markDirty, which invalidates the cached
 * matrices of the subtree, bumps the change counters and puts watched transforms on a file-wide
 * list that takeChangedWatched empties. Only the matrix is cached; world rotation and scale are
 * worked out up the chain on each call.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/ClassBinding.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace zen {

ZEN_DEFINE_CLASS(Transform) {}

namespace {
uint64_t anyChange = 0;
std::vector<Transform*> changedWatchedList;  // null where a listed transform was destroyed
}  // namespace

Transform::~Transform() {
    // The entry is nulled, not erased, so the slots held by other listed transforms stay valid.
    if (listedSlot_) changedWatchedList[listedSlot_ - 1] = nullptr;
}

// A lone watcher is remembered. A second one clears it, and it is not restored when the count
// falls back to one.
void Transform::watch(Component* c) {
    watcher_ = watchers_ == 0 ? c : nullptr;
    ++watchers_;
}

void Transform::unwatch(Component* c) {
    if (watchers_ == 0) return;
    --watchers_;
    if (watcher_ == c || watchers_ == 0) watcher_ = nullptr;
}

void Transform::takeChangedWatched(std::vector<Transform*>& out) {
    out.clear();
    for (Transform* t : changedWatchedList)
        if (t) {
            // Slot 0 means not listed, so the next change can list this transform again.
            t->listedSlot_ = 0;
            out.push_back(t);
        }
    changedWatchedList.clear();
}

uint64_t Transform::changeCount() {
    return anyChange;
}

void Transform::markDirty() {
    ++anyChange;
    dirty_ = true;
    ++version_;
    if (watchers_ && !listedSlot_) {
        changedWatchedList.push_back(this);
        listedSlot_ = changedWatchedList.size();
    }
    // Descends even into children that are already dirty, because their version_ must move with
    // each change and watched ones must be listed.
    for (Transform* c : children_) c->markDirty();
}

void Transform::structureChanged() {
    for (Transform* t = this; t; t = t->parent_) ++t->structure_;
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    markDirty();
}
void Transform::setLocalRotation(Quat q) {
    localRotation_ = q.normalized();
    markDirty();
}
void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    markDirty();
}

const Mat4& Transform::localToWorld() const {
    if (dirty_) {
        Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? parent_->localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

Vec3 Transform::position() const {
    const Mat4& m = localToWorld();
    return {m.m[12], m.m[13], m.m[14]};
}

Quat Transform::rotation() const {
    return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

// Multiplies the scales axis by axis and ignores rotation, so it is only approximate below a
// rotated parent with uneven scale.
Vec3 Transform::lossyScale() const {
    return parent_ ? Vec3::scale(parent_->lossyScale(), localScale_) : localScale_;
}

// A zero scale yields 0 instead of infinity or NaN.
static float safeDiv(float a, float b) {
    return b == 0 ? 0 : a / b;
}

// Undoes the transform from the outside in: parent, translation, rotation, then scale. For a root
// at x 10 with scale 2 and no rotation, world x 14 becomes 4, then 2.
Vec3 Transform::inverseTransformPoint(Vec3 p) const {
    Vec3 q = parent_ ? parent_->inverseTransformPoint(p) : p;
    Vec3 r = localRotation_.inverse() * (q - localPosition_);
    return {safeDiv(r.x, localScale_.x), safeDiv(r.y, localScale_.y), safeDiv(r.z, localScale_.z)};
}

void Transform::setPosition(Vec3 p) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void Transform::setRotation(Quat q) {
    setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q);
}

bool Transform::isChildOf(const Transform* t) const {
    for (const Transform* p = this; p; p = p->parent_)
        if (p == t) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::setParent(Transform* p, bool worldPositionStays) {
    if (p == parent_) return;
    // isChildOf counts the transform itself, so p == this is refused as well. A cycle would make
    // the walks up parent_ endless.
    if (p && p->isChildOf(this)) {
        Log::error("setParent: " + name() + " cannot become a child of its own descendant " + p->name());
        return;
    }
    // World values must be read before reparent, while the old parent still defines them.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    Runtime::get().reparent(this, p);
    if (worldPositionStays) {
        // The fields are written directly so that the single markDirty below covers them all.
        // World scale 6 under a parent of scale 2 becomes local 3.
        localPosition_ = parent_ ? parent_->inverseTransformPoint(wp) : wp;
        localRotation_ = parent_ ? (parent_->rotation().inverse() * wr).normalized() : wr;
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
    }
    // Needed even when the local values are kept, since the world matrix now depends on another
    // parent.
    markDirty();
    Runtime::get().objectActiveChanged(&gameObject());
}

int Transform::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : Runtime::get().rootList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == this) return static_cast<int>(i);
    return 0;
}

void Transform::setSiblingIndex(int i) {
    // The order of roots is not changed here.
    if (!parent_) return;
    auto& list = parent_->children_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The range is that of the list after removal: with three children, index 9 becomes 2, the
    // last place.
    i = std::clamp(i, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + i, this);
}

Transform* Transform::find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        // The first child with a matching name wins and there is no backtracking: with two
        // children "a", "a/b" searches only the first.
        for (Transform* c : cur->children_)
            if (c->gameObject().name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

}  // namespace zen
