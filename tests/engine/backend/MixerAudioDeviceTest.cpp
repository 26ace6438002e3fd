#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <set>
#include <string>
#include <thread>

#include "engine/backend/MixerAudioDevice.h"
#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

using namespace zen;

namespace {

// A short mono 16-bit WAV tone written for the test.
void writeWav(const std::string& path, int samples) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    u32(36 + samples * 2);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(44100);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(samples * 2);
    for (int i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1))));
}

class EnvVar {
  public:
    EnvVar(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        if (had_) old_ = old;
        setenv(name, value, 1);
    }
    ~EnvVar() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    bool had_;
    std::string old_;
};

class MixerAudioDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        writeWav(root + "/tone.wav", 22050 * 2);
        std::ofstream(root + "/bad.wav") << "not a sound";
    }
    void TearDown() override { shutdownAudio(); }
    // One folder per test: ctest runs these tests side by side, and a clip rewritten while
    // another process loads it reads as broken there.
    zentest::TempDir tmp{"audio"};
    std::string root = tmp.str();
};

}  // namespace

TEST_F(MixerAudioDeviceTest, NoDeviceKeepsTheSilentOne) {
    EnvVar driver("SDL_AUDIODRIVER", "nonexistent");
    EXPECT_FALSE(installAudio(root));
    EXPECT_STREQ(audioDevice().name(), "silent");
    EXPECT_EQ(Log::lines().size(), 1u);
    EXPECT_TRUE(Log::contains("audio: no sound device, playing silently"));
    EXPECT_GT(audioDevice().play("tone.wav", 1, false), 0);  // the game still gets voices
}

TEST_F(MixerAudioDeviceTest, VoicesNameOneSoundEach) {
    EnvVar driver("SDL_AUDIODRIVER", "dummy");
    std::string why;
    auto dev = MixerAudioDevice::open(root, &why);
    if (!dev) GTEST_SKIP() << "dummy audio driver unavailable: " << why;

    int a = dev->play("tone.wav", 0.5f, true);
    ASSERT_GT(a, 0);
    EXPECT_TRUE(dev->playing(a));
    dev->stop(a);
    EXPECT_FALSE(dev->playing(a));
    int b = dev->play("tone.wav", 1, true);  // likely the same channel again
    ASSERT_GT(b, 0);
    EXPECT_NE(a, b);
    dev->stop(a);  // stale: must not stop b
    dev->setVolume(a, 0);
    EXPECT_TRUE(dev->playing(b));

    // More loops than the initial channels: the mixer grows.
    std::vector<int> voices;
    for (int i = 0; i < 40; ++i) voices.push_back(dev->play("tone.wav", 0.2f, true));
    for (int v : voices) EXPECT_TRUE(dev->playing(v)) << v;
    EXPECT_GE(dev->channelCount(), 41);

    // A clip that cannot load: no voice, one log line however often it is played.
    EXPECT_EQ(dev->play("bad.wav", 1, false), 0);
    EXPECT_EQ(dev->play("missing.ogg", 1, false), 0);
    EXPECT_EQ(dev->play("missing.ogg", 1, false), 0);
    EXPECT_EQ(Log::lines().size(), 2u);
    dev->playMusic("missing.ogg", 1, true);
    EXPECT_EQ(Log::lines().size(), 3u);
    dev->playMusic("tone.wav", 0.5f, true);
    EXPECT_TRUE(Mix_PlayingMusic());
    dev->stopMusic();
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(MixerAudioDeviceTest, ChannelsStopGrowingAtTheCap) {
    EnvVar driver("SDL_AUDIODRIVER", "dummy");
    auto dev = MixerAudioDevice::open(root);
    if (!dev) GTEST_SKIP() << "dummy audio driver unavailable";
    int first = dev->play("tone.wav", 0.1f, true), last = 0;
    for (int i = 0; i < MixerAudioDevice::kMaxChannels + 10; ++i) last = dev->play("tone.wav", 0.1f, true);
    EXPECT_EQ(dev->channelCount(), MixerAudioDevice::kMaxChannels);
    EXPECT_TRUE(dev->playing(last));  // the newest sound plays; the oldest gave way
    EXPECT_FALSE(dev->playing(first));
}

// Opened on a worker: what the game plays before the device is open waits for it; loops and
// music start when it opens, a one-shot asked for too long before does not, a stopped one not.
TEST_F(MixerAudioDeviceTest, WhatPlaysBeforeAWorkerOpenedTheDeviceStartsWhenItOpens) {
    EnvVar driver("SDL_AUDIODRIVER", "dummy");
    setAudioOpensOnWorker(true);
    startAudio(root);
    AudioDevice& waiting = audioDevice();
    EXPECT_STREQ(waiting.name(), "sdl_mixer");
    int stale = waiting.play("tone.wav", 1, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(MixerAudioDevice::kLateOneShotMs + 50));
    int loop = waiting.play("tone.wav", 0.5f, true), shot = waiting.play("tone.wav", 1, false);
    int stopped = waiting.play("tone.wav", 1, true);
    waiting.stop(stopped);
    waiting.setVolume(loop, 0.25f);
    waiting.playMusic("tone.wav", 0.5f, true);
    EXPECT_EQ(std::set<int>({stale, loop, shot, stopped}).size(), 4u);
    EXPECT_GT(std::min({stale, loop, shot, stopped}), 0);
    finishAudioStart(true);
    setAudioOpensOnWorker(false);
    auto* dev = dynamic_cast<MixerAudioDevice*>(&audioDevice());
    if (!dev) GTEST_SKIP() << "dummy audio driver unavailable: " << Log::lines().back().text;
    EXPECT_EQ(dev, &waiting);
    EXPECT_TRUE(dev->playing(loop));
    EXPECT_EQ(Mix_Volume(dev->channelOfVoice(loop), -1), MIX_MAX_VOLUME / 4);
    EXPECT_TRUE(dev->playing(shot));
    EXPECT_FALSE(dev->playing(stale));
    EXPECT_FALSE(dev->playing(stopped));
    EXPECT_TRUE(Mix_PlayingMusic());
    // Voices made from now on are new ones.
    int next = dev->play("tone.wav", 1, false);
    EXPECT_GT(next, std::max({stale, loop, shot, stopped}));
    EXPECT_TRUE(Log::lines().empty());
}

TEST_F(MixerAudioDeviceTest, AWorkerThatFindsNoDeviceLeavesTheSilentOneAndSaysSoOnce) {
    EnvVar driver("SDL_AUDIODRIVER", "nonexistent");
    setAudioOpensOnWorker(true);
    startAudio(root);
    EXPECT_GT(audioDevice().play("tone.wav", 1, true), 0);
    finishAudioStart(true);
    setAudioOpensOnWorker(false);
    EXPECT_STREQ(audioDevice().name(), "silent");
    EXPECT_EQ(Log::lines().size(), 1u);
    EXPECT_TRUE(Log::contains("audio: no sound device, playing silently"));
    finishAudioStart(true);  // nothing left to finish
    EXPECT_EQ(Log::lines().size(), 1u);
}

// The sound libraries' complaints are kept out of stderr while the worker looks for a device;
// the log's own lines meanwhile still reach the terminal.
TEST_F(MixerAudioDeviceTest, TheLogReachesTheTerminalWhileTheWorkerMutesStderr) {
    zentest::TempDir dir{"audio-terminal"};
    const std::string terminal = dir.str() + "/terminal.txt";
    std::fflush(stderr);
    const int saved = ::dup(2), file = ::open(terminal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    ::dup2(file, 2);
    ::close(file);
    std::promise<void> muted, logged;
    auto mutedNow = muted.get_future();
    auto loggedNow = logged.get_future().share();
    setAudioOpensOnWorker(true);
    startAudio(root, [&muted, loggedNow](std::string* why) {
        const int before = ::dup(2), null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 2);
        ::close(null);
        std::fputs("ALSA lib noise\n", stderr);
        muted.set_value();
        loggedNow.wait();
        ::dup2(before, 2);
        ::close(before);
        *why = "no card";
        return false;
    });
    mutedNow.wait();
    Log::setEcho(true);
    Log::warning("said while the device is looked for");
    logged.set_value();
    finishAudioStart(true);
    Log::setEcho(false);
    setAudioOpensOnWorker(false);
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::ifstream in(terminal);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("said while the device is looked for"), std::string::npos) << text;
    EXPECT_NE(text.find("audio: no sound device, playing silently (no card)"), std::string::npos) << text;
    EXPECT_EQ(text.find("ALSA lib"), std::string::npos) << text;
}
