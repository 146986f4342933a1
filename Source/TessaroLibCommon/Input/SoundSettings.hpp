#pragma once

#include <atomic>

// The settings options that the audio side reads while the main thread may change them (the debug
// console, the movie player). Kept apart from the settings reader so the sound code needs nothing
// else of it.
namespace Settings {

extern std::atomic<bool> reverb;       // sound mixer reverb
extern std::atomic<bool> audio_stereo; // stereo voice mixing
extern std::atomic<bool> latency_hack; // sound start-up mode, and the vertical-sync wait sleeps instead of spinning

} // namespace Settings
