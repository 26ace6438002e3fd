/*
 * Records how the scene's listed objects are arranged, writes that to one file per scene name and
 * puts it back on the next visit. start() picks the path and either starts the delayed load or
 * settles the refresh areas at once. The load checks the whole record with FindMismatch before
 * ApplyTheState changes anything, and x() runs the after-restore hooks later. Entries are matched
 * by position: entry i belongs to item i of a scene list, so reordering a list changes what
 * existing files mean. settled_ holds back the app-stop save until the load has had its turn.
 */
#include "game/persistence/StateSaverAndLoader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <unordered_map>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PendingWrites.h"
#include "engine/platform/Platform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Runtime.h"
#include "game/core/HeightSorting.h"
#include "game/core/Interactable.h"
#include "game/core/PlacingObjectData.h"
#include "game/core/SaveHooks.h"
#include "game/persistence/LevelDataFile.h"
#include "game/persistence/ObjectGenerator.h"
#include "game/persistence/StateChangerObject.h"
#include "game/persistence/SwitcherObject.h"

using namespace zen;

ZEN_DEFINE_CLASS(StateSaverAndLoader) {
    b.field("arrayOfObjectStateToSave", &StateSaverAndLoader::arrayOfObjectStateToSave);
    b.field("arrayOfPlacingObjectsToRefresh", &StateSaverAndLoader::arrayOfPlacingObjectsToRefresh);
    b.field("arrayOfGeneratorsObjects", &StateSaverAndLoader::arrayOfGeneratorsObjects);
    b.field("arrayOfSwitcherObjects", &StateSaverAndLoader::arrayOfSwitcherObjects);
    b.field("arrayOfStateChangerObjects", &StateSaverAndLoader::arrayOfStateChangerObjects);
    b.field("arrayOfAllObjects", &StateSaverAndLoader::arrayOfAllObjects);
    b.field("arrayOfInteractableForInitStoringOrder",
            &StateSaverAndLoader::arrayOfInteractableForInitStoringOrder);
    // These two are filled by start(), from the active scene and the main camera.
    b.state("savingFileName", &StateSaverAndLoader::savingFileName);
    b.state("myCamera", &StateSaverAndLoader::myCamera);
    b.method("SaveTheState", &StateSaverAndLoader::SaveTheState);
}

namespace {
// What a record written by this game can hold; anything beyond is a damaged or hostile file. The
// ray of a drop is 100 000 units long, sorting orders are 16-bit in the scenes' editor.
constexpr float kMaxCoordinate = 100000.0f;
constexpr float kMaxScale = 1000.0f;
// The lower bound is taken as -kMaxOrder - 1, so orders from -32768 to 32767 pass.
constexpr int32_t kMaxOrder = 32767;

// The limit itself passes, and the sign does not matter. NaN and the infinities fail at the first
// test.
bool sane(float v, float limit) {
    return std::isfinite(v) && std::fabs(v) <= limit;
}

// Must choose the list the same way as StateChangerObject::OnMouseDown, because the stored press
// count is checked against this number.
int changerEntries(const StateChangerObject& s) {
    return static_cast<int>(s.isSpriteBased ? s.arrayOfSpritesToChangeWith.size()
                                            : s.arrayOfAnimatioinClips.size());
}

// True when the name holds anything, a symlink that leads nowhere included.
bool entryExists(const std::string& path) {
    // With an error_code the call does not throw; a lookup that fails outright gives the type
    // `none`, which counts as no entry.
    std::error_code ec;
    const auto type = std::filesystem::symlink_status(path, ec).type();
    return type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none;
}

std::string at(const char* member, size_t i) {
    return std::string(member) + "[" + std::to_string(i) + "]";
}
}  // namespace

// ------------------------------------------------------------------ start

void StateSaverAndLoader::start() {
    myCamera = Camera::main();
    savingFileName = Runtime::get().activeScene().name;
    std::string why = "no data directory";  // said once already, when it was chosen
    std::optional<std::filesystem::path> path;
    const bool dataDir = Platform::dataDirectoryUsable();
    if (dataDir) path = levelFilePath(Platform::persistentDataPath(), savingFileName, &why);
    // An empty pathName marks a scene that cannot be saved; SaveTheState tests for it.
    pathName = path ? path->string() : std::string();
    Log::info("Saving Path Name = " + pathName);
    if (!path) (dataDir ? Log::error : Log::info)("This scene's state cannot be kept: " + why);

    // Anything by that name, a broken symlink included, is looked at and, if unusable, said.
    if (!pathName.empty() && entryExists(pathName)) {
        // settled_ stays false until the coroutine's wait is over, so a stop of the app in between
        // does not write over the file about to be read.
        startCoroutine(LoadTheState());
    } else {
        // With nothing to restore, the authored scene is already this visit's state, so it may be
        // saved from now on.
        SettleRefreshAreas();
        settled_ = true;
    }
    // Runs on both paths. When a file is there, the restore comes later and gives the saved
    // objects their stored orders instead.
    for (const auto& t : arrayOfInteractableForInitStoringOrder) ChangeMySortingOrder(t.get());
}

void StateSaverAndLoader::SettleRefreshAreas() {
    for (const auto& ref : arrayOfPlacingObjectsToRefresh) {
        PlacingObjectData* area = ref.get();
        if (!area) continue;
        // Taken first: each drop reparents what it moves.
        std::vector<Ref<Interactable>> found;
        for (Interactable* it : area->gameObject().getComponentsInChildren<Interactable>())
            found.emplace_back(it);
        // Each reference is resolved again at its turn, so an object that an earlier interaction
        // removed is skipped.
        for (auto& r : found)
            if (Interactable* it = r.get()) it->InteractedWith();
    }
}

void StateSaverAndLoader::ChangeMySortingOrder(Transform* item) {
    if (item) HeightSorting::applyFromFirst(item->gameObject());
}

// ------------------------------------------------------------------ save

MyLevelData StateSaverAndLoader::CaptureTheState() {
    const size_t n = arrayOfObjectStateToSave.size(), all = arrayOfAllObjects.size();
    // The record's lists get the lengths of the scene's lists here, and the loops below fill them
    // by index. FindMismatch later demands the same lengths.
    MyLevelData r(static_cast<int32_t>(n), static_cast<int32_t>(all),
                  static_cast<int32_t>(arrayOfGeneratorsObjects.size()),
                  static_cast<int32_t>(arrayOfSwitcherObjects.size()),
                  static_cast<int32_t>(arrayOfStateChangerObjects.size()));

    // The subsystems above put the scene in the state a record keeps (game/core/SaveHooks.h).
    SaveHooks::runBeforeSave();

    // Maps a transform to its place in the list, so finding a parent needs no scan. emplace keeps
    // the first index when a transform is listed twice.
    std::unordered_map<const Transform*, int32_t> firstIndex;
    firstIndex.reserve(all);
    for (size_t i = 0; i < all; ++i)
        if (Transform* t = arrayOfAllObjects[i].get()) firstIndex.emplace(t, static_cast<int32_t>(i));
    for (size_t i = 0; i < all; ++i) {
        Transform* t = arrayOfAllObjects[i].get();
        if (!t) {
            r.arrayOfStructure[i] = {static_cast<int32_t>(i), -1};  // gone: nothing to restore
            continue;
        }
        // -1 stands both for a root and for a parent that is not in arrayOfAllObjects. The restore
        // detaches the child in either case, so a parent that must survive a reload has to be
        // listed.
        int32_t parent = -1;
        if (Transform* p = t->parent()) {
            auto f = firstIndex.find(p);
            if (f != firstIndex.end()) parent = f->second;
        }
        // A transform listed at 2 and 5 writes child 2 in both entries, so both links describe the
        // same move.
        r.arrayOfStructure[i] = {firstIndex[t], parent};
    }

    for (size_t i = 0; i < n; ++i) {
        Interactable* o = arrayOfObjectStateToSave[i].get();
        if (!o) {
            // A gone object still needs a layer name, because FindMismatch refuses the whole
            // record over a missing one.
            r.arrayOfSortingLayerName[i] = "Default";
            continue;
        }
        Transform& t = o->transform();
        Vec3 p = t.localPosition();
        r.arrayOfPositionsX[i] = p.x;
        r.arrayOfPositionsY[i] = p.y;
        r.arrayOfPositionsZ[i] = p.z;
        // One scale number is kept per object; the restore uses it for both x and y and sets z to
        // 1.
        r.arrayOfLocalScaleX[i] = t.localScale().x;
        SpriteRenderer* first = o->gameObject().getComponentInChildren<SpriteRenderer>(true);
        // An object without sprites has no order to keep; its restore leaves the order alone.
        r.arrayOfBaseSortingOrder[i] = first ? o->GetLowesetSortingOrder() : 0;
        r.arrayOfSortingLayerName[i] = first ? first->sortingLayerName : std::string("Default");
        r.arrayOfIsAllowToDrag[i] = o->isAllowToDrag;
        r.arrayOfActiveStatus[i] = o->gameObject().activeSelf();
    }
    for (size_t i = 0; i < arrayOfGeneratorsObjects.size(); ++i)
        if (ObjectGenerator* g = arrayOfGeneratorsObjects[i].get())
            r.arrayOfGeneratorObjectUsed[i] = g->currentIndexToActive;
    for (size_t i = 0; i < arrayOfSwitcherObjects.size(); ++i) {
        SwitcherObject* s = arrayOfSwitcherObjects[i].get();
        // The restore presses a switcher whose stored value is false, so true for a gone one means
        // nothing to replay.
        r.arrayOfSwitcherObjectsUsed[i] = s ? s->touchCount : true;
    }
    for (size_t i = 0; i < arrayOfStateChangerObjects.size(); ++i)
        if (StateChangerObject* s = arrayOfStateChangerObjects[i].get())
            r.arrayOfStateChangerObjectsUsed[i] = s->touchCount;
    // World x alone is stored; on restore the camera keeps the y and z it has in the scene.
    if (Camera* cam = myCamera.get()) r.CameraX = cam->transform().position().x;
    return r;
}

void StateSaverAndLoader::SaveTheState() {
    Log::info("State is Saving,...");
    // Without a path nothing is captured, so the before-save hooks do not run either.
    if (pathName.empty()) {
        if (Platform::dataDirectoryUsable())
            Log::error("State not saved: this scene has no save file name");
        else
            Log::info("State not saved: no data directory");
        return;
    }
    MyLevelData record = CaptureTheState();
    if (!writeNow_) {
        // On this route saveWritten_ means that the record was handed to the queue, not that it
        // has reached the disk.
        queueLevelFile(pathName, record);  // atomic, off the frame; a failure is logged, the old file kept
        saveWritten_ = true;
        return;
    }
    // Earlier queued writes must finish first, or an older record could land on top of this one.
    zen::PendingWrites::waitForPending();
    saveWritten_ = saveLevelFile(pathName, record);  // atomic; logs a failure and keeps the old file
}

// onDisable has to remove exactly these two pairs, or a disabled component would still be called
// at a pause or quit.
void StateSaverAndLoader::onEnable() {
    Platform::pausing.add(this, &StateSaverAndLoader::AppStopping);
    Platform::quitting.add(this, &StateSaverAndLoader::AppStopping);
}

void StateSaverAndLoader::onDisable() {
    Platform::pausing.remove(this, &StateSaverAndLoader::AppStopping);
    Platform::quitting.remove(this, &StateSaverAndLoader::AppStopping);
}

// Saves the current scene at a stop of the app and returns true when the file was written. A
// missing, disabled or unsettled saver gives false.
bool StateSaverAndLoader::SaveOnAppStop() {
    StateSaverAndLoader* saver = instance;
    if (!saver || !saver->isActiveAndEnabled()) return false;
    // Before the restore the scene still looks as authored, and saving it now would replace the
    // player's stored state.
    if (!saver->settled_) {
        Log::info("State not saved at the app's stop: the visit's restore has not run yet");
        return false;
    }
    // The app may not run again after a stop: this save is on disk before the stop goes on.
    saver->saveWritten_ = false;
    // Raised for this one call, so ordinary saves keep using the queue. If SaveTheState leaves
    // early for want of a path, saveWritten_ is still false and the caller learns that nothing was
    // written.
    saver->writeNow_ = true;
    saver->SaveTheState();
    saver->writeNow_ = false;
    return saver->saveWritten_;
}

// ------------------------------------------------------------------ restore

std::string StateSaverAndLoader::FindMismatch(const MyLevelData& r) const {
    // Gives the first reason why the record does not fit this scene, or an empty string when it
    // fits. It changes nothing, so a refused record leaves the scene as it was. Lengths come first
    // because the later loops index the record by the scene's list sizes.
    const size_t n = arrayOfObjectStateToSave.size();
    auto length = [&](const char* member, size_t got, size_t want) -> std::string {
        if (got == want) return {};
        return std::string(member) + " has " + std::to_string(got) + " entries, the scene lists " +
               std::to_string(want);
    };
    std::string why;
    // Each step assigns `why` and the chain stops at the first non-empty one, so the message names
    // the first list that differs. When all agree, `why` ends up empty.
    if (!(why = length("arrayOfPositionsX", r.arrayOfPositionsX.size(), n)).empty() ||
        !(why = length("arrayOfPositionsY", r.arrayOfPositionsY.size(), n)).empty() ||
        !(why = length("arrayOfPositionsZ", r.arrayOfPositionsZ.size(), n)).empty() ||
        !(why = length("arrayOfLocalScaleX", r.arrayOfLocalScaleX.size(), n)).empty() ||
        !(why = length("arrayOfBaseSortingOrder", r.arrayOfBaseSortingOrder.size(), n)).empty() ||
        !(why = length("arrayOfSortingLayerName", r.arrayOfSortingLayerName.size(), n)).empty() ||
        !(why = length("arrayOfIsAllowToDrag", r.arrayOfIsAllowToDrag.size(), n)).empty() ||
        !(why = length("arrayOfActiveStatus", r.arrayOfActiveStatus.size(), n)).empty() ||
        !(why = length("arrayOfGeneratorObjectUsed", r.arrayOfGeneratorObjectUsed.size(),
                       arrayOfGeneratorsObjects.size()))
             .empty() ||
        !(why = length("arrayOfSwitcherObjectsUsed", r.arrayOfSwitcherObjectsUsed.size(),
                       arrayOfSwitcherObjects.size()))
             .empty() ||
        !(why = length("arrayOfStateChangerObjectsUsed", r.arrayOfStateChangerObjectsUsed.size(),
                       arrayOfStateChangerObjects.size()))
             .empty() ||
        !(why = length("arrayOfStructure", r.arrayOfStructure.size(), arrayOfAllObjects.size())).empty())
        return why;

    const auto all = static_cast<int64_t>(arrayOfAllObjects.size());
    for (size_t k = 0; k < r.arrayOfStructure.size(); ++k) {
        const serializationInfo& s = r.arrayOfStructure[k];
        // With five listed transforms a child may be 0 to 4 and a parent -1 to 4. ApplyTheState
        // indexes arrayOfAllObjects with these values unchecked.
        if (s.childIndex < 0 || s.childIndex >= all)
            return at("arrayOfStructure", k) + ".childIndex " + std::to_string(s.childIndex) +
                   " is out of range";
        if (s.parentIndex < -1 || s.parentIndex >= all)
            return at("arrayOfStructure", k) + ".parentIndex " + std::to_string(s.parentIndex) +
                   " is out of range";
        // Longer loops, such as A under B and B under A, get past this test; ApplyTheState meets
        // them while linking.
        if (s.parentIndex == s.childIndex)
            return at("arrayOfStructure", k) + " makes a transform its own parent";
    }
    for (size_t i = 0; i < n; ++i) {
        // The JSON tool accepts NaN and infinities, so a record it built can still be refused
        // here.
        if (!sane(r.arrayOfPositionsX[i], kMaxCoordinate) || !sane(r.arrayOfPositionsY[i], kMaxCoordinate) ||
            !sane(r.arrayOfPositionsZ[i], kMaxCoordinate))
            return "the position of saved object " + std::to_string(i) + " is not a usable number";
        if (!sane(r.arrayOfLocalScaleX[i], kMaxScale))
            return at("arrayOfLocalScaleX", i) + " is not a usable number";
        if (r.arrayOfBaseSortingOrder[i] < -kMaxOrder - 1 || r.arrayOfBaseSortingOrder[i] > kMaxOrder)
            return at("arrayOfBaseSortingOrder", i) + " " + std::to_string(r.arrayOfBaseSortingOrder[i]) +
                   " is beyond any order in layer";
        const auto& layer = r.arrayOfSortingLayerName[i];
        if (!layer) return at("arrayOfSortingLayerName", i) + " is missing";
        // A negative order means that the name is not among the project's sorting layers.
        if (SortingLayers::order(*layer) < 0)
            return at("arrayOfSortingLayerName", i) + " names no sorting layer";
    }
    for (size_t i = 0; i < arrayOfGeneratorsObjects.size(); ++i) {
        const int32_t v = r.arrayOfGeneratorObjectUsed[i];
        const ObjectGenerator* g = arrayOfGeneratorsObjects[i].get();
        const auto held = g ? static_cast<int64_t>(g->arrayOfObjectsHolding.size()) : 0;
        // The count itself is allowed: with four held objects 0 to 4 pass. A generator that is
        // gone holds none, so just 0 passes.
        if (v < 0 || v > held)
            return at("arrayOfGeneratorObjectUsed", i) + " " + std::to_string(v) + " is beyond its " +
                   std::to_string(held) + " held objects";
    }
    for (size_t i = 0; i < arrayOfStateChangerObjects.size(); ++i) {
        const int32_t v = r.arrayOfStateChangerObjectsUsed[i];
        const StateChangerObject* s = arrayOfStateChangerObjects[i].get();
        const int entries = s ? changerEntries(*s) : 0;
        // A changer's count rests at the list length after its last look, so three looks allow 0
        // to 3. This also bounds how many presses ApplyTheState replays.
        if (v < 0 || v > entries)
            return at("arrayOfStateChangerObjectsUsed", i) + " " + std::to_string(v) + " is beyond its " +
                   std::to_string(entries) + " looks";
    }
    if (!sane(r.CameraX, kMaxCoordinate)) return "CameraX is not a usable number";
    return {};
}

// Expects a record that FindMismatch has accepted, since it indexes the lists and dereferences the
// layer names without checks. Parents come first, then camera, counters and replayed presses, then
// local positions and scales, and last the drag flag, active state and order. Local positions are
// measured from the parent, so writing them before the links would put objects in the wrong place.
void StateSaverAndLoader::ApplyTheState(const MyLevelData& r) {
    auto entry = [this](int32_t i) { return arrayOfAllObjects[static_cast<size_t>(i)].get(); };
    // Links are applied in order; one whose new parent is at that moment still below the child
    // (two transforms that swapped places) waits for a second pass, after the others have moved.
    std::vector<size_t> later;
    // Say B now hangs under A, but the record has A under B and B at the root. A's link comes
    // first, finds B below A and waits; B moves to the root; the second pass then puts A under B.
    auto link = [&](size_t k, bool retry) {
        const serializationInfo& s = r.arrayOfStructure[k];
        Transform* child = entry(s.childIndex);
        if (!child) return;
        Transform* parent = s.parentIndex == -1 ? nullptr : entry(s.parentIndex);
        // The child stays under the parent it has now instead of dropping to the root.
        if (s.parentIndex != -1 && !parent) return;  // the parent is gone
        if (parent && parent->isChildOf(child)) {
            if (!retry) later.push_back(k);
            return;
        }
        child->setParent(parent, true);
    };
    for (size_t k = 0; k < r.arrayOfStructure.size(); ++k) link(k, false);
    // A retried link is not queued again, so a true loop in the record ends here with that link
    // left out.
    for (size_t k : std::vector<size_t>(later)) link(k, true);

    if (Camera* cam = myCamera.get()) {
        Vec3 p = cam->transform().position();
        cam->transform().setPosition({r.CameraX, p.y, p.z});
    }
    // Generators just get their index back, whereas the switchers and changers below are brought
    // back by replaying presses.
    for (size_t i = 0; i < arrayOfGeneratorsObjects.size(); ++i)
        if (ObjectGenerator* g = arrayOfGeneratorsObjects[i].get())
            g->currentIndexToActive = r.arrayOfGeneratorObjectUsed[i];
    for (size_t j = 0; j < arrayOfSwitcherObjects.size(); ++j)
        if (SwitcherObject* s = arrayOfSwitcherObjects[j].get(); s && !r.arrayOfSwitcherObjectsUsed[j])
            s->OnMouseDown();
    for (size_t j = 0; j < arrayOfStateChangerObjects.size(); ++j) {
        Ref<StateChangerObject> s = arrayOfStateChangerObjects[j];
        // Each press shows one look and adds one to the count, so from an authored count of 0 a
        // stored 2 shows the second look and leaves 2 again. The reference is tested before each
        // press in case the object is gone.
        for (int32_t k = 0; k < r.arrayOfStateChangerObjectsUsed[j] && s; ++k) s->OnMouseDown();
    }
    const size_t n = arrayOfObjectStateToSave.size();
    for (size_t i = 0; i < n; ++i)
        if (Interactable* o = arrayOfObjectStateToSave[i].get()) {
            // z is set to 0 whatever the record holds.
            o->transform().setLocalPosition({r.arrayOfPositionsX[i], r.arrayOfPositionsY[i], 0});
            const float s = r.arrayOfLocalScaleX[i];
            o->transform().setLocalScale({s, s, 1});
        }
    // A pass of its own, so all the saved objects have their places before any is switched on or
    // off or sorted.
    for (size_t i = 0; i < n; ++i)
        if (Interactable* o = arrayOfObjectStateToSave[i].get()) {
            o->isAllowToDrag = r.arrayOfIsAllowToDrag[i];
            o->gameObject().setActive(r.arrayOfActiveStatus[i]);
            o->ChangeMySortingOrderAccordingToPlace(r.arrayOfBaseSortingOrder[i],
                                                    *r.arrayOfSortingLayerName[i]);
        }
    startCoroutine(x());
}

// Logs why the file was not used. Null `bytes` means that there is nothing to copy; the original
// stays where it is in both cases.
void StateSaverAndLoader::Reject(const std::string& why, const std::vector<uint8_t>* bytes) {
    // A copy for support, made from the bytes already read; one that could not be read (too
    // large, not a file) is left alone rather than copied whole at every start.
    const std::string kept = pathName + ".rejected";
    std::string outcome = "; the file is left as it is";
    if (bytes) {
        FileError oldError;
        // The read is capped at the size of the rejected data, so a longer old copy fails to read
        // and counts as different.
        const auto old = readFileBounded(kept, bytes->size(), oldError, /*followSymlinks*/ false);
        // The cast is needed because char may be signed: byte 0x80 would compare as -128 against
        // 128.
        const bool same = old && std::equal(old->begin(), old->end(), bytes->begin(), bytes->end(),
                                            [](char a, uint8_t b) { return uint8_t(a) == b; });
        std::string copyError;
        // An identical copy from an earlier start is not written again.
        outcome = same || writeFileAtomically(kept, *bytes, &copyError)
                      ? "; the file is kept as " + kept
                      : "; it could not be copied aside (" + copyError + ")";
    }
    Log::error("Saved state of " + savingFileName + " not used, the scene starts as authored: " + why +
               outcome);
}

Task StateSaverAndLoader::LoadTheState() {
    Log::info("State is Loading,...");
    co_await wait(1.0f);
    // From here the scene is what this visit made of it, restored or not.
    settled_ = true;
    // Looked up again, because the file may have gone during the wait.
    if (!entryExists(pathName)) co_return;
    std::error_code ec;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(pathName, ec))) {
        (void)std::filesystem::status(pathName, ec);
        // The second status call follows the link, so an error here means that its target cannot
        // be reached. No contents were read, hence the null.
        if (ec) {
            Reject(ec == std::errc::too_many_symbolic_link_levels ? "a symbolic link loop"
                                                                  : "a symbolic link that leads nowhere",
                   nullptr);
            co_return;
        }
    }
    std::vector<uint8_t> bytes;
    LevelReadResult read = loadLevelFile(pathName, &bytes, false);
    if (!read.ok()) {
        // Empty bytes mean that nothing was read to set aside; a file that was read but not
        // understood is copied.
        Reject(read.error, bytes.empty() ? nullptr : &bytes);
        co_return;
    }
    // The file is well formed at this point; a reason here means that it does not fit this scene,
    // for example because a list has changed length.
    std::string why = FindMismatch(*read.record);
    if (!why.empty()) {
        Reject(why, &bytes);
        co_return;
    }
    ApplyTheState(*read.record);
}

// Waits another second after the restore, then hands the hooks the same areas that a visit without
// a file settles directly in start().
Task StateSaverAndLoader::x() {
    co_await wait(1.0f);
    SaveHooks::runAfterRestore(arrayOfPlacingObjectsToRefresh);
}
