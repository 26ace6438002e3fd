/*
 * Plays clips and music through SDL_mixer, either at once or after a worker thread has opened the
 * mixer. While open_ is false, the playing and stopping calls only edit a queue; opened() then
 * makes the channels and replays that queue through the same start() that later calls use. voices_
 * ties both phases together: an id handed out early is written to its channel, so the caller can
 * keep using it. startAudio() installs the device and launches the worker, finishAudioStart()
 * joins it and hands over, and shutdownAudio() completes a pending start before dropping the
 * device.
 */
#include "engine/backend/MixerAudioDevice.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <thread>
#include <utility>

#include "engine/core/Log.h"

namespace zen {

namespace {
// Maps 0..1 onto the mixer's integer scale, where MIX_MAX_VOLUME is 128: 0.5 gives 64 and 1.5 is
// clamped to 128. NaN and infinities become silence before they can reach lround.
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
        // Redirects only when the old descriptor was saved, because otherwise the destructor could
        // not restore it. Descriptor 2 belongs to the whole process, so other threads' stderr
        // output vanishes too while this object lives.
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

namespace {
// SDL's audio and the mixer, opened; false with `error` and everything closed again.
bool openMixer(std::string* error) {
    // Lives until the function returns, so stderr is restored on the failure paths as well.
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The text is copied before the closing calls below, which may change SDL's error.
        if (error) *error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}
}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::open(const std::string& contentRoot, std::string* error) {
    if (!openMixer(error)) return nullptr;
    std::unique_ptr<MixerAudioDevice> d(new MixerAudioDevice(contentRoot));
    d->opened();
    return d;
}

void MixerAudioDevice::opened() {
    open_ = true;
    // Id 0 marks a channel with no voice; the vector's size must match the mixer's channel count,
    // as its indices are channel numbers.
    voices_.assign(static_cast<size_t>(Mix_AllocateChannels(16)), 0);
    const uint64_t now = SDL_GetTicks64();
    // The queue is emptied as it is replayed in the order asked. A one-shot asked for at 1000 ms
    // still plays if the mixer opens at 1250 ms, but is dropped at 1400 ms; a loop starts however
    // late it is.
    for (const Waiting& w : std::exchange(waiting_, {}))
        if (w.loop || now - w.askedMs <= kLateOneShotMs) start(w.voice, w.clip, w.volume, w.loop);
    if (waitingMusic_) {
        Waiting m = *std::exchange(waitingMusic_, std::nullopt);
        playMusic(m.clip, m.volume, m.loop);
    }
}

MixerAudioDevice::~MixerAudioDevice() {
    if (!open_) return;  // the mixer never opened
    // Playback stops before the chunks and music are freed, and those are freed before the mixer
    // that made them closes.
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
    // A failed load stays in the map as null, so a missing clip is read and logged once, not on
    // every play.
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

// Finds a channel in three steps: a free one, a free one after doubling the pool (16, 32, 64, up
// to 256), or the one with the lowest voice id, which is cut off. The caller must record the new
// voice in voices_.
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
    // A channel keeps its id after the sound ends by itself, so a match counts only while the
    // mixer still plays that channel.
    for (size_t ch = 0; ch < voices_.size(); ++ch)
        if (voices_[ch] == voice) return Mix_Playing(static_cast<int>(ch)) ? static_cast<int>(ch) : -1;
    return -1;
}

int MixerAudioDevice::newVoice() {
    // Restarts at 1 instead of overflowing; ids stay positive because 0 means that nothing was
    // started.
    if (nextVoice_ == INT32_MAX) nextVoice_ = 0;
    return ++nextVoice_;
}

int MixerAudioDevice::play(const std::string& clip, float volume, bool loop) {
    if (!open_) {
        // The id is returned before the clip has been loaded, so it can name a sound that later
        // fails to start.
        waiting_.push_back({newVoice(), clip, volume, loop, SDL_GetTicks64()});
        return waiting_.back().voice;
    }
    return start(0, clip, volume, loop);
}

int MixerAudioDevice::start(int voice, const std::string& clip, float volume, bool loop) {
    Mix_Chunk* c = chunk(clip);
    if (!c) return 0;
    int ch = freeChannel();
    if (ch < 0) return 0;
    Mix_Volume(ch, toMixVolume(volume));
    ch = Mix_PlayChannel(ch, c, loop ? -1 : 0);
    if (ch < 0) return 0;
    // A queued sound keeps the id its caller already holds; a direct play passes 0 and gets a
    // fresh one.
    voices_[static_cast<size_t>(ch)] = voice > 0 ? voice : newVoice();
    return voices_[static_cast<size_t>(ch)];
}

void MixerAudioDevice::stop(int voice) {
    if (!open_) {
        std::erase_if(waiting_, [voice](const Waiting& w) { return w.voice == voice; });
        return;
    }
    int ch = channelOf(voice);
    if (ch >= 0) {
        Mix_HaltChannel(ch);
        voices_[static_cast<size_t>(ch)] = 0;
    }
}

void MixerAudioDevice::setVolume(int voice, float volume) {
    if (!open_) {
        for (Waiting& w : waiting_)
            if (w.voice == voice) w.volume = volume;
        return;
    }
    int ch = channelOf(voice);
    if (ch >= 0) Mix_Volume(ch, toMixVolume(volume));
}

bool MixerAudioDevice::playing(int voice) const {
    if (!open_)
        return std::any_of(waiting_.begin(), waiting_.end(),
                           [voice](const Waiting& w) { return w.voice == voice; });
    return channelOf(voice) >= 0;
}

void MixerAudioDevice::playMusic(const std::string& clip, float volume, bool loop) {
    if (!open_) {
        // Only the latest request is kept, since a single music stream can play.
        waitingMusic_ = Waiting{0, clip, volume, loop, SDL_GetTicks64()};
        return;
    }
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
    if (!open_) {
        waitingMusic_.reset();
        return;
    }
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

namespace {
// The opening in progress on its worker.
struct AudioStart {
    MixerAudioDevice* device = nullptr;  // installed, waiting for the mixer
    std::thread worker;
    std::atomic<bool> done{false};
    bool ok = false;
    std::string why;
    std::FILE* terminal = nullptr;  // stderr's copy the log echoes to meanwhile
};
// Set from startAudio() until finishAudioStart() takes it; non-null means a worker has not been
// joined.
std::unique_ptr<AudioStart> starting;
bool opensOnWorker = false;
}  // namespace

void setAudioOpensOnWorker(bool on) {
    opensOnWorker = on;
}

void startAudio(const std::string& contentRoot, std::function<bool(std::string* why)> open) {
    finishAudioStart(true);
    if (!opensOnWorker) {
        installAudio(contentRoot);
        return;
    }
    auto s = std::make_unique<AudioStart>();
    std::unique_ptr<MixerAudioDevice> d(new MixerAudioDevice(contentRoot));
    // Cleared before the device is installed, so the first sounds asked for are queued and do not
    // reach an unopened mixer.
    d->open_ = false;
    s->device = d.get();
    setAudioDevice(std::move(d));
    // The worker points stderr at /dev/null while the sound libraries probe.
    std::fflush(stderr);
    // Duplicated before the worker exists, while descriptor 2 still leads to the real stderr.
    const int copy = ::dup(2);
    s->terminal = copy >= 0 ? ::fdopen(copy, "w") : nullptr;
    if (!s->terminal && copy >= 0) ::close(copy);
    if (s->terminal) {
        std::setvbuf(s->terminal, nullptr, _IONBF, 0);
        Log::setEchoStream(s->terminal);
    }
    AudioStart* state = s.get();
    if (!open) open = openMixer;
    // The worker holds a plain pointer to the heap object; moving the unique_ptr leaves that
    // address unchanged, and the join comes before its destruction.
    s->worker = std::thread([state, open = std::move(open)] {
        state->ok = open(&state->why);
        // Release pairs with the acquire load in finishAudioStart(), so whoever sees done also
        // sees ok and why.
        state->done.store(true, std::memory_order_release);
    });
    starting = std::move(s);
}

void finishAudioStart(bool wait) {
    if (!starting || (!wait && !starting->done.load(std::memory_order_acquire))) return;
    std::unique_ptr<AudioStart> s = std::move(starting);
    s->worker.join();
    // The log must let go of the stream before it is closed.
    Log::setEchoStream(nullptr);
    if (s->terminal) std::fclose(s->terminal);
    // The device is the installed one unless someone replaced it meanwhile.
    const bool installed = &audioDevice() == s->device;
    if (s->ok && installed) {
        s->device->opened();
        return;
    }
    // The mixer opened but its device was replaced. That device had open_ false, so its destructor
    // closed nothing and the mixer is closed here.
    if (s->ok) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        Log::warning("audio: no sound device, playing silently (" + s->why + ")");
    }
    if (installed) setAudioDevice(nullptr);
}

void shutdownAudio() {
    finishAudioStart(true);
    setAudioDevice(nullptr);
}

}  // namespace zen
