#include "engine/platform/KeyValueStore.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Portable.h"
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

// Why prefs.json was not read, in the store's words.
std::string notReadBecause(const FileError& e) {
    switch (e.kind) {
        case FileError::Kind::Symlink:
            return "is a symbolic link, not a file";
        case FileError::Kind::NotAFile:
            return "is not a file";
        case FileError::Kind::TooLarge:
            return "is larger than " + byteSizeText(e.limit);
        default:
            return "cannot be read (" + (e.reason.empty() ? e.message() : e.reason) + ")";
    }
}

void load(Store& s) {
    s.loaded = true;
    s.dirty = false;
    s.unreadableFile = false;
    s.values.clear();
    if (!Platform::dataDirectoryUsable()) return;  // the run keeps its values in memory
    const std::string path = KeyValueStore::filePath();
    std::error_code ec;
    const auto type = std::filesystem::symlink_status(path, ec).type();
    if (type == std::filesystem::file_type::not_found) return;
    std::string why;
    std::optional<std::string> text;
    if (type == std::filesystem::file_type::directory)
        why = "is a folder";  // not ours to move: saving fails with a line instead
    else {
        // Not through a symlink, and never from a FIFO or a device.
        FileError error;
        text = readFileBounded(path, kMaxFileBytes, error, /*followSymlinks*/ false);
        if (!text) why = notReadBecause(error);
    }
    if (!text) {
        // What was not read is never replaced unseen: saving sets it aside first.
        s.unreadableFile = type != std::filesystem::file_type::directory;
        Log::error("key-value store: " + path + " " + why + "; starting empty (the file is kept)");
        return;
    }
    nlohmann::json j;
    JsonError parseError;
    if (!parseJson(*text, j, parseError) || !j.is_object()) {
        Log::error("key-value store: " + path + " is not a JSON object of values" +
                   (parseError ? " (" + parseError.message() + ")" : std::string()) +
                   "; starting empty (the file is kept)");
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
    return std::strtod(floatText(f).c_str(), nullptr);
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
    if (!Platform::dataDirectoryUsable()) return false;  // said once, when the directory was chosen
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
        // Nothing the player had is thrown away: what could not be read moves aside, for support,
        // beside any kept earlier. If it cannot be moved, nothing is written over it.
        std::error_code ec;
        std::string aside = path + ".corrupt";
        for (int n = 1; n < 100 && std::filesystem::symlink_status(aside, ec).type() !=
                                       std::filesystem::file_type::not_found;
             ++n)
            aside = path + ".corrupt." + std::to_string(n);
        ec.clear();
        if (std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found) {
            std::filesystem::rename(path, aside, ec);
            if (ec) {
                Log::error("key-value store: not saved: the unreadable " + path + " cannot be kept as " +
                           aside + " (" + ec.message() + ")");
                return false;
            }
            Log::warning("key-value store: the unreadable " + path + " is kept as " + aside);
        }
        s.unreadableFile = false;
    }
    if (!platform_detail::writeAtomically(
            path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), &error,
            platform_detail::kDataFileMode)) {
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
