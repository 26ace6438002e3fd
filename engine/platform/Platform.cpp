/*
 * Keeps the process-wide platform state in one object and serves the data directory, links,
 * quitting and reachability from it. File calls first settle the directory, which is chosen,
 * created and cleared of stale temporary files on first use, then check the name against it. A
 * link passes the scheme check, then either goes straight on or waits as the single open question
 * until the gate answers. Quitting and pausing both raise their event before saving the key-value
 * store, so what listeners store there is saved too.
 */
#include "engine/platform/Platform.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "engine/core/EventLog.h"
#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/core/SafePath.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DirectLinks.h"
#include "engine/platform/FileWrite.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Runtime.h"

namespace zen {

namespace fs = std::filesystem;

Event<> Platform::quitting;
Event<> Platform::pausing;

namespace {
// Data files are small records and settings; anything larger is not ours.
constexpr size_t kMaxDataFileBytes = 64u << 20;
}  // namespace

namespace {
struct PlatformState {
    Platform::Services services;
    std::string dataDirOverride;
    std::string dataDir;         // the current one, once ready
    bool dataDirReady = false;   // chosen and created (or the failure logged)
    bool dataDirUsable = false;  // ready, and there is a folder to keep files in
    bool systemLinks = false;
    Platform::LinkGate gate;
    uint64_t question = 0;  // the gate's current question; 0: not asking
    // Counts up and is not cleared by a reset, so a number is not used twice: a late answer to
    // question 3 cannot pass for question 4.
    uint64_t questions = 0;
    bool directLinks = false;
    bool quitRequested = false;
    bool quittingRaised = false;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};
PlatformState& state() {
    static PlatformState s;
    return s;
}
}  // namespace

// Clears only what belongs to one run. The services, the gate, the chosen directory, the system
// opener switch and the reachability stay as they were set.
ZEN_ON_RESET(Platform_runState) {
    state().quitRequested = false;
    state().quittingRaised = false;
    state().question = 0;
    state().directLinks = false;
    Platform::quitting.clear();
    Platform::pausing.clear();
}

// ---------------------------------------------------------------- data directory

void Platform::setServices(Services services) {
    state().services = std::move(services);
    state().dataDirReady = false;  // the default folder may be another now
}

namespace {
// HOME when it is an absolute path, else the account's home from the user database: an empty or
// relative HOME would put the data under / or under whatever folder the game was started in.
std::string absoluteHome() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    struct passwd pw {};
    struct passwd* found = nullptr;
    std::vector<char> buf(16384);
    // getpwuid_r returns 0 even when the user has no entry, so `found` must be tested as well. The
    // strings of `pw` lie in `buf`, so the path is copied into the returned string before both go
    // away.
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}
}  // namespace

std::string Platform::defaultDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // XDG says relative values are to be ignored; the device's lookup takes XDG_DATA_HOME, else
    // HOME, as they stand, so it is asked only when the one it reads is absolute.
    const bool xdgUsable = xdg && xdg[0] == '/';
    // An empty XDG_DATA_HOME is set but not absolute, so it also keeps the device from being
    // asked.
    if (state().services.dataFolder && (xdgUsable || (!xdg && home && home[0] == '/'))) {
        std::string error;
        if (auto dir = state().services.dataFolder(error)) return *dir;
        Log::info("the device's data folder cannot be had (" + error + ")");
    }
    if (xdgUsable) return (fs::path(xdg) / "zentavo").string();
    // With XDG_DATA_HOME="data" and HOME="/home/user", both branches above are skipped and the
    // result is /home/user/.local/share/zentavo.
    const std::string absolute = absoluteHome();
    if (!absolute.empty()) return (fs::path(absolute) / ".local" / "share" / "zentavo").string();
    return {};
}

void Platform::setPersistentDataPath(const std::string& dir) {
    auto& s = state();
    // Made absolute now, so a later change of the working directory does not move the data.
    // Nothing is created here; the next persistentDataPath() does that.
    s.dataDirOverride = dir.empty() ? std::string() : fs::absolute(dir).lexically_normal().string();
    s.dataDirReady = false;
    KeyValueStore::unload();  // the store belongs to the directory it was read from
}

std::string Platform::persistentDataPath() {
    auto& s = state();
    if (!s.dataDirReady) {
        // Marked ready before anything can fail, so a failed directory is tried and reported once,
        // not on every file call. Only a new override or new services make it try again.
        s.dataDirReady = true;
        s.dataDirUsable = false;
        s.dataDir = s.dataDirOverride.empty() ? defaultDataPath() : s.dataDirOverride;
        const std::string& dir = s.dataDir;
        std::error_code ec;
        if (dir.empty()) {
            Log::warning(
                "no data directory (HOME is not an absolute path and the user database names no "
                "home); the game goes on without saving");
            return s.dataDir;
        }
        fs::create_directories(dir, ec);
        if (ec || !fs::is_directory(dir, ec)) {
            Log::warning("data directory " + dir + " cannot be made (" +
                         (ec ? ec.message() : "not a folder") + "); the game goes on without saving");
            return s.dataDir;
        }
        s.dataDirUsable = true;
        // Runs once per choice of directory, before this call hands out the path.
        if (const int removed = removeStaleTemporaryFiles(dir); removed > 0)
            Log::info("data directory: removed " + std::to_string(removed) +
                      " temporary file(s) left by interrupted saves");
    }
    return s.dataDir;
}

bool Platform::dataDirectoryUsable() {
    // Called for its effect: the flag below means something only after the directory has been
    // chosen.
    persistentDataPath();
    return state().dataDirUsable;
}

std::optional<fs::path> Platform::dataFilePath(const std::string& name) {
    if (!dataDirectoryUsable()) return std::nullopt;  // said once, when the directory was chosen
    if (!isSafeRelativeFileName(name)) {
        Log::error("data file name refused (outside the data directory): \"" + name + "\"");
        return std::nullopt;
    }
    return fs::path(persistentDataPath()) / fs::path(name).lexically_normal();
}

bool Platform::fileExists(const std::string& name) {
    // Checks the name itself instead of using dataFilePath(), so asking about a refused name gives
    // false without an error in the log.
    if (!dataDirectoryUsable() || !isSafeRelativeFileName(name)) return false;
    std::error_code ec;
    return fs::is_regular_file(fs::path(persistentDataPath()) / name, ec);
}

bool Platform::writeFile(const std::string& name, std::span<const uint8_t> bytes) {
    auto path = dataFilePath(name);
    if (!path) return false;
    std::error_code ec;
    // A name such as "saves/a.dat" needs its folder first. The error code is not examined here: if
    // the folder is missing, the write below fails and logs the reason.
    fs::create_directories(path->parent_path(), ec);
    std::string error;
    if (!platform_detail::writeAtomically(*path, bytes, &error, platform_detail::kDataFileMode)) {
        Log::error("cannot write " + path->string() + ": " + error);
        return false;
    }
    return true;
}

bool Platform::writeFile(const std::string& name, const std::string& text) {
    return writeFile(name, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::optional<std::vector<uint8_t>> Platform::readFile(const std::string& name) {
    auto path = dataFilePath(name);
    if (!path) return std::nullopt;
    FileError error;
    auto text = readFileBounded(*path, kMaxDataFileBytes, error);
    if (!text) {
        Log::error(path->string() + ": " + error.message());
        return std::nullopt;
    }
    return std::vector<uint8_t>(text->begin(), text->end());
}

bool Platform::deleteFile(const std::string& name) {
    auto path = dataFilePath(name);
    if (!path) return false;
    std::error_code ec;
    // False both when there was nothing to delete and when the removal failed; neither is logged.
    return fs::remove(*path, ec);
}

// ---------------------------------------------------------------- links

bool Platform::isAllowedLink(const std::string& url) {
    size_t colon = url.find(':');
    // Something must follow the colon: "https:" has its colon at 5 and a size of 6, so 5 + 1 >= 6
    // refuses it.
    if (colon == std::string::npos || colon + 1 >= url.size()) return false;
    std::string scheme;
    for (size_t i = 0; i < colon; ++i)
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
    if (scheme != "https" && scheme != "http" && scheme != "market") return false;
    // Control characters and spaces never belong in a link (and could confuse the opener).
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

void Platform::setSystemLinkOpener(bool on) {
    state().systemLinks = on;
}

Platform::LinkGate Platform::setLinkGate(LinkGate gate) {
    // Without this, linkGateAsking() would stay true and openURL() would go on refusing links for
    // a question the old gate held.
    state().question = 0;
    return std::exchange(state().gate, std::move(gate));
}

bool Platform::linkGateAsking() {
    return state().question != 0;
}

void Platform::setDirectLinks(bool on) {
    state().directLinks = on;
}

namespace {
// The event is recorded before the opener is tried and also when the system opener is off, so a
// headless run still shows which links would open. A failure to open only warns; openURL() has no
// way to report it.
void handOn(const std::string& url) {
    EventLog::record("link.open", {{"url", url}});
    if (state().systemLinks) {
        // This text is what the warning shows when no opener is installed; an installed one can
        // replace it with its own reason.
        std::string error = "no system opener";
        if (!state().services.openLink || !state().services.openLink(url, error))
            Log::warning("cannot open " + url + ": " + error);
    }
}

// The scene is searched at each call, so the permission follows the component without being stored
// anywhere.
bool directLinksAllowed() {
    return state().directLinks || Runtime::get().findObjectOfType<DirectLinks>() != nullptr;
}
}  // namespace

bool Platform::openURL(const std::string& url) {
    auto& s = state();
    // Checked before direct links are considered, so they skip the gate but not the scheme rule.
    if (!isAllowedLink(url)) {
        Log::warning("openURL refused: \"" + url + "\" is not an http, https or market link");
        return false;
    }
    if (directLinksAllowed()) {
        handOn(url);
        return true;
    }
    if (!s.gate) {
        Log::warning("openURL refused: no parental gate to ask for " + url);
        return false;
    }
    if (s.question != 0) {
        Log::info("openURL refused: the parental gate is already asking");
        return false;
    }
    // The number is stored before the gate is called, because a gate may answer inside the call
    // and must then find its question open.
    uint64_t asked = s.question = ++s.questions;
    EventLog::record("link.gate", {{"url", url}});
    // The answer counts once, and only for this question (a reset or a new gate voids it).
    s.gate(url, [asked, url](bool passed) {
        auto& st = state();
        if (st.question != asked) return;
        // Closed before the link is handed on, so a second call of the same answer fails the test
        // above and opens nothing.
        st.question = 0;
        if (passed) handOn(url);
    });
    return true;
}

// ---------------------------------------------------------------- quitting

void Platform::quit() {
    auto& s = state();
    if (!s.quittingRaised) {
        // Set before raising, so a listener that calls quit() itself does not raise the event
        // again.
        s.quittingRaised = true;
        EventLog::record("app.quit", nlohmann::json::object());
        quitting.raise();
        KeyValueStore::save();
    }
    // Set on every call, but on the first only after the listeners and the save are done.
    s.quitRequested = true;
}

void Platform::pause() {
    EventLog::record("app.pause", nlohmann::json::object());
    pausing.raise();
    // Saved at each pause, though save() writes nothing when no value has changed.
    KeyValueStore::save();
}

bool Platform::quitRequested() {
    return state().quitRequested;
}

// ---------------------------------------------------------------- network

NetworkReachability Platform::internetReachability() {
    return state().reachability;
}
// Stores what the caller reports; nothing here probes the network, and until a call the answer is
// the local area network.
void Platform::setInternetReachability(NetworkReachability r) {
    state().reachability = r;
}

}  // namespace zen
