/*
 * Drives a loaded scene with scripted finger strokes and writes down each rule it finds broken as
 * a line of text. A Player carries the seeded generator, the runtime and the result through every
 * play: a play computes screen points, feeds them to the input, and steps the runtime between
 * finger events. After each play quickCheck() looks for immediate damage and also collects the
 * objects seen to be draggable; fullCheck() later judges exactly that collection. enter() empties
 * the collection, so it must run before any play and after any departure. Both public functions go
 * through the inPlace() template, which sets up data directory, seeds and screen and tears the
 * runtime down.
 */
#include "tests/game/ChildPlay.h"

#include <cmath>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/characters/CharacterBarController.h"
#include "game/characters/CharacterManager.h"
#include "game/core/Interactable.h"
#include "game/core/ItemMover.h"
#include "game/core/MainScript.h"
#include "game/persistence/StateSaverAndLoader.h"
#include "game/props/LockerObject.h"
#include "tests/support/TempDir.h"

namespace zentest {
namespace {

using namespace zen;

// Past this many lines fault() drops everything, while the playing itself goes on to its end.
constexpr size_t kMaxFaults = 25;
// Longer than the longest show of any machine (the booth's 9.6 s, the cannon's 9 s).
constexpr double kShowsEnd = 12.0;

// Needs its own test because NaN compares false with everything: an object at a NaN position would
// pass the "reaches outside" comparisons.
bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The walk starts at the object itself, so a root counts as being under itself.
bool under(const GameObject& o, const std::set<const GameObject*>& roots) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (roots.count(&t->gameObject())) return true;
    return false;
}

// Holds `out` by reference, so the result must outlive the player. `index` is filled in after
// construction and must be set before enter() uses it.
struct Player {
    std::string place;
    int index = -1;
    std::mt19937_64 rng;
    ChildPlayResult& out;
    Runtime& rt = Runtime::get();
    // Names the latest play in fault messages. Each play sets it before acting, and the checks
    // that follow rely on it.
    std::string doing = "start";
    // What a child has been able to drag in this visit, by object.
    std::vector<Ref<GameObject>> seen;

    Player(std::string p, uint64_t seed, ChildPlayResult& r) : place(std::move(p)), rng(seed), out(r) {}

    // Keyed by the message without time or play, and kept across visits. Messages that contain
    // coordinates count as new when the object lies somewhere else.
    std::set<std::string> reported;
    void fault(const std::string& what) {
        // Once per fault: a thing left wrong stays wrong for many plays.
        if (out.faults.size() >= kMaxFaults || !reported.insert(what).second) return;
        std::ostringstream s;
        s << place << " at " << out.gameSeconds << " s, after " << doing << ": " << what;
        out.faults.push_back(s.str());
    }
    float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
    // A whole number from 0 to n - 1. n must be at least 1, so callers test for an empty list
    // first.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    // False once a tap has led to another scene; the checks for this place make no sense then.
    bool inPlace() const { return rt.activeScene().buildIndex == index; }
    // Into the place, up to the frame after the saver's restore (1 s); the characters settle at 2 s.
    void enter() {
        rt.loadSceneNow(index);
        // The collected objects belonged to the scene just replaced.
        seen.clear();
        ++out.visits;
        frames(1.1);
    }
    void frames(double seconds) {
        // Rounds to whole steps: with a step of 0.02 s, 1/60 s is 0.83 steps and runs one, 0.6 s
        // runs 30. The clock adds the steps really run, not the time asked for, and includes
        // loading and settling waits.
        for (long f = std::lround(seconds / rt.fixedDeltaTime); f > 0; --f) {
            rt.step();
            out.gameSeconds += rt.fixedDeltaTime;
        }
    }
    // Takes the background picture as the extent of the place. It is looked up at each call, as a
    // reload brings a new background; without one the result is a default Bounds.
    Bounds placeBounds() const {
        MainScript* ms = MainScript::instance;
        Transform* bg = ms ? ms->bgTransform.get() : nullptr;
        auto* sr = bg ? bg->gameObject().getComponent<SpriteRenderer>() : nullptr;
        return sr ? sr->bounds() : Bounds{};
    }
    Vec2 toScreen(Vec3 w) const {
        Camera* cam = Camera::main();
        return cam ? cam->worldToScreenPoint({w.x, w.y, 0}).xy() : Vec2{};
    }
    Vec2 randomScreen() { return {uniform(0, float(Screen::width())), uniform(0, float(Screen::height()))}; }

    // The raw pointers are for use before the next step, which may destroy objects. edges(), which
    // steps between objects, turns them into Refs first.
    std::vector<Interactable*> draggable() const {
        std::vector<Interactable*> v;
        for (Interactable* it : rt.findObjectsOfType<Interactable>())
            if (it->isAllowToDrag && it->enabled()) v.push_back(it);
        return v;
    }

    // One finger stroke in screen space, `seconds` long.
    void stroke(Vec2 from, Vec2 to, double seconds) {
        // Steps the runtime after each finger event, so that down, every move and up are met one
        // at a time. The points are fixed screen positions and do not follow the camera if it
        // moves meanwhile.
        Input& in = rt.input();
        in.fingerDown(0, from);
        frames(1.0 / 60);
        // At least one move, even for zero seconds, which makes a tap: down, a move on the spot,
        // up. 0.05 s gives 3 moves, 0.2 s gives 12.
        int moves = std::max(1, int(seconds * 60));
        for (int i = 1; i <= moves; ++i) {
            float t = float(i) / float(moves);
            in.fingerMove(0, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            frames(1.0 / 60);
        }
        in.fingerUp(0, to);
        frames(1.0 / 60);
    }

    void tap() {
        doing = "a tap";
        Vec2 p = randomScreen();
        stroke(p, p, 0);
    }
    // Picks something up anywhere on its picture and lets it go anywhere, past the edges too.
    void drag(bool flick) {
        std::vector<Interactable*> all = draggable();
        if (all.empty()) return tap();
        Interactable* it = all[size_t(pick(int(all.size())))];
        // The path is taken before the stroke, since a drop can hang the object under another
        // parent.
        doing = std::string(flick ? "a flick of " : "a drag of ") + it->gameObject().path();
        Vec3 at = it->transform().position();
        // Any point of the picture's rectangle will do, not just the pivot. Nothing here confirms
        // that the stroke really picked the object up.
        if (auto* sr = it->getComponent<SpriteRenderer>(); sr && sr->sprite) {
            Bounds b = sr->bounds();
            at = {uniform(b.min().x, b.max().x), uniform(b.min().y, b.max().y), 0};
        }
        // For a place from -18 to 18 and a view 8 to each side of x = -10, lo is max(-18, -20) =
        // -18 and hi is min(-2, 20) = -2. The target x then falls between -19.5 and -0.5.
        Bounds place = placeBounds();
        Camera* cam = Camera::main();
        float half = cam ? cam->visibleHalfWidth() : 5;
        float cx = cam ? cam->transform().position().x : 0;
        // Mostly within the view (a drag cannot leave the screen), sometimes past the place's edges.
        float lo = std::max(cx - half, place.min().x - 2), hi = std::min(cx + half, place.max().x + 2);
        Vec3 to{uniform(lo - 1.5f, hi + 1.5f), uniform(place.min().y - 1.5f, place.max().y + 0.5f), 0};
        // Often onto something that takes drops: a spot, a machine, a child, the bar.
        if (pick(2) == 0) {
            // Every collider in the horizontal range qualifies except the dragged object's own,
            // whether it takes drops or not. The offset of up to 0.5 each way gives near misses as
            // well as hits.
            std::vector<Vec3> spots;
            for (Collider2D* c : rt.findObjectsOfType<Collider2D>()) {
                Vec3 p = c->gameObject().transform().position();
                if (p.x >= lo && p.x <= hi && &c->gameObject() != &it->gameObject()) spots.push_back(p);
            }
            if (!spots.empty())
                to = spots[size_t(pick(int(spots.size())))] +
                     Vec3{uniform(-0.5f, 0.5f), uniform(-0.5f, 0.5f), 0};
        }
        stroke(toScreen(at), toScreen(to), flick ? 0.05 : uniform(0.1f, 0.6f));
    }
    void pan() {
        doing = "a pan";
        Vec2 a = randomScreen();
        // Moves sideways only, by up to 80% of the width: at 1280 pixels that is 1024 either way,
        // so the end may lie off the screen.
        Vec2 b{a.x + uniform(-0.8f, 0.8f) * float(Screen::width()), a.y};
        stroke(a, b, 0.3);
    }
    void bar() {
        doing = "the bar's button";
        // Calls the button's handler directly, so it works wherever the view and the button are.
        if (CharacterBarController* b = CharacterBarController::instance) b->PanelButtonFunction();
    }

    // Leaves through the saver, as the navigation does, and comes back: what was left returns.
    void leaveAndComeBack() {
        doing = "leaving and coming back";
        StateSaverAndLoader* saver = StateSaverAndLoader::instance;
        if (!saver) return;
        // Must come before the positions are noted: saving can end running shows and so move or
        // reveal objects, and the state after that is what should return.
        saver->SaveTheState();
        // The record keeps local positions under parents; what moves the parents is not its business.
        struct Left {
            size_t index;
            std::string path;
            Vec3 position;
            bool active;
        };
        // Copies plain values, because the reload in enter() replaces the objects. The slot in the
        // saver's array is what pairs an old object with its new counterpart.
        std::vector<Left> left;
        for (size_t i = 0; i < saver->arrayOfObjectStateToSave.size(); ++i)
            if (Interactable* it = saver->arrayOfObjectStateToSave[i].get();
                it && !dynamic_cast<CharacterManager*>(it))
                left.push_back({i, it->gameObject().path(), it->transform().localPosition(),
                                it->gameObject().activeSelf()});
        enter();
        // The reload brings its own saver, so the earlier pointer must not be used from here on.
        StateSaverAndLoader* again = StateSaverAndLoader::instance;
        if (!again) return fault("no saver after coming back");
        for (const Left& l : left) {
            if (l.index >= again->arrayOfObjectStateToSave.size()) break;
            Interactable* it = again->arrayOfObjectStateToSave[l.index].get();
            if (!it) continue;
            Vec3 p = it->transform().localPosition();
            float d = std::hypot(p.x - l.position.x, p.y - l.position.y);
            // Compares the parent path too, so an object that returns to the right spot under the
            // wrong parent is a fault. The distance ignores z: an offset of (0.03, 0.03) is 0.042
            // and passes, (0.04, 0.04) is 0.057 and does not.
            if (it->gameObject().activeSelf() != l.active || d > 0.05f || it->gameObject().path() != l.path) {
                std::ostringstream s;
                s << l.path << " left at (" << l.position.x << ", " << l.position.y << ") came back as "
                  << it->gameObject().path() << " at (" << p.x << ", " << p.y << ")"
                  << (it->gameObject().activeSelf() ? "" : " hidden");
                fault(s.str());
            }
        }
        // With the 1.1 s of enter() this makes 2.5 s, past the moment the characters settle. It
        // follows the comparison so that the restored state is judged before more can move.
        frames(1.4);
    }

    // Some of its picture lies in the place: a child can have seen it (parked templates cannot).
    bool seenInPlace(GameObject& g) const {
        const Bounds place = placeBounds();
        for (SpriteRenderer* sr : g.getComponentsInChildren<SpriteRenderer>()) {
            if (!sr->sprite || !sr->enabled()) continue;
            Bounds b = sr->bounds();
            // An overlap test on both axes for one sprite at a time. Merely touching the edge does
            // not count.
            if (b.max().x > place.min().x && b.min().x < place.max().x && b.max().y > place.min().y &&
                b.min().y < place.max().y)
                return true;
        }
        return false;
    }

    // After every play: nothing is lost in space, nothing stays on the drag layer.
    void quickCheck() {
        // An object still selected may rightly be on the drag layer, so the whole check waits for
        // a later play.
        if (ItemMover::selectedItem) return;
        // Inactive objects are included, but only their position is tested; the layer test and the
        // collecting need an active one.
        for (Interactable* it : rt.findObjectsOfType<Interactable>(true)) {
            if (!finite(it->transform().position()))
                fault(it->gameObject().path() + " has a non-finite position");
            if (!it->gameObject().activeInHierarchy()) continue;
            auto sprites = it->gameObject().getComponentsInChildren<SpriteRenderer>(true);
            if (!sprites.empty() && sprites[0]->sortingLayerName == "Drag_Layer")
                fault(it->gameObject().path() + " was left on \"Drag_Layer\"");
            if (it->isAllowToDrag && seenInPlace(it->gameObject())) {
                // Keeps each object once. fullCheck() can miss nothing recorded here, even if the
                // object is later hidden or loses its draggable flag.
                bool known = false;
                for (auto& r : seen) known |= r.get() == &it->gameObject();
                if (!known) seen.push_back(&it->gameObject());
            }
        }
    }

    // Once the shows have ended: everything once draggable is there, visible, inside the place
    // and draggable, unless a closed locker or the character bar holds it.
    void fullCheck() {
        // Objects that may hide what they hold. Anything below one of them in the hierarchy is
        // excused from every test that follows.
        std::set<const GameObject*> lockers, bar;
        for (LockerObject* l : rt.findObjectsOfType<LockerObject>(true))
            for (auto& c : l->arrayOfAreaUnderConsidration)
                if (Collider2D* col = c.get()) lockers.insert(&col->gameObject());
        if (CharacterBarController* b = CharacterBarController::instance) bar.insert(&b->gameObject());
        const Bounds place = placeBounds();
        constexpr float kSlack = 0.1f;  // a swinging arm may stick out a little
        for (auto& r : seen) {
            GameObject* g = r.get();
            if (!g) continue;  // destroyed by its own rules (a picked plant)
            Interactable* it = g->getComponent<Interactable>();
            if (!it || under(*g, lockers) || under(*g, bar)) continue;
            const std::string path = g->path();
            if (!g->activeInHierarchy()) {
                // One fault is enough for a hidden object; the tests below would only repeat it as
                // invisible.
                fault(path + " is hidden");
                continue;
            }
            if (!it->isAllowToDrag) fault(path + " cannot be dragged any more");
            bool shown = false;
            // One enabled sprite with an alpha above 0.05 is enough to count as visible.
            for (SpriteRenderer* sr : g->getComponentsInChildren<SpriteRenderer>())
                shown |= sr->sprite && sr->enabled() && sr->color.a > 0.05f;
            Vec3 lo, hi;
            bool any = ItemMover::PictureBounds(*g, lo, hi);
            if (!shown) fault(path + " is invisible");
            // An animated figure (a child waving, a hen pecking) swings a little beyond its resting picture.
            const float slack = g->getComponent<Animator>() ? kSlack + 0.5f : kSlack;
            // lo and hi mean something only if PictureBounds() found a picture. With the right
            // edge at 18, an object with an Animator may reach 18.6, any other 18.1.
            if (any && (lo.x < place.min().x - slack || hi.x > place.max().x + slack ||
                        lo.y < place.min().y - slack || hi.y > place.max().y + slack)) {
                std::ostringstream s;
                s << path << " reaches outside the place: (" << lo.x << ", " << lo.y << ")-(" << hi.x << ", "
                  << hi.y << ")";
                fault(s.str());
            }
        }
    }

    // With the view at each end of the place, everything in view is taken by its far side and
    // let go at the screen's edge (the place's edge) and at its bottom.
    void edges() {
        enter();
        // Together with enter() this waits 2.5 s, so the characters have settled before anything
        // is measured.
        frames(1.4);
        Camera* cam = Camera::main();
        const Bounds place = placeBounds();
        if (!cam) return fault("no camera");
        const float half = cam->visibleHalfWidth();
        for (int end = 0; end < 2; ++end) {
            Vec3 c = cam->transform().position();
            // Puts the view's outer edge exactly on the place's edge. For a place from -18 to 18
            // and a half width of 8, the camera goes to x = -10, then to 10.
            c.x = end == 0 ? place.min().x + half : place.max().x - half;
            cam->transform().setPosition(c);
            frames(0.1);
            for (int edge = 0; edge < 3; ++edge) {
                // The third edge: the open character bar's strip, below the room.
                CharacterBarController* bar = CharacterBarController::instance;
                SpriteRenderer* strip = bar ? bar->myBarRenderer.get() : nullptr;
                if (edge == 2) {
                    if (!strip) continue;
                    if (!bar->isCharacterPanelOpen) bar->PanelButtonFunction();
                    // Gives the panel time to open before the strip's position is used as the
                    // target.
                    frames(1.0);
                }
                // Only pictures wholly in view are taken, and not those tagged "Character". Refs
                // are needed because each stroke runs over a second of game time, in which objects
                // may be destroyed.
                std::vector<Ref<GameObject>> inView;
                for (Interactable* it : draggable()) {
                    Vec3 lo, hi;
                    if (ItemMover::PictureBounds(it->gameObject(), lo, hi) && lo.x > c.x - half &&
                        hi.x < c.x + half && !it->gameObject().compareTag("Character"))
                        inView.push_back(&it->gameObject());
                }
                for (auto& r : inView) {
                    GameObject* g = r.get();
                    Interactable* it = g ? g->getComponent<Interactable>() : nullptr;
                    // Asked again for each object, since an earlier stroke may have changed,
                    // hidden or locked it.
                    if (!it || !it->isAllowToDrag || !g->activeInHierarchy()) continue;
                    // Held near the collider's side away from the edge.
                    Collider2D* col = g->getComponent<Collider2D>();
                    if (!col) continue;
                    Vec3 lo = col->bounds().min(), hi = col->bounds().max();
                    doing = "letting " + g->path() +
                            (edge == 0   ? " go at the side"
                             : edge == 1 ? " go at the bottom"
                                         : " go on the open bar");
                    // At the left end the grip is 0.05 inside the right side, and the reverse at
                    // the right end. A collider from 2 to 4 is held at 3.95, so with the finger at
                    // the screen's left edge nearly all of it would hang outside.
                    float gx = end == 0 ? hi.x - 0.05f : lo.x + 0.05f, gy = (lo.y + hi.y) * 0.5f;
                    Vec2 from = toScreen({gx, gy, 0});
                    // One pixel inside the screen. Screen y grows downwards, so the last row is
                    // the bottom.
                    Vec2 to = edge == 0   ? Vec2{end == 0 ? 1.0f : float(Screen::width() - 1), from.y}
                              : edge == 1 ? Vec2{from.x, float(Screen::height() - 1)}
                                          : toScreen({c.x, strip->bounds().center.y, 0});
                    stroke(from, to, 0.2);
                    frames(1.2);
                    // The remaining references belong to a scene that is gone, so the whole run
                    // ends here.
                    if (!inPlace()) return;
                    checkOne(*g);
                }
            }
        }
    }

    // Judges a single object right after it landed, with a fixed slack of 0.1 and no test of the
    // draggable flag or of transparency.
    void checkOne(GameObject& g) {
        const Bounds place = placeBounds();
        Vec3 lo, hi;
        if (!g.activeInHierarchy()) return fault(g.path() + " is hidden");
        if (!finite(g.transform().position())) return fault(g.path() + " has a non-finite position");
        auto sprites = g.getComponentsInChildren<SpriteRenderer>(true);
        if (!sprites.empty() && sprites[0]->sortingLayerName == "Drag_Layer")
            fault(g.path() + " was left on \"Drag_Layer\"");
        if (ItemMover::PictureBounds(g, lo, hi) &&
            (lo.x < place.min().x - 0.1f || hi.x > place.max().x + 0.1f || lo.y < place.min().y - 0.1f ||
             hi.y > place.max().y + 0.1f)) {
            std::ostringstream s;
            s << g.path() << " reaches outside the place: (" << lo.x << ", " << lo.y << ")-(" << hi.x << ", "
              << hi.y << ")";
            fault(s.str());
        }
    }

    void play(double gameSeconds) {
        enter();
        int sinceFull = 0;
        // Tested between plays only, so the run overshoots by the last play and its waits, then by
        // the closing wait for the shows.
        while (out.gameSeconds < gameSeconds) {
            // Out of 20: 5 taps, 8 drags, 2 flicks, 2 pans, 2 bar presses and 1 leaving. Every
            // choice draws from the same generator, so adding or removing a draw changes all later
            // plays of a seed.
            int what = pick(20);
            if (what < 5)
                tap();
            else if (what < 13)
                drag(false);
            else if (what < 15)
                drag(true);
            else if (what < 17)
                pan();
            else if (what < 19)
                bar();
            else
                leaveAndComeBack();
            ++out.plays;
            frames(0.6);
            // A tap on a navigation or door button leaves the place: that is coming back too.
            if (!inPlace()) {
                doing = "leaving through a button";
                // Lets the other scene's arrival run its course before the place is loaded again.
                frames(2.0);
                enter();
                frames(1.4);
            }
            quickCheck();
            if (++sinceFull >= 30) {
                sinceFull = 0;
                doing = "the shows' end";
                // Machines may hold or hide objects during a show, so fullCheck() must wait until
                // the longest has ended.
                frames(kShowsEnd);
                if (inPlace()) fullCheck();
            }
        }
        frames(kShowsEnd);
        if (inPlace()) fullCheck();
    }
};

}  // namespace

namespace {
// Runs `f` on a prepared player and returns what it recorded. An unknown place yields one fault
// and no plays.
template <class F>
ChildPlayResult inPlace(const std::string& place, uint64_t seed, F&& f) {
    ChildPlayResult result;
    TempDir data("child_play");
    // Set before any scene is loaded, so the saver starts with no record from earlier runs.
    Platform::setPersistentDataPath(data.str());
    Runtime& rt = Runtime::get();
    int index = rt.sceneIndexOf(place);
    if (index < 0) {
        result.faults.push_back("no place named " + place);
        return result;
    }
    Log::setEcho(false);
    // Seeds the game's own random numbers; the player's generator gets the same seed separately.
    Random::initState(seed);
    // One of the four screen shapes a phone or tablet has.
    static const int shapes[4][2] = {{1024, 768}, {1280, 720}, {1560, 720}, {1680, 720}};
    // The remainder picks the row: seed 6 gives 2, a screen of 1560 by 720.
    Screen::set(shapes[seed % 4][0], shapes[seed % 4][1]);
    Player p(place, seed, result);
    p.index = index;
    f(p);
    // Comes while the temporary directory still exists and is still the data path.
    rt.reset();
    Platform::setPersistentDataPath("");
    return result;
}
}  // namespace

ChildPlayResult playLikeAChild(const std::string& place, uint64_t seed, double gameSeconds) {
    return inPlace(place, seed, [&](Player& p) { p.play(gameSeconds); });
}

// The shape number is passed as the seed, so it also seeds the game's random numbers.
ChildPlayResult letGoAtTheEdges(const std::string& place, uint64_t screenShape) {
    return inPlace(place, screenShape, [](Player& p) { p.edges(); });
}

}  // namespace zentest
