// Component: a piece of behaviour or data attached to a GameObject. Every component has the
// lifecycle below; game behaviours derive from Behaviour and override what they need.
//
// Lifecycle (driven by the Runtime):
//   awake()      once, when the object is first active in the hierarchy
//   onEnable()   each time the component becomes enabled while its object is active
//   start()      once, before the first update() (only while enabled)
//   update(), lateUpdate(), fixedUpdate()  every frame / physics step while enabled
//   onDisable()  when disabled or its object deactivated (running coroutines stop)
//   onDestroy()  once, when destroyed (end of frame), after onDisable()
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Reset.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

namespace zen {

class GameObject;
class Transform;
class Collider2D;
class Task;
struct Collision2D;
struct DrawTexture;

class Component : public Object {
  public:
    static const ClassInfo& staticClass();
    static void bindClass(ClassBuilder<Component>&) {}
    virtual const ClassInfo& classInfo() const { return staticClass(); }

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool compareTag(const std::string& t) const;

    // Components with no enabled flag of their own (Transform) always report true.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    template <class T>
    T* getComponent() const;

    // --- lifecycle hooks ---
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onDestroy() {}
    // Trigger contacts of 2D colliders on this object (at fixed steps).
    virtual void onTriggerEnter2D(Collider2D&) {}
    virtual void onTriggerStay2D(Collider2D&) {}
    virtual void onTriggerExit2D(Collider2D&) {}
    // Contacts of solid colliders (engine/physics/Collision2D.h), at fixed steps.
    virtual void onCollisionEnter2D(Collision2D&) {}
    virtual void onCollisionStay2D(Collision2D&) {}
    virtual void onCollisionExit2D(Collision2D&) {}
    // The pointer (or first finger) pressed, released or dragged on this object's own collider.
    virtual void onPointerDown() {}
    virtual void onPointerUp() {}
    virtual void onPointerDrag() {}

    // Pictures this component draws on the screen itself (its GUI pass's overlays), each with
    // the raster scale it is drawn at: a scene's pictures are listed, and made, ahead of its
    // first frame from a held build, where no pass runs.
    virtual void screenPictures(std::vector<DrawTexture>& out) const {}

    // --- timed sequences (stopped when the object is deactivated or destroyed) and calls by
    //     name (these go on while the object exists, as scheduled calls usually do) ---
    void startCoroutine(Task task);
    void stopAllCoroutines();
    // Calls the bound operation `method` of this component after `delay` seconds of game time.
    void invoke(const std::string& method, float delay);
    void invokeRepeating(const std::string& method, float delay, float rate);
    void cancelInvoke();
    void cancelInvoke(const std::string& method);
    bool isInvoking(const std::string& method) const;

    bool started() const { return started_; }
    // Components that get update()/lateUpdate() calls (engine models opt out for speed).
    virtual bool wantsUpdate() const { return true; }
    // Components that never take trigger or collision calls (engine models) opt out, so a trigger
    // pair between objects without listeners costs no calls. Must not change over its life.
    virtual bool wantsContacts() const { return true; }

  protected:
    Component() = default;

  private:
    friend class GameObject;
    friend class Runtime;
    // ZEN_INSTANCE overrides this: true just before awake(), false just after onDestroy().
    virtual void publishInstance(bool alive) {}
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // onEnable called, onDisable not yet
    bool destroyPending_ = false;
    bool hadRoutines_ = false;  // ever started a timed sequence
    uint64_t order_ = 0;        // creation order: the stable order of per-frame steps
    uint64_t startTicket_ = 0;  // its entry in the runtime's pending starts (0: none)
};

// One of its kind publishes itself as `T::instance` (Service Locator). Put it after ZEN_COMPONENT:
//   class SoundManager : public zen::Behaviour {
//       ZEN_COMPONENT(SoundManager, zen::Behaviour)
//       ZEN_INSTANCE(SoundManager)
//     public: ...
// `instance` is set just before awake() (the newest one wins), cleared just after onDestroy()
// if it is still this one, and cleared by the runtime's reset. Write nothing else for it.
#define ZEN_INSTANCE(T)                         \
  public:                                       \
    static inline T* instance = nullptr;        \
                                                \
  private:                                      \
    void publishInstance(bool alive) override { \
        if (alive)                              \
            instance = this;                    \
        else if (instance == this)              \
            instance = nullptr;                 \
    }                                           \
    static inline const bool zenInstanceReset_ = (::zen::onReset([] { instance = nullptr; }), true);

// Like ZEN_INSTANCE, but the first one stays published while it lives: a later one finds
// `instance != this` in its awake() (a copy brought in by its scene loaded again, which then
// usually destroys its own object).
#define ZEN_FIRST_INSTANCE(T)                   \
  public:                                       \
    static inline T* instance = nullptr;        \
                                                \
  private:                                      \
    void publishInstance(bool alive) override { \
        if (alive) {                            \
            if (!instance) instance = this;     \
        } else if (instance == this) {          \
            instance = nullptr;                 \
        }                                       \
    }                                           \
    static inline const bool zenInstanceReset_ = (::zen::onReset([] { instance = nullptr; }), true);

// Base of game behaviours.
class Behaviour : public Component {
    ZEN_COMPONENT(Behaviour, Component)
};

}  // namespace zen
