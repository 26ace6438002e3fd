#include "engine/backend/MixerAudioDevice.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"

namespace zen {

namespace {
int toMixVolume(float v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

namespace {
// The sound libraries under SDL (ALSA above all) write their own complaints to stderr while a
// device is probed; the reason that matters comes back through SDL's error and is logged once.
class QuietStderr {
  public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(2);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, 2);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, 2);
            ::close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};
}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::open(const std::string& contentRoot, std::string* error) {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (error) *error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioDevice> d(new MixerAudioDevice(contentRoot));
    d->voices_.assign(static_cast<size_t>(Mix_AllocateChannels(16)), 0);
    return d;
}

MixerAudioDevice::~MixerAudioDevice() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    for (auto& [path, m] : music_)
        if (m) Mix_FreeMusic(m);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioDevice::chunk(const std::string& clip) {
    auto [it, inserted] = chunks_.try_emplace(clip, nullptr);
    if (inserted) {
        std::string full = root_.empty() ? clip : root_ + "/" + clip;
        // SDL_mixer leaks the stream it was given on some decode errors; close it ourselves.
        SDL_RWops* rw = SDL_RWFromFile(full.c_str(), "rb");
        it->second = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
        if (rw)
            SDL_RWclose(rw);
        else
            SDL_SetError("no such file");
        if (!it->second) Log::error("audio: cannot load \"" + clip + "\": " + Mix_GetError());
    }
    return it->second;
}

int MixerAudioDevice::freeChannel() {
    int ch = Mix_GroupAvailable(-1);
    if (ch >= 0) return ch;
    int n = static_cast<int>(voices_.size());
    if (n < kMaxChannels) {
        int grown = Mix_AllocateChannels(std::min(kMaxChannels, std::max(8, n * 2)));
        voices_.resize(static_cast<size_t>(grown), 0);
        ch = Mix_GroupAvailable(-1);
        if (ch >= 0) return ch;
    }
    // All channels busy at the cap: the sound started first gives way (voice ids grow).
    ch = static_cast<int>(std::min_element(voices_.begin(), voices_.end()) - voices_.begin());
    if (ch >= 0 && ch < static_cast<int>(voices_.size())) {
        Mix_HaltChannel(ch);
        voices_[static_cast<size_t>(ch)] = 0;
        return ch;
    }
    return -1;
}

int MixerAudioDevice::channelOf(int voice) const {
    if (voice <= 0) return -1;
    for (size_t ch = 0; ch < voices_.size(); ++ch)
        if (voices_[ch] == voice) return Mix_Playing(static_cast<int>(ch)) ? static_cast<int>(ch) : -1;
    return -1;
}

int MixerAudioDevice::play(const std::string& clip, float volume, bool loop) {
    Mix_Chunk* c = chunk(clip);
    if (!c) return 0;
    int ch = freeChannel();
    if (ch < 0) return 0;
    Mix_Volume(ch, toMixVolume(volume));
    ch = Mix_PlayChannel(ch, c, loop ? -1 : 0);
    if (ch < 0) return 0;
    if (nextVoice_ == INT32_MAX) nextVoice_ = 0;
    voices_[static_cast<size_t>(ch)] = ++nextVoice_;
    return nextVoice_;
}

void MixerAudioDevice::stop(int voice) {
    int ch = channelOf(voice);
    if (ch >= 0) {
        Mix_HaltChannel(ch);
        voices_[static_cast<size_t>(ch)] = 0;
    }
}

void MixerAudioDevice::setVolume(int voice, float volume) {
    int ch = channelOf(voice);
    if (ch >= 0) Mix_Volume(ch, toMixVolume(volume));
}

bool MixerAudioDevice::playing(int voice) const {
    return channelOf(voice) >= 0;
}

void MixerAudioDevice::playMusic(const std::string& clip, float volume, bool loop) {
    auto [it, inserted] = music_.try_emplace(clip, nullptr);
    if (inserted) {
        std::string full = root_.empty() ? clip : root_ + "/" + clip;
        it->second = Mix_LoadMUS(full.c_str());
        if (!it->second) Log::error("audio: cannot load music \"" + clip + "\": " + Mix_GetError());
    }
    if (!it->second) return;
    Mix_VolumeMusic(toMixVolume(volume));
    Mix_PlayMusic(it->second, loop ? -1 : 1);
}

void MixerAudioDevice::stopMusic() {
    Mix_HaltMusic();
}

bool installAudio(const std::string& contentRoot) {
    std::string why;
    auto d = MixerAudioDevice::open(contentRoot, &why);
    if (!d) {
        Log::warning("audio: no sound device, playing silently (" + why + ")");
        return false;
    }
    setAudioDevice(std::move(d));
    return true;
}

void shutdownAudio() {
    setAudioDevice(nullptr);
}

}  // namespace zen
