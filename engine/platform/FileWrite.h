// The platform's one way to replace a file: temporary file, flush, rename over the target.
// Uses the shared writeFileAtomically once it exists in this folder; a local copy until then.
#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace zen::platform_detail {

bool writeAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string* error);

}  // namespace zen::platform_detail
