// The header probe and the decoder agree on real files of every raster format the game reads.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/PictureHeader.h"
#include "tests/support/TempDir.h"

using namespace zen;
namespace fs = std::filesystem;

namespace {
std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

TEST(PictureHeaderDecoderTest, ProbedSizesAreTheDecodedSizes) {
    zentest::TempDir dir;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 21, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 80, 40, 255));
    const fs::path bmp = dir.path() / "a.bmp", jpg = dir.path() / "a.jpg", png = dir.path() / "a.png";
    ASSERT_EQ(SDL_SaveBMP(s, bmp.c_str()), 0) << SDL_GetError();
    ASSERT_EQ(IMG_SaveJPG(s, jpg.c_str(), 80), 0) << IMG_GetError();
    ASSERT_EQ(IMG_SavePNG(s, png.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    for (const fs::path& file :
         {bmp, jpg, png, fs::path(ZEN_SOURCE_DIR) / "content/pictures/promo/app_ball.png"}) {
        SCOPED_TRACE(file.string());
        const std::string bytes = fileText(file);
        PictureHeader h;
        std::string error;
        ASSERT_TRUE(probePictureHeader(bytes, h, error)) << error;
        SDL_Surface* decoded = IMG_Load(file.c_str());
        ASSERT_NE(decoded, nullptr) << IMG_GetError();
        EXPECT_EQ(h.width, decoded->w);
        EXPECT_EQ(h.height, decoded->h);
        EXPECT_STREQ(pictureFormatName(h.format), file.extension() == ".bmp"   ? "BMP"
                                                  : file.extension() == ".jpg" ? "JPEG"
                                                                               : "PNG");
        SDL_FreeSurface(decoded);
    }
}

namespace {
// A one-frame GIF: the logical screen, then a frame of its own size at (0, 0), every pixel of
// colour 1. Each pixel is sent as a clear code and the pixel's code, so no code table grows.
std::string gif(uint16_t screenW, uint16_t screenH, uint16_t frameW, uint16_t frameH) {
    auto le16 = [](uint16_t v) { return std::string{char(v & 0xff), char(v >> 8)}; };
    std::string g = "GIF89a" + le16(screenW) + le16(screenH) + std::string("\x80\x00\x00", 3) +
                    std::string("\x00\x00\x00\xff\xff\xff", 6);  // two colours
    g +=
        "," + le16(0) + le16(0) + le16(frameW) + le16(frameH) + std::string(1, '\0') + std::string(1, '\x02');
    std::string data;
    uint32_t bits = 0;
    int count = 0;
    auto put = [&](uint32_t code) {  // 3-bit codes, least significant bit first
        bits |= code << count;
        count += 3;
        while (count >= 8) {
            data += char(bits & 0xff);
            bits >>= 8;
            count -= 8;
        }
    };
    for (int i = 0; i < frameW * frameH; ++i) put(4), put(1);
    put(5);
    if (count > 0) data += char(bits & 0xff);
    for (size_t at = 0; at < data.size(); at += 255) {
        const std::string block = data.substr(at, 255);
        g += char(block.size()) + block;
    }
    return g + std::string(1, '\0') + ";";
}
}  // namespace

// The decoder allocates for the frame when it is larger than the screen; the probe says so.
TEST(PictureHeaderDecoderTest, GifFrameLargerThanItsScreenIsTheDeclaredSize) {
    struct Case {
        uint16_t sw, sh, fw, fh;
    } cases[] = {{16, 16, 20, 24}, {30, 10, 12, 12}, {8, 8, 8, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sw) + "x" + std::to_string(c.sh) + " screen, frame " +
                     std::to_string(c.fw) + "x" + std::to_string(c.fh));
        const std::string bytes = gif(c.sw, c.sh, c.fw, c.fh);
        PictureHeader h;
        std::string error;
        ASSERT_TRUE(probePictureHeader(bytes, h, error)) << error;
        SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
        ASSERT_NE(decoded, nullptr) << IMG_GetError();
        EXPECT_GE(h.width, decoded->w);
        EXPECT_GE(h.height, decoded->h);
        EXPECT_EQ(h.width, std::max(c.sw, c.fw));
        EXPECT_EQ(h.height, std::max(c.sh, c.fh));
        SDL_FreeSurface(decoded);
    }
}
