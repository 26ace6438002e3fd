// Runtime, scenes: the build list, loads by index or name (taking effect at the end of the
// frame), and what a load destroys and keeps (objects marked to survive loads).
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

namespace zen {

int Runtime::sceneIndexOf(const std::string& name) const {
    for (size_t i = 0; i < buildList.size(); ++i)
        if (buildList[i].name == name) return static_cast<int>(i);
    return -1;
}

namespace {
// False (with the log line) for an index outside the list or a reserved slot.
bool loadableIndex(const std::vector<BuildEntry>& list, int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        Log::error("scene load: no scene at build index " + std::to_string(buildIndex));
        return false;
    }
    const BuildEntry& e = list[static_cast<size_t>(buildIndex)];
    if (e.reserved) {
        Log::error("scene load: build index " + std::to_string(buildIndex) + " (\"" + e.name +
                   "\") is a reserved slot: its scene is not built yet; the current scene stays");
        return false;
    }
    return true;
}
}  // namespace

bool Runtime::loadScene(int buildIndex) {
    if (!loadableIndex(buildList, buildIndex)) return false;
    pendingScene_ = buildIndex;
    return true;
}

bool Runtime::loadScene(const std::string& name) {
    int i = sceneIndexOf(name);
    if (i < 0) {
        Log::error("scene load: no scene named \"" + name + "\" in the build list");
        return false;
    }
    return loadScene(i);
}

void Runtime::doSceneLoad() {
    int i = pendingScene_;
    pendingScene_ = -1;
    loadSceneNow(i);
}

void Runtime::destroyScene(int sceneId) {
    // onDestroy may spawn objects into the dying scene; they go with it
    for (int round = 0; round < 8; ++round) {
        auto list = rootObjects(sceneId);
        if (list.empty()) return;
        std::vector<Ref<GameObject>> roots(list.begin(), list.end());
        for (auto& r : roots)
            if (GameObject* g = r.get()) destroyNow(g);
    }
    Log::error("scene unload: objects keep spawning from onDestroy");
}

bool Runtime::loadSceneNow(int buildIndex) {
    startRun();
    if (!loadableIndex(buildList, buildIndex)) return false;
    if (!sceneFileLoader) {
        Log::error("scene load: no scene file loader installed");
        return false;
    }
    const BuildEntry& e = buildList[static_cast<size_t>(buildIndex)];
    int id = newSceneId();
    int previousCreating = creatingScene_;
    creatingScene_ = id;
    std::string name = e.name;
    const size_t firstLine = Log::lines().size();
    bool ok = sceneFileLoader(e.file, id, name);
    creatingScene_ = previousCreating;
    if (!ok) {
        destroyScene(id);
        // The line itself says why: the first problem the loader logged, and how many followed.
        std::string why = "the loader gave no reason";
        size_t more = 0;
        const auto& lines = Log::lines();
        for (size_t i = std::min(firstLine, lines.size()); i < lines.size(); ++i)
            if (lines[i].level == LogLevel::Error) {
                if (why == "the loader gave no reason")
                    why = lines[i].text;
                else
                    ++more;
            }
        if (more > 0) why += " (and " + std::to_string(more) + " more)";
        Log::error("scene load: " + e.file + " could not be loaded (" + why + "); the current scene stays");
        return false;
    }
    flushDestroyed();
    destroyScene(activeScene_.id);
    activeScene_ = {id, e.name.empty() ? name : e.name, e.file, buildIndex};
    creatingScene_ = id;
    fixedAccumulator_ = 0;
    for (GameObject* g : rootObjects(id)) activateLoaded(g);
    for (auto& fn : sceneLoaded) fn(activeScene_);
    return true;
}

}  // namespace zen
