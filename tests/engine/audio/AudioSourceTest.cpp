/*
 * Plays clips in simulated time and compares two records of the result: the calls that reach the
 * audio device and the play and stop events in EventLog. The fixture writes two silent WAV files
 * into a temporary content root, loads them as clips and installs a device that appends to the
 * fixture's own list. Tests then move the clock with advance() or step(), so no real time or sound
 * is involved.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "tests/support/TempDir.h"

using namespace zen;
namespace fs = std::filesystem;

namespace {

// 8 kHz, 8-bit mono PCM: `seconds` of silence.
void writeWav(const fs::path& file, double seconds) {
    // One byte per sample and one channel make n both the sample count and the byte count: 0.5 s
    // gives 4000.
    uint32_t n = static_cast<uint32_t>(seconds * 8000);
    std::ofstream f(file, std::ios::binary);
    auto u32 = [&f](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&f](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size leaves out its own 8-byte header, so 36 is 4 for WAVE, 24 for the whole fmt
    // chunk and 8 for the data chunk's header. The integers go out in host byte order, which fits
    // the format on a little-endian host.
    f.write("RIFF", 4), u32(36 + n), f.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(8000), u32(8000),
        u16(1), u16(8), f.write("data", 4), u32(n);
    // 8-bit PCM is unsigned, so silence is the midpoint 0x80 and not zero.
    std::string body(n, '\x80');
    f.write(body.data(), n);
}

struct Call {
    std::string what;
    int voice;
    float volume;
};

class RecordingDevice final : public AudioDevice {
  public:
    // Not owned: the list must outlive the device, which is why the fixture swaps the device out
    // in TearDown.
    std::vector<Call>* calls;
    explicit RecordingDevice(std::vector<Call>* c) : calls(c) {}
    int play(const std::string& clip, float volume, bool loop) override {
        // Braced initialisers are evaluated left to right, so the voice is numbered here, from 1,
        // and the same number is returned. Volume is recorded as the device receives it, after the
        // source has applied its own scaling.
        calls->push_back({"play " + clip + (loop ? " loop" : ""), ++next_, volume});
        return next_;
    }
    void stop(int voice) override { calls->push_back({"stop", voice, 0}); }
    void setVolume(int voice, float v) override { calls->push_back({"volume", voice, v}); }
    void playMusic(const std::string&, float, bool) override {}
    void stopMusic() override {}
    const char* name() const override { return "recording"; }

  private:
    int next_ = 0;
};

struct AudioSourceTest : ::testing::Test {
    zentest::TempDir tmp{"audio"};
    // Initialised from tmp, so it must stay declared after it.
    fs::path dir = tmp.path();
    std::vector<Call> calls;
    std::shared_ptr<const AudioClip> half, fifth;

    void SetUp() override {
        fs::create_directories(dir / "sfx");
        writeWav(dir / "sfx/half.wav", 0.5);
        writeWav(dir / "sfx/fifth.wav", 0.2);
        Assets::setContentRoot(dir.string());
        // Every test reuses the same clip names under a new root, so the cache is emptied before
        // loading.
        Assets::clearCache();
        std::string err;
        half = AudioClip::load("sfx/half.wav", err);
        fifth = AudioClip::load("sfx/fifth.wav", err);
        ASSERT_TRUE(half && fifth) << err;
        setAudioDevice(std::make_unique<RecordingDevice>(&calls));
    }
    void TearDown() override {
        // The runtime is reset while the recording device and its list still exist; only then is
        // the device replaced, before the fixture's list is destroyed.
        Runtime::get().reset();
        setAudioDevice(std::make_unique<SilentAudioDevice>());
    }
    AudioSource* source(const std::string& name = "Speaker") {
        auto* s = GameObject::create(name)->addComponent<AudioSource>();
        s->playOnAwake = false;
        return s;
    }
    // Flattens each event to its type, its clip and optional flags, as in "sound.play sfx/half.wav
    // loop", so a whole history can be compared in order.
    std::vector<std::string> events() {
        std::vector<std::string> out;
        for (auto& e : EventLog::events())
            out.push_back(e.type + " " + e.data["clip"].get<std::string>() +
                          (e.data["oneShot"].get<bool>() ? " one" : "") +
                          (e.data["loop"].get<bool>() ? " loop" : ""));
        return out;
    }
};

}  // namespace

TEST_F(AudioSourceTest, IsPlayingFollowsTheClipLength) {
    AudioSource* s = source();
    s->clip = half;
    s->play();
    EXPECT_TRUE(s->isPlaying());
    Runtime::get().advance(0.4);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.4, 1e-3);
    // The total is now 0.55 s, past the clip's 0.5 s.
    Runtime::get().advance(0.15);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
    EXPECT_EQ(events(), (std::vector<std::string>{"sound.play sfx/half.wav"}));  // an ending records nothing

    s->loop = true;
    s->play();
    // Two full passes of 0.5 s fit into 1.3 s, which leaves the position at 0.3.
    Runtime::get().advance(1.3);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.3, 1e-3);
    s->loop = false;  // the current pass is the last
    // 0.2 s of the pass remained, so 0.25 s runs past its end. The device was told to loop this
    // voice and needs an explicit stop.
    Runtime::get().advance(0.25);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(calls.back().what, "stop");  // the device's loop is ended too
}

TEST_F(AudioSourceTest, OneShotsCountAsPlayingAndLayerOverTheMainClip) {
    AudioSource* s = source();
    s->volume = 0.5f;
    s->playOneShot(fifth, 0.5f);
    EXPECT_TRUE(s->isPlaying());
    // The source volume and the one-shot's own scale multiply: 0.5 * 0.5.
    EXPECT_FLOAT_EQ(calls.back().volume, 0.25f);
    Runtime::get().advance(0.1);
    s->clip = half;
    s->play();
    s->playOneShot(fifth);
    // At 0.25 s the first one-shot (0 to 0.2) is over, while the second (0.1 to 0.3) and the main
    // clip (0.1 to 0.6) still sound. The next advance reaches 0.65, past them all.
    Runtime::get().advance(0.15);  // the first one-shot has ended
    EXPECT_TRUE(s->isPlaying());
    Runtime::get().advance(0.4);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(events(), (std::vector<std::string>{"sound.play sfx/fifth.wav one", "sound.play sfx/half.wav",
                                                  "sound.play sfx/fifth.wav one"}));
}

TEST_F(AudioSourceTest, StopDisableAndDestroyCutOffAndRecord) {
    AudioSource* s = source("Room/Speaker");
    s->clip = half;
    s->loop = true;
    s->play();
    s->playOneShot(fifth);
    // A restart replaces only the main voice. The one-shot sounds on until stop(), which records
    // the main clip first and then the one-shot.
    s->play();  // restart: the old main voice is cut off
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(events(),
              (std::vector<std::string>{"sound.play sfx/half.wav loop", "sound.play sfx/fifth.wav one",
                                        "sound.stop sfx/half.wav loop", "sound.play sfx/half.wav loop",
                                        "sound.stop sfx/half.wav loop", "sound.stop sfx/fifth.wav one"}));
    EXPECT_EQ(EventLog::events()[0].data["source"], "Room/Speaker");
    s->stop();  // nothing sounding: nothing recorded
    EXPECT_EQ(EventLog::events().size(), 6u);

    EventLog::clear();
    s->play();
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->play();  // disabled: refused
    EXPECT_TRUE(Log::contains("is disabled and cannot play"));
    s->setEnabled(true);
    s->play();
    Runtime::get().destroy(&s->gameObject());
    Runtime::get().step();
    EXPECT_EQ(events(),
              (std::vector<std::string>{"sound.play sfx/half.wav loop", "sound.stop sfx/half.wav loop",
                                        "sound.play sfx/half.wav loop", "sound.stop sfx/half.wav loop"}));
    int stops = static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [](const Call& c) { return c.what == "stop"; }));
    // Clearing EventLog did not clear calls, so this counts the whole test: one stop for the
    // restart, two for stop(), one for disabling and one for destroying.
    EXPECT_EQ(stops, 5);
}

TEST_F(AudioSourceTest, PlayOnAwakeMuteAndVolumeFollowTheFields) {
    auto* g = GameObject::create("Music");
    // While the object is inactive the clip, loop and volume can be set before the source is
    // enabled. playOnAwake is left alone, so this also relies on its default being on.
    g->setActive(false);
    auto* s = g->addComponent<AudioSource>();
    s->clip = half;
    s->loop = true;
    s->volume = 0.8f;
    g->setActive(true);  // plays when enabled
    EXPECT_TRUE(s->isPlaying());
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].what, "play sfx/half.wav loop");
    EXPECT_FLOAT_EQ(calls[0].volume, 0.8f);
    s->mute = true;
    // A changed mute or volume field reaches the device during a step, not at the assignment.
    Runtime::get().step();
    EXPECT_EQ(calls.back().what, "volume");
    EXPECT_FLOAT_EQ(calls.back().volume, 0);
    EXPECT_TRUE(s->isPlaying());  // muted sources keep time
    s->mute = false;
    s->volume = 3;  // clamped
    Runtime::get().step();
    EXPECT_FLOAT_EQ(calls.back().volume, 1);

    auto* quiet = GameObject::create("Quiet")->addComponent<AudioSource>();  // no clip: nothing to play
    EXPECT_FALSE(quiet->isPlaying());
    quiet->playOneShot(nullptr);
    EXPECT_TRUE(Log::contains("one-shot without a clip"));
}
