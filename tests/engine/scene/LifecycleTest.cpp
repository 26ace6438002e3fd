/*
 * Drives objects through the shared Runtime one frame at a time and compares what happened with an
 * expected order. Probe appends a line to the global log from its callbacks, so most order checks
 * come down to comparing that log with a list of strings. The usual pattern is to create an
 * object, clear the log to drop the creation callbacks, step or advance the runtime, then read the
 * log. Keeper, OneShot and Solo cover what a log cannot show: surviving scene loads, self-removal
 * and the published instance. Runtime is a singleton, so a test that replaces its scene loader or
 * build list has to put them back.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Runtime.h"

using namespace zen;

namespace {
// Entries read "object.callback" in the order they happened, for example "A.awake" before
// "A.enable". Tests compare whole vectors, so an extra callback fails them just as a missing one
// does.
std::vector<std::string> calls;

class Probe : public Behaviour {
    ZEN_COMPONENT(Probe, Behaviour)
  public:
    int value = 0;
    void awake() override { calls.push_back(name() + ".awake"); }
    void onEnable() override { calls.push_back(name() + ".enable"); }
    void onDisable() override { calls.push_back(name() + ".disable"); }
    void start() override { calls.push_back(name() + ".start"); }
    void update() override { calls.push_back(name() + ".update"); }
    void onDestroy() override { calls.push_back(name() + ".destroy"); }
    void Ping() { calls.push_back(name() + ".Ping"); }
    // The part before the first co_await runs inside startCoroutine itself, so seq0 is logged
    // without a frame step. The two waits then place seq1 at 0.05 s and seq2 about half a second
    // later.
    Task sequence() {
        calls.push_back(name() + ".seq0");
        co_await wait(0.05f);
        calls.push_back(name() + ".seq1");
        co_await wait(0.5f);
        calls.push_back(name() + ".seq2");
    }
};
ZEN_DEFINE_CLASS(Probe) {
    b.field("value", &Probe::value);
    // Registration under a string is what lets invoke("Ping") find the method at run time.
    b.method("Ping", &Probe::Ping);
}

struct RuntimeTest : ::testing::Test {
    void SetUp() override { calls.clear(); }
};
}  // namespace

TEST_F(RuntimeTest, LifecycleOrderAndDeferredDestroy) {
    auto* a = GameObject::create("A");
    a->addComponent<Probe>();
    // Awake and enable happen inside addComponent, while start waits for the first frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"A.awake", "A.enable"}));
    calls.clear();
    Runtime::get().step();
    EXPECT_EQ(calls, (std::vector<std::string>{"A.start", "A.update"}));
    calls.clear();
    Ref<GameObject> ref(a);
    // Only queues the object. It still gets its update in the next step, and disable and destroy
    // follow at the end of that same frame.
    Runtime::get().destroy(a);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    Runtime::get().step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(calls, (std::vector<std::string>{"A.update", "A.disable", "A.destroy"}));
}

// An object below an inactive parent gets no callbacks when a component is added. The first
// activation delivers awake and enable together; the later deactivation delivers disable alone.
TEST_F(RuntimeTest, InactiveParentHoldsAwakeBack) {
    auto* parent = GameObject::create("P");
    parent->setActive(false);
    auto* child = GameObject::create("C", &parent->transform());
    child->addComponent<Probe>();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->setActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"C.awake", "C.enable"}));
    calls.clear();
    parent->setActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"C.disable"}));
}

TEST_F(RuntimeTest, SequencesWaitGameTimeAndStopWhenDeactivated) {
    auto* a = GameObject::create("A");
    auto* p = a->addComponent<Probe>();
    calls.clear();
    p->startCoroutine(p->sequence());
    EXPECT_EQ(calls.back(), "A.seq0");
    // 0.05 s at 60 frames per second: the third frame.
    for (int i = 0; i < 2; ++i) Runtime::get().step();
    // Two frames make about 0.033 s, still short of the 0.05 s wait.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "A.seq1"), 0);
    Runtime::get().step();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "A.seq1"), 1);
    // Deactivating ends the coroutine for good; switching the object back on in the same frame
    // does not resume it.
    a->setActive(false);
    a->setActive(true);
    // One second is well past the remaining 0.5 s wait, so a coroutine that was still alive would
    // have logged seq2 by now.
    Runtime::get().advance(1.0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "A.seq2"), 0);
    EXPECT_EQ(Runtime::get().runningCoroutines(), 0u);
}

TEST_F(RuntimeTest, InvokeCallsBoundOperationByName) {
    auto* a = GameObject::create("A");
    auto* p = a->addComponent<Probe>();
    calls.clear();
    p->invoke("Ping", 0.1f);
    // The two advances reach 0.08 s and then 0.10 s, one on each side of the 0.1 s delay.
    Runtime::get().advance(0.08);
    EXPECT_TRUE(std::find(calls.begin(), calls.end(), "A.Ping") == calls.end());
    Runtime::get().advance(0.02);
    EXPECT_TRUE(std::find(calls.begin(), calls.end(), "A.Ping") != calls.end());
    // An unknown name is reported in the log instead of stopping the caller.
    p->invoke("NoSuch", 0);
    EXPECT_TRUE(Log::contains("has no operation NoSuch"));
}

TEST_F(RuntimeTest, TransformWorldAndParenting) {
    auto* p = GameObject::create("P");
    p->transform().setPosition({2, 3, 0});
    p->transform().setLocalScale({2, 2, 1});
    p->transform().setLocalEulerAngles({0, 0, 90});
    auto* c = GameObject::create("C");
    c->transform().setPosition({2, 5, 0});
    // With true the world pose is kept: the child stays at (2, 5) and its local position is worked
    // out anew from the parent's position, rotation and scale.
    c->transform().setParent(&p->transform(), true);
    Vec3 w = c->transform().position();
    EXPECT_NEAR(w.x, 2, 1e-5);
    EXPECT_NEAR(w.y, 5, 1e-5);
    Vec3 l = c->transform().localPosition();
    EXPECT_NEAR(l.x, 1, 1e-5);  // (0, 2) rotated back by 90 degrees and halved
    EXPECT_NEAR(l.y, 0, 1e-5);
    EXPECT_EQ(c->path(), "P/C");
    EXPECT_EQ(GameObject::find("P/C"), c);
    // With false the local values are kept instead. Local x was 1, so without a parent the world x
    // becomes 1 rather than staying 2.
    c->transform().setParent(nullptr, false);
    EXPECT_NEAR(c->transform().position().x, 1, 1e-5);
}

TEST_F(RuntimeTest, RefReadsEmptyAfterDestroy) {
    auto* a = GameObject::create("A");
    Ref<Probe> r = a->addComponent<Probe>();
    Runtime::get().destroy(a);
    Runtime::get().step();
    EXPECT_FALSE(r);
    // wasSet tells a reference that lost its target from one that was never assigned.
    EXPECT_TRUE(r.wasSet());
    auto* b = GameObject::create("B");  // reuses the slot; the old ref must still be empty
    b->addComponent<Probe>();
    EXPECT_FALSE(r);
}

// Several Euler triples can describe one rotation: (0, 180, 0) equals (180, 0, 180). The test
// therefore compares the angle between the two rotations, not the three numbers.
TEST(EulerTest, RoundTrips) {
    for (Vec3 e : {Vec3{0, 0, 45}, Vec3{10, 20, 30}, Vec3{0, 180, 0}, Vec3{80, 0, 270}}) {
        Vec3 back = Quat::euler(e).eulerAngles();
        EXPECT_LT(Quat::angle(Quat::euler(back), Quat::euler(e)), 0.01f) << e.x << "," << e.y << "," << e.z;
    }
}

namespace {
// Survives scene loads; a later copy (from the next scene) destroys its own object.
class Keeper : public Behaviour {
    ZEN_COMPONENT(Keeper, Behaviour)
  public:
    static Keeper* instance;
    void awake() override {
        if (instance && instance != this) {
            // Destruction is deferred, so the return is needed to keep this copy from claiming the
            // instance while it waits to go.
            Runtime::get().destroy(&gameObject());
            return;
        }
        instance = this;
        Runtime::get().dontDestroyOnLoad(&gameObject());
    }
    void onDestroy() override {
        // A duplicate also gets here when it dies; the check stops it from clearing the survivor's
        // entry.
        if (instance == this) instance = nullptr;
    }
};
Keeper* Keeper::instance = nullptr;
ZEN_DEFINE_CLASS(Keeper) {}

// Removes itself after its first update.
class OneShot : public Behaviour {
    ZEN_COMPONENT(OneShot, Behaviour)
  public:
    int updates = 0;
    void update() override {
        ++updates;
        // Passing the component rather than its object removes this behaviour alone.
        Runtime::get().destroy(this);
    }
};
ZEN_DEFINE_CLASS(OneShot) {}
}  // namespace

TEST_F(RuntimeTest, SurvivorsOutliveSceneLoadsAndLaterCopiesRemoveThemselves) {
    auto& rt = Runtime::get();
    rt.buildList = {{"A", "a.json"}, {"B", "b.json"}};
    auto previous = rt.sceneFileLoader;
    // Ignores its arguments and builds the same two objects for either scene, so the second load
    // is certain to produce a second Keeper.
    rt.sceneFileLoader = [](const std::string&, int, std::string&) {
        GameObject* g = Runtime::get().createObject("Keeper", nullptr, false);
        g->addComponent<Keeper>();
        Runtime::get().createObject("Prop", nullptr, false);
        return true;
    };
    ASSERT_TRUE(rt.loadSceneNow(0));
    Ref<Keeper> first = Keeper::instance;
    ASSERT_TRUE(first);
    Ref<GameObject> prop = GameObject::find("Prop");
    ASSERT_TRUE(rt.loadScene(1));
    rt.step();  // the load happens at the end of the frame
    // The new scene's Keeper asks for its own destruction while waking, so it needs another frame
    // end to disappear.
    rt.step();
    EXPECT_EQ(rt.activeScene().name, "B");
    EXPECT_FALSE(prop);                                                    // the old scene's objects are gone
    EXPECT_EQ(Keeper::instance, first.get());                              // the survivor stays the one
    // A leftover duplicate Keeper or old Prop would raise this count to 3 or more.
    EXPECT_EQ(GameObject::findGameObjectsWithTag("Untagged").size(), 2u);  // survivor + new prop
    rt.sceneFileLoader = previous;
    rt.buildList.clear();
}

TEST_F(RuntimeTest, ABehaviourCanRemoveItself) {
    auto* g = GameObject::create("G");
    g->addComponent<OneShot>();
    Runtime::get().step();
    Runtime::get().step();
    EXPECT_EQ(g->getComponent<OneShot>(), nullptr);
    EXPECT_EQ(g->components().size(), 1u);  // just the transform
}

namespace {
class Solo : public Behaviour {
    ZEN_COMPONENT(Solo, Behaviour)
    ZEN_INSTANCE(Solo)
  public:
    // Captures the published pointer as awake sees it, which proves that publishing comes first.
    Solo* seenInAwake = nullptr;
    void awake() override { seenInAwake = instance; }
};
ZEN_DEFINE_CLASS(Solo) {}
}  // namespace

// The published instance: set before awake (the newest wins), cleared only by the destruction
// of the published one, and by the reset; an inactive one publishes nothing until it awakes.
TEST_F(RuntimeTest, PublishedInstanceFollowsCreationDestructionAndReset) {
    EXPECT_EQ(Solo::instance, nullptr);
    auto* first = GameObject::create("First")->addComponent<Solo>();
    EXPECT_EQ(Solo::instance, first);
    EXPECT_EQ(first->seenInAwake, first);
    GameObject* sleeping = GameObject::create("Sleeping");
    sleeping->setActive(false);
    // Awake is held back on an inactive object, so the first instance stays published until the
    // activation below.
    Solo* later = sleeping->addComponent<Solo>();
    EXPECT_EQ(Solo::instance, first);
    sleeping->setActive(true);
    EXPECT_EQ(Solo::instance, later);
    Runtime::get().destroy(&first->gameObject());  // not the published one: nothing changes
    Runtime::get().step();
    EXPECT_EQ(Solo::instance, later);
    Runtime::get().destroy(later);  // the component alone
    Runtime::get().step();
    EXPECT_EQ(Solo::instance, nullptr);
    GameObject::create("Again")->addComponent<Solo>();
    EXPECT_NE(Solo::instance, nullptr);
    Runtime::get().reset();
    EXPECT_EQ(Solo::instance, nullptr);
}
