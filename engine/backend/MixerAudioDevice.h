// Sound through SDL_mixer: effects as cached chunks (WAV, OGG) on channels that grow as needed,
// music as one Mix_Music stream. A voice id names one playing sound (channel + generation), so
// stopping a voice whose channel has since been reused leaves the newer sound alone.
//
// installAudio() opens the sound device and installs this as zen::audioDevice(); without a
// device it logs one line and the silent device stays, so the game plays on. startAudio() does
// the same with the opening on a worker thread: finding no device can take SDL a tenth of a
// second (ALSA's device watcher is stopped between its naps), which a first frame need not wait
// for. Until the device is open it keeps what the game plays: loops and music start when it
// opens, a one-shot only if it was asked for in the last kLateOneShotMs.
#pragma once
#include <SDL_mixer.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace zen {

class MixerAudioDevice final : public AudioDevice {
  public:
    // Opens the device; null (with `error` set) if there is none.
    static std::unique_ptr<MixerAudioDevice> open(const std::string& contentRoot,
                                                  std::string* error = nullptr);
    ~MixerAudioDevice() override;

    int play(const std::string& clip, float volume, bool loop) override;
    void stop(int voice) override;
    void setVolume(int voice, float volume) override;
    void playMusic(const std::string& clip, float volume, bool loop) override;
    void stopMusic() override;
    const char* name() const override { return "sdl_mixer"; }

    bool playing(int voice) const;
    int channelOfVoice(int voice) const { return channelOf(voice); }  // -1 when not playing
    int channelCount() const { return static_cast<int>(voices_.size()); }

    static constexpr int kMaxChannels = 256;
    static constexpr uint64_t kLateOneShotMs = 300;

  private:
    friend void finishAudioStart(bool wait);
    friend void startAudio(const std::string& contentRoot, std::function<bool(std::string* why)> openMixer);
    struct Waiting {
        int voice = 0;
        std::string clip;
        float volume = 1;
        bool loop = false;
        uint64_t askedMs = 0;
    };

    explicit MixerAudioDevice(std::string root) : root_(std::move(root)) {}
    // The mixer is open: channels are made and what waited for it starts.
    void opened();
    int start(int voice, const std::string& clip, float volume, bool loop);
    int newVoice();
    Mix_Chunk* chunk(const std::string& clip);
    int freeChannel();
    int channelOf(int voice) const;  // -1 when the voice has ended or was replaced

    std::string root_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null for a clip that failed
    std::unordered_map<std::string, Mix_Music*> music_;
    std::vector<int> voices_;  // voice id last started on each channel
    int nextVoice_ = 0;
    bool open_ = true;  // false while a worker opens the mixer
    std::vector<Waiting> waiting_;
    std::optional<Waiting> waitingMusic_;
};

// Opens the SDL_mixer device and installs it; false (logged once) leaves the silent device.
bool installAudio(const std::string& contentRoot = "content");
// Where the platform lets a worker thread open the device (the desktop; a browser's audio must
// start on its main thread). Off by default: startAudio() is then installAudio().
void setAudioOpensOnWorker(bool on);
// Installs a device that keeps what the game plays and opens the mixer on a worker thread. SDL's
// video must be started already, and nothing may start or stop an SDL subsystem until
// finishAudioStart() has returned. The terminal still shows the log while the sound libraries'
// complaints are kept out of stderr.
// `openMixer` replaces the opening (tests): true once SDL_mixer is open, else false with why.
void startAudio(const std::string& contentRoot = "content",
                std::function<bool(std::string* why)> openMixer = {});
// On the main thread, every turn: once the worker is done (or, with `wait`, after waiting for
// it) the device starts what waited, or the line saying there is none is logged and the silent
// device put back.
void finishAudioStart(bool wait = false);
// Puts the silent device back (closing SDL_mixer); call before SDL_Quit.
void shutdownAudio();

}  // namespace zen
