// The runner: reads a script (its run keys and steps), sets the runtime up for it, loads the
// start scene, runs the steps in order and returns the dump.
#include <stdlib.h>

#include <filesystem>
#include <optional>

#include "engine/core/Assets.h"
#include "engine/core/EventLog.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/SafePath.h"
#include "engine/harness/Dump.h"
#include "engine/harness/Harness.h"
#include "engine/harness/Steps.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WebRequests.h"
#include "engine/render/Camera.h"
#include "engine/scene/Project.h"
#include "engine/scene/Runtime.h"

namespace zen {

namespace fs = std::filesystem;

// Turns a script text into a dump in two phases. parseScript checks the text and builds a Script
// without touching the runtime; runScript then resets the runtime, applies the run keys, loads the
// start scene and runs the steps. Failures in between travel as ScriptError, which carries the
// exit code and the error line, and runScript turns them into a result. The hook table is a
// function-local static, built at the first call, so static initialisers elsewhere can fill it
// before main.
HarnessHooks& harnessHooks() {
    static HarnessHooks h;
    return h;
}

namespace {

// ---------------------------------------------------------------- reading files

// Everything the harness reads as JSON or from a file goes through these two.
json readScriptJson(const std::string& text) {
    json j;
    JsonError error;
    if (parseJson(text, j, error, kMaxScriptNesting)) return j;
    switch (error.kind) {
        case JsonError::Kind::TooDeep:
            throw ScriptError{
                2, "script: nested more than " + std::to_string(kMaxScriptNesting) + " levels deep"};
        case JsonError::Kind::Number:  // "1e400": refused once the library has read past it
            throw ScriptError{2, "script: not valid JSON: " + error.what};
        default:
            throw ScriptError{2, "script: not valid JSON at " + error.message()};
    }
}

// A file under the content folder, at most 64 MiB; nullopt with the reason.
std::optional<std::string> readContentFile(const std::string& path, std::string& why) {
    FileError error;
    auto text = readFileBounded(Assets::fullPath(path), 64u << 20, error);
    if (!text) why = error.message();
    return text;
}

// ---------------------------------------------------------------- the script

struct Script {
    json start;
    int width = 1280, height = 720;
    std::vector<Step> steps;
    json prefs;           // null: none
    std::string network;  // "", "offline", "online"
    // An empty "web" object still counts as given: it installs the canned service with no replies
    // and excludes "network".
    std::optional<std::map<std::string, CannedReply>> web;
    std::vector<std::pair<std::string, json>> moduleKeys;  // HarnessHooks::scriptKeys, in script order
};

// "prefs": {"removeads": 1, "volume": 0.5, "name": "Mia"}
void parsePrefs(const json& v) {
    // Checks only; applyRunKeys writes the values later and relies on these ranges. Unsigned and
    // signed integers are compared apart because 18446744073709551615 read as int64_t would turn
    // into -1 and pass. 2147483648 is refused, one above INT32_MAX, while 2147483648.0 is a float
    // and accepted.
    if (!v.is_object()) throw ScriptError{2, "script: \"prefs\" must be an object of store values"};
    for (auto& [k, x] : v.items())
        if (!x.is_number_integer() && !x.is_number_float() && !x.is_string())
            throw ScriptError{2,
                              "script: \"prefs\": \"" + k + "\" must be a whole number, a number or a text"};
        else if (x.is_number_integer() &&
                 (x.is_number_unsigned() ? x.get<uint64_t>() > INT32_MAX
                                         : x.get<int64_t>() < INT32_MIN || x.get<int64_t>() > INT32_MAX))
            throw ScriptError{2, "script: \"prefs\": \"" + k + "\" does not fit a store int"};
}

// "web": {"http://host/a.txt": {"status": 200, "body": "text", "file": "pictures/x.png",
//                               "delay": 0.5, "timeout": true}}
std::map<std::string, CannedReply> parseWeb(const json& v) {
    // Reads the replies in full, files included, so a missing file is reported as a malformed
    // script (exit code 2) before the run begins.
    if (!v.is_object()) throw ScriptError{2, "script: \"web\" must be an object of replies by address"};
    std::map<std::string, CannedReply> out;
    for (auto& [url, r] : v.items()) {
        std::string at = "script: \"web\": \"" + url + "\": ";
        if (!r.is_object()) throw ScriptError{2, at + "a reply must be an object"};
        CannedReply c;
        bool body = false, file = false;
        for (auto& [k, x] : r.items()) {
            if (k == "status") {
                if (!x.is_number_integer() || x.get<int64_t>() < 100 || x.get<int64_t>() > 599)
                    throw ScriptError{2, at + "\"status\" must be an HTTP status (100 to 599)"};
                c.status = x.get<long>();
            } else if (k == "body") {
                if (!x.is_string()) throw ScriptError{2, at + "\"body\" must be a text"};
                c.body = x.get<std::string>();
                body = true;
            } else if (k == "file") {
                // A value that is not a text becomes "", so it gets the same message as an empty
                // or unsuitable path.
                std::string path = x.is_string() ? x.get<std::string>() : "";
                if (path.empty() || !isSafeRelativePath(path))
                    throw ScriptError{2, at + "\"file\" must be a path under the content folder"};
                std::string why;
                std::optional<std::string> bytes = readContentFile(path, why);
                if (!bytes) throw ScriptError{2, at + "\"file\": " + path + ": " + why};
                c.body = std::move(*bytes);
                file = true;
            } else if (k == "delay") {
                if (!x.is_number() || !std::isfinite(x.get<double>()) || x.get<double>() < 0 ||
                    x.get<double>() > 3600)
                    throw ScriptError{2, at + "\"delay\" must be 0 to 3600 seconds"};
                c.delay = x.get<double>();
            } else if (k == "timeout") {
                if (!x.is_boolean()) throw ScriptError{2, at + "\"timeout\" must be true or false"};
                c.timeout = x.get<bool>();
            } else {
                throw ScriptError{2, at + "unknown key \"" + k + "\""};
            }
        }
        // Tested after the loop because the two keys may come in either order; both write c.body,
        // so the later one would win unnoticed.
        if (body && file) throw ScriptError{2, at + "give \"body\" or \"file\", not both"};
        out[url] = std::move(c);
    }
    return out;
}

// The start scene from the options goes in before the checks, so it passes the same ones as a
// script's own. Screen size and extra wait are applied last, over values already checked.
Script parseScript(const std::string& text, const ScriptOptions& options) {
    json j = readScriptJson(text);
    if (!j.is_object()) throw ScriptError{2, "script: must be a JSON object with \"start\" and \"steps\""};
    Script s;
    if (options.start) {
        j["start"] = *options.start;
        if (!j.contains("steps")) j["steps"] = json::array();  // a shot may only set the screen
    }
    for (auto& [k, v] : j.items()) {
        // Skipped here and read after the loop, so that an unknown key is reported before a
        // missing or wrong "start" or "steps".
        if (k == "start" || k == "screen" || k == "steps") continue;
        if (k == "prefs") {
            parsePrefs(v);
            s.prefs = v;
        } else if (k == "network") {
            // A value that is not a text differs from both words, so it is refused here and the
            // get below always finds a string.
            if (v != "offline" && v != "online")
                throw ScriptError{2, "script: \"network\" must be \"offline\" or \"online\""};
            s.network = v.get<std::string>();
        } else if (k == "web") {
            s.web = parseWeb(v);
        } else if (harnessHooks().scriptKeys.count(k)) {
            s.moduleKeys.emplace_back(k, v);
        } else {
            throw ScriptError{2, "script: unknown key \"" + k + "\""};
        }
    }
    if (s.web && !s.network.empty())
        throw ScriptError{2, "script: \"web\" brings its own replies; leave out \"network\""};
    // Only the type and the int range are checked here. Whether the scene exists is left to
    // startScene, because the project, and with it the build list, may not be loaded yet.
    if (!j.contains("start") || !(j["start"].is_string() || j["start"].is_number_integer()))
        throw ScriptError{2, "script: \"start\" must be a scene name or a build index"};
    // get<int>() would wrap 4294967296 round to 0.
    if (j["start"].is_number_integer() &&
        (j["start"].is_number_unsigned()
             ? j["start"].get<uint64_t>() > INT32_MAX
             : j["start"].get<int64_t>() < 0 || j["start"].get<int64_t>() > INT32_MAX))
        throw ScriptError{2, "script: \"start\": no scene at build index " + j["start"].dump()};
    s.start = j["start"];
    if (j.contains("screen")) {
        const json& sc = j["screen"];
        // The order matters: the size and the integer tests must hold before the elements are read
        // as numbers.
        if (!sc.is_array() || sc.size() != 2 || !sc[0].is_number_integer() || !sc[1].is_number_integer() ||
            sc[0].get<long long>() < 1 || sc[1].get<long long>() < 1 || sc[0].get<long long>() > 16384 ||
            sc[1].get<long long>() > 16384)
            throw ScriptError{2, "script: \"screen\" must be [width, height] in pixels (1 to 16384)"};
        s.width = sc[0].get<int>();
        s.height = sc[1].get<int>();
    }
    if (!j.contains("steps") || !j["steps"].is_array())
        throw ScriptError{2, "script: \"steps\" must be a list"};
    for (size_t i = 0; i < j["steps"].size(); ++i) s.steps.push_back(parseStep(j["steps"][i], i));
    // Both sizes must be positive to count: 800 by 0 leaves the script's own screen, or 1280 by
    // 720 if it gave none.
    if (options.screenWidth > 0 && options.screenHeight > 0) {
        s.width = options.screenWidth;
        s.height = options.screenHeight;
    }
    // The extra wait goes through parseStep like a written step and takes the next index: after
    // three steps (0 to 2) it is steps[3] in messages.
    if (options.thenWait > 0) s.steps.push_back(parseStep(json{{"wait", options.thenWait}}, s.steps.size()));
    return s;
}

// ---------------------------------------------------------------- the run keys

// What a script's run keys replaced, put back when the run ends.
struct RunKeysSaved {
    // True only while a script's web service is installed; it tells restoreRunKeys that the two
    // fields below hold something to put back.
    bool active = false;
    // Owns the replaced service for the length of the run.
    std::unique_ptr<WebRequests> web;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};
// One record for the whole process, shared by applyRunKeys and restoreRunKeys, so a run must end
// before the next one applies its keys.
RunKeysSaved& runKeysSaved() {
    static RunKeysSaved s;
    return s;
}

void applyRunKeys(const Script& script) {
    RunKeysSaved& saved = runKeysSaved();
    if (!script.prefs.is_null()) {
        KeyValueStore::unload();
        for (auto& [k, v] : script.prefs.items()) {
            // Integers are tested first because is_number() is true for them too: 1 is stored as
            // an int, 1.0 as a float. get<int>() cannot wrap, since parsePrefs has checked the
            // range.
            if (v.is_number_integer())
                KeyValueStore::setInt(k, v.get<int>());
            else if (v.is_number())
                KeyValueStore::setFloat(k, v.get<float>());
            else
                KeyValueStore::setString(k, v.get<std::string>());
        }
    }
    if (script.web || !script.network.empty()) {
        // The new service is built before anything is replaced, so the throw for a missing online
        // network leaves `active` false and nothing to restore.
        std::unique_ptr<WebRequests> service;
        if (script.web) {
            service = std::make_unique<CannedWebRequests>(*script.web);
        } else if (script.network == "online") {
            if (!harnessHooks().onlineWebRequests)
                throw ScriptError{1, "script: \"network\": \"online\": no network in this build"};
            service = harnessHooks().onlineWebRequests();
        } else {
            service = std::make_unique<OfflineWebRequests>();
        }
        saved.active = true;
        // Read before it is overwritten below; restoreRunKeys gives this value back.
        saved.reachability = Platform::internetReachability();
        saved.web = exchangeWebRequests(std::move(service));
        // With "web" the network text is empty, so canned replies run with the network reported as
        // reachable.
        Platform::setInternetReachability(script.network == "offline"
                                              ? NetworkReachability::NotReachable
                                              : NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    // Runs after the network swap, so a module sees the service the script asked for. If one
    // refuses its value, `active` is already set and the handler in runScript undoes the swap.
    for (auto& [k, v] : script.moduleKeys) {
        std::string error;
        if (!harnessHooks().scriptKeys.at(k)(v, error))
            throw ScriptError{2, "script: \"" + k + "\": " + error};
    }
}

// Called on both the normal and the failing way out of runScript. Without a swap it does nothing,
// and clearing the flag makes a second call harmless.
void restoreRunKeys() {
    RunKeysSaved& saved = runKeysSaved();
    if (!saved.active) return;
    saved.active = false;
    setWebRequests(std::move(saved.web));
    Platform::setInternetReachability(saved.reachability);
}

// ---------------------------------------------------------------- running

void recordSceneLoads() {
    // runScript comes here on every run, and a second listener in the list would record each scene
    // load twice.
    static bool added = false;
    if (added) return;
    added = true;
    Runtime::get().sceneLoaded.push_back([](const Scene& s) {
        EventLog::record("scene.load", {{"name", s.name}, {"index", s.buildIndex}});
    });
}

// A scene that is not in the build list is a mistake in the script (exit code 2); a listed scene
// that fails to load is a failed run (exit code 1).
void startScene(const json& start) {
    Runtime& rt = Runtime::get();
    int index = -1;
    if (start.is_string()) {
        index = rt.sceneIndexOf(start.get<std::string>());
        if (index < 0)
            throw ScriptError{2, "script: \"start\": no scene named \"" + start.get<std::string>() +
                                     "\" in the build list"};
    } else {
        index = start.get<int>();
        if (index < 0 || index >= static_cast<int>(rt.buildList.size()))
            throw ScriptError{2, "script: \"start\": no scene at build index " + std::to_string(index)};
    }
    if (!rt.loadSceneNow(index)) {
        std::string why;
        // Walks backwards to the latest error, which is most likely to tell why the load failed.
        // runScript clears the log at the start of a run, so the line belongs to this run; without
        // an error line the message ends without a reason.
        for (auto it = Log::lines().rbegin(); it != Log::lines().rend(); ++it)
            if (it->level == LogLevel::Error) {
                why = ": " + it->text;
                break;
            }
        throw ScriptError{1, "script: the start scene could not be loaded" + why};
    }
}

// A fresh temporary data directory (removed by the caller).
std::string makeTemporaryDataDir() {
    // mkdtemp writes the chosen name over the six X's, so it needs a writable buffer that ends in
    // a null character, hence the copy into a vector.
    std::string pattern = (fs::temp_directory_path() / "zentavo-script-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) throw ScriptError{1, "script: cannot create a temporary data directory"};
    return name.data();
}

}  // namespace

ScriptResult runScript(const std::string& scriptText, const ScriptOptions& options) {
    ScriptResult result;
    std::string tempDir;
    try {
        // Parsed before any global state is changed, so a malformed script leaves the runtime, the
        // log and the data path as they were.
        Script script = parseScript(scriptText, options);

        Log::setEcho(false);  // stdout carries only the dump; the log goes into it
        std::string dataDir = options.dataDir;
        // tempDir stays empty when the caller names a directory; the clean-up at the end goes by
        // it and so never deletes a caller's data.
        if (dataDir.empty()) tempDir = dataDir = makeTemporaryDataDir();
        Platform::setPersistentDataPath(dataDir);
        dataDir = Platform::persistentDataPath();

        Runtime& rt = Runtime::get();
        // Reset comes before the log and the events are cleared, so nothing recorded while the old
        // state is torn down reaches this run's dump.
        rt.reset();
        Log::clear();
        EventLog::clear();
        // Seeded before the start scene loads, so random draws made during loading repeat with the
        // same seed.
        Random::initState(options.seed);
        Screen::set(script.width, script.height);
        recordSceneLoads();
        if (options.loadProject) {
            std::string error;
            if (!Project::load(Assets::contentRoot(), error))
                throw ScriptError{1, "script: cannot load the project: " + error};
        }

        // Has to come before startScene, so that the first code of the scene already finds the
        // script's store values and network.
        applyRunKeys(script);
        DumpWriter dump(dataDir);
        startScene(script.start);
        StepRun::setDrawnFrames(options.drawnFrames);
        for (size_t i = 0; i < script.steps.size(); ++i) runStep(script.steps[i], i, dump);
        // The setting outlives the run, so it is switched off here and in the handler; otherwise
        // the next run would load its start scene with it on.
        StepRun::setDrawnFrames(false);
        result.dump = dump.text();
        restoreRunKeys();
        result.exitCode = 0;
    } catch (const ScriptError& e) {
        StepRun::setDrawnFrames(false);
        restoreRunKeys();
        result.exitCode = e.exitCode;
        result.error = e.line;
        result.dump.clear();
    }
    // Placed after the try block so that it follows success and failure alike. The error_code form
    // of remove_all reports a failed removal without throwing, and the result stands either way.
    if (!tempDir.empty()) {
        std::error_code ec;
        fs::remove_all(tempDir, ec);
        Platform::setPersistentDataPath("");
    }
    return result;
}

}  // namespace zen
