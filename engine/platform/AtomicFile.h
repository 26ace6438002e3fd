// Replaces a file so that a crash or power loss leaves either the old contents or the new ones,
// never a mix: write a temporary file beside the target, flush it to disk, rename it over the
// target, then flush the directory so the rename itself is durable.
#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace zen {

// On failure returns false, leaves any existing file untouched, removes the temporary file and,
// if `error` is given, says what went wrong. A regular file being replaced keeps its mode; a new
// file, or one replacing a symlink or anything else, gets `newFileMode`. A symlink at `path` is
// replaced itself, never written through.
bool writeFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                         std::string* error, unsigned newFileMode = 0644);

}  // namespace zen
