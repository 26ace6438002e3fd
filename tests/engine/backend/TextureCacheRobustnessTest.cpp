// Picture files that are broken, hostile or outside the content folder: logged once, drawn as
// the placeholder, and never decoded into gigabytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/backend/OffscreenRenderer.h"
#include "engine/backend/TextureCache.h"
#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

using namespace zen;
namespace fs = std::filesystem;

namespace {

// Puts the most significant byte first, the order PNG uses for its lengths and sizes: 13 becomes
// 00 00 00 0d. The braced list of chars gives a string of exactly four bytes, so the zeros are
// kept.
std::string be32(uint32_t v) {
    return {char(v >> 24), char((v >> 16) & 0xff), char((v >> 8) & 0xff), char(v & 0xff)};
}

// The content folder sits one level below the temporary folder, which leaves room beside it for a
// file that exists but must not be reached. `tmp` has to stay declared before `dir`, whose
// initialiser reads it.
struct TextureCacheRobustnessTest : ::testing::Test {
    zentest::TempDir tmp{"textures"};
    fs::path dir = tmp.path();
    std::unique_ptr<OffscreenRenderer> target;
    void SetUp() override {
        fs::create_directories(dir / "content");
        target = OffscreenRenderer::create(16, 16, (dir / "content").string());
        ASSERT_TRUE(target);
    }
    void TearDown() override { target.reset(); }
    void write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
    // Asks the cache directly, with no runtime image and at scale 1, so the result can be compared
    // with the placeholder without drawing a frame.
    SDL_Texture* load(const std::string& path) {
        DrawTexture t{path, nullptr, 1};
        return target->renderer().textures().get(t);
    }
};

}  // namespace

TEST_F(TextureCacheRobustnessTest, HostilePicturesFallBackToThePlaceholderWithOneLine) {
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR";
    write(dir / "outside.png", png + be32(1) + be32(1));
    fs::create_directories(dir / "content" / "folder.png");
    write(dir / "content" / "empty.png", "");
    // Ends after the four bytes of the width, 20 bytes in, so the header has no height.
    write(dir / "content" / "truncated.png", png + be32(4));
    // A few bytes that would make the decoder ask for 60000 x 60000 x 4 bytes.
    write(dir / "content" / "claims_huge.png", png + be32(60000) + be32(60000) + "\x08\x06\x00\x00\x00");
    write(
        dir / "content" / "enormous.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100000000" height="100000000"><rect width="1" height="1"/></svg>)");
    struct Case {
        std::string path, reason;
    };
    // The first three names aim at outside.png by a parent step, an absolute path and backslashes.
    // Their reason differs from the one for an unreadable picture, which tells a refused path from
    // a file that was opened and rejected.
    const Case cases[] = {
        {"../outside.png", "not a path inside the content folder"},
        {(dir / "outside.png").string(), "not a path inside the content folder"},
        {"sub\\..\\..\\outside.png", "not a path inside the content folder"},
        {"folder.png", "not a file"},
        {"empty.png", "not a readable picture"},
        {"truncated.png", "not a readable picture"},
        {"claims_huge.png", "PNG picture of 60000x60000 pixels is larger than"},
        {"enormous.svg", "SVG size out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Log::clear();
        EXPECT_EQ(load(c.path), target->renderer().textures().placeholder());
        EXPECT_EQ(load(c.path), target->renderer().textures().placeholder());
        // Two loads must leave one line between them, so the second has to remember the failure.
        // ASSERT stops here when the log is empty, before the lines below index it.
        ASSERT_EQ(Log::lines().size(), 1u);
        EXPECT_EQ(Log::lines()[0].level, LogLevel::Error);
        EXPECT_NE(Log::lines()[0].text.find(c.reason), std::string::npos) << Log::lines()[0].text;
    }
}
