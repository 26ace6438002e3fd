/*
 * Gives access to the ad network through one slot and turns its enums into fixed text. network()
 * and setNetwork() go through the same Slot type, so they must keep using that alias to reach the
 * same service. NoNetwork, the slot's second type, overrides the whole interface with empty
 * bodies, so callers need no special case, but a caller waiting for its listener needs its own
 * time limit. The name() overloads don't touch the slot and work before anything is installed.
 */
#include "sdk/orbi/OrbiAds.h"

#include "sdk/common/ServiceSlot.h"

namespace orbi {

namespace {

// No SDK installed: initialisation never completes; loads and shows go unanswered.
class NoNetwork final : public Network {
  public:
    void setMetaData(const MetaData&) override {}
    void initialize(const std::string&, bool, InitializationListener*) override {}
    // Stays false even after initialize(), so code that polls this before loading keeps waiting.
    bool isInitialized() const override { return false; }
    void load(const std::string&, LoadListener*) override {}
    void show(const std::string&, ShowListener*) override {}
    // load() and show() above keep no listener pointer, so there is nothing to withdraw.
    void forget(const void*) override {}
};

using Slot = sdk::ServiceSlot<Network, NoNetwork>;

}  // namespace

Network& network() {
    return Slot::get();
}

// The caller gives up ownership here; its pointer is empty afterwards.
void setNetwork(std::unique_ptr<Network> implementation) {
    Slot::install(std::move(implementation));
}

// The switch has no default, which lets the compiler warn when an enumerator is added without a
// text. The return after it covers values cast from outside the enum.
const char* name(InitializationError e) {
    switch (e) {
        case InitializationError::Unknown:
            return "UNKNOWN";
        case InitializationError::InternalError:
            return "INTERNAL_ERROR";
        case InitializationError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case InitializationError::AdBlockerDetected:
            return "AD_BLOCKER_DETECTED";
    }
    return "UNKNOWN";
}

const char* name(LoadError e) {
    switch (e) {
        case LoadError::Unknown:
            return "UNKNOWN";
        // The text differs from the enumerator's name, so it can't be derived from it.
        case LoadError::Initialization:
            return "INITIALIZE_FAILED";
        case LoadError::Internal:
            return "INTERNAL_ERROR";
        case LoadError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case LoadError::NoFill:
            return "NO_FILL";
        case LoadError::Timeout:
            return "TIMEOUT";
    }
    return "UNKNOWN";
}

const char* name(ShowError e) {
    switch (e) {
        case ShowError::Unknown:
            return "UNKNOWN";
        case ShowError::NotInitialized:
            return "NOT_INITIALIZED";
        case ShowError::NotReady:
            return "NOT_READY";
        case ShowError::VideoPlayerError:
            return "VIDEO_PLAYER_ERROR";
        case ShowError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case ShowError::NoConnection:
            return "NO_CONNECTION";
        case ShowError::AlreadyShowing:
            return "ALREADY_SHOWING";
        case ShowError::InternalError:
            return "INTERNAL_ERROR";
    }
    return "UNKNOWN";
}

const char* name(ShowCompletionState s) {
    switch (s) {
        case ShowCompletionState::Skipped:
            return "SKIPPED";
        case ShowCompletionState::Completed:
            return "COMPLETED";
        // A real state with the same text as the fallback below; the string alone can't tell the
        // two apart.
        case ShowCompletionState::Unknown:
            return "UNKNOWN";
    }
    return "UNKNOWN";
}

}  // namespace orbi
