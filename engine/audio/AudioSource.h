// A sound emitter on an object: one main clip (play/stop, optionally looping) plus any number
// of one-shots laid over it. What is sounding follows game time and the clips' real lengths,
// with or without an audio device, so isPlaying() means the same headless and with sound.
//
// Recorded in the EventLog: "sound.play" when a clip starts and "sound.stop" when a sounding
// clip is cut off (stop(), play() restarting the main clip, the source disabled or destroyed),
// each with {"source": object path, "clip": clip path, "oneShot": bool, "loop": bool}. A clip
// that simply ends records nothing: its end follows from its start and length.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/EnumNames.h"
#include "engine/scene/Component.h"

namespace zen {

// Which switch a source answers to: the music, or every other sound.
enum class AudioChannel { Effects, Music };
ZEN_ENUM_NAMES(AudioChannel, {"Effects", AudioChannel::Effects}, {"Music", AudioChannel::Music})

class AudioSource final : public Component {
    ZEN_COMPONENT(AudioSource, Component)
  public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float volume = 1;         // 0..1
    bool playOnAwake = true;  // plays `clip` whenever the source becomes enabled
    bool mute = false;        // silent, but time runs as usual
    AudioChannel channel = AudioChannel::Effects;

    // A muted channel silences all its sources at once, as `mute` does one; recorded as
    // "sound.channel" {"channel", "muted"} when it changes. Unmuted after Runtime::reset().
    static void setChannelMuted(AudioChannel c, bool muted);
    static bool channelMuted(AudioChannel c);

    // Restarts the main clip. Ignored (with a warning) while the source is disabled.
    void play();
    // Stops the main clip and every one-shot.
    void stop();
    void playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
    // The main clip or any one-shot still sounding.
    bool isPlaying() const;
    // Playback position of the main clip in seconds (0 when stopped).
    float time() const;

    void onEnable() override;
    void onDisable() override;
    bool wantsUpdate() const override { return false; }
    bool wantsContacts() const override { return false; }

    // Keeps device volumes in step and forgets ended voices (called by the audio system).
    void sync();

  private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double start = 0;
        int voice = 0;  // device voice id, 0 when the device could not play it
        float scale = 1;
        bool loop = false;
        bool deviceLoops = false;  // the device was told to loop it
        bool oneShot = false;
        float sentVolume = -1;
        bool sounding(double now) const;
    };
    void startVoice(Voice v);
    void cutOff(Voice& v);
    void record(const char* type, const Voice& v) const;
    void registerIfSounding();

    Voice main_;
    bool mainActive_ = false;
    std::vector<Voice> oneShots_;
    bool registered_ = false;
    bool playingState_ = false;  // for dumps, refreshed by sync()
};

}  // namespace zen
