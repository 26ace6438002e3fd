#include "engine/platform/KeyValueStore.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <variant>

#include "engine/core/Log.h"
#include "engine/platform/FileWrite.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"

namespace zen {

namespace {
using Value = std::variant<int, float, std::string>;
constexpr uintmax_t kMaxFileBytes = 16u << 20;

struct Store {
    bool loaded = false;
    bool dirty = false;
    bool unreadableFile = false;  // the file on disk could not be used; set it aside before replacing it
    std::map<std::string, Value> values;  // sorted: the file is the same for the same values
};
Store& store() {
    static Store s;
    return s;
}

void load(Store& s) {
    s.loaded = true;
    s.dirty = false;
    s.unreadableFile = false;
    s.values.clear();
    const std::string path = KeyValueStore::filePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    // Values the game keeps are small; a huge file (or a folder) is not ours to read whole.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxFileBytes) {
        Log::error("key-value store: " + path +
                   (ec ? " cannot be read (" + ec.message() + ")" : " is larger than 16 MiB") +
                   "; starting empty (the file is kept)");
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in || in.bad()) {
        Log::error("key-value store: cannot read " + path + "; starting empty");
        return;
    }
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::error("key-value store: " + path +
                   " is not a JSON object of values; starting empty (the file is kept)");
        s.unreadableFile = true;
        return;
    }
    for (auto& [key, v] : j.items()) {
        // An unsigned above INT64_MAX would wrap to a negative long long.
        if (v.is_number_integer() && !(v.is_number_unsigned() && v.get<uint64_t>() > INT32_MAX) &&
            v.get<long long>() >= INT32_MIN && v.get<long long>() <= INT32_MAX)
            s.values[key] = static_cast<int>(v.get<long long>());
        else if (v.is_number_float())
            s.values[key] = static_cast<float>(v.get<double>());
        else if (v.is_string())
            s.values[key] = v.get<std::string>();
        else
            Log::warning("key-value store: " + path + ": key \"" + key +
                         "\" has no int, float or string value; ignored");
    }
}

Store& ready() {
    Store& s = store();
    if (!s.loaded) load(s);
    return s;
}

template <class T>
T get(const std::string& key, T def) {
    Store& s = ready();
    auto it = s.values.find(key);
    if (it == s.values.end()) return def;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return def;
}

// The shortest decimal that reads back as the same float ("0.1", not 0.10000000149011612).
double shortest(float f) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::strtod(std::string(buf, r.ptr).c_str(), nullptr);
}

void set(const std::string& key, Value v) {
    Store& s = ready();
    s.values[key] = std::move(v);
    s.dirty = true;
}
}  // namespace

ZEN_ON_RESET(KeyValueStore_state) {
    KeyValueStore::unload();
}

std::string KeyValueStore::filePath() {
    return (std::filesystem::path(Platform::persistentDataPath()) / "prefs.json").string();
}

int KeyValueStore::getInt(const std::string& key, int d) {
    return get<int>(key, d);
}
float KeyValueStore::getFloat(const std::string& key, float d) {
    return get<float>(key, d);
}
std::string KeyValueStore::getString(const std::string& key, const std::string& d) {
    return get<std::string>(key, d);
}
void KeyValueStore::setInt(const std::string& key, int value) {
    set(key, value);
}
void KeyValueStore::setFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        Log::error("key-value store: \"" + key + "\" cannot hold a non-finite number");
        return;
    }
    set(key, value);
}
void KeyValueStore::setString(const std::string& key, const std::string& value) {
    set(key, value);
}
bool KeyValueStore::hasKey(const std::string& key) {
    return ready().values.count(key) > 0;
}
void KeyValueStore::deleteKey(const std::string& key) {
    Store& s = ready();
    if (s.values.erase(key)) s.dirty = true;
}
void KeyValueStore::deleteAll() {
    Store& s = ready();
    if (!s.values.empty()) s.dirty = true;
    s.values.clear();
}

bool KeyValueStore::save() {
    Store& s = store();
    if (!s.loaded || !s.dirty) return true;
    nlohmann::json j = nlohmann::json::object();
    for (auto& [key, v] : s.values) {
        if (auto* i = std::get_if<int>(&v))
            j[key] = *i;
        else if (auto* f = std::get_if<float>(&v))
            j[key] = shortest(*f);
        else
            j[key] = std::get<std::string>(v);
    }
    std::string text = j.dump(2) + "\n";
    std::string error;
    const std::string path = filePath();
    if (s.unreadableFile) {
        // Nothing the player had is thrown away: the unreadable file moves aside, for support.
        std::error_code ec;
        std::filesystem::rename(path, path + ".corrupt", ec);
        if (!ec) Log::warning("key-value store: the unreadable " + path + " is kept as " + path + ".corrupt");
        s.unreadableFile = false;
    }
    if (!platform_detail::writeAtomically(
            path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), &error)) {
        Log::error("key-value store: cannot write " + path + ": " + error);
        return false;
    }
    s.dirty = false;
    return true;
}

void KeyValueStore::unload() {
    Store& s = store();
    s.loaded = false;
    s.dirty = false;
    s.values.clear();
}

}  // namespace zen
