/*
 * Searches a parsed dump by walking its arrays in order and returning the first match. The find
 * functions hand out pointers into the caller's json, so that json must outlive them; object and
 * component wrap them and turn a miss into a test failure.
 */
#include "tests/support/DumpQuery.h"

#include <gtest/gtest.h>

namespace zentest {

using nlohmann::json;

namespace {
// Static, so the reference handed out after a miss stays valid.
const json& none() {
    static const json empty = json::object();
    return empty;
}
}  // namespace

const json* findObject(const json& snapshot, const std::string& path) {
    if (snapshot.contains("objects"))
        for (const json& o : snapshot["objects"])
            if (o.value("path", "") == path) return &o;
    return nullptr;
}

const json* findComponent(const json& object, const std::string& type) {
    if (object.contains("components"))
        for (const json& c : object["components"])
            if (c.value("type", "") == type) return &c;
    return nullptr;
}

const json& object(const json& snapshot, const std::string& path) {
    if (const json* o = findObject(snapshot, path)) return *o;
    // ADD_FAILURE does not stop the test, so something readable must still be returned.
    ADD_FAILURE() << "no object " << path << " in snapshot " << snapshot.value("label", "");
    return none();
}

const json& component(const json& object, const std::string& type) {
    if (const json* c = findComponent(object, type)) return *c;
    ADD_FAILURE() << "no " << type << " on " << object.value("path", "?");
    return none();
}

bool logged(const json& dump, const std::string& text) {
    if (dump.contains("log"))
        for (const json& l : dump["log"])
            if (l.value("text", "") == text) return true;
    return false;
}

bool logContains(const json& dump, const std::string& part) {
    if (dump.contains("log"))
        for (const json& l : dump["log"])
            if (l.value("text", "").find(part) != std::string::npos) return true;
    return false;
}

}  // namespace zentest
