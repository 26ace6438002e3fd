// The one way the app writes files: saves, the key-value store, set-aside copies, appended logs.
// Neither function follows a symlink or opens anything but a regular file (a FIFO cannot hang
// them), new files are private to the user unless the caller says otherwise, and both are safe to
// call from any thread (they keep no state).
//
// writeFileAtomically replaces a file so that a crash or power loss leaves either the old
// contents or the new ones, never a mix: write a temporary file beside the target, flush it to
// disk, rename it over the target, then flush the directory so the rename itself is durable.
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
                         std::string* error, unsigned newFileMode = 0600);

// Appends to a regular file, creating it with `newFileMode` if missing. A symlink, FIFO, device
// or folder at `path` is refused with a reason and nothing is written.
bool appendToFile(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string* error,
                  unsigned newFileMode = 0600);

// Removes ".NAME.tmpXXXXXX" files that writeFileAtomically left in `dir` when it was killed
// mid-write, once older than a minute (younger ones may belong to a write in flight). Only those
// of `fileName` when it is given, else every one under `dir`. Returns how many went.
int removeStaleTemporaryFiles(const std::filesystem::path& dir, const std::string& fileName = {});

// How many files writeFileAtomically has replaced in this process (any thread): a host that
// must copy the data folder elsewhere (the browser's storage) watches it change.
uint64_t completedFileWrites();

}  // namespace zen
