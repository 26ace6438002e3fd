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
