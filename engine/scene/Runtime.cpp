/*
 * Runs the object tree, the component lifecycle and the frame. A component wakes when its object
 * becomes active, joins live_ if it wants updates, and waits in pendingStart_ until step starts
 * it; step then runs fixed steps, starts, updates, sequences and late updates, in that order.
 * destroy only marks and queues, and flushDestroyed does the deleting near the end of the frame.
 * Callbacks may create, disable or destroy other objects, so most loops here walk a copy or a
 * fixed count and test each item again before using it.
 */
#include "engine/scene/Runtime.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace zen {

namespace {
std::vector<std::function<void()>>& runStartHooks() {
    static std::vector<std::function<void()>> h;
    return h;
}
}  // namespace

double currentGameTime() {
    return Runtime::get().time;
}

Runtime& Runtime::get() {
    static Runtime* r = new Runtime();  // never destroyed: objects may outlive static teardown
    return *r;
}

Runtime::Runtime() {
    activeScene_.id = newSceneId();
    activeScene_.name = "Untitled";
    creatingScene_ = activeScene_.id;
    Log::setClock([this] { return time; });
    EventLog::setClock([this] { return time; });
}

void Runtime::onRunStart(std::function<void()> fn) {
    runStartHooks().push_back(std::move(fn));
}

void Runtime::startRun() {
    if (runStarted_) return;
    // Set before the hooks run, so a hook that leads back here does not run them twice. reset
    // clears it, and the next run calls the hooks again.
    runStarted_ = true;
    for (auto& fn : runStartHooks()) fn();
}

void Runtime::reset() {
    // onDestroy may spawn objects; they go too (a few rounds, then give up on a spawning loop)
    for (int round = 0; round < 8 && !rootList().empty(); ++round) {
        // Held as Refs because destroying one root may take another with it; its Ref then reads as
        // empty.
        std::vector<Ref<GameObject>> roots;
        for (Transform* t : rootList()) roots.emplace_back(&t->gameObject());
        for (auto& r : roots)
            if (GameObject* g = r.get()) destroyNow(g);
    }
    if (!rootList().empty()) Log::error("reset: objects keep spawning from onDestroy; dropping them");
    roots_.clear();
    rootHoles_ = 0;
    for (auto& r : coroutines_)
        if (r.handle) r.handle.destroy();
    coroutines_.clear();
    invocations_.clear();
    live_.clear();
    liveHoles_ = 0;
    pendingStart_.clear();
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    pendingScene_ = -1;
    fixedAccumulator_ = 0;
    time = 0;
    deltaTime = 0;
    frameCount = 0;
    input_.reset();
    MainThread::clear();
    for (System* s : systemsSnapshot()) s->reset();
    runResets();
    runStarted_ = false;
    activeScene_ = {};
    activeScene_.id = newSceneId();
    activeScene_.name = "Untitled";
    creatingScene_ = activeScene_.id;
}

// ---------------------------------------------------------------- objects

GameObject* Runtime::createObject(const std::string& name, Transform* parent, bool activate) {
    auto* g = new GameObject();
    g->name = name;
    // A held object counts as inactive in runLifecycle whatever its parents are, so components
    // added to it do not awake until activateLoaded lifts the hold.
    g->held_ = !activate;
    if (parent) {
        g->sceneId_ = parent->gameObject().sceneId_;
        g->transform_->parent_ = parent;
        parent->children_.push_back(g->transform_);
        parent->structureChanged();
    } else {
        g->sceneId_ = creatingScene_;
        addRoot(g->transform_);
    }
    if (activate) objectActiveChanged(g);
    return g;
}

// Lifts the hold on the whole subtree before the single lifecycle pass, so no object of the tree
// is still held when the first awake runs.
void Runtime::activateLoaded(GameObject* root) {
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->held_ = false;
        for (Transform* c : g->transform().children()) stack.push_back(&c->gameObject());
    }
    objectActiveChanged(root);
}

void Runtime::reparent(Transform* t, Transform* p) {
    if (t->parent_) {
        auto& sib = t->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), t), sib.end());
        t->parent_->structureChanged();
    } else {
        removeRoot(t);
    }
    t->parent_ = p;
    if (p) {
        p->children_.push_back(t);
        p->structureChanged();
        // Each object stores its own scene id, so the whole subtree has to take over the new
        // parent's. An object that becomes a root keeps the id it had.
        int scene = p->gameObject().sceneId_;
        std::vector<GameObject*> stack{&t->gameObject()};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->sceneId_ = scene;
            for (Transform* c : g->transform().children()) stack.push_back(&c->gameObject());
        }
    } else {
        addRoot(t);
    }
    // Moved out from under an object waiting for the end of the frame: no longer doomed with it
    // (objects destroyed in their own right stay doomed).
    if (t->gameObject().destroyPending_ && !(p && p->gameObject().destroyPending_)) {
        auto queued = [this](GameObject* o) {
            for (auto& r : destroyQueue_)
                if (r == o) return true;
            return false;
        };
        // Say a parent was destroyed this frame and its child is now moved out: the child and what
        // lies below it are unmarked. A grandchild that was queued by its own destroy call stays
        // marked, and the walk skips everything under it.
        std::vector<GameObject*> stack{&t->gameObject()};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            if (queued(g)) continue;
            g->destroyPending_ = false;
            for (Transform* c : g->transform().children()) stack.push_back(&c->gameObject());
        }
    }
}

void Runtime::dontDestroyOnLoad(GameObject* g) {
    if (g->transform().parent()) {
        Log::warning("dontDestroyOnLoad only works for root objects: " + g->path());
        return;
    }
    // Scene id 0 marks objects that belong to no scene. Children carry their own id, so the mark
    // goes on the whole subtree.
    std::vector<GameObject*> stack{g};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->sceneId_ = 0;
        for (Transform* c : o->transform().children()) stack.push_back(&c->gameObject());
    }
}

void Runtime::addRoot(Transform* t) {
    t->rootSlot_ = roots_.size();
    roots_.push_back(t);
}

void Runtime::removeRoot(Transform* t) {
    // rootSlot_ is not cleared when a transform leaves the list, so it may be stale; comparing the
    // entry makes a second removal do nothing. The hole left behind keeps the other roots' slots
    // right until compactRoots.
    if (t->rootSlot_ < roots_.size() && roots_[t->rootSlot_] == t) {
        roots_[t->rootSlot_] = nullptr;
        ++rootHoles_;
    }
}

// Keeps the order of the roots and renumbers them: with a hole at index 1, the root at index 2
// moves to 1 and its rootSlot_ follows. Const callers use it, as it changes the storage and not
// the set of roots.
void Runtime::compactRoots() const {
    if (!rootHoles_) return;
    roots_.erase(std::remove(roots_.begin(), roots_.end(), nullptr), roots_.end());
    for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->rootSlot_ = i;
    rootHoles_ = 0;
}

std::vector<GameObject*> Runtime::rootObjects(int sceneId) const {
    compactRoots();
    std::vector<GameObject*> out;
    for (Transform* t : roots_)
        if (t->gameObject().sceneId_ == sceneId) out.push_back(&t->gameObject());
    return out;
}

std::vector<GameObject*> Runtime::allRootObjects() const {
    compactRoots();
    std::vector<GameObject*> out;
    // Two passes put the roots of scenes first and those with scene id 0 last, each group in root
    // order.
    for (Transform* t : roots_)
        if (t->gameObject().sceneId_ != 0) out.push_back(&t->gameObject());
    for (Transform* t : roots_)
        if (t->gameObject().sceneId_ == 0) out.push_back(&t->gameObject());
    return out;
}

// Marks the whole subtree at once but queues only its top, since destroyNow takes the children
// along. An object already marked is not queued again. Its components stay live until the flush,
// so they still get the rest of this frame's callbacks.
void Runtime::destroy(GameObject* g) {
    if (!g || g->destroyPending_) return;
    std::vector<GameObject*> stack{g};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroyPending_ = true;
        for (Transform* c : o->transform().children()) stack.push_back(&c->gameObject());
    }
    destroyQueue_.emplace_back(g);
}

void Runtime::destroy(Component* c) {
    if (!c) return;
    if (c == &c->gameObject().transform()) {
        Log::error("destroy: a Transform cannot be destroyed on its own; destroy its object");
        return;
    }
    if (c->destroyPending_) return;
    c->destroyPending_ = true;
    componentDestroyQueue_.emplace_back(c);
}

void Runtime::destroyImmediate(GameObject* g) {
    if (!g) return;
    // From inside destruction callbacks the subtree being torn down may include g: defer.
    if (destroying_ > 0)
        destroy(g);
    else
        destroyNow(g);
}

// Works in phases: run the callbacks and collect the doomed objects, detach the tops of the doomed
// subtrees, clear the frame's lists, then delete. While destroying_ is above zero destroyImmediate
// only queues, which keeps the raw pointers in `order` valid through the callbacks.
void Runtime::destroyNow(GameObject* g) {
    ++destroying_;
    // Callbacks parent first, depth first. An object's callbacks run before its children are
    // collected, so a child moved away in them survives.
    std::vector<GameObject*> order;
    std::unordered_set<GameObject*> members;
    auto collect = [&](GameObject* from) {
        std::vector<GameObject*> stack{from};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            if (!members.insert(o).second) continue;
            order.push_back(o);
            o->destroyPending_ = true;
            // A copy, since callbacks may add components. All live components of the object get
            // onDisable before the first onDestroy, and those that never awoke get no onDestroy.
            auto comps = o->components_;
            for (Component* c : comps) {
                stopCoroutines(c);
                if (c->live_) makeDead(c);
            }
            for (Component* c : comps)
                if (c->awoken_) {
                    c->onDestroy();
                    c->publishInstance(false);
                }
            for (System* s : systemsSnapshot()) s->objectDestroyed(*o);
            auto& ch = o->transform().children();
            // Pushed in reverse because the stack hands back the last one first; siblings are thus
            // visited in their own order.
            for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
        }
    };
    collect(g);
    // Children created or moved under a member by later callbacks die with it.
    for (size_t i = 0; i < order.size(); ++i) {
        auto ch = order[i]->transform().children();
        for (Transform* c : ch)
            if (!members.count(&c->gameObject())) collect(&c->gameObject());
    }
    for (GameObject* o : order) {
        Transform* t = o->transform_;
        // Its parent is deleted in the same pass, so there is no surviving child list to take it
        // out of.
        if (t->parent_ && members.count(&t->parent_->gameObject())) continue;
        // a subtree root (g, or a member moved away after its callbacks ran)
        if (t->parent_) {
            auto& sib = t->parent_->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), t), sib.end());
            t->parent_->structureChanged();
        } else {
            removeRoot(t);
        }
    }
    // Components re-enabled or added by the callbacks must not stay in the frame's lists.
    for (GameObject* o : order)
        for (Component* c : o->components_) {
            stopCoroutines(c);
            if (c->live_) {
                // Cleared directly instead of through makeDead, whose onDisable could start things
                // again just before the delete.
                c->live_ = false;
                unlist(c);
            }
            c->startTicket_ = 0;
        }
    // `order` lists an object ahead of those collected beneath it, so going backwards deletes the
    // lower ones first.
    for (auto it = order.rbegin(); it != order.rend(); ++it) delete *it;
    --destroying_;
}

void Runtime::destroyComponentNow(Component* c) {
    ++destroying_;
    // onDisable and onDestroy may end up deleting the component or its object. These Refs reveal
    // that, and after the callbacks `c` must not be touched unless `self` still holds.
    Ref<GameObject> owner(&c->gameObject());
    Ref<Component> self(c);
    stopCoroutines(c);
    if (c->live_) makeDead(c);
    if (c->awoken_) {
        c->onDestroy();
        if (self) c->publishInstance(false);
    }
    --destroying_;
    if (!self || !owner) return;
    auto& list = owner->components_;
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
    if (c->wantsContacts()) {
        // The object's count of contact listeners has to drop along with the component, and the
        // shared version changes with it.
        --owner->contactListeners_;
        ++GameObject::listenersVersion_;
    }
    owner->transform().structureChanged();
    stopCoroutines(c);
    if (c->live_) {  // re-enabled by its own callbacks
        c->live_ = false;
        unlist(c);
    }
    c->startTicket_ = 0;
    delete c;
}

void Runtime::flushDestroyed() {
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // The queue is moved to a local first: a callback that destroys more adds to the emptied
        // member, not to the list being walked, and the outer loop picks it up in another round.
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& r : comps)
            if (Component* c = r.get(); c && !c->gameObject().destroyPending_) destroyComponentNow(c);
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : objs)
            if (GameObject* g = r.get()) destroyNow(g);
    }
}

// ---------------------------------------------------------------- lifecycle

void Runtime::componentAdded(Component* c) {
    // Orders only rise, so a newer component sorts after older ones in live_ for its whole life.
    // On an inactive object nothing else happens here; runLifecycle wakes the component once the
    // object becomes active.
    c->order_ = nextOrder_++;
    if (c->gameObject().activeInHierarchy_) {
        callAwake(c);
        // Tested again because awake may have disabled the component, switched off its object or
        // already made it live; a second makeLive would repeat onEnable.
        if (c->enabled_ && c->gameObject().activeInHierarchy_ && !c->live_) makeLive(c);
    }
}

void Runtime::componentEnabledChanged(Component* c) {
    // On an inactive object the change rests in enabled_ alone, and runLifecycle acts on it when
    // the object becomes active.
    if (!c->gameObject().activeInHierarchy_ || c->destroyPending_) return;
    if (c->enabled_ && !c->live_)
        makeLive(c);
    else if (!c->enabled_ && c->live_)
        makeDead(c);
}

void Runtime::callAwake(Component* c) {
    if (c->awoken_) return;
    // Set before the calls, so a callback that leads back here cannot awake the component twice.
    c->awoken_ = true;
    c->publishInstance(true);
    c->awake();
}

// live_ stays sorted by order_, so components update in the order they were added however often
// they are switched. With orders 3, 5 and 9, disabling 5 leaves a hole that keeps the number 5.
// Enabling it again fills that hole or, if liveSnapshot has closed it, inserts the entry between 3
// and 9.
void Runtime::makeLive(Component* c) {
    c->live_ = true;
    if (c->wantsUpdate()) {
        if (live_.empty() || live_.back().order < c->order_) {  // the usual case: the newest
            live_.push_back({c->order_, c});
        } else {
            auto it = std::lower_bound(live_.begin(), live_.end(), c->order_,
                                       [](const LiveEntry& e, uint64_t o) { return e.order < o; });
            if (it != live_.end() && it->order == c->order_)
                it->c = c, --liveHoles_;  // its own hole
            else
                live_.insert(it, {c->order_, c});
        }
    }
    if (!c->started_) {
        // Switching a component off and on before its start leaves two entries in pendingStart_,
        // say with tickets 7 and 8. Only 8 matches startTicket_, so start runs once, at the later
        // place in the queue.
        c->startTicket_ = nextStartTicket_++;
        pendingStart_.push_back({Ref<Component>(c), c->startTicket_});
    }
    c->onEnable();
}

// Blanks the entry instead of erasing it: the order number stays, so binary search over live_
// keeps working. A component without an entry is not found and nothing changes.
void Runtime::unlist(Component* c) {
    auto it = std::lower_bound(live_.begin(), live_.end(), c->order_,
                               [](const LiveEntry& e, uint64_t o) { return e.order < o; });
    if (it != live_.end() && it->c == c) {
        it->c = nullptr;
        ++liveHoles_;
    }
}

// The one place where holes are closed. The copy holds Refs, so a component deleted during the
// caller's loop reads as null, and one that becomes live meanwhile has to wait for the next
// snapshot.
std::vector<Ref<Component>> Runtime::liveSnapshot() {
    if (liveHoles_) {
        live_.erase(std::remove_if(live_.begin(), live_.end(), [](const LiveEntry& e) { return !e.c; }),
                    live_.end());
        liveHoles_ = 0;
    }
    std::vector<Ref<Component>> snap;
    snap.reserve(live_.size());
    for (const LiveEntry& e : live_) snap.emplace_back(e.c);
    return snap;
}

void Runtime::makeDead(Component* c) {
    c->live_ = false;
    if (c->wantsUpdate()) unlist(c);
    c->startTicket_ = 0;
    // Comes last, when the list entry and the start ticket are gone, so an onDisable that enables
    // the component again starts from a consistent state.
    c->onDisable();
}

void Runtime::objectActiveChanged(GameObject* root) {
    bool parentActive =
        root->transform().parent() ? root->transform().parent()->gameObject().activeInHierarchy_ : true;
    runLifecycle(*root, parentActive);
}

// Goes from the top down. Callbacks run only on an object whose active state changes, but its
// children are visited either way, which lets a pass reach a descendant that is out of step with
// its parents.
void Runtime::runLifecycle(GameObject& g, bool parentActive) {
    Ref<GameObject> self(&g);
    bool now = parentActive && g.activeSelf_ && !g.held_ && !g.destroyPending_;
    if (now != g.activeInHierarchy_) {
        g.activeInHierarchy_ = now;
        auto comps = g.components_;
        for (Component* c : comps) {
            if (!self || g.activeInHierarchy_ != now) break;  // destroyed or flipped by a callback
            // `c` may have been deleted by an earlier callback, so its address is only compared
            // with the current list before anything reads through it.
            if (std::find(g.components_.begin(), g.components_.end(), c) == g.components_.end()) continue;
            if (now) {
                callAwake(c);
                if (c->enabled_ && !c->live_ && g.activeInHierarchy_ && !c->destroyPending_) makeLive(c);
            } else {
                stopCoroutines(c);
                if (c->live_) makeDead(c);
            }
        }
        if (!self) return;
    }
    auto children = g.transform().children();
    for (Transform* c : children) {
        if (std::find(g.transform().children().begin(), g.transform().children().end(), c) ==
            g.transform().children().end())
            continue;
        // Passes the current state rather than `now`, which a callback may have outdated.
        runLifecycle(c->gameObject(), g.activeInHierarchy_);
        if (!self) return;  // a child's callback destroyed this object
    }
}

// ---------------------------------------------------------------- frame loop

// Systems are created on first use, possibly by a behaviour called from another system's step
// (a pointer press that plays the first particle effect): loops go over a copy.
std::vector<System*> Runtime::systemsSnapshot() const {
    return systems_;
}

void Runtime::addSystem(System* s) {
    if (std::find(systems_.begin(), systems_.end(), s) != systems_.end()) return;
    // upper_bound puts a system after those of equal order, so ties keep the order in which they
    // were added.
    auto at = std::upper_bound(systems_.begin(), systems_.end(), s,
                               [](const System* a, const System* b) { return a->order() < b->order(); });
    systems_.insert(at, s);
}
void Runtime::removeSystem(System* s) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), s), systems_.end());
}

void Runtime::step(float dt) {
    startRun();
    inFrame_ = true;
    deltaTime = dt;
    time += dt;
    ++frameCount;
    input_.beginFrame();
    for (System* s : systems_) s->beginFrame();
    MainThread::drain();

    fixedAccumulator_ += dt;
    // Carries the remainder over: with a physicsStep of 0.02, a dt of 0.05 gives two steps and
    // leaves 0.01 for the next frame. The small tolerance counts a sum that rounding left just
    // under a full step, instead of delaying that step by a frame.
    while (fixedAccumulator_ + 1e-6 >= physicsStep) {
        fixedAccumulator_ -= physicsStep;
        // Taken anew for each fixed step, so changes made by one step show in the next. Starts
        // come later in the frame, so a component not yet started gets no fixedUpdate.
        std::vector<Ref<Component>> snap = liveSnapshot();
        for (auto& r : snap)
            if (Component* c = r.get(); c && c->live_ && c->started_) c->fixedUpdate();
        for (System* s : systemsSnapshot()) s->fixedStep(physicsStep);
    }
    for (System* s : systemsSnapshot()) s->beforeUpdate();

    // Components enabled during these starts land in the emptied queue and start next frame.
    auto starting = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& [r, ticket] : starting) {
        Component* c = r.get();
        if (c && c->startTicket_ == ticket && c->live_ && !c->started_) {
            c->startTicket_ = 0;
            c->started_ = true;
            c->start();
        }
    }
    {
        // Taken after the starts, so a component started in this frame also gets its first update
        // in it.
        std::vector<Ref<Component>> snap = liveSnapshot();
        for (auto& r : snap)
            if (Component* c = r.get(); c && c->live_ && c->started_) c->update();
    }
    stepSequences();
    for (System* s : systemsSnapshot()) s->afterUpdate(dt);
    {
        std::vector<Ref<Component>> snap = liveSnapshot();
        for (auto& r : snap)
            if (Component* c = r.get(); c && c->live_ && c->started_) c->lateUpdate();
    }

    flushDestroyed();
    for (System* s : systemsSnapshot()) s->endOfFrame();
    // Comes after the flush and the systems' endOfFrame, when no loop over components is under
    // way.
    if (pendingScene_ >= 0) doSceneLoad();
    inFrame_ = false;
}

void Runtime::advance(double seconds) {
    // Runs whole steps and so may overshoot: 0.05 seconds at a fixedDeltaTime of 0.02 takes three
    // steps. The slack keeps rounding in the sum from adding one more.
    double end = time + seconds - 1e-9;
    while (time < end) step(fixedDeltaTime);
}

// ---------------------------------------------------------------- sequences

void Runtime::startCoroutine(Component* owner, Task task) {
    if (task.done()) return;
    if (!owner->gameObject().activeInHierarchy()) {
        Log::warning("a timed sequence cannot start on the inactive object " + owner->gameObject().path());
        return;
    }
    Routine r;
    r.owner = owner;
    r.ownerRef = owner;
    // The runtime owns the coroutine frame from here on and has to destroy it exactly once; a null
    // handle means that is done.
    r.handle = task.release();
    coroutines_.push_back(r);
    owner->hadRoutines_ = true;
}

void Runtime::stopCoroutines(Component* owner) {
    if (!owner->hadRoutines_) return;  // most components never start one: no scan
    for (auto& r : coroutines_)
        if (r.owner == owner && !r.stopped) {
            r.stopped = true;
            // A sequence may stop its own owner, and a coroutine frame must not be destroyed while
            // it executes. A running one is only flagged, and stepSequences frees it after it
            // suspends.
            if (!r.running) {
                r.handle.destroy();
                r.handle = {};
            }
        }
}

void Runtime::invoke(Component* owner, const std::string& method, float delay, float repeatRate) {
    // Checked now, so a wrong name is logged at the call and not when it falls due. The due time
    // is absolute, and a repeatRate of zero or less means a single call.
    const MethodInfo* m = owner->classInfo().findMethod(method);
    if (!m || m->arg != MethodInfo::Arg::None) {
        Log::error("invoke: " + owner->classInfo().name + " has no operation " + method +
                   " without arguments");
        return;
    }
    invocations_.push_back({owner, owner, method, time + delay, repeatRate});
}

// A null `method` cancels all of the owner's calls. Entries are only flagged, because this may run
// from inside the loop in stepSequences, which erases them afterwards.
void Runtime::cancelInvoke(Component* owner, const std::string* method) {
    for (auto& i : invocations_)
        if (i.owner == owner && (!method || i.method == *method)) i.cancelled = true;
}

bool Runtime::isInvoking(const Component* owner, const std::string& method) const {
    // The raw pointer of a deleted owner can equal the address of a newer component; ownerRef then
    // reads as empty and rules the old entry out.
    for (auto& i : invocations_)
        if (i.owner == owner && !i.cancelled && i.method == method && i.ownerRef) return true;
    return false;
}

void Runtime::stepSequences() {
    // The count is fixed up front, so a sequence started by another waits until the next frame.
    // Access goes by index because such a start may move the vector's storage.
    size_t n = coroutines_.size();
    for (size_t i = 0; i < n; ++i) {
        if (coroutines_[i].stopped) continue;
        if (!coroutines_[i].ownerRef) {
            coroutines_[i].stopped = true;
            continue;
        }
        auto& p = coroutines_[i].handle.promise();
        // A frame count takes precedence over resumeAt: with framesLeft at 2, this pass lowers it
        // to 1 and skips, and the next lowers it to 0 and resumes.
        if (p.framesLeft > 0) {
            if (--p.framesLeft > 0) continue;
        } else if (p.resumeAt > time + 1e-7) {
            continue;
        }
        coroutines_[i].running = true;
        // A copy, as resuming may grow coroutines_ and move its entries.
        Task::Handle h = coroutines_[i].handle;
        h.resume();
        coroutines_[i].running = false;
        if (h.promise().finished) coroutines_[i].stopped = true;
    }
    for (auto& r : coroutines_)
        if (r.stopped && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
    coroutines_.erase(
        std::remove_if(coroutines_.begin(), coroutines_.end(), [](const Routine& r) { return r.stopped; }),
        coroutines_.end());

    size_t m = invocations_.size();
    for (size_t i = 0; i < m; ++i) {
        if (invocations_[i].cancelled) continue;
        if (!invocations_[i].ownerRef) {
            invocations_[i].cancelled = true;
            continue;
        }
        if (invocations_[i].at > time + 1e-7) continue;
        // Copied because the call may schedule more and move the entries. The entry is updated
        // before the call, so a cancelInvoke made inside it takes effect.
        Invocation inv = invocations_[i];
        if (inv.repeat > 0)
            invocations_[i].at += inv.repeat;
        else
            invocations_[i].cancelled = true;
        if (const MethodInfo* mi = inv.owner->classInfo().findMethod(inv.method))
            mi->call(*inv.owner, nullptr);
    }
    invocations_.erase(std::remove_if(invocations_.begin(), invocations_.end(),
                                      [](const Invocation& i) { return i.cancelled; }),
                       invocations_.end());
}

}  // namespace zen
