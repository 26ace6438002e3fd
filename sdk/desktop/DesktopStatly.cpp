// The analytics SDK on the desktop: events as JSON lines in "analytics.jsonl" in the data
// directory (with a stand-in advertising identifier unless told not to collect it), and a
// dependency check that answers on a worker thread as the real one does.
#include <cstdio>
#include <thread>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "sdk/desktop/Desktop.h"
#include "sdk/desktop/Dispatcher.h"
#include "sdk/desktop/Simulation.h"
#include "sdk/statly/Statly.h"

namespace sdkdesktop {

namespace {

using nlohmann::json;

struct State {
    bool collection = true;     // on until switched off, as such SDKs ship
    bool advertisingId = true;  // so is the advertising identifier on every line
    bool writeFailed = false;
};

State& state() {
    static State s;
    return s;
}

statly::DependencyStatus statusNamed(const std::string& n) {
    for (int i = 1; i <= static_cast<int>(statly::DependencyStatus::UnavailableOther); ++i) {
        auto s = static_cast<statly::DependencyStatus>(i);
        if (n == statly::name(s)) return s;
    }
    return statly::DependencyStatus::UnavailableOther;
}

class DesktopStatly final : public statly::Analytics {
  public:
    void checkAndFixDependencies(std::function<void(statly::DependencyStatus)> done) override {
        zen::EventLog::record("analytics.checkDependencies", json::object());
        Answer a = Simulation::get().answer("statly.checkDependencies");
        if (a.outcome == Outcome::Never) return;
        auto status =
            a.outcome == Outcome::Failure ? statusNamed(a.error) : statly::DependencyStatus::Available;
        Dispatcher::get().after(a.delay, [status, done] {
            zen::EventLog::record("analytics.dependencies", {{"status", statly::name(status)}});
            if (!done) return;
            // The continuation runs on a thread of its own; joined at once so the frame it
            // answers in stays the same from run to run.
            std::thread worker([status, done] { done(status); });
            worker.join();
        });
    }
    std::shared_ptr<statly::App> defaultApp() override {
        static auto app = std::make_shared<statly::App>();
        return app;
    }
    void setAdvertisingIdCollection(bool on) override {
        zen::EventLog::record("analytics.advertisingId", {{"collected", on}});
        state().advertisingId = on;
    }
    void setCollectionEnabled(bool on) override {
        zen::EventLog::record("analytics.collection", {{"enabled", on}});
        state().collection = on;
    }
    void logEvent(const std::string& name, const std::vector<statly::Parameter>& parameters) override {
        json p = json::object();
        for (auto& x : parameters) p[x.name] = x.text;
        send(name, p);
    }
    void logEvent(const std::string& name, const std::string& parameter, double value) override {
        send(name, json{{parameter, value}});
    }

  private:
    static void send(const std::string& name, const json& params) {
        zen::EventLog::record("analytics.event", {{"name", name}, {"params", params}});
        if (!state().collection) return;
        json line = {{"time", zen::Runtime::get().time}, {"event", name}, {"params", params}};
        // The stand-in device's advertising identifier, where a device would attach its own.
        if (state().advertisingId) line["advertisingId"] = "6f1c0a52-desk-4d0b-9a1e-000000000000";
        if (!zen::Platform::dataDirectoryUsable()) return;  // said once, when it was chosen
        auto path = zen::Platform::dataFilePath("analytics.jsonl");
        const std::string text = line.dump() + "\n";
        std::string why = "no path";
        const bool ok =
            path && zen::appendToFile(
                        *path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), &why);
        if (!ok && !state().writeFailed) {
            state().writeFailed = true;
            zen::Log::error("analytics: cannot append to analytics.jsonl in the data directory: " + why);
        }
    }
};

}  // namespace

void resetStatly() {
    state() = State{};
}

void installStatly() {
    statly::setAnalytics(std::make_unique<DesktopStatly>());
}

}  // namespace sdkdesktop
