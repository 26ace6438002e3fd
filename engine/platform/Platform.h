// What the device offers the game besides drawing and sound: the app's data directory with
// file create/open/exists, opening links, quitting with a notification, network reachability.
//
// The data directory and reachability are process settings (the command line sets them); the
// quit request and the quitting listeners are run state, cleared by Runtime::reset().
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace zen {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Platform {
  public:
    // --- what the device does: installed by the backend (engine/backend/SdlPlatformServices.h) ---
    struct Services {
        // Hands a link to the system's opener; false with a reason.
        std::function<bool(const std::string& url, std::string& error)> openLink;
        // The device's own folder for the app's data, made if missing; nullopt with a reason.
        std::function<std::optional<std::string>(std::string& error)> dataFolder;
    };
    static void setServices(Services services);  // {} = none (headless)

    // --- data directory ---
    // The one setPersistentDataPath() chose, else defaultDataPath(). Created on first use (a
    // failure is one warning; the path is still returned) and kept until the choice changes.
    static std::string persistentDataPath();
    // False when there is no data directory or it cannot be made: nothing is read or written
    // there for the run (the files below refuse quietly; the warning was said).
    static bool dataDirectoryUsable();
    static void setPersistentDataPath(const std::string& dir);  // `--data-dir DIR`; "" = default
    // The device's folder for the app ($XDG_DATA_HOME/zentavo or ~/.local/share/zentavo on Linux,
    // the app's internal storage on Android), made with mode 0700. Without the services, or when
    // XDG_DATA_HOME holds a relative path (which XDG says to ignore but the device's lookup
    // would take as it stands), the same place by the XDG rule, not made. HOME counts only when
    // absolute, else the user database's home; "" when there is no absolute home at all.
    static std::string defaultDataPath();

    // Files in the data directory, named relative to it ("Farm.dat", "saves/a.dat"). Names that
    // fail isSafeRelativeFileName (engine/core/SafePath.h) are refused with a log line.
    static std::optional<std::filesystem::path> dataFilePath(const std::string& name);
    static bool fileExists(const std::string& name);
    // Creates or replaces the file atomically (the old contents survive a failed write).
    static bool writeFile(const std::string& name, std::span<const uint8_t> bytes);
    static bool writeFile(const std::string& name, const std::string& text);
    // Whole contents, or nothing (logged) when missing or unreadable.
    static std::optional<std::vector<uint8_t>> readFile(const std::string& name);
    static bool deleteFile(const std::string& name);

    // --- links ---
    // Every link out of the game takes this one path. A link that passes isAllowedLink goes to
    // the parental gate (event "link.gate" {"url"}); only when the gate lets it through is it
    // recorded as "link.open" {"url"} and, when the system opener is on, given to the services'
    // opener (a failure is a warning). Without a gate every link is refused with a log line, so
    // a way out that forgets the gate opens nothing. Links open without asking only where direct
    // links are allowed: a scene holding a DirectLinks (fixture scenes) or setDirectLinks (unit
    // tests). True when the link went to the gate or was handed on.
    static bool openURL(const std::string& url);
    static bool isAllowedLink(const std::string& url);
    // The gate gets the link and an answer to call once: true opens the link, false drops it.
    // One question at a time: a link asked for while the gate is asking is refused.
    using LinkGate = std::function<void(const std::string& url, std::function<void(bool passed)> answer)>;
    // The game installs its own at start; {} = none. Returns the gate it replaces.
    static LinkGate setLinkGate(LinkGate gate);
    static bool linkGateAsking();         // the gate is up (ads step aside for it)
    static void setDirectLinks(bool on);  // unit tests only; cleared by Runtime::reset()
    // Off by default (headless runs, tests); the windowed game turns it on.
    static void setSystemLinkOpener(bool on);

    // --- quitting ---
    // Raises `quitting` (once per run), saves the key-value store, then asks the frame loop to
    // stop: the window loop and the harness read quitRequested().
    static void quit();
    static bool quitRequested();
    static Event<> quitting;

    // --- pausing ---
    // The app is paused or sent to the background (a phone's home button, a minimised window, a
    // hidden browser tab): raises `pausing` every time, recorded as the event "app.pause". The
    // system may end a paused app without another word, so listeners keep what must survive now.
    // A host calls this when its platform says so; nothing stops the frame loop.
    static void pause();
    static Event<> pausing;

    // --- network ---
    static NetworkReachability internetReachability();
    static void setInternetReachability(NetworkReachability r);  // `--offline`, tests
};

}  // namespace zen
