// Every content scene whose saver tracks something lists what a restore needs: every transform a
// saved object can be put under (points, the character bar's standing points, hands' holding
// points, dispensers, locker areas) is in arrayOfAllObjects with its own parent, and every object a
// stored dispenser hands out is a saved object. A parent missing from the list would be restored
// at the scene root; a held object missing from the saved list would lose where it was put.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Project.h"
#include "engine/scene/Runtime.h"
#include "game/characters/CharacterBarController.h"
#include "game/characters/CharacterManager.h"
#include "game/core/PlacingObjectData.h"
#include "game/persistence/ObjectGenerator.h"
#include "game/persistence/ObjectGenerator2.h"
#include "game/persistence/StateSaverAndLoader.h"
#include "game/props/LockerObject.h"

using namespace zen;

namespace {

// Loads the content project's scenes one after another and compares the lists of each scene's
// saver with the holders found in the live scene. The fixture loads the project into the Runtime
// singleton and afterwards restores the build list and content root. For each scene the test first
// gathers the listed transforms and the saved objects into sets, then looks up each holder's
// transforms in them. The sets hold raw pointers into the loaded scene, so they are built anew for
// each one.
struct ContentScenes : ::testing::Test {
    std::vector<BuildEntry> saved;
    void SetUp() override {
        saved = Runtime::get().buildList;
        std::string error;
        // A fatal failure here keeps the test body from running, while TearDown still restores the
        // build list.
        ASSERT_TRUE(Project::load(ZEN_SOURCE_DIR "/content", error)) << error;
    }
    void TearDown() override {
        Runtime::get().reset();
        Runtime::get().buildList = saved;
        Assets::setContentRoot("content");
    }
};

// Accepts null because listed() also reports transforms that are missing altogether.
std::string where(const Transform* t) {
    return t ? t->gameObject().path() : "(missing)";
}

}  // namespace

// Missing entries are reported with EXPECT, so one run shows them for all scenes. ASSERT guards
// references that are dereferenced next, and ends the whole test.
TEST_F(ContentScenes, SaversListEveryPossibleParentAndEveryHeldObject) {
    int checked = 0;
    // A copy, so the loop does not depend on what loading a scene does to the runtime's own list.
    const auto list = Runtime::get().buildList;
    for (size_t i = 0; i < list.size(); ++i) {
        // Reserved slots are skipped but still counted, because `i` is also the build index passed
        // to loadSceneNow.
        if (list[i].file.empty()) continue;  // a reserved slot
        SCOPED_TRACE(list[i].name);
        ASSERT_TRUE(Runtime::get().loadSceneNow(int(i)));
        StateSaverAndLoader* saver = StateSaverAndLoader::instance;
        if (!saver || saver->arrayOfAllObjects.empty()) continue;  // tracks nothing
        ++checked;

        std::set<const Transform*> all;
        for (const auto& t : saver->arrayOfAllObjects) {
            ASSERT_TRUE(t) << "a hierarchy entry names nothing";
            all.insert(t.get());
        }
        std::set<const Interactable*> stored;
        for (const auto& o : saver->arrayOfObjectStateToSave) {
            ASSERT_TRUE(o) << "a saved entry names nothing";
            stored.insert(o.get());
            // This checks the saved object's own transform. Its parent is covered by the loop over
            // `all` further down.
            EXPECT_TRUE(all.count(&o->transform()))
                << "saved but its parent is not kept: " << where(&o->transform());
        }
        auto listed = [&](const Transform* t, const char* what) {
            // A null transform fails as well, without being looked up.
            EXPECT_TRUE(t && all.count(t)) << what << " not in arrayOfAllObjects: " << where(t);
        };
        // Checking direct parents is enough for whole chains: if A/B/C is listed, B must be, and
        // B's own turn then requires A. Roots have no parent and pass.
        for (const Transform* t : all)
            if (t->parent()) listed(t->parent(), "the parent of a listed transform");

        auto& rt = Runtime::get();
        for (PlacingObjectData* area : rt.findObjectsOfType<PlacingObjectData>(true)) {
            // Without points, the area's own transform is what has to be listed.
            if (area->arrayOfPoints.empty()) listed(&area->transform(), "an area without points");
            for (const auto& p : area->arrayOfPoints) listed(p.get(), "a point");
        }
        for (CharacterBarController* bar : rt.findObjectsOfType<CharacterBarController>(true))
            for (const auto& p : bar->arrayOfStandingPoints) listed(p.get(), "a standing point");
        // A hand may be absent or have no children, and is then skipped; otherwise only its first
        // child counts as the holding point.
        for (CharacterManager* c : rt.findObjectsOfType<CharacterManager>(true))
            for (int h = 0; h < 2; ++h)
                if (Transform* hand = c->hand(h); hand && hand->childCount() > 0)
                    listed(hand->getChild(0), "a holding point");
        for (ObjectGenerator* g : rt.findObjectsOfType<ObjectGenerator>(true))
            listed(&g->transform(), "a dispenser");
        for (ObjectGenerator2* g : rt.findObjectsOfType<ObjectGenerator2>(true))
            listed(&g->transform(), "a machine dispenser");
        for (LockerObject* l : rt.findObjectsOfType<LockerObject>(true))
            for (const auto& c : l->arrayOfAreaUnderConsidration) {
                ASSERT_TRUE(c) << "a locker area names nothing";
                // The entry's object may have no PlacingObjectData, or one without points; both
                // cases fall back to the entry's own transform.
                auto* area = c->gameObject().getComponent<PlacingObjectData>();
                if (area && !area->arrayOfPoints.empty())
                    for (const auto& p : area->arrayOfPoints) listed(p.get(), "a locker's point");
                else
                    listed(&c->transform(), "a locker area");
            }
        for (const auto& g : saver->arrayOfGeneratorsObjects) {
            ASSERT_TRUE(g);
            for (const auto& held : g->arrayOfObjectsHolding) {
                ASSERT_TRUE(held);
                auto* it = held->getComponent<Interactable>();
                // A held object without an Interactable fails here too, since `stored` contains
                // only Interactables.
                EXPECT_TRUE(it && stored.count(it))
                    << "held by a stored dispenser but not saved: " << held->path();
            }
        }
    }
    // Scenes without a saver, or with an empty list, are skipped above, so without this minimum
    // the test would pass even if it had checked nothing.
    EXPECT_GE(checked, 2) << "the Playroom and the House both track their arrangement";
}
