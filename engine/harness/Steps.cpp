/*
 * Turns the JSON steps of a script into actions on the running game. parseStep() finds the one
 * entry of stepKinds() that a step names, checks its keys and stores what the entry's parse
 * function returns in a std::any; runStep() later hands that value to the same entry's run
 * function. Run functions act through a StepRun, which queues input, looks up objects and advances
 * frames. Anything refused leaves as a ScriptError thrown by fail() or by parseStep() itself. A
 * quit request stops frames, and it skips later steps unless their kind sets runsAfterQuit.
 */
#include "engine/harness/Steps.h"

#include <cmath>

#include "engine/harness/Dump.h"
#include "engine/harness/Harness.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIButton.h"

namespace zen {

// ---------------------------------------------------------------- parsing and running helpers

// Longest game time one wait or drag may cover (an hour is 216,000 frames at 60 per second).
constexpr double kMaxStepSeconds = 3600;

// Accepts exactly two numbers. The array and size tests come first, so j[0] and j[1] are read only
// when they exist.
Vec2 StepParser::point(const json& j, const std::string& key) const {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        fail("\"" + key + "\" must be [x, y]");
    double x = j[0].get<double>(), y = j[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y)) fail("\"" + key + "\" must be finite numbers");
    return {static_cast<float>(x), static_cast<float>(y)};
}

double StepParser::seconds(const json& j, const std::string& key) const {
    // The type test must stay first: get<double>() on a string throws the JSON library's own
    // error, not a ScriptError that names the step.
    if (!j.is_number() || !std::isfinite(j.get<double>()) || j.get<double>() < 0)
        fail("\"" + key + "\" must be a number of seconds, 0 or more");
    // A typo like 1e12 would otherwise run frames for ever.
    if (j.get<double>() > kMaxStepSeconds)
        fail("\"" + key + "\" of " + j.dump() + " seconds is more than the " +
             std::to_string(static_cast<int>(kMaxStepSeconds)) + " one step may last");
    return j.get<double>();
}

std::string StepParser::text(const json& j, const std::string& key) const {
    if (!j.is_string() || j.get<std::string>().empty()) fail("\"" + key + "\" must be a non-empty string");
    return j.get<std::string>();
}

// The returned index follows the order of `words`, and callers rely on it: they cast it to an enum
// or compare it with 0 or 1, so reordering a word list changes what a step does.
size_t StepParser::oneOf(const json& j, const std::string& key, const std::vector<std::string>& words) const {
    if (j.is_string())
        if (auto at = std::find(words.begin(), words.end(), j.get<std::string>()); at != words.end())
            return static_cast<size_t>(at - words.begin());
    // Reached when nothing matched. Three words read as "down", "move" or "up"; a single word gets
    // no separator. fail() never returns, so the function needs no return value after it.
    std::string list;
    for (size_t i = 0; i < words.size(); ++i)
        list += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + ("\"" + words[i] + "\"");
    fail("\"" + key + "\" must be " + list);
}

// Expects an object: parseStep() and parseDrag() both check is_object() before they call this.
void StepParser::onlyKeys(const json& j, const std::vector<std::string>& allowed) const {
    for (auto& [k, v] : j.items())
        if (std::find(allowed.begin(), allowed.end(), k) == allowed.end()) fail("unknown key \"" + k + "\"");
}

namespace {
// One switch for the whole process, not one per StepRun: once set it holds for the frames of later
// steps until setDrawnFrames() is called again.
bool drawnFrames = false;
void oneFrame() {
    Runtime::get().step();
    if (drawnFrames) RenderSystem::get().runGuiPasses();
}
}  // namespace

void StepRun::setDrawnFrames(bool on) {
    drawnFrames = on;
}

// Does nothing once a quit is requested, so a run function may call it without checking first.
void StepRun::frame() const {
    if (!Platform::quitRequested()) oneFrame();
}

long StepRun::framesFor(double seconds) {
    double dt = Runtime::get().fixedDeltaTime;
    // Rounds up, so a wait never covers less than it asks for. The small subtraction absorbs
    // floating-point error: at 60 frames per second 0.5 seconds is 30 frames, and a quotient of
    // 30.0000001 would otherwise become 31. Zero seconds gives 0 frames.
    return static_cast<long>(std::ceil(seconds / dt - 1e-6));
}

void StepRun::frames(double seconds) const {
    // The quit request is tested before each frame, so a quit in the middle of a long wait ends it
    // at once.
    for (long f = framesFor(seconds); f > 0 && !Platform::quitRequested(); --f) oneFrame();
}

// World points are taken on the plane z = 0. Only they need a main camera; a screen point works in
// a scene without one.
Vec2 StepRun::toScreen(Vec2 pos, bool screenSpace) const {
    if (screenSpace) return pos;
    Camera* cam = Camera::main();
    if (!cam) fail("no main camera to turn a world position into a screen position");
    return cam->worldToScreenPoint({pos.x, pos.y, 0}).xy();
}

// Only queues the event. Input applies it in its next beginFrame(), so a caller has to run a frame
// before the game can react. The finger id is fixed at 0, so steps drive one touch at a time.
void StepRun::feed(bool pointer, StepPhase phase, Vec2 at) const {
    Input& in = Runtime::get().input();
    switch (phase) {
        case StepPhase::Down:
            pointer ? in.pointerDown(at) : in.fingerDown(0, at);
            break;
        case StepPhase::Move:
            pointer ? in.pointerMove(at) : in.fingerMove(0, at);
            break;
        case StepPhase::Up:
            pointer ? in.pointerUp(at) : in.fingerUp(0, at);
            break;
    }
}

// Looks the object up when the step runs, so a path may name something that earlier steps brought
// into being. The reference is never null, since a missing object ends in fail().
GameObject& StepRun::object(const std::string& path) const {
    GameObject* g = findObjectByPath(path);
    if (!g) fail("no object at path \"" + path + "\"");
    return *g;
}

// Splits the path at the first slash: for "A/B/C" the root must be named "A", and "B/C" is left to
// Transform::find(). Returns null for an empty path or when nothing matches.
GameObject* findObjectByPath(const std::string& path) {
    if (path.empty()) return nullptr;
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (GameObject* r : Runtime::get().allRootObjects()) {
        // Several roots may share a name. When the rest of the path is not under one of them, the
        // loop goes on to the next.
        if (r->name != first || r->destroyed()) continue;
        if (slash == std::string::npos) return r;
        if (Transform* t = r->transform().find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

// ---------------------------------------------------------------- the step kinds

namespace {

// An entry from typed parse and run functions: `Args` is what parse() hands to run().
template <class Args>
StepKind kind(std::string name, std::vector<std::string> keys,
              std::function<Args(const json& value, const json& step, const StepParser&)> parse,
              std::function<void(const Args&, StepRun&)> run, bool runsAfterQuit = false) {
    // Wraps the typed functions so that kinds with different Args fit in one table. The any_cast
    // matches because parse and run of an entry share the same Args; a Step's args must therefore
    // only go to the kind that parsed them. std::any also requires Args to be copyable.
    return {std::move(name), std::move(keys),
            [parse = std::move(parse)](const json& v, const json& s, const StepParser& p) {
                return std::any(parse(v, s, p));
            },
            [run = std::move(run)](const std::any& a, StepRun& r) { run(std::any_cast<const Args&>(a), r); },
            runsAfterQuit};
}

// For kinds with nothing to pass on: parse has to return some value for the std::any, so void
// would not do.
struct NoArgs {};

// "touch" (finger 0) and "pointer" (mouse button 0).
struct Touch {
    StepPhase phase = StepPhase::Down;
    bool screenSpace = false;
    Vec2 pos;
};
StepKind touchKind(const std::string& name, bool pointer) {
    return kind<Touch>(
        name, {"world", "screen"},
        [name](const json& v, const json& step, const StepParser& p) {
            Touch t;
            // The words must stay in the order of StepPhase, since the index is cast straight to
            // the enum.
            t.phase = static_cast<StepPhase>(p.oneOf(v, name, {"down", "move", "up"}));
            bool world = step.contains("world"), screen = step.contains("screen");
            // Equal flags mean both keys or neither were given, and both cases are refused.
            if (world == screen) p.fail("give exactly one of \"world\" and \"screen\"");
            t.screenSpace = screen;
            t.pos = p.point(step[screen ? "screen" : "world"], screen ? "screen" : "world");
            return t;
        },
        [pointer](const Touch& t, StepRun& r) {
            // The position is converted at run time, so a world point follows the camera as it
            // stands when the step runs.
            r.feed(pointer, t.phase, r.toScreen(t.pos, t.screenSpace));
            r.frame();
        });
}

struct Drag {
    Vec2 from, to;
    double seconds = 0;
    bool screenSpace = false, withPointer = false;
};
Drag parseDrag(const json& v, const StepParser& p) {
    if (!v.is_object()) p.fail("\"drag\" must be {\"from\": [x, y], \"to\": [x, y], \"seconds\": s}");
    // The drag's settings sit in a nested object, which parseStep() does not look into, so its
    // keys are checked here.
    p.onlyKeys(v, {"from", "to", "seconds", "space", "with"});
    if (!v.contains("from") || !v.contains("to") || !v.contains("seconds"))
        p.fail("\"drag\" needs \"from\", \"to\" and \"seconds\"");
    Drag d;
    d.from = p.point(v["from"], "from");
    d.to = p.point(v["to"], "to");
    d.seconds = p.seconds(v["seconds"], "seconds");
    // Index 1 is the second word. Without these two keys a drag uses world points and finger 0.
    if (v.contains("space")) d.screenSpace = p.oneOf(v["space"], "space", {"world", "screen"}) == 1;
    if (v.contains("with")) d.withPointer = p.oneOf(v["with"], "with", {"touch", "pointer"}) == 1;
    return d;
}
void runDrag(const Drag& d, StepRun& r) {
    // Both ends become screen points once: a finger stays put while the camera scrolls.
    Vec2 a = r.toScreen(d.from, d.screenSpace), b = r.toScreen(d.to, d.screenSpace);
    // At least one move is made, even for 0 seconds. Down and up take a frame each on top: 0.1
    // seconds at 60 per second is 6 moves and 8 frames in all.
    long n = std::max(1L, StepRun::framesFor(d.seconds));
    r.feed(d.withPointer, StepPhase::Down, a);
    r.frame();
    for (long i = 1; i <= n; ++i) {
        // t runs from 1/n to 1, so the last move already lands on the end point and the lift adds
        // no further movement.
        float t = static_cast<float>(i) / static_cast<float>(n);
        r.feed(d.withPointer, StepPhase::Move, a + (b - a) * t);
        r.frame();
    }
    r.feed(d.withPointer, StepPhase::Up, b);
    r.frame();
}

// "press", "release", "click": something done to the object at a path; `act` says why not.
struct ObjectPath {
    std::string path;
};
// `act` returns an empty string on success. A reason goes to fail(), which throws, so the frame
// below runs only when the action worked.
StepKind objectKind(const std::string& name, std::function<std::string(GameObject&)> act) {
    return kind<ObjectPath>(
        name, {},
        [name](const json& v, const json&, const StepParser& p) { return ObjectPath{p.text(v, name)}; },
        [act = std::move(act)](const ObjectPath& o, StepRun& r) {
            if (std::string why = act(r.object(o.path)); !why.empty()) r.fail(why);
            r.frame();
        });
}

struct Call {
    std::string path, component, method;
    // Found once by parseCall() and reused by runCall(), so an unknown class or method is refused
    // at parsing, before the step touches the game.
    const ClassInfo* classInfo = nullptr;
    const MethodInfo* methodInfo = nullptr;
    json arg;
};
Call parseCall(const json& v, const json& step, const StepParser& p) {
    Call c;
    c.path = p.text(v, "call");
    if (!step.contains("component")) p.fail("needs \"component\"");
    if (!step.contains("method")) p.fail("needs \"method\"");
    c.component = p.text(step["component"], "component");
    c.method = p.text(step["method"], "method");
    c.classInfo = ClassInfo::find(c.component);
    if (!c.classInfo) p.fail("unknown component class \"" + c.component + "\"");
    c.methodInfo = c.classInfo->findMethod(c.method);
    if (!c.methodInfo) p.fail(c.component + " has no bound operation \"" + c.method + "\"");
    // Checked before it is copied: every argument is a scalar, and copying a deeply nested
    // value would recurse once per level.
    static const json noArg;
    // Both branches are const lvalues, so this binds without copying. A missing "arg" reads as
    // null, the same as an explicit null.
    const json& arg = step.contains("arg") ? step["arg"] : noArg;
    // By MethodInfo::Arg: None, Int, Float, String, Bool.
    static const struct {
        const char* name;
        bool (*fits)(const json&);
    } shapes[] = {{"no argument", [](const json& a) { return a.is_null(); }},
                  {"an int", [](const json& a) { return a.is_number_integer(); }},
                  {"a number", [](const json& a) { return a.is_number(); }},
                  {"a string", [](const json& a) { return a.is_string(); }},
                  {"true or false", [](const json& a) { return a.is_boolean(); }}};
    // The table is indexed by the enum's value, so its rows must keep the enum's order. An Int
    // refuses 3.0, while a Float accepts both 3 and 3.0.
    const auto& shape = shapes[static_cast<int>(c.methodInfo->arg)];
    if (!shape.fits(arg)) p.fail(c.component + "." + c.method + " takes " + shape.name + " as \"arg\"");
    c.arg = arg;
    return c;
}
void runCall(const Call& c, StepRun& r) {
    Component* target = r.object(c.path).getComponent(*c.classInfo);
    if (!target) r.fail("\"" + c.path + "\" has no " + c.component);
    // The shape was checked at parsing, but call() can still turn down the value itself, so its
    // result is checked too.
    if (!c.methodInfo->call(*target, c.arg)) r.fail("the argument does not fit " + c.method);
    r.frame();
}

}  // namespace

const std::vector<StepKind>& stepKinds() {
    // Built on first use and never changed afterwards. Each Step keeps a pointer to its entry,
    // which stays valid because this const vector never reallocates.
    static const std::vector<StepKind> kinds = {
        kind<double>(
            "wait", {}, [](const json& v, const json&, const StepParser& p) { return p.seconds(v, "wait"); },
            [](const double& seconds, StepRun& r) { r.frames(seconds); }),
        touchKind("touch", false),
        touchKind("pointer", true),
        kind<Drag>(
            "drag", {}, [](const json& v, const json&, const StepParser& p) { return parseDrag(v, p); },
            runDrag),
        objectKind("press",
                   [](GameObject& g) {
                       return PointerEvents::press(&g)
                                  ? ""
                                  : "\"" + g.path() + "\" has no active collider to press";
                   }),
        objectKind("release",
                   [](GameObject& g) {
                       return PointerEvents::release(&g) ? ""
                                                         : "\"" + g.path() + "\" is not the pressed object";
                   }),
        objectKind("click",
                   [](GameObject& g) -> std::string {
                       // The return type is spelled out because the returns mix string literals
                       // with std::string, which a lambda cannot deduce.
                       UIButton* b = g.getComponent<UIButton>();
                       if (!b) return "\"" + g.path() + "\" has no UIButton";
                       if (EventSystem::click(b)) return "";
                       return "the button \"" + g.path() +
                              "\" cannot be clicked now (inactive, disabled or not interactable)";
                   }),
        kind<Call>("call", {"component", "method", "arg"}, parseCall, runCall),
        kind<NoArgs>(
            "key", {},
            [](const json& v, const json&, const StepParser& p) {
                // Called only for its check: "back" is the one word accepted, so the index carries
                // nothing to keep.
                p.oneOf(v, "key", {"back"});
                return NoArgs{};
            },
            [](const NoArgs&, StepRun& r) {
                Runtime::get().input().backKey();
                r.frame();
            }),
        // What the system tells an app: "pause" (sent to the background) or "quit" (it ends; later
        // steps that need frames do nothing).
        kind<size_t>(
            "app", {},
            [](const json& v, const json&, const StepParser& p) {
                return p.oneOf(v, "app", {"pause", "quit"});
            },
            [](const size_t& what, StepRun& r) {
                if (what == 0) {
                    Platform::pause();
                    r.frame();
                } else {
                    // No frame follows, since frame() does nothing once a quit is requested.
                    Platform::quit();
                }
            }),
        kind<std::string>(
            "snapshot", {},
            [](const json& v, const json&, const StepParser& p) {
                // Checked here rather than with text(), because a label may be empty.
                if (!v.is_string()) p.fail("\"snapshot\" must be a label string");
                return v.get<std::string>();
            },
            [](const std::string& label, StepRun& r) { r.dump().snapshot(label); },
            /*runsAfterQuit=*/true),
    };
    return kinds;
}

Step parseStep(const json& j, size_t index) {
    // StepParser's prefix needs the kind's name, which is not known yet, so the errors up to that
    // point use this shorter one.
    const std::string at = "steps[" + std::to_string(index) + "]: ";
    if (!j.is_object()) throw ScriptError{2, at + "a step must be a JSON object"};
    std::vector<const StepKind*> found;
    for (const StepKind& k : stepKinds())
        if (j.contains(k.name)) found.push_back(&k);
    // An empty object also ends here, and its message then lists no keys.
    if (found.empty()) {
        std::string keys;
        for (auto& [k, v] : j.items()) keys += (keys.empty() ? "" : ", ") + ("\"" + k + "\"");
        throw ScriptError{2, at + "unknown step" + (keys.empty() ? "" : " " + keys)};
    }
    if (found.size() > 1)
        throw ScriptError{
            2, at + "more than one step kind (\"" + found[0]->name + "\", \"" + found[1]->name + "\")"};
    const StepKind& k = *found[0];
    StepParser p(index, k.name);
    std::vector<std::string> allowed = k.keys;
    allowed.push_back(k.name);
    // Runs before parse, so the kind's function sees only keys it knows. The kind's own name is
    // added because StepKind::keys leaves it out.
    p.onlyKeys(j, allowed);
    return {&k, k.parse(j[k.name], j, p)};
}

// Expects a Step from parseStep(), as a default one has a null kind. A step skipped after a quit
// is not an error.
void runStep(const Step& step, size_t index, DumpWriter& dump) {
    if (Platform::quitRequested() && !step.kind->runsAfterQuit) return;  // the app has quit
    StepRun r(index, step.kind->name, dump);
    step.kind->run(step.args, r);
}

}  // namespace zen
