// The runtime: owns every scene object, runs the frame loop at a fixed time step and hosts the
// subsystems (physics, tweens, audio, drawing) that hook into it.
//
// One frame (step):
//   1. time advances; input applies the events fed since the last frame; systems' beginFrame
//      (web replies are polled);
//      work posted to the main thread (MainThread::post) runs
//   2. fixed steps: fixedUpdate() of behaviours, then each system's fixedStep (physics, triggers)
//   3. systems' beforeUpdate (pointer events on colliders)
//   4. start() of components that have not started, then update() in creation order
//   5. timed sequences and calls by name that are due
//   6. systems' afterUpdate (tweens, audio)
//   7. lateUpdate()
//   8. end of frame: destructions take effect, then a requested scene load
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Reset.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Coroutine.h"

namespace zen {

class System {
  public:
    virtual ~System() = default;
    // At the start of each frame, after input (web replies are polled here).
    virtual void beginFrame() {}
    virtual void fixedStep(float dt) {}
    virtual void beforeUpdate() {}
    virtual void afterUpdate(float dt) {}
    virtual void endOfFrame() {}
    // An object is about to be destroyed (its components already had onDestroy).
    virtual void objectDestroyed(GameObject&) {}
    // The runtime is being reset (between runs and tests).
    virtual void reset() {}
    // Systems run in ascending order, ties in registration order. Animation uses a later slot
    // than the default so that an animated property wins over a tween on the same property.
    virtual int order() const { return 0; }
};

struct Scene {
    int id = 0;  // 0: the objects that survive scene loads
    std::string name;
    std::string file;
    int buildIndex = -1;
};

// A build list slot. A reserved slot keeps its index for a scene not built yet: it has a name
// but no file, and loading it is refused with a log line.
struct BuildEntry {
    std::string name;
    std::string file;  // relative to the content root
    bool reserved = false;
};

class Runtime {
  public:
    static Runtime& get();

    // Destroys every object and clears all run state (class-level state too, via onReset hooks).
    void reset();
    // Class-level state registers its reset with zen::onReset / ZEN_ON_RESET (engine/core/Reset.h);
    // this forwards there.
    static void onReset(std::function<void()> fn) { zen::onReset(std::move(fn)); }
    // Runs once per run of the app, before its first scene loads or its first frame (after
    // every reset the next run starts again): start-up work such as subscribing to quitting.
    static void onRunStart(std::function<void()> fn);

    // --- frame loop ---
    void step(float dt);
    void step() { step(fixedDeltaTime); }
    // Steps at the fixed time step until `seconds` of game time have passed.
    void advance(double seconds);

    // --- time ---
    double time = 0;  // game time, seconds
    float deltaTime = 0;
    float fixedDeltaTime = 1.0f / 60.0f;
    float physicsStep = 1.0f / 50.0f;
    long frameCount = 0;

    Input& input() { return input_; }

    // --- objects ---
    GameObject* createObject(const std::string& name, Transform* parent = nullptr, bool activate = true);
    // Takes effect at the end of the frame (with the whole subtree). Components too.
    void destroy(GameObject* g);
    void destroy(Component* c);
    void destroyImmediate(GameObject* g);
    void dontDestroyOnLoad(GameObject* g);
    // Root objects of a scene in creation order (sceneId 0: surviving objects).
    std::vector<GameObject*> rootObjects(int sceneId) const;
    std::vector<GameObject*> allRootObjects() const;  // active scene first, then survivors
    // Every component of a class on active objects, in object order.
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* r : allRootObjects())
            for (T* c : r->getComponentsInChildren<T>(includeInactive)) out.push_back(c);
        return out;
    }
    template <class T>
    T* findObjectOfType() const {
        for (GameObject* r : allRootObjects())
            if (T* c = r->getComponentInChildren<T>()) return c;
        return nullptr;
    }
    // Activates objects created inactive by a loader (awake/onEnable run now).
    void activateLoaded(GameObject* root);

    // --- scenes ---
    std::vector<BuildEntry> buildList;
    const Scene& activeScene() const { return activeScene_; }
    // Requests a load at the end of the frame. False (with a log line) if no such scene.
    bool loadScene(int buildIndex);
    bool loadScene(const std::string& name);
    // Loads at once (used at start and by tools); false on failure, the old scene stays.
    bool loadSceneNow(int buildIndex);
    int sceneIndexOf(const std::string& name) const;
    // Fills scene `sceneId` from a file; set by the scene file module.
    std::function<bool(const std::string& file, int sceneId, std::string& name)> sceneFileLoader;
    // Observers of scene loads (the harness records them).
    std::vector<std::function<void(const Scene&)>> sceneLoaded;
    int newSceneId() { return ++lastSceneId_; }

    // --- systems ---
    void addSystem(System* s);
    void removeSystem(System* s);

    // --- sequences and calls by name ---
    void startCoroutine(Component* owner, Task task);
    void stopCoroutines(Component* owner);
    void invoke(Component* owner, const std::string& method, float delay, float repeatRate);
    void cancelInvoke(Component* owner, const std::string* method);
    bool isInvoking(const Component* owner, const std::string& method) const;
    size_t runningCoroutines() const { return coroutines_.size(); }

    // Internal: hierarchy, component and object state changes.
    void reparent(Transform* t, Transform* newParent);
    const std::vector<Transform*>& rootList() const {
        compactRoots();
        return roots_;
    }
    void componentAdded(Component* c);
    void componentEnabledChanged(Component* c);
    void objectActiveChanged(GameObject* g);

  private:
    Runtime();
    struct Routine {
        Component* owner;
        Ref<Component> ownerRef;
        Task::Handle handle;
        bool running = false;
        bool stopped = false;
    };
    struct Invocation {
        Component* owner;
        Ref<Component> ownerRef;
        std::string method;
        double at;
        float repeat;
        bool cancelled = false;
    };

    void runLifecycle(GameObject& g, bool activeNow);
    void makeLive(Component* c);
    void makeDead(Component* c);
    void callAwake(Component* c);
    void destroyNow(GameObject* g);
    void destroyComponentNow(Component* c);
    void flushDestroyed();
    void doSceneLoad();
    void stepSequences();
    std::vector<System*> systemsSnapshot() const;
    void destroyScene(int sceneId);
    void addRoot(Transform* t);
    void removeRoot(Transform* t);
    void compactRoots() const;
    void unlist(Component* c);
    std::vector<Ref<Component>> liveSnapshot();

    // Removals leave holes (null) that the next pass over the list closes, so destroying many
    // objects costs time in proportion to their number, not to the square of it.
    struct LiveEntry {
        uint64_t order;
        Component* c;  // null: removed
    };
    struct PendingStart {
        Ref<Component> c;
        uint64_t ticket;  // stale when it differs from the component's startTicket_
    };
    Input input_;
    mutable std::vector<Transform*> roots_;  // root objects of every scene, in creation order
    mutable size_t rootHoles_ = 0;
    std::vector<LiveEntry> live_;  // onEnable'd components that update, in creation order
    size_t liveHoles_ = 0;
    std::vector<PendingStart> pendingStart_;
    uint64_t nextStartTicket_ = 1;
    // Refs: an entry may be freed by destroyImmediate before the end of the frame.
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<Routine> coroutines_;
    std::vector<Invocation> invocations_;
    std::vector<System*> systems_;
    Scene activeScene_;
    int lastSceneId_ = 0;
    int pendingScene_ = -1;
    int creatingScene_ = 0;  // scene that new root objects join while a scene file loads
    uint64_t nextOrder_ = 1;
    double fixedAccumulator_ = 0;
    void startRun();
    bool runStarted_ = false;
    bool inFrame_ = false;
    int destroying_ = 0;  // > 0 while destruction callbacks run
};

// Short forms for game code.
inline Runtime& runtime() {
    return Runtime::get();
}

struct Time {
    static float deltaTime() { return Runtime::get().deltaTime; }
    static double time() { return Runtime::get().time; }
    static long frameCount() { return Runtime::get().frameCount; }
};

// Registers start-up work of a run at static initialisation (see Runtime::onRunStart).
#define ZEN_ON_RUN_START(id)                                                                       \
    static void zenRunStart_##id();                                                                \
    static const bool zenRunStartReg_##id = (::zen::Runtime::onRunStart(&zenRunStart_##id), true); \
    static void zenRunStart_##id()

}  // namespace zen
