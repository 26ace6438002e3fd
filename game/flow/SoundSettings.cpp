/*
 * Keeps two sound switches in the key-value store and mutes the audio channels to match. The store
 * is the only state: apply() reads it back, at the start of a run and after each change.
 */
#include "game/flow/SoundSettings.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Runtime.h"

using namespace zen;

namespace {
constexpr const char* kMusic = "music";
constexpr const char* kSounds = "sounds";
}  // namespace

ZEN_ON_RUN_START(SoundSettings_apply) {
    SoundSettings::apply();
}

bool SoundSettings::music() {
    return KeyValueStore::getInt(kMusic, 1) != 0;
}

bool SoundSettings::sounds() {
    return KeyValueStore::getInt(kSounds, 1) != 0;
}

void SoundSettings::setMusic(bool on) {
    KeyValueStore::setInt(kMusic, on ? 1 : 0);
    KeyValueStore::save();
    Log::info(std::string("music ") + (on ? "on" : "off"));
    // Must follow setInt(), since apply() takes the new value from the store and not from `on`.
    apply();
}

void SoundSettings::setSounds(bool on) {
    KeyValueStore::setInt(kSounds, on ? 1 : 0);
    KeyValueStore::save();
    Log::info(std::string("sounds ") + (on ? "on" : "off"));
    apply();
}

void SoundSettings::apply() {
    AudioSource::setChannelMuted(AudioChannel::Music, !music());
    AudioSource::setChannelMuted(AudioChannel::Effects, !sounds());
}
