/*
 * Holds recorded events in one process-wide list, held with its clock and limit in function-local
 * statics.
 */
#include "engine/core/EventLog.h"

#include <functional>

namespace zen {

namespace {
std::function<double()>& clock() {
    static std::function<double()> c;
    return c;
}
std::vector<RecordedEvent>& list() {
    static std::vector<RecordedEvent> l;
    return l;
}
size_t& keep() {
    static size_t n = 0;
    return n;
}
}  // namespace

void EventLog::record(const std::string& type, nlohmann::json data) {
    auto& l = list();
    // With keep() at 1000, a record that finds 2000 entries drops the oldest 1001, and the push
    // brings the list back to 1000.
    if (keep() > 0 && l.size() >= 2 * keep())
        l.erase(l.begin(), l.begin() + static_cast<std::ptrdiff_t>(l.size() - keep() + 1));
    l.push_back({clock() ? clock()() : 0.0, type, std::move(data)});
}
void EventLog::setClock(std::function<double()> c) {
    clock() = std::move(c);
}
const std::vector<RecordedEvent>& EventLog::events() {
    // The reference is to the live list, so a later record() or clear() can invalidate its
    // elements.
    return list();
}
std::vector<RecordedEvent> EventLog::ofType(const std::string& type) {
    std::vector<RecordedEvent> out;
    for (auto& e : list())
        if (e.type == type) out.push_back(e);
    return out;
}
void EventLog::keepRecent(size_t events) {
    keep() = events;
}
void EventLog::clear() {
    list().clear();
}

}  // namespace zen
