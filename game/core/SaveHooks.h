// What the scene's memory asks of the subsystems above it without knowing them. Before a capture,
// hooks put the scene in the state a record should keep (the bar closed, lockers locked, machine
// shows ended); a second after a restore, hooks let what stands in the refresh areas settle.
// Each subsystem joins from its own file at start; hooks run by their order, lowest first, and
// in joining order within one order.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/Object.h"

class PlacingObjectData;

class SaveHooks {
  public:
    SaveHooks() = delete;
    // Where each subsystem's hooks stand; the gaps leave room for new ones.
    enum Order : int { kCharacterBar = 100, kLockers = 200, kMachines = 300, kCharacters = 100 };

    using BeforeSave = void (*)();
    using AfterRestore = void (*)(const std::vector<zen::Ref<PlacingObjectData>>& refreshAreas);

    // Return true so a file can join from a namespace-scope initialiser.
    static bool joinBeforeSave(int order, std::string name, BeforeSave hook);
    static bool joinAfterRestore(int order, std::string name, AfterRestore hook);

    static void runBeforeSave();
    static void runAfterRestore(const std::vector<zen::Ref<PlacingObjectData>>& refreshAreas);

    // Names in the order they run, for tests and the reader of a log.
    static std::vector<std::string> beforeSaveNames();
    static std::vector<std::string> afterRestoreNames();
};
