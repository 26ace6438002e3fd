// Sound through SDL_mixer: effects as cached chunks (WAV, OGG) on channels that grow as needed,
// music as one Mix_Music stream. A voice id names one playing sound (channel + generation), so
// stopping a voice whose channel has since been reused leaves the newer sound alone.
//
// installAudio() opens the sound device and installs this as zen::audioDevice(); without a
// device it logs one line and the silent device stays, so the game plays on.
#pragma once
#include <SDL_mixer.h>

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
    int channelCount() const { return static_cast<int>(voices_.size()); }

    static constexpr int kMaxChannels = 256;

  private:
    explicit MixerAudioDevice(std::string root) : root_(std::move(root)) {}
    Mix_Chunk* chunk(const std::string& clip);
    int freeChannel();
    int channelOf(int voice) const;  // -1 when the voice has ended or was replaced

    std::string root_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null for a clip that failed
    std::unordered_map<std::string, Mix_Music*> music_;
    std::vector<int> voices_;  // voice id last started on each channel
    int nextVoice_ = 0;
};

// Opens the SDL_mixer device and installs it; false (logged once) leaves the silent device.
bool installAudio(const std::string& contentRoot = "content");
// Puts the silent device back (closing SDL_mixer); call before SDL_Quit.
void shutdownAudio();

}  // namespace zen
