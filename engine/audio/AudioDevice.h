// Where sound actually goes. The runtime's audio sources decide what plays and for how long
// (their "is playing" follows the clip's length even without a device); a device only makes
// it audible. The silent device is the headless default; the SDL_mixer one lives in the backend.
#pragma once
#include <memory>
#include <string>

namespace zen {

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // Starts `clip` (asset path under content/); returns a voice id > 0, or 0 if it cannot play.
    virtual int play(const std::string& clip, float volume, bool loop) = 0;
    virtual void stop(int voice) = 0;
    virtual void setVolume(int voice, float volume) = 0;
    virtual void playMusic(const std::string& clip, float volume, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual const char* name() const = 0;
};

class SilentAudioDevice final : public AudioDevice {
  public:
    int play(const std::string&, float, bool) override { return ++next_; }
    void stop(int) override {}
    void setVolume(int, float) override {}
    void playMusic(const std::string&, float, bool) override {}
    void stopMusic() override {}
    const char* name() const override { return "silent"; }

  private:
    int next_ = 0;
};

// The device in use for the process (silent until a backend installs another).
AudioDevice& audioDevice();
void setAudioDevice(std::unique_ptr<AudioDevice> device);

}  // namespace zen
