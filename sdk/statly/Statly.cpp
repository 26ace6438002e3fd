/*
 * Holds the installed analytics service in a slot and names the dependency states. With the
 * fallback in place both logEvent() overloads discard their input and the collection switches
 * remember nothing, so settings made before setAnalytics() have to be made again afterwards.
 */
#include "sdk/statly/Statly.h"

#include "sdk/common/ServiceSlot.h"

namespace statly {

namespace {

// No SDK installed: the check never answers and events go nowhere.
class NoAnalytics final : public Analytics {
  public:
    // The continuation is destroyed without running, so any start-up work placed only inside it
    // does not happen.
    void checkAndFixDependencies(std::function<void(DependencyStatus)>) override {}
    // Null here means there is no application handle; callers must test the pointer before using
    // it.
    std::shared_ptr<App> defaultApp() override { return nullptr; }
    void setCollectionEnabled(bool) override {}
    void setAdvertisingIdCollection(bool) override {}
    void logEvent(const std::string&, const std::vector<Parameter>&) override {}
    void logEvent(const std::string&, const std::string&, double) override {}
};

using Slot = sdk::ServiceSlot<Analytics, NoAnalytics>;

}  // namespace

Analytics& analytics() {
    return Slot::get();
}

void setAnalytics(std::unique_ptr<Analytics> implementation) {
    Slot::install(std::move(implementation));
}

const char* name(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // A value outside the enum reads as unavailable, so it can't be mistaken for Available.
    return "UnavailableOther";
}

}  // namespace statly
