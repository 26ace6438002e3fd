// The analytics SDK ("Statly"): a dependency check, a collection switch and events with text or
// number parameters. Game code includes only this header; the app installs an implementation.
// Until one is installed events go nowhere and the dependency check never answers.
//
// The dependency check's continuation runs on a worker thread, as on a device: it must not
// touch scene objects or the log (hand the work to zen::MainThread::post).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace statly {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther
};
const char* name(DependencyStatus s);

// Predefined names of the SDK's own events and parameters.
inline constexpr const char* kEventLevelStart = "levelStart";
inline constexpr const char* kEventLevelEnd = "levelEnd";
inline constexpr const char* kParameterLevel = "level";
inline constexpr const char* kParameterLevelName = "levelName";

struct Parameter {
    std::string name;
    std::string text;
};

// The SDK's application handle.
struct App {
    std::string name = "[DEFAULT]";
};

class Analytics {
  public:
    virtual ~Analytics() = default;
    // Asynchronous; `done` runs on a worker thread.
    virtual void checkAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual std::shared_ptr<App> defaultApp() = 0;
    virtual void setCollectionEnabled(bool on) = 0;
    // Whether events may carry the device's advertising identifier (the SDK's default: yes).
    virtual void setAdvertisingIdCollection(bool on) = 0;
    virtual void logEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;
    virtual void logEvent(const std::string& name, const std::string& parameter, double value) = 0;
};

Analytics& analytics();
void setAnalytics(std::unique_ptr<Analytics> implementation);

}  // namespace statly
