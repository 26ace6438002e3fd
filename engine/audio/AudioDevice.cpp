/*
 * Keeps the process's one audio device in a function-local static that is never null: it starts
 * silent, and installing null brings the silent device back.
 */
#include "engine/audio/AudioDevice.h"

namespace zen {

namespace {
std::unique_ptr<AudioDevice>& slot() {
    static std::unique_ptr<AudioDevice> device = std::make_unique<SilentAudioDevice>();
    return device;
}
}  // namespace

AudioDevice& audioDevice() {
    return *slot();
}
void setAudioDevice(std::unique_ptr<AudioDevice> device) {
    // The previous device is destroyed here, so a reference from audioDevice() must not be held
    // across this call.
    slot() = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
}

}  // namespace zen
