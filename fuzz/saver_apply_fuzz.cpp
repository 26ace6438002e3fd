// libFuzzer target for the scene's memory: records of the save file's shape, with list lengths
// that mostly fit the scene and values drawn from everything the format can hold (NaN and
// infinite floats, any int, missing and unknown layer names), are checked against the saver-room
// test scene and applied when the check lets them through; then the scene runs on for two seconds
// (the restore's replayed taps, tweens and the character settling). Nothing may crash or trip a
// sanitizer, and a record the check accepts must leave every tracked transform finite.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Portable.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/Transform.h"
#include "game/persistence/StateSaverAndLoader.h"

using namespace zen;

namespace {

std::shared_ptr<const nlohmann::json> scene() {
    static std::shared_ptr<const nlohmann::json> doc = [] {
        Log::setEcho(false);
        Assets::setContentRoot(ZEN_SOURCE_DIR "/tests/fixtures/core");
        std::ifstream f(ZEN_SOURCE_DIR "/tests/fixtures/core/scenes/saver_room.json");
        auto j = nlohmann::json::parse(f);
        // The test's character probe is not linked here: the bench's kid is a plain character.
        for (auto& o : j["objects"])
            if (o["name"] == "Bench")
                for (auto& c : o["children"][0]["children"][0]["components"])
                    if (c["type"] == "SettleProbe") c["type"] = "CharacterManager";
        return std::make_shared<const nlohmann::json>(std::move(j));
    }();
    return doc;
}

float anyFloat(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            return in.ConsumeFloatingPointInRange<float>(-20, 20);
        case 1:
            return in.ConsumeFloatingPoint<float>();
        case 2:
            return zen::bitCast<float>(in.ConsumeIntegral<uint32_t>());
        default:
            return static_cast<float>(in.ConsumeIntegralInRange<int>(-3, 3));
    }
}

int32_t anyInt(FuzzedDataProvider& in, int32_t fit) {
    switch (in.ConsumeIntegralInRange<int>(0, 2)) {
        case 0:
            return in.ConsumeIntegralInRange<int32_t>(-1, fit);
        case 1:
            return in.ConsumeIntegralInRange<int32_t>(-3, 3);
        default:
            return in.ConsumeIntegral<int32_t>();
    }
}

size_t length(FuzzedDataProvider& in, size_t fit) {
    return in.ConsumeIntegralInRange<int>(0, 15) ? fit : in.ConsumeIntegralInRange<size_t>(0, fit + 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    Runtime& rt = Runtime::get();
    rt.reset();
    Log::clear();  // both keep every line and event of a run; runs here never end
    EventLog::clear();
    auto loaded = SceneFile::loadDocument("saver_room.json", scene());
    if (!loaded.ok) std::abort();
    for (GameObject* g : loaded.roots) rt.activateLoaded(g);
    rt.step();
    StateSaverAndLoader* saver = StateSaverAndLoader::instance;
    if (!saver) std::abort();

    const size_t n = length(in, saver->arrayOfObjectStateToSave.size());
    const size_t all = length(in, saver->arrayOfAllObjects.size());
    MyLevelData r(int32_t(n), int32_t(all), int32_t(length(in, saver->arrayOfGeneratorsObjects.size())),
                  int32_t(length(in, saver->arrayOfSwitcherObjects.size())),
                  int32_t(length(in, saver->arrayOfStateChangerObjects.size())));
    const char* layers[] = {"Default", "Drag_Layer", "Character_Layer", "Nowhere", ""};
    for (size_t i = 0; i < n; ++i) {
        r.arrayOfPositionsX[i] = anyFloat(in);
        r.arrayOfPositionsY[i] = anyFloat(in);
        r.arrayOfPositionsZ[i] = anyFloat(in);
        r.arrayOfLocalScaleX[i] = anyFloat(in);
        r.arrayOfBaseSortingOrder[i] = anyInt(in, 2000);
        int layer = in.ConsumeIntegralInRange<int>(-1, 4);
        if (layer >= 0) r.arrayOfSortingLayerName[i] = std::string(layers[layer]);
        r.arrayOfIsAllowToDrag[i] = in.ConsumeBool();
        r.arrayOfActiveStatus[i] = in.ConsumeBool();
    }
    for (auto& v : r.arrayOfGeneratorObjectUsed) v = anyInt(in, 2);
    for (size_t i = 0; i < r.arrayOfSwitcherObjectsUsed.size(); ++i)
        r.arrayOfSwitcherObjectsUsed[i] = in.ConsumeBool();
    for (auto& v : r.arrayOfStateChangerObjectsUsed) v = anyInt(in, 3);
    for (auto& s : r.arrayOfStructure) s = {anyInt(in, int32_t(all) - 1), anyInt(in, int32_t(all) - 1)};
    r.CameraX = anyFloat(in);

    if (saver->FindMismatch(r).empty()) {
        saver->ApplyTheState(r);
        for (const auto& t : saver->arrayOfAllObjects)
            if (Transform* tr = t.get()) {
                Vec3 p = tr->position();
                if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) std::abort();
            }
    }
    rt.advance(2.1);
    return 0;
}
