// libFuzzer target for the scene save reader: any bytes must give a record or a reason, and a
// record that is read must survive being written and read again unchanged.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <stdexcept>

#include "game/persistence/LevelDataReader.h"
#include "game/persistence/LevelDataWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const LevelReadResult r = readLevelData(std::span(data, size));
    if (!r.ok()) {
        if (r.error.empty()) std::abort();
        return 0;
    }
    if (!r.error.empty()) std::abort();
    std::vector<uint8_t> bytes;
    try {
        bytes = writeLevelData(*r.record);
    } catch (const std::invalid_argument&) {
        return 0;  // per-object arrays of different lengths: readable, but not ours to write
    }
    const LevelReadResult again = readLevelData(bytes);
    if (!again.ok() || !(*again.record == *r.record)) std::abort();
    if (writeLevelData(*again.record) != bytes) std::abort();
    return 0;
}
