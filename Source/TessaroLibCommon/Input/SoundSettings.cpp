/*
 * Defines the atomic option flags with the defaults that ResetToDefaults repeats.
 */
#include "Input/SoundSettings.hpp"

namespace Settings {

std::atomic<bool> reverb{false};
std::atomic<bool> audio_stereo{true};
std::atomic<bool> latency_hack{true};

} // namespace Settings
