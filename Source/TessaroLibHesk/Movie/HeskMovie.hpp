#pragma once

#include "Core/HeskBaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Input/InputCommands.hpp"

#include <array>

struct Bitmap;

namespace Hesk {

// The first game's movie name queue: callers name up to three movies, then create one movie object
// per movie, each of which plays the next queued name.
inline constexpr s32 kHeskMovieNameSlots = 3;
inline constexpr s32 kHeskMovieNameLength = 64;

extern char sMovieNames_508B08[kHeskMovieNameSlots][kHeskMovieNameLength];
// Index of the next name to play.
extern u8 sMovieNameIdx_508C0C;
// Live movie objects.
extern s32 sMovie_ref_count_9F309C;

// Frames are shown at this rate, each this much ahead of its time.
inline constexpr s32 kHeskMovieFramesPerSecond = 15;
inline constexpr s32 kHeskMovieLeadMs = 200;
// Presses in the first frames are dropped: the press that started the movie must not end it.
inline constexpr s32 kHeskMovieLastUnskippableFrame = 15;

// Stores each non-null name in its slot (at most 63 characters are kept) and gives it the position
// token 0x11111111, 0x22222222 or 0x33333333; restarts the queue at name 0. Null names and null
// outputs are allowed.
void Get_fmvs_sectors_44FEB0(const char* name1, const char* name2, const char* name3, u32* pos1, u32* pos2,
                            u32* pos3);

// Plays the next queued movie synchronously in its first update, then is dead. While a recording
// is made or played back it shows nothing.
class Movie final : public BaseGameObject
{
public:
    // The id, the flag's bit 0 and the value are kept; playback does not depend on them.
    Movie(s32 id, s32 position, s8 flag, s32 unused, s16 value);
    ~Movie() override;

    void VUpdate() override;
    void VScreenChanged() override {}

    s32 mMovieId = 0;
    // Bit 2: the constructor flag's bit 0.
    u16 mMovieFlags = 0;
    s16 mValue = 0;

private:
    void ctor_489C90(s32 id, s32 position, s8 flag, s32 unused, s16 value);
    void Vdtor_475FB0();
    void VUpdate_489EA0();
};

// Scales the bitmap into the rectangle (0, 0, 640, 240) of video memory, then presents the bitmap.
void Movie_BlitFrame(Bitmap* bitmap);

// Escape or Enter down or pressed since the last query (the latches are consumed); while the
// gamepad is the controller, also any of the skip commands in the pad word.
bool Movie_IsSkipPressed();

// The time after the start that frame `frames` waits for: frames x 1000 / 15 - 200 ms (integer
// division), negative for the first two frames.
s32 Movie_FrameDeadline(s32 frames);
// Polls the tick without sleeping until more than Movie_FrameDeadline(frames) ms have passed
// since start.
void Movie_WaitForFrame(u64 start, s32 frames);

} // namespace Hesk
