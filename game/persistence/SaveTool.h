// The support tool for scene files: a record as JSON and back. One key per member, in member
// order; floats as the shortest decimal that reads back as the same float32 (non-finite ones as
// the strings "NaN", "Infinity", "-Infinity"); missing strings as null.
#pragma once
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "game/persistence/MyLevelData.h"

class SaveTool {
  public:
    static std::string toJson(const MyLevelData& record);
    // Checks the shape, that members 1 to 8 have equal lengths and that every value fits its type.
    static std::optional<MyLevelData> fromJson(std::string_view text, std::string* error);

    // `zentavo save dump FILE` and `zentavo save build RECORD.json OUT.dat`: exit codes 0 or 1,
    // a one-line reason on `err` on failure. `build` leaves OUT untouched when it fails.
    static int dump(const std::filesystem::path& file, std::ostream& out, std::ostream& err);
    static int build(const std::filesystem::path& json, const std::filesystem::path& outFile,
                     std::ostream& err);
};
