// Files written off the frame: the caller makes the bytes on the main thread, and the write with
// its flushes (writeFileAtomically) runs on one worker thread, in the order writes were queued, so
// a second save of a file waits for the first and lands after it. Off by default: headless runs
// and tests write at once, which keeps a run deterministic; the window's host turns it on.
#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zen::PendingWrites {

using Done = std::function<void(bool ok, const std::string& why)>;

// Replaces `path` with `bytes` (new files get `newFileMode`). Off: at once, and `done` runs before
// this returns. On: queued, and `done` runs on the main thread after the write, at the next frame
// or in waitForPending(), whichever comes first.
void write(std::filesystem::path path, std::vector<uint8_t> bytes, unsigned newFileMode, Done done = {});

// Turning it off first waits for what is queued.
void setBackground(bool on);
bool background();

// Blocks until every queued write is on disk (or failed), then runs their `done` here. Call it
// on the main thread before the app ends and before reading back a file a write may be making.
void waitForPending();
size_t pending();

}  // namespace zen::PendingWrites
