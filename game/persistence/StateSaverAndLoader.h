// The scene's memory. Lists set in the scene say what is remembered between visits: the
// draggable objects (position, scale, draw order, drag permission, visibility), the transforms
// whose parent is kept, the dispensers, switches and multi-state objects. SaveTheState writes
// them to "<scene>.dat" in the data directory; the next visit restores them one second after the
// scene starts, then lets the characters settle.
//
// The app stopping (paused, sent to the background, quitting: Platform::pausing and quitting)
// saves the scene exactly as leaving through the navigation does, once the visit's restore has
// run (before it, the scene still shows its authored layout and the file is the better record).
//
// A save file is outside input: the whole record is checked against the scene before anything
// is applied. One that does not fit (a scene edited since, a damaged or hostile file) is not
// applied at all, the scene starts as authored, one log line says why, and the file is left as it
// is with a copy beside it as "<scene>.dat.rejected", so the next save cannot destroy it.
#pragma once
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/time/Coroutine.h"
#include "game/persistence/MyLevelData.h"

class Interactable;
class PlacingObjectData;
class ObjectGenerator;
class SwitcherObject;
class StateChangerObject;

class StateSaverAndLoader : public zen::Behaviour {
    ZEN_COMPONENT(StateSaverAndLoader, zen::Behaviour)
    ZEN_INSTANCE(StateSaverAndLoader)
  public:
    std::vector<zen::Ref<Interactable>> arrayOfObjectStateToSave;
    std::vector<zen::Ref<PlacingObjectData>> arrayOfPlacingObjectsToRefresh;
    std::vector<zen::Ref<ObjectGenerator>> arrayOfGeneratorsObjects;
    std::vector<zen::Ref<SwitcherObject>> arrayOfSwitcherObjects;
    std::vector<zen::Ref<StateChangerObject>> arrayOfStateChangerObjects;
    std::vector<zen::Ref<zen::Transform>> arrayOfAllObjects;
    std::vector<zen::Ref<zen::Transform>> arrayOfInteractableForInitStoringOrder;

    void start() override;
    void onEnable() override;
    void onDisable() override;

    // Captures the scene and writes its file (bound: the navigation buttons and scripts call it).
    void SaveTheState();
    // The save when the app stops: the current scene's saver saves as the navigation does, if its
    // visit's restore has run; false when nothing was written (no play scene, too early, a
    // failed write). Hosts reach it through Platform::pause() and Platform::quit().
    static bool SaveOnAppStop();

    // The pieces of the save and the restore, for tools and measurements. A capture first runs
    // the before-save hooks (game/core/SaveHooks.h), so it is what a save would write.
    MyLevelData CaptureTheState();
    // Why `record` does not fit this scene, or "" when it does.
    std::string FindMismatch(const MyLevelData& record) const;
    // Applies a record that fits (FindMismatch is ""): parents, camera, dispensers, switches,
    // state changers, then every saved object; a second later the after-restore hooks run.
    void ApplyTheState(const MyLevelData& record);
    const std::string& PathName() const { return pathName; }

  private:
    std::string savingFileName;
    std::string pathName;  // not in dumps: it holds the data directory, which differs per run
    zen::Ref<zen::Camera> myCamera;
    bool settled_ = false;  // the first visit's settling, or this visit's restore, has run
    bool saveWritten_ = false;
    bool writeNow_ = false;  // a save at the app's stop is written before it returns
    void AppStopping() {
        if (instance == this) SaveOnAppStop();
    }

    zen::Task LoadTheState();
    zen::Task x();
    void ChangeMySortingOrder(zen::Transform* item);
    void SettleRefreshAreas();
    void Reject(const std::string& why, const std::vector<uint8_t>* bytes);
};
