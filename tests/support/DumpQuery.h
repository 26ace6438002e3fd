// Looking things up in a `zentavo script` dump: a snapshot's objects by path, an object's
// components by type, the lines of its log.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace zentest {

// nullptr when the snapshot has no object at `path`, or the object no component of `type`.
const nlohmann::json* findObject(const nlohmann::json& snapshot, const std::string& path);
const nlohmann::json* findComponent(const nlohmann::json& object, const std::string& type);
// The same for a test that expects them there: a missing one fails the test and reads as {}.
const nlohmann::json& object(const nlohmann::json& snapshot, const std::string& path);
const nlohmann::json& component(const nlohmann::json& object, const std::string& type);
// Whether a line of the dump's log is `text` exactly, or contains `part`.
bool logged(const nlohmann::json& dump, const std::string& text);
bool logContains(const nlohmann::json& dump, const std::string& part);

}  // namespace zentest
