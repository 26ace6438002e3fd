// A picture's format and declared size, read from its first bytes before any decoder runs: the
// sprite loader sizes sprites by it, and the texture cache and web pictures refuse by it what a
// small file claims would take gigabytes to decode.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace zen {

enum class PictureFormat { Unknown, PNG, JPEG, GIF, BMP, SVG };
const char* pictureFormatName(PictureFormat format);  // "PNG", ..., "" for Unknown

struct PictureHeader {
    PictureFormat format = PictureFormat::Unknown;  // set once recognised, even when the size is not usable
    long width = 0, height = 0;  // as declared; raster sizes are not range-checked (callers have limits)
};

// Rasterising an SVG beyond this on a side would take gigabytes: its size is refused here.
constexpr float kMaxSvgSide = 16384;
// An SVG's declared size is looked for in this much of its start.
constexpr size_t kSvgProbeBytes = 1 << 20;

// PNG (signature and IHDR), GIF, BMP, JPEG (walks the segments to the first frame header) and
// SVG (the root element's width and height in px or plain numbers, else its viewBox, rounded).
// False with a reason when the bytes are none of these or declare no usable size; `out.format`
// still says what was recognised.
bool probePictureHeader(std::string_view bytes, PictureHeader& out, std::string& error);

}  // namespace zen
