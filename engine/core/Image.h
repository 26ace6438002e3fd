// A picture in memory: RGBA, 8 bits a channel, rows top to bottom.
#pragma once
#include <cstdint>
#include <vector>

namespace zen {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    uint32_t version = 0;  // bumped when the pixels change, so a backend re-uploads
};

}  // namespace zen
