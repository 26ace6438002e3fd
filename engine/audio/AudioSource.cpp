/*
 * Tracks what each source is sounding by game time and passes the matching starts, stops and
 * volumes to the audio device. play() and playOneShot() fill a Voice and hand it to startVoice(),
 * which also puts the source on the AudioSystem's list. That system calls sync() on the listed
 * sources after each update, where ended voices are dropped and a source with nothing left takes
 * itself off the list. stop() and disabling cut voices off at once instead.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Runtime.h"

namespace zen {

namespace {

// Indexed by the AudioChannel value (Effects 0, Music 1), so a new channel needs a new entry here
// and in the reset below.
bool mutedChannels[2] = {false, false};

// Sources with something sounding; each frame their device volumes follow the fields and
// ended voices are dropped.
class AudioSystem final : public System {
  public:
    static AudioSystem& get() {
        static AudioSystem* s = [] {
            auto* sys = new AudioSystem();
            Runtime::get().addSystem(sys);
            return sys;
        }();
        return *s;
    }
    void add(AudioSource* s) { list_.emplace_back(s); }
    // Only blanks the entry: sync() calls this while afterUpdate() is walking the list, and
    // erasing would shift the entries still to be visited. afterUpdate() compacts the list once
    // the walk is over.
    void remove(AudioSource* s) {
        for (auto& r : list_)
            if (r.get() == s) r = nullptr;
    }
    void afterUpdate(float) override {
        size_t n = list_.size();
        for (size_t i = 0; i < n; ++i)
            if (AudioSource* s = list_[i].get()) s->sync();
        list_.erase(std::remove_if(list_.begin(), list_.end(), [](const Ref<AudioSource>& r) { return !r; }),
                    list_.end());
    }
    void reset() override { list_.clear(); }

  private:
    std::vector<Ref<AudioSource>> list_;
};

double now() {
    return Runtime::get().time;
}

}  // namespace

// The switches are process-wide statics that no source owns, so they have to be cleared
// explicitly.
ZEN_ON_RESET(AudioSource_channels) {
    mutedChannels[0] = mutedChannels[1] = false;
}

void AudioSource::setChannelMuted(AudioChannel c, bool muted) {
    bool& m = mutedChannels[static_cast<int>(c)];
    // Setting the state a channel already has records no event.
    if (m == muted) return;
    m = muted;
    EventLog::record("sound.channel",
                     {{"channel", c == AudioChannel::Music ? "Music" : "Effects"}, {"muted", muted}});
}

bool AudioSource::channelMuted(AudioChannel c) {
    return mutedChannels[static_cast<int>(c)];
}

ZEN_DEFINE_CLASS(AudioSource) {
    b.field("clip", &AudioSource::clip);
    b.field("loop", &AudioSource::loop);
    b.field("volume", &AudioSource::volume);
    b.field("playOnAwake", &AudioSource::playOnAwake);
    b.field("mute", &AudioSource::mute);
    b.field("channel", &AudioSource::channel);
    b.state("isPlaying", &AudioSource::playingState_);
    b.method("Play", &AudioSource::play);
    b.method("Stop", &AudioSource::stop);
}

bool AudioSource::Voice::sounding(double t) const {
    if (!clip || clip->length <= 0) return false;
    // A loop never ends by itself, while a missing or zero-length clip never sounds, even looped.
    // The small slack absorbs rounding: a 0.5 s clip whose elapsed time comes out as 0.4999999999
    // counts as ended.
    return loop || t - start < clip->length - 1e-9;
}

void AudioSource::record(const char* type, const Voice& v) const {
    EventLog::record(type, {{"source", gameObject().path()},
                            {"clip", v.clip ? v.clip->path : std::string()},
                            {"oneShot", v.oneShot},
                            {"loop", v.loop}});
}

// Needs a voice with a clip, which both callers check. If the device cannot play it and returns 0,
// the voice is still tracked, so its timing stays the same and only the device calls are skipped.
void AudioSource::startVoice(Voice v) {
    v.start = now();
    float vol = mute || channelMuted(channel) ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * v.scale;
    v.voice = audioDevice().play(v.clip->path, vol, v.loop);
    v.deviceLoops = v.loop;
    v.sentVolume = vol;
    // Has to come before the moves below, which empty v.
    record("sound.play", v);
    if (v.oneShot) {
        oneShots_.push_back(std::move(v));
    } else {
        main_ = std::move(v);
        mainActive_ = true;
    }
    playingState_ = true;
    registerIfSounding();
}

// A voice that has already run out gets neither a device stop nor an event. Clearing the clip
// makes sounding() false from then on.
void AudioSource::cutOff(Voice& v) {
    if (v.sounding(now())) {
        if (v.voice > 0) audioDevice().stop(v.voice);
        record("sound.stop", v);
    }
    v.voice = 0;
    v.clip = nullptr;
}

void AudioSource::registerIfSounding() {
    if (!registered_) {
        AudioSystem::get().add(this);
        registered_ = true;
    }
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        Log::warning("AudioSource on " + gameObject().path() + " is disabled and cannot play");
        return;
    }
    // Runs before the clip check, so play() with no clip set still ends the previous main clip.
    // One-shots are left alone.
    if (mainActive_) cutOff(main_);
    mainActive_ = false;
    if (!clip) return;
    Voice v;
    v.clip = clip;
    v.loop = loop;
    startVoice(std::move(v));
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Log::warning("AudioSource on " + gameObject().path() + ": one-shot without a clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::warning("AudioSource on " + gameObject().path() + " is disabled and cannot play");
        return;
    }
    Voice v;
    v.clip = std::move(oneShot);
    v.oneShot = true;
    // Only `volume` is clamped to 1, not the scale: volume 0.5 with scale 3 sends 1.5 to the
    // device. A negative scale becomes 0 and a non-finite one becomes 1.
    v.scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 1.0f;
    startVoice(std::move(v));
}

// The source stays on the system's list here; the next sync() finds nothing sounding and removes
// it.
void AudioSource::stop() {
    if (mainActive_) cutOff(main_);
    mainActive_ = false;
    for (auto& v : oneShots_) cutOff(v);
    oneShots_.clear();
    playingState_ = false;
}

// Worked out from the clock instead of playingState_, so the answer is right even between two
// syncs.
bool AudioSource::isPlaying() const {
    double t = now();
    if (mainActive_ && main_.sounding(t)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [t](const Voice& v) { return v.sounding(t); });
}

float AudioSource::time() const {
    double t = now();
    if (!mainActive_ || !main_.sounding(t)) return 0;
    double e = t - main_.start;
    // For a looped 2 s clip started at 1.0, time 6.5 gives 5.5 elapsed and a position of 1.5.
    return static_cast<float>(main_.loop ? std::fmod(e, main_.clip->length) : e);
}

void AudioSource::sync() {
    double t = now();
    if (mainActive_) {
        if (main_.loop != loop && main_.sounding(t)) {
            // Looping switched while sounding: the current pass decides the end from now on.
            double len = main_.clip->length;
            // Moves the start to the beginning of the current pass. A 2 s loop started at 0 and
            // switched off at 5 gets start 4, so it ends at 6 instead of counting as long over.
            if (main_.loop) main_.start = t - std::fmod(t - main_.start, len);
            main_.loop = loop;
        }
        if (!main_.sounding(t)) {
            // The device was told to loop this voice and would carry on after `loop` was switched
            // off, so it needs an explicit stop. One-shots are started unlooped and need none.
            if (main_.deviceLoops && main_.voice > 0) audioDevice().stop(main_.voice);
            mainActive_ = false;
        }
    }
    std::erase_if(oneShots_, [t](const Voice& v) { return !v.sounding(t); });
    auto follow = [this](Voice& v) {
        float vol = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * v.scale;
        // Sends a volume only when it differs from the last one sent, so a steady source costs no
        // device calls.
        if (vol != v.sentVolume && v.voice > 0) {
            audioDevice().setVolume(v.voice, vol);
            v.sentVolume = vol;
        }
    };
    if (mainActive_) follow(main_);
    for (auto& v : oneShots_) follow(v);
    playingState_ = mainActive_ || !oneShots_.empty();
    if (!playingState_ && registered_) {
        AudioSystem::get().remove(this);
        registered_ = false;
    }
}

void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    stop();
    // Leaves the list right away, without waiting for a sync().
    if (registered_) {
        AudioSystem::get().remove(this);
        registered_ = false;
    }
}

}  // namespace zen
