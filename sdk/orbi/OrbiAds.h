// Ad network B ("Orbi"): placements identified by name, reported through listeners. Game code
// includes only this header; the app installs an implementation at start. Until one is
// installed nothing initialises and every load and show fails at once (reported to the
// listener on the next frame).
#pragma once
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace orbi {

enum class InitializationError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
enum class LoadError { Unknown, Initialization, Internal, InvalidArgument, NoFill, Timeout };
enum class ShowError {
    Unknown,
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,
    InternalError
};
enum class ShowCompletionState { Skipped, Completed, Unknown };

const char* name(InitializationError e);
const char* name(LoadError e);
const char* name(ShowError e);
const char* name(ShowCompletionState s);

class InitializationListener {
  public:
    virtual ~InitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(InitializationError error, const std::string& message) = 0;
};

class LoadListener {
  public:
    virtual ~LoadListener() = default;
    virtual void OnOrbiAdsAdLoaded(const std::string& placementId) = 0;
    virtual void OnOrbiAdsFailedToLoad(const std::string& placementId, LoadError error,
                                       const std::string& message) = 0;
};

class ShowListener {
  public:
    virtual ~ShowListener() = default;
    virtual void OnOrbiAdsShowFailure(const std::string& placementId, ShowError error,
                                      const std::string& message) = 0;
    virtual void OnOrbiAdsShowStart(const std::string& placementId) = 0;
    virtual void OnOrbiAdsShowClick(const std::string& placementId) = 0;
    virtual void OnOrbiAdsShowComplete(const std::string& placementId, ShowCompletionState state) = 0;
};

// A named set of entries handed to the network before it initialises (consent and the like).
class MetaData {
  public:
    using Value = std::variant<bool, double, std::string>;
    explicit MetaData(std::string category) : category_(std::move(category)) {}
    void set(const std::string& key, Value value) { entries_[key] = std::move(value); }
    const std::string& category() const { return category_; }
    const std::map<std::string, Value>& entries() const { return entries_; }

  private:
    std::string category_;
    std::map<std::string, Value> entries_;
};

// The network as a service: one installed implementation. Listeners must outlive their calls
// or be withdrawn with forget() (a behaviour being destroyed does this).
class Network {
  public:
    virtual ~Network() = default;
    virtual void setMetaData(const MetaData& meta) = 0;
    virtual void initialize(const std::string& gameId, bool testMode, InitializationListener* listener) = 0;
    virtual bool isInitialized() const = 0;
    virtual void load(const std::string& placementId, LoadListener* listener) = 0;
    virtual void show(const std::string& placementId, ShowListener* listener) = 0;
    // Drops every report still due to `listener`.
    virtual void forget(const void* listener) = 0;
};

Network& network();
void setNetwork(std::unique_ptr<Network> implementation);

}  // namespace orbi
