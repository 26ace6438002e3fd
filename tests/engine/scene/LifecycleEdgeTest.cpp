// Lifecycle callbacks that change the world they run in: destroying, toggling, reparenting,
// adding or removing components from inside awake/onEnable/onDisable/onDestroy/update.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Runtime.h"

using namespace zen;

namespace {
std::vector<std::string> calls;

// A behaviour whose callbacks run whatever the test hands it.
class Hook : public Behaviour {
    ZEN_COMPONENT(Hook, Behaviour)
  public:
    std::function<void(Hook&)> onAwake, onEnabled, onDisabled, onStarted, onUpdated, onDestroyed;
    void awake() override { run("awake", onAwake); }
    void onEnable() override { run("enable", onEnabled); }
    void onDisable() override { run("disable", onDisabled); }
    void start() override { run("start", onStarted); }
    void update() override { run("update", onUpdated); }
    void onDestroy() override { run("destroy", onDestroyed); }
    void Tick() { calls.push_back(name() + ".Tick"); }

  private:
    void run(const char* what, std::function<void(Hook&)>& fn) {
        calls.push_back(name() + "." + what);
        if (fn) {
            auto f = std::move(fn);  // once
            f(*this);
        }
    }
};
ZEN_DEFINE_CLASS(Hook) {
    b.method("Tick", &Hook::Tick);
}

struct LifecycleEdge : ::testing::Test {
    void SetUp() override {
        calls.clear();
        base = Object::liveCount();
    }
    size_t live() const { return Object::liveCount() - base; }
    size_t base = 0;
    void TearDown() override { Runtime::get().reset(); }
    static Runtime& rt() { return Runtime::get(); }
    static bool has(const std::string& c) { return std::find(calls.begin(), calls.end(), c) != calls.end(); }
};
}  // namespace

// A parent's onDestroy lets a child go (an item dropped from a box): the child survives as a live
// root object, and nothing points at the freed parent.
TEST_F(LifecycleEdge, ChildDetachedInParentsOnDestroySurvives) {
    auto* box = GameObject::create("Box");
    auto* item = GameObject::create("Item", &box->transform());
    item->addComponent<Hook>();
    box->addComponent<Hook>()->onDestroyed = [item](Hook&) { item->transform().setParent(nullptr); };
    Ref<GameObject> itemRef(item);
    rt().destroy(box);
    rt().step();
    ASSERT_TRUE(itemRef);
    EXPECT_FALSE(item->destroyed());
    EXPECT_TRUE(item->activeInHierarchy());
    EXPECT_EQ(rt().rootObjects(rt().activeScene().id).size(), 1u);
    calls.clear();
    rt().step();
    EXPECT_TRUE(has("Item.update"));
    rt().destroy(item);
    rt().step();
    EXPECT_FALSE(itemRef);
}

// Moving a child out of a parent that is waiting for the end of the frame saves it; moving one in
// dooms it with the parent.
TEST_F(LifecycleEdge, ReparentAcrossPendingDestroy) {
    auto* doomed = GameObject::create("Doomed");
    auto* leaving = GameObject::create("Leaving", &doomed->transform());
    auto* grandchild = GameObject::create("Grand", &leaving->transform());
    auto* joining = GameObject::create("Joining");
    rt().destroy(doomed);
    ASSERT_TRUE(leaving->destroyed());
    leaving->transform().setParent(nullptr);
    joining->transform().setParent(&doomed->transform());
    EXPECT_FALSE(leaving->destroyed());
    EXPECT_FALSE(grandchild->destroyed());
    EXPECT_TRUE(leaving->activeInHierarchy());
    Ref<GameObject> l(leaving), g(grandchild), j(joining), d(doomed);
    rt().step();
    EXPECT_TRUE(l);
    EXPECT_TRUE(g);
    EXPECT_FALSE(j);
    EXPECT_FALSE(d);
    EXPECT_TRUE(leaving->activeInHierarchy());
}

// Callbacks of a dying object that bring components back to life, add new ones or make children
// must not leave the frame loop holding freed components.
TEST_F(LifecycleEdge, DyingObjectCallbacksThatReviveOrCreate) {
    struct Case {
        const char* what;
        std::function<void(GameObject&, Hook&, Hook&)> act;  // run in the first Hook's onDestroy
    };
    const Case cases[] = {
        {"re-enable a sibling component",
         [](GameObject&, Hook&, Hook& b) {
             b.setEnabled(false);
             b.setEnabled(true);
         }},
        {"add a component", [](GameObject& g, Hook&, Hook&) { g.addComponent<Hook>(); }},
        {"create a child", [](GameObject& g, Hook&,
                              Hook&) { GameObject::create("Late", &g.transform())->addComponent<Hook>(); }},
        {"start a coroutine and invoke",
         [](GameObject&, Hook&, Hook& b) { b.invokeRepeating("Tick", 0, 0.01f); }},
        {"destroy a component of itself", [](GameObject&, Hook&, Hook& b) { rt().destroy(&b); }},
        {"destroy itself immediately", [](GameObject& g, Hook&, Hook&) { rt().destroyImmediate(&g); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt().reset();
        auto* g = GameObject::create("G");
        auto* a = g->addComponent<Hook>();
        auto* b = g->addComponent<Hook>();
        rt().step();
        a->onDestroyed = [g, b, &c](Hook& self) { c.act(*g, self, *b); };
        rt().destroy(g);
        rt().step();
        rt().step();
        rt().step();
        EXPECT_EQ(live(), 0u) << "objects or components left behind";
    }
}

// Destroying a component and then its object in the same frame, or asking for a component's
// removal from the onDestroy of an object that dies in the same flush.
TEST_F(LifecycleEdge, QueuedComponentWhoseObjectGoesFirst) {
    auto* a = GameObject::create("A");
    auto* ha = a->addComponent<Hook>();
    rt().destroy(ha);
    rt().destroyImmediate(a);
    rt().step();

    auto* x = GameObject::create("X");
    auto* y = GameObject::create("Y");
    auto* hy = y->addComponent<Hook>();
    x->addComponent<Hook>()->onDestroyed = [hy](Hook&) { rt().destroy(hy); };
    rt().destroy(x);
    rt().destroy(y);
    rt().step();
    EXPECT_EQ(live(), 0u);

    auto* z = GameObject::create("Z");
    rt().destroy(z);
    rt().destroyImmediate(z);
    rt().step();
    EXPECT_EQ(live(), 0u);
}

// A child's onEnable destroys its parent at once while the parent is being activated.
TEST_F(LifecycleEdge, ChildDestroysActivatingParentImmediately) {
    auto* p = GameObject::create("P");
    auto* c = GameObject::create("C", &p->transform());
    auto* second = GameObject::create("C2", &p->transform());
    second->addComponent<Hook>();
    p->setActive(false);
    c->addComponent<Hook>()->onEnabled = [p](Hook&) { rt().destroyImmediate(p); };
    p->setActive(true);
    EXPECT_EQ(live(), 0u);
    rt().step();
}

// Objects spawned from onDestroy while the runtime resets or a scene is replaced are cleaned up
// with it, not left as orphans of a scene that no longer exists.
TEST_F(LifecycleEdge, ObjectsSpawnedInOnDestroyDuringTeardown) {
    auto* g = GameObject::create("G");
    g->addComponent<Hook>()->onDestroyed = [](Hook&) { GameObject::create("Spark")->addComponent<Hook>(); };
    rt().reset();
    EXPECT_EQ(live(), 0u);
    EXPECT_TRUE(rt().allRootObjects().empty());

    rt().buildList = {{"One", "one.json"}, {"Two", "two.json"}};
    auto prev = rt().sceneFileLoader;
    rt().sceneFileLoader = [](const std::string& file, int, std::string&) {
        auto* root = rt().createObject(file, nullptr, false);
        root->addComponent<Hook>()->onDestroyed = [](Hook&) { GameObject::create("Spark"); };
        return true;
    };
    ASSERT_TRUE(rt().loadSceneNow(0));
    ASSERT_TRUE(rt().loadScene(1));
    rt().step();
    std::vector<std::string> names;
    for (GameObject* r : rt().allRootObjects()) names.push_back(r->name);
    rt().sceneFileLoader = prev;
    rt().buildList.clear();
    EXPECT_EQ(names, (std::vector<std::string>{"two.json"}));
}

// Toggling activity from inside enable/disable callbacks of the object, a sibling or a child.
TEST_F(LifecycleEdge, SetActiveFromCallbacks) {
    auto* p = GameObject::create("P");
    auto* c = GameObject::create("C", &p->transform());
    auto* s = GameObject::create("S");
    auto* hp = p->addComponent<Hook>();
    auto* hc = c->addComponent<Hook>();
    s->addComponent<Hook>();
    rt().step();
    // the child's onDisable turns its parent back on: the parent wins, the child stays active
    hc->onDisabled = [p](Hook&) { p->setActive(true); };
    hp->onDisabled = [s](Hook&) { s->setActive(false); };
    p->setActive(false);
    EXPECT_TRUE(p->activeSelf());
    EXPECT_FALSE(s->activeInHierarchy());
    EXPECT_EQ(p->activeInHierarchy(), hp->isActiveAndEnabled());
    EXPECT_EQ(c->activeInHierarchy(), p->activeInHierarchy());
    rt().step();
}

// A coroutine that destroys or deactivates its own object, or starts a sibling sequence.
TEST_F(LifecycleEdge, CoroutineActsOnItsOwnObject) {
    auto* g = GameObject::create("G");
    auto* h = g->addComponent<Hook>();
    auto body = [](Hook* self, int mode) -> Task {
        co_await nextFrame();
        if (mode == 0) rt().destroyImmediate(&self->gameObject());
        if (mode == 1) self->gameObject().setActive(false);
        co_await nextFrame();
        calls.push_back("after");
    };
    h->startCoroutine(body(h, 1));
    rt().step();
    rt().step();
    EXPECT_FALSE(has("after"));
    EXPECT_EQ(rt().runningCoroutines(), 0u);
    g->setActive(true);
    h->startCoroutine(body(h, 0));
    rt().step();
    rt().step();
    EXPECT_FALSE(has("after"));
    EXPECT_EQ(live(), 0u);
}

// A system first used from inside another system's step (a pointer press that plays the first
// particle effect of the run) joins the loop without upsetting the one running.
TEST_F(LifecycleEdge, SystemsAddedDuringASystemStep) {
    struct Counting : System {
        int after = 0;
        void afterUpdate(float) override { ++after; }
    };
    struct Adder : System {
        std::vector<std::unique_ptr<Counting>> made;
        void beforeUpdate() override {
            for (int i = 0; i < 64; ++i) {
                made.push_back(std::make_unique<Counting>());
                Runtime::get().addSystem(made.back().get());
            }
        }
    };
    Adder adder;
    Runtime::get().addSystem(&adder);
    Runtime::get().step();
    for (auto& c : adder.made) EXPECT_EQ(c->after, 1);
    Runtime::get().removeSystem(&adder);
    for (auto& c : adder.made) Runtime::get().removeSystem(c.get());
}
