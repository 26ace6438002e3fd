// Broken and hostile asset files and names: each is refused with a reason (or read within what
// the file really holds), never read past, never sized in gigabytes.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/SafePath.h"
#include "tests/support/TempDir.h"

using namespace zen;
namespace fs = std::filesystem;

namespace {

// Least significant byte first, as RIFF and Ogg store their numbers: 8000 (0x1f40) becomes 40 1f
// 00 00.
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
    // Format 1 (PCM), one channel, the two rates, 2 bytes a frame and 16 bits a sample: 16 bytes,
    // the chunk size written before it.
    std::string fmt = le16(1) + le16(1) + le32(rate) + le32(byteRate) + le16(2) + le16(16);
    // The 36 is what follows the RIFF size apart from samples: 4 for WAVE, 8 + 16 for the fmt
    // chunk and 8 for the data chunk's own header. This size is counted from the bytes really
    // written, so `declaredData` can disagree with the file on its own.
    return "RIFF" + le32(36 + static_cast<uint32_t>(dataBytes)) + "WAVE" + "fmt " + le32(16) + fmt + "data" +
           le32(declaredData) + std::string(dataBytes, '\0');
}

// An OGG page header (27 bytes, one segment) with the given granule position and payload.
std::string oggPage(uint64_t granule, const std::string& payload) {
    // The single segment's length goes into one byte, and in Ogg a value of 255 means that the
    // packet continues. Keep payloads below 255 bytes; the longest one used here is the 30 bytes
    // of vorbisId.
    std::string h = "OggS";
    // Appended as a char, since a string literal holding only a NUL would add nothing.
    h += '\0';
    h += '\x02';
    // The 64-bit position goes in low half first, which together with le32 makes it little-endian
    // throughout: 2500 gives c4 09 and six zero bytes.
    h += le32(static_cast<uint32_t>(granule)) + le32(static_cast<uint32_t>(granule >> 32));
    h += le32(1) + le32(0) + le32(0);  // serial, sequence, checksum
    h += '\x01';
    h += static_cast<char>(payload.size());
    return h + payload;
}

// Only the first of the three header packets that a Vorbis stream needs before its sound, so a
// decoder can learn the rate and channels but has no codebooks to decode with.
std::string vorbisId(uint32_t rate) {
    std::string id = "\x01vorbis";
    id += le32(0);
    id += '\x02';  // channels
    id += le32(rate) + le32(0) + le32(0) + le32(0) + '\xb8' + '\x01';
    return id;
}

// A real sound file written by libsndfile: `frames` of noise.
std::string soundFile(int format, int rate, int channels, int frames) {
    // mkstemp makes the file under a name of its own, and libsndfile then opens it again by that
    // name. A failure to create or open it gives an empty string, which callers have to check for
    // if they need real sound.
    char name[] = "/tmp/zen-sound-XXXXXX";
    const int fd = ::mkstemp(name);
    if (fd < 0) return {};
    ::close(fd);
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    std::string bytes;
    if (SNDFILE* f = sf_open(name, SFM_WRITE, &info)) {
        // Noise, so that a compressed stream is mostly sound, not its set-up header.
        std::vector<float> samples(static_cast<size_t>(frames) * channels);
        // The fixed seed gives the same samples on every run, and unsigned overflow wraps by
        // definition. Fifteen bits of the state are scaled to -0.5 up to just under 0.5, so no
        // sample clips.
        uint32_t x = 1;
        for (float& v : samples) {
            x = x * 1103515245u + 12345u;
            v = static_cast<float>((x >> 16) & 0x7fff) / 32768.0f - 0.5f;
        }
        // Counts frames, not single values: a stereo file of 4410 frames takes 8820 floats, which
        // is why the vector is sized by both numbers.
        sf_writef_float(f, samples.data(), frames);
        // Closing comes before reading back, because libsndfile completes the header and writes
        // out the last compressed data only then.
        sf_close(f);
        std::ifstream in(name, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ::unlink(name);
    return bytes;
}
std::string vorbisFile(int rate, int channels, int frames) {
    return soundFile(SF_FORMAT_OGG | SF_FORMAT_VORBIS, rate, channels, frames);
}

// Has no pixel data at all. The path test still loads a 4 x 4 one as a sprite, so loading relies
// on the size in the header and does not decode the picture.
std::string pngHeader(uint32_t w, uint32_t h) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(w) + be32(h) +
           "\x08\x06\x00\x00\x00";
}

// The content root is shared by the whole process, so the old one is saved before each test and
// put back after it. Without that, later tests would look for their assets in this temporary
// folder.
struct AssetsRobustnessTest : ::testing::Test {
    zentest::TempDir tmp{"assets"};
    fs::path dir = tmp.path();
    std::string savedRoot;
    void SetUp() override {
        savedRoot = Assets::contentRoot();
        Assets::setContentRoot(dir.string());
    }
    void TearDown() override { Assets::setContentRoot(savedRoot); }
    // Makes missing parent folders first, so a name such as sub/inside.wav works, and replaces a
    // file that already has the name.
    void write(const std::string& name, const std::string& bytes) {
        fs::create_directories((dir / name).parent_path());
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
};

}  // namespace

TEST_F(AssetsRobustnessTest, NamesThatLeaveTheContentFolderAreRefused) {
    write("inside.png", pngHeader(4, 4));
    write("sub/inside.wav", wav(8000, 16000, 1600, 1600));
    // The explicit length of 19 keeps what follows the NUL; a C call given that name would stop at
    // inside.png, which exists. sub\inside.wav stays within the folder and names a real file once
    // its slash is turned, so the backslash alone must be enough for a refusal.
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
    // The same files load under their plain names, which shows that the refusals above come from
    // the names and not from the contents.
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
    // The truncated PNG keeps 20 bytes, up to the end of the width. viewbox.svg gives no width or
    // height, so its size has to come from the view box, where 100000 is out of range.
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
    // A folder with a picture's extension must fail as unreadable, not go on to the format check
    // and be reported as a bad PNG or SVG.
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

    // The byte rate is not what the length comes from (the samples are): a zero one changes
    // nothing. A zero sample rate is refused.
    write("zero_rate.wav", wav(8000, 0, 1600, 1600));
    auto zero = AudioClip::load("zero_rate.wav", error);
    ASSERT_NE(zero, nullptr) << error;
    // 1600 bytes at 2 bytes a sample are 800 samples, and 800 / 8000 is 0.1 seconds.
    EXPECT_DOUBLE_EQ(zero->length, 0.1);
    write("no_rate.wav", wav(0, 0, 1600, 1600));
    EXPECT_EQ(AudioClip::load("no_rate.wav", error), nullptr);
    // Compares the start only, so the detail after the colon may vary.
    EXPECT_EQ(error.rfind("not a readable WAV or OGG Vorbis file: ", 0), 0u) << error;

    // Claims 4 GB of samples but holds one second.
    write("liar.wav", wav(8000, 16000, 0xFFFFFFF0u, 16000));
    auto liar = AudioClip::load("liar.wav", error);
    ASSERT_NE(liar, nullptr) << error;
    EXPECT_DOUBLE_EQ(liar->length, 1.0);

    // An OGG Vorbis stream cut short: its length is what its pages still hold.
    const std::string whole = vorbisFile(8000, 1, 80000);
    // The whole stream lasts 80000 / 8000 = 10 seconds. Compressed sound does not spread evenly
    // over its bytes, so three quarters of them give no exact length and the checks below use a
    // range.
    write("cut.ogg", whole.substr(0, whole.size() * 3 / 4));
    auto cut = AudioClip::load("cut.ogg", error);
    ASSERT_NE(cut, nullptr) << error;
    EXPECT_GT(cut->length, 2.0);
    EXPECT_LT(cut->length, 10.0);

    // Pages with nothing a decoder can read (no Vorbis set-up) are no sound.
    for (const std::string& bytes : {oggPage(0, vorbisId(0)) + oggPage(100, "x"),
                                     oggPage(0, vorbisId(1000)) + oggPage(2500, std::string(10, 'x')) +
                                         oggPage(~uint64_t(0), std::string(10, 'y'))}) {
        write("fake.ogg", bytes);
        // Both streams are written under one name, so the cache is emptied to make the second load
        // judge the new bytes. That stream has a rate of 1000 and a position of 2500, which would
        // pass for 2.5 seconds if the page headers alone were believed.
        Assets::clearCache();
        EXPECT_EQ(AudioClip::load("fake.ogg", error), nullptr);
        EXPECT_EQ(error.rfind("not a readable WAV or OGG Vorbis file: ", 0), 0u) << error;
    }
}

TEST_F(AssetsRobustnessTest, RealSoundsGiveTheirLengthsAndOtherKindsAreRefused) {
    struct Case {
        std::string name, bytes;
        double length;
        int frequency, channels;
    };
    const Case cases[] = {
        {"tone.wav", soundFile(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 11025), 0.5, 22050, 1},
        {"stereo.wav", soundFile(SF_FORMAT_WAV | SF_FORMAT_FLOAT, 44100, 2, 4410), 0.1, 44100, 2},
        {"tone.ogg", vorbisFile(8000, 1, 20000), 2.5, 8000, 1},
        {"stereo.ogg", vorbisFile(22050, 2, 22050), 1.0, 22050, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty string means that the sample file could not be made; stopping here keeps that
        // from looking like a loader failure.
        ASSERT_FALSE(c.bytes.empty());
        write(c.name, c.bytes);
        std::string error;
        auto clip = AudioClip::load(c.name, error);
        ASSERT_NE(clip, nullptr) << error;
        // Lengths are frames over rate, whatever the channel count: 4410 / 44100 is 0.1 for the
        // stereo file. The Vorbis lengths must be exact too, so padding from the codec's blocks
        // may not be counted.
        EXPECT_DOUBLE_EQ(clip->length, c.length);
        EXPECT_EQ(clip->frequency, c.frequency);
        EXPECT_EQ(clip->channels, c.channels);
    }
    // Kinds libsndfile reads but the game does not ship.
    write("tone.flac", soundFile(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 8000, 1, 800));
    write("tone.aiff", soundFile(SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 8000, 1, 800));
    // The error is the one for a wrong kind of file, not the "not a readable" one that damaged WAV
    // and OGG files get.
    for (const char* name : {"tone.flac", "tone.aiff"}) {
        std::string error;
        EXPECT_EQ(AudioClip::load(name, error), nullptr) << name;
        EXPECT_EQ(error, "not a WAV or OGG Vorbis file") << name;
    }
}
