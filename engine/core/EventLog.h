// What the game did that a test or the automation dump wants to see, in order, with game time:
// sounds started and stopped, scene loads, links opened, analytics events, advertising calls.
#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace zen {

struct RecordedEvent {
    double time;
    std::string type;     // "sound.play", "sound.stop", "scene.load", "link.open", ...
    nlohmann::json data;  // fields of the event
};

class EventLog {
  public:
    static void record(const std::string& type, nlohmann::json data);
    // Where event times come from (the runtime sets its game time, as for the log).
    static void setClock(std::function<double()> clock);
    static const std::vector<RecordedEvent>& events();
    static std::vector<RecordedEvent> ofType(const std::string& type);
    static void clear();
    // Keep at least the last `events` events and at most twice as many (0: keep every event);
    // the windowed game plays for hours.
    static void keepRecent(size_t events);
    static constexpr size_t kLongRunEvents = 1000;
};

}  // namespace zen
