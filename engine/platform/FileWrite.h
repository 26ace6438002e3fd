// The platform's one way to replace a file: temporary file, flush, rename over the target.
#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace zen::platform_detail {

// Files the app keeps in its data directory are the player's own: private to the user.
constexpr unsigned kDataFileMode = 0600;

bool writeAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string* error,
                     unsigned newFileMode = 0644);

// True for names writeAtomically gives its temporary files: ".NAME.tmpXXXXXX".
bool isTemporaryFileName(const std::string& fileName);

}  // namespace zen::platform_detail
