// Broken and hostile asset files and names: each is refused with a reason (or read within what
// the file really holds), never read past, never sized in gigabytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Assets.h"
#include "engine/core/SafePath.h"

using namespace zen;
namespace fs = std::filesystem;

namespace {

std::string le32(uint32_t v) {
    return {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
}
std::string le16(uint16_t v) {
    return {char(v & 0xff), char(v >> 8)};
}
std::string be32(uint32_t v) {
    return {char(v >> 24), char((v >> 16) & 0xff), char((v >> 8) & 0xff), char(v & 0xff)};
}

// A mono 16-bit WAV whose header says what the caller wants, followed by `dataBytes` of silence.
std::string wav(uint32_t rate, uint32_t byteRate, uint32_t declaredData, size_t dataBytes) {
    std::string fmt = le16(1) + le16(1) + le32(rate) + le32(byteRate) + le16(2) + le16(16);
    return "RIFF" + le32(36 + static_cast<uint32_t>(dataBytes)) + "WAVE" + "fmt " + le32(16) + fmt + "data" +
           le32(declaredData) + std::string(dataBytes, '\0');
}

// An OGG page header (27 bytes, one segment) with the given granule position and payload.
std::string oggPage(uint64_t granule, const std::string& payload) {
    std::string h = "OggS";
    h += '\0';
    h += '\x02';
    h += le32(static_cast<uint32_t>(granule)) + le32(static_cast<uint32_t>(granule >> 32));
    h += le32(1) + le32(0) + le32(0);  // serial, sequence, checksum
    h += '\x01';
    h += static_cast<char>(payload.size());
    return h + payload;
}

std::string vorbisId(uint32_t rate) {
    std::string id = "\x01vorbis";
    id += le32(0);
    id += '\x02';  // channels
    id += le32(rate) + le32(0) + le32(0) + le32(0) + '\xb8' + '\x01';
    return id;
}

std::string pngHeader(uint32_t w, uint32_t h) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(w) + be32(h) +
           "\x08\x06\x00\x00\x00";
}

struct AssetsRobustnessTest : ::testing::Test {
    fs::path dir;
    std::string savedRoot;
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zen-assets-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        savedRoot = Assets::contentRoot();
        Assets::setContentRoot(dir.string());
    }
    void TearDown() override {
        Assets::setContentRoot(savedRoot);
        fs::remove_all(dir);
    }
    void write(const std::string& name, const std::string& bytes) {
        fs::create_directories((dir / name).parent_path());
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
};

}  // namespace

TEST_F(AssetsRobustnessTest, NamesThatLeaveTheContentFolderAreRefused) {
    write("inside.png", pngHeader(4, 4));
    write("sub/inside.wav", wav(8000, 16000, 1600, 1600));
    const std::string names[] = {"../inside.png",
                                 "sub/../../inside.png",
                                 "/etc/passwd",
                                 std::string("inside.png\0/../../x", 19),
                                 "sub\\..\\..\\inside.png",
                                 "sub\\inside.wav",
                                 ""};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(isSafeRelativePath(name));
        EXPECT_FALSE(Assets::exists(name));
        std::string error;
        EXPECT_EQ(Sprite::load(name, error), nullptr);
        EXPECT_EQ(error, "asset path must be relative to the content folder");
        error.clear();
        EXPECT_EQ(AudioClip::load(name, error), nullptr);
        EXPECT_EQ(error, "asset path must be relative to the content folder");
    }
    std::string error;
    EXPECT_NE(Sprite::load("inside.png", error), nullptr) << error;
    EXPECT_NE(AudioClip::load("sub/inside.wav", error), nullptr) << error;
}

TEST_F(AssetsRobustnessTest, BrokenPicturesAreRefusedWithAReason) {
    fs::create_directories(dir / "folder.png");
    fs::create_directories(dir / "folder.svg");
    struct Case {
        std::string name, bytes, error;
    };
    const Case cases[] = {
        {"empty.png", "", "not a PNG file"},
        {"truncated.png", pngHeader(4, 4).substr(0, 20), "not a PNG file"},
        {"huge.png", pngHeader(60000, 60000), "PNG size out of range"},
        {"zero.png", pngHeader(0, 10), "PNG size out of range"},
        {"enormous.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100000000" height="100000000"/>)",
         "SVG size out of range"},
        {"float.svg", R"(<svg width="1e30" height="10"/>)", "SVG size out of range"},
        {"infinite.svg", R"(<svg width="inf" height="infinity" viewBox="0 0 1e38 1e38"/>)",
         "SVG size out of range"},
        {"viewbox.svg", R"(<svg viewBox="0 0 100000 20"/>)", "SVG size out of range"},
        {"empty.svg", "", "not an SVG file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.name, c.bytes);
        std::string error;
        EXPECT_EQ(Sprite::load(c.name, error), nullptr);
        EXPECT_EQ(error, c.error);
    }
    for (const char* folder : {"folder.png", "folder.svg"}) {
        std::string error;
        EXPECT_EQ(Sprite::load(folder, error), nullptr) << folder;
        EXPECT_EQ(error, "cannot read file") << folder;
    }
    // The largest allowed sizes still load.
    write("big.svg", R"(<svg width="16384" height="2"/>)");
    std::string error;
    auto big = Sprite::load("big.svg", error);
    ASSERT_NE(big, nullptr) << error;
    EXPECT_EQ(big->pixelWidth, 16384);
}

TEST_F(AssetsRobustnessTest, SoundHeadersThatLieAreReadByWhatTheFileHolds) {
    fs::create_directories(dir / "folder.wav");
    std::string error;
    EXPECT_EQ(AudioClip::load("folder.wav", error), nullptr);
    EXPECT_EQ(error, "cannot read file");

    write("zero_rate.wav", wav(8000, 0, 1600, 1600));
    EXPECT_EQ(AudioClip::load("zero_rate.wav", error), nullptr);
    EXPECT_NE(error.find("zero byte rate"), std::string::npos) << error;

    // Claims 4 GB of samples but holds one second.
    write("liar.wav", wav(8000, 16000, 0xFFFFFFF0u, 16000));
    auto liar = AudioClip::load("liar.wav", error);
    ASSERT_NE(liar, nullptr) << error;
    EXPECT_DOUBLE_EQ(liar->length, 1.0);

    // The last page carries "no granule" (all ones): the length comes from the page before it.
    write("open_end.ogg", oggPage(0, vorbisId(1000)) + oggPage(2500, std::string(10, 'x')) +
                              oggPage(~uint64_t(0), std::string(10, 'y')));
    auto ogg = AudioClip::load("open_end.ogg", error);
    ASSERT_NE(ogg, nullptr) << error;
    EXPECT_DOUBLE_EQ(ogg->length, 2.5);

    write("zero_rate.ogg", oggPage(0, vorbisId(0)) + oggPage(100, "x"));
    EXPECT_EQ(AudioClip::load("zero_rate.ogg", error), nullptr);
    EXPECT_EQ(error, "OGG Vorbis with a zero sample rate");
}
