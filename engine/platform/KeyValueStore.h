// The persistent key-value store: int, float and string values by key, kept in one JSON file,
// "prefs.json" in the app's data directory, e.g. {"removeads": 1, "volume": 0.5, "name": "Mia"}.
// The JSON number kind is the value's type (1 is an int, 1.0 a float); a read of a key with
// another type returns the default.
//
// Loaded on first use. A corrupt or unreadable file logs an error and the store starts empty;
// that file is left as it is until a value is set (then save() replaces it). save() writes
// atomically and only when something changed; quitting saves too.
#pragma once
#include <string>

namespace zen {

class KeyValueStore {
  public:
    static int getInt(const std::string& key, int defaultValue = 0);
    static float getFloat(const std::string& key, float defaultValue = 0);
    static std::string getString(const std::string& key, const std::string& defaultValue = "");
    static void setInt(const std::string& key, int value);
    static void setFloat(const std::string& key, float value);  // non-finite values are refused
    static void setString(const std::string& key, const std::string& value);
    static bool hasKey(const std::string& key);
    static void deleteKey(const std::string& key);
    static void deleteAll();
    // Writes the file if anything changed since it was read or last written. False on failure
    // (logged); the values stay in memory and the old file stays on disk.
    static bool save();

    static std::string filePath();  // <data directory>/prefs.json
    // Forgets the in-memory values without saving; the next use reads the file again.
    static void unload();
};

}  // namespace zen
