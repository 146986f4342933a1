#pragma once

#include "Core/Types.hpp"

// Timers and counters read from a save record. The game steps them, adds leads of some frames to
// them and takes the time left until them, all in 32 bits; the values it writes itself stay far
// inside that: a frame time lies near the frame counter (a delay ahead of it at most, or some time
// behind it), a counter near 0. A record is outside input, so a reader brings a value beyond that
// reach to its edge, where every comparison the game makes with the frame counter or a small
// constant still comes out as it did.

// 2^28 frames: about 103 days of play.
inline constexpr s32 kSavedTimeReach = 1 << 28;

// A frame to act at or a frame something happened: within kSavedTimeReach of the frame counter,
// and never nearer the 32-bit limits than that.
s32 SavedFrameTime(s32 saved);

// A counter, or a field that holds a frame time in some states and a count or a marker in others:
// never nearer the 32-bit limits than kSavedTimeReach, so that 0, -1 and every value the game
// writes keep their meaning.
s32 SavedCount(s32 saved);
