/*
 * Runs a monetisation script in the harness and unpacks the resulting dump into an AdsRun, whose
 * helpers search the copied logs and events. SetUp points the process-wide content root at the
 * fixtures and installs the desktop SDKs, and TearDown undoes this shared state so that it can't
 * leak into the next test.
 */
#include "tests/monetisation/AdsScript.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/harness/Harness.h"
#include "engine/scene/Runtime.h"
#include "sdk/desktop/DesktopSdk.h"
#include "sdk/orbi/OrbiAds.h"
#include "sdk/primo/PrimoAds.h"
#include "sdk/statly/Statly.h"

using nlohmann::json;

std::vector<json> AdsRun::of(const std::string& type) const {
    std::vector<json> out;
    bool prefix = !type.empty() && type.back() == '*';
    std::string p = prefix ? type.substr(0, type.size() - 1) : type;
    for (auto& e : events) {
        std::string t = e["type"];
        if (prefix ? t.rfind(p, 0) == 0 : t == p) out.push_back(e);
    }
    return out;
}

int AdsRun::line(const std::string& text, int from) const {
    // A negative start is clamped to 0, so passing on the -1 of an earlier failed search scans
    // from the beginning.
    for (size_t i = static_cast<size_t>(std::max(0, from)); i < log.size(); ++i)
        if (log[i] == text) return static_cast<int>(i);
    return -1;
}

size_t AdsRun::count(const std::string& text) const {
    return static_cast<size_t>(std::count(log.begin(), log.end(), text));
}

int AdsRun::event(const std::string& type, const json& fields, int from) const {
    for (size_t i = static_cast<size_t>(std::max(0, from)); i < events.size(); ++i) {
        const json& e = events[i];
        if (e["type"] != type) continue;
        bool all = true;
        // Only the given fields must match; extra ones in the event are ignored, and an empty
        // object accepts the first event of the type. The contains check comes first because
        // indexing a const json by a missing key is undefined.
        for (auto& [k, v] : fields.items()) all = all && e.contains(k) && e[k] == v;
        if (all) return static_cast<int>(i);
    }
    return -1;
}

void AdsScript::SetUp() {
    zen::Log::setEcho(false);
    zen::Assets::setContentRoot(ZEN_SOURCE_DIR "/tests/fixtures/monetisation");
    sdkdesktop::installDesktopSdks();
}

void AdsScript::TearDown() {
    zen::Runtime::get().reset();
    zen::Runtime::get().buildList.clear();
    primo::setNetwork(nullptr);
    orbi::setNetwork(nullptr);
    statly::setAnalytics(nullptr);
    zen::Assets::setContentRoot("content");
}

AdsRun AdsScript::run(json script) {
    if (!script.contains("start")) script["start"] = "AdsHome";
    zen::ScriptOptions o;
    o.dataDir = dataDir;
    zen::ScriptResult r = zen::runScript(script.dump(), o);
    AdsRun out;
    out.exitCode = r.exitCode;
    out.error = r.error;
    // A failed run returns before the dump is parsed, leaving log and events empty, so check
    // exitCode first.
    if (r.exitCode != 0) return out;
    out.dump = json::parse(r.dump);
    for (auto& l : out.dump["log"]) out.log.push_back(l["text"]);
    for (auto& e : out.dump["events"]) out.events.push_back(e);
    return out;
}
