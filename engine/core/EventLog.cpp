#include "engine/core/EventLog.h"

#include "engine/scene/Runtime.h"

namespace zen {

namespace {
std::vector<RecordedEvent>& list() {
    static std::vector<RecordedEvent> l;
    return l;
}
}  // namespace

void EventLog::record(const std::string& type, nlohmann::json data) {
    list().push_back({Runtime::get().time, type, std::move(data)});
}
const std::vector<RecordedEvent>& EventLog::events() {
    return list();
}
std::vector<RecordedEvent> EventLog::ofType(const std::string& type) {
    std::vector<RecordedEvent> out;
    for (auto& e : list())
        if (e.type == type) out.push_back(e);
    return out;
}
void EventLog::clear() {
    list().clear();
}

}  // namespace zen
