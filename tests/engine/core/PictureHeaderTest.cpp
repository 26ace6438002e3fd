// The one picture-header probe: real headers give their sizes, broken ones a reason and no size.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/PictureHeader.h"

using namespace zen;

namespace {

// High byte first, the order PNG uses for lengths and sizes: 192 becomes 00 00 00 C0. The braces
// build the string from four characters, so zero bytes stay in it.
std::string be32(uint32_t v) {
    return {char(v >> 24), char((v >> 16) & 0xff), char((v >> 8) & 0xff), char(v & 0xff)};
}
// Low byte first, as GIF and BMP store their numbers: 900 is 0x0384 and becomes 84 03.
std::string le16(uint16_t v) {
    return {char(v & 0xff), char(v >> 8)};
}
// Low half first, then the high one. A height of -17 arrives as 0xFFFFFFEF and becomes EF FF FF
// FF.
std::string le32(uint32_t v) {
    return le16(static_cast<uint16_t>(v)) + le16(static_cast<uint16_t>(v >> 16));
}
// The width starts at byte 16 and the height at byte 20, so cutting the text to 20 bytes leaves a
// width without a height.
std::string png(uint32_t w, uint32_t h) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(w) + be32(h) +
           "\x08\x06\x00\x00\x00";
}
// The sizes are signed, and the casts keep the bits of a negative height, which is how a BMP says
// that its rows run from the top.
std::string bmp(int32_t w, int32_t h) {
    return "BM" + le32(0) + le32(0) + le32(54) + le32(40) + le32(static_cast<uint32_t>(w)) +
           le32(static_cast<uint32_t>(h)) + le16(1) + le16(32);
}
// A JPEG start, an APP0 segment, then a baseline frame header of the given size.
std::string jpeg(uint16_t w, uint16_t h) {
    // The segment length, 0x0010, counts its own two bytes but not the marker, so the next marker
    // comes 18 bytes after this one began. The explicit 9 keeps the zero bytes of the literal.
    const std::string app0 =
        std::string("\xFF\xE0\x00\x10JFIF\x00", 9) + std::string(9, '\0');  // 2 + 16 bytes
    // A JPEG frame header gives the height before the width: 640 by 480 is written as 01 E0 02 80.
    std::string sof = std::string("\xFF\xC0\x00\x11\x08", 5) + char(h >> 8) + char(h & 0xff) + char(w >> 8) +
                      char(w & 0xff) + std::string(12, '\x01');
    return std::string("\xFF\xD8", 2) + app0 + sof;
}
// A file that cannot be opened yields an empty string, which the probe refuses, so the caller's
// ASSERT_TRUE stops the test.
std::string fileText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(PictureHeaderTest, HeadersGiveTheirFormatAndSizeOrAReason) {
    struct Case {
        const char* what;
        std::string bytes;
        PictureFormat format;
        long w, h;          // when ok
        const char* error;  // nullptr: ok
    };
    // The count of 43 is needed because the bytes hold zeros, which would otherwise end the string
    // early. The literal is split before D because D is a hex digit and would be read as part of
    // the escape in front of it.
    const std::string gif1x1(
        "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00,"
        "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02"
        "D\x01\x00;",
        43);
    // In the GIF cases a frame bigger than the screen sets the answer, and a file that ends inside
    // a frame descriptor keeps the screen size. In the second-frame case the flag byte 0x81
    // announces 2^(1+1) = 4 local colours of 3 bytes, which are the 12 filler bytes; substr(0, 42)
    // drops the closing semicolon so that another frame can follow.
    const Case cases[] = {
        {"png", png(192, 64), PictureFormat::PNG, 192, 64, nullptr},
        {"png declaring 60000 (sizes are the callers' limits)", png(60000, 60000), PictureFormat::PNG, 60000,
         60000, nullptr},
        {"png cut inside its IHDR", png(4, 4).substr(0, 20), PictureFormat::PNG, 0, 0,
         "PNG without its IHDR header"},
        {"png signature, another chunk first",
         std::string("\x89PNG\r\n\x1a\n", 8) + be32(4) + "tEXt" + be32(5) + be32(5), PictureFormat::PNG, 0, 0,
         "PNG without its IHDR header"},
        {"gif", gif1x1, PictureFormat::GIF, 1, 1, nullptr},
        {"gif cut short", "GIF87a\x05", PictureFormat::GIF, 0, 0, "truncated GIF header"},
        // The decoder allocates each frame at its own size, not the logical screen's.
        {"gif frame larger than its screen",
         "GIF89a" + le16(16) + le16(16) + std::string("\0\0\0", 3) + "!" +
             std::string("\xf9\x04\0\0\0\0\0", 7) + "," + le16(0) + le16(0) + le16(20000) + le16(20000) +
             std::string("\0\x02\x02"
                         "D\x01\0;",
                         8),
         PictureFormat::GIF, 20000, 20000, nullptr},
        {"gif second frame larger, local colour table before it",
         gif1x1.substr(0, 42) + "," + le16(0) + le16(0) + le16(3) + le16(900) + "\x81" +
             std::string(12, 'c') +
             std::string("\x02\x02"
                         "D\x01\0;",
                         6),
         PictureFormat::GIF, 3, 900, nullptr},
        {"gif cut inside its frame descriptor", "GIF89a" + le16(5) + le16(6) + std::string("\0\0\0,\0\0", 6),
         PictureFormat::GIF, 5, 6, nullptr},
        {"bmp", bmp(33, 17), PictureFormat::BMP, 33, 17, nullptr},
        {"bmp rows top first", bmp(33, -17), PictureFormat::BMP, 33, 17, nullptr},
        {"jpeg after its APP0", jpeg(640, 480), PictureFormat::JPEG, 640, 480, nullptr},
        {"jpeg without a frame", std::string("\xFF\xD8\xFF\xE0\x00\x10", 6) + std::string(14, '\0'),
         PictureFormat::JPEG, 0, 0, "JPEG without a readable frame header"},
        {"jpeg with a zero segment length",
         std::string("\xFF\xD8\xFF\xE0\x00\x00", 6) + std::string(14, '\0'), PictureFormat::JPEG, 0, 0,
         "JPEG without a readable frame header"},
        {"svg width and height", R"(<?xml version="1.0"?><svg xmlns="x" width="120" height="130.4px">)",
         PictureFormat::SVG, 120, 130, nullptr},
        {"svg viewBox when the size is in percent",
         "<svg width=\"100%\"\theight='50%' viewBox=\"0 0 300,150\">", PictureFormat::SVG, 300, 150, nullptr},
        {"svg too large", R"(<svg width="1e30" height="10"/>)", PictureFormat::SVG, 0, 0,
         "SVG size out of range"},
        {"svg no size", "<svg>", PictureFormat::SVG, 0, 0, "SVG has no usable width/height or viewBox"},
        {"svg never closed", "<svg width=\"1\"", PictureFormat::SVG, 0, 0, "unterminated <svg> element"},
        {"empty", "", PictureFormat::Unknown, 0, 0, "not a PNG, JPEG, GIF, BMP or SVG picture"},
        {"text", "hello", PictureFormat::Unknown, 0, 0, "not a PNG, JPEG, GIF, BMP or SVG picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PictureHeader h;
        h.width = 7;  // a failed probe leaves no stale size behind
        std::string error;
        EXPECT_EQ(probePictureHeader(c.bytes, h, error), c.error == nullptr);
        // The format is checked for failures too: a picture that is recognised but broken still
        // names its format, with a size of 0 by 0.
        EXPECT_EQ(h.format, c.format);
        EXPECT_EQ(h.width, c.w);
        EXPECT_EQ(h.height, c.h);
        if (c.error) {
            EXPECT_EQ(error, c.error);
        }
    }
}

TEST(PictureHeaderTest, ShippedPicturesGiveTheSizesTheirFilesDeclare) {
    const std::filesystem::path content = std::filesystem::path(ZEN_SOURCE_DIR) / "content" / "pictures";
    PictureHeader h;
    std::string error;
    ASSERT_TRUE(probePictureHeader(fileText(content / "promo" / "app_star.png"), h, error)) << error;
    EXPECT_EQ(h.format, PictureFormat::PNG);
    EXPECT_EQ(h.width, 192);
    EXPECT_EQ(h.height, 192);
    ASSERT_TRUE(probePictureHeader(fileText(content / "apple.svg"), h, error)) << error;
    EXPECT_EQ(h.format, PictureFormat::SVG);
    EXPECT_EQ(h.width, 120);
    EXPECT_EQ(h.height, 130);
}
