/*
 * Plays a whole movie inside a single update call, holding up the main loop until it ends or is
 * skipped. Get_fmvs_sectors_44FEB0 fills the name queue and has to run before the movie objects
 * update, since each update takes the name at the shared index and moves it on. MovieStream then
 * supplies pictures and feeds the shared sound entry, while the loop here scales each picture into
 * a bitmap, presents it and waits for its time on the clock.
 */
#include "Movie/HeskMovie.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/HeskSys.hpp"
#include "IO/FileIO.hpp"
#include "Input/Input.hpp"
#include "Movie/HeskMovieStream.hpp"
#include "Movie/MovieNameQueue.hpp"
#include "Movie/HeskTempSurface.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/VGA.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Sdl/SdlSurface.hpp"
#include "Sound/SDLSoundBuffer.hpp"
#include "Sound/SoundApi.hpp"
#include "Sys/SysTicks.hpp"

#include <SDL.h>

#include <cstring>

namespace {

constexpr s32 kVirtualKeyEnter = 0x0D;
constexpr s32 kVirtualKeyEscape = 0x1B;
// Bitmap format code of 16-bit RGB565 pixels.
constexpr s32 kRgb565FormatCode = 16;
constexpr SDL_Rect kVramMovieRect = {0, 0, 640, 240};

bool RecordingOrPlayingBack()
{
    const BaseGameAutoPlayer* autoPlayer = GetGameAutoPlayer();
    // Having no auto player counts as neither recording nor playing.
    return autoPlayer && (autoPlayer->IsRecording() || autoPlayer->IsPlaying());
}

} // namespace

namespace Hesk {

char sMovieNames_508B08[kHeskMovieNameSlots][kHeskMovieNameLength] = {};
u8 sMovieNameIdx_508C0C = 0;
s32 sMovie_ref_count_9F309C = 0;

void Get_fmvs_sectors_44FEB0(const char* name1, const char* name2, const char* name3, u32* pos1, u32* pos2, u32* pos3)
{
    sMovieNameIdx_508C0C = 0;
    MovieNameQueue_Fill(sMovieNames_508B08, {name1, name2, name3}, {pos1, pos2, pos3});
}

Movie::Movie(s32 id, s32 position, s8 flag, s32 unused, s16 value)
    : BaseGameObject(1)
{
    ctor_489C90(id, position, flag, unused, value);
}

void Movie::ctor_489C90(s32 id, s32 /*position*/, s8 flag, s32 /*unused*/, s16 value)
{
    mFlags.Set(kKeepOnDestroyAll);
    mFlags.Set(kUpdateDuringCameraSwap);
    mTypeId = Types::eMovie_100;
    mMovieId = id;
    // Only bit 2 is replaced: flag 3 keeps its lowest bit and sets it, flag 2 clears it.
    mMovieFlags = static_cast<u16>((mMovieFlags & ~0x4u) | ((flag & 1) << 2));
    mValue = value;
    ResourceManager::Reclaim_Memory_455660(0);
    IO_Init_494230();
    ++sMovie_ref_count_9F309C;
}

Movie::~Movie()
{
    Vdtor_475FB0();
}

void Movie::Vdtor_475FB0()
{
    // Balances the increment in ctor_489C90, so the count follows live objects, including those
    // that never played.
    --sMovie_ref_count_9F309C;
}

void Movie::VUpdate()
{
    VUpdate_489EA0();
}

void Movie::VUpdate_489EA0()
{
    if (RecordingOrPlayingBack())
    {
        // A movie's length is wall-clock time, which a recording cannot replay.
        SetDead();
        return;
    }

    void* file = Get_Movie_IO().mOpen(sMovieNames_508B08[sMovieNameIdx_508C0C]);
    // The index moves before the open is checked, so a movie that fails to open still uses up its
    // name and the next object gets its own. After slot 2 it returns to 0.
    sMovieNameIdx_508C0C = static_cast<u8>(sMovieNameIdx_508C0C == kHeskMovieNameSlots - 1 ? 0 : sMovieNameIdx_508C0C + 1);
    if (!file)
    {
        SetDead();
        return;
    }

    {
        // The enclosing block destroys the stream before the file handle it reads from is closed.
        MovieStream stream(file);
        // This state is shared by all movies and read by MovieStream::ReadAudio, so it must be
        // reset before the first ReadFrame. The write offset in particular has to start at 0 for
        // the new buffer.
        sHeskMovieAudioError = false;
        sHeskMovieAudioOffset = 0;
        sHeskMovieAudioStarted = false;
        if (SND_New_4EEFF0(&sHeskMovieSoundEntry, kHeskMovieAudioSlotFrames, kXaSampleRate, 16,
                           kHeskMovieAudioSlotFlags) != 0)
        {
            // Without a sound buffer the movie plays on silently: the error flag stops ReadAudio
            // from loading or starting sound, and the null pointer skips the cleanup after the
            // loop.
            sHeskMovieSoundEntry.mDeviceBuffer = nullptr;
            sHeskMovieAudioError = true;
        }

        s32 frames = 0;
        TempSurface surface;
        Bitmap bitmap{};
        const u64 start = Sys_GetTicks();
        while (stream.ReadFrame())
        {
            ++frames;
            // A frame with an empty picture is still counted and waited for, so timing holds and
            // the earlier bitmap is shown again.
            if (!stream.Picture().empty())
            {
                if (surface.InitIf(stream.Width(), stream.Height()))
                {
                    Bmp_Free_4F1950(&bitmap);
                    bitmap = Bitmap{};
                    BMP_New_4F1990(&bitmap, stream.Width(), stream.Height(), kRgb565FormatCode, 0);
                }
                surface.CopyPixels(stream.Picture());
                surface.BlitScaled(bitmap.mSurface);
            }

            // Frame 16 is the first that can end the movie. The queries before it are made only to
            // consume the latches.
            if (frames <= kHeskMovieLastUnskippableFrame)
            {
                // Stale presses are dropped.
                Input_IsVKPressed_4EDD40(kVirtualKeyEscape);
                Input_IsVKPressed_4EDD40(kVirtualKeyEnter);
            }
            else if (Movie_IsSkipPressed())
            {
                break;
            }

            Movie_BlitFrame(&bitmap);
            Movie_WaitForFrame(start, frames);
            SYS_EventsPump_44FF90();
            PSX_VSync_496620(0);
        }

        if (sHeskMovieSoundEntry.mDeviceBuffer)
        {
            sHeskMovieSoundEntry.mDeviceBuffer->Stop();
            SND_Free_4EFA30(&sHeskMovieSoundEntry);
            sHeskMovieSoundEntry.mDeviceBuffer = nullptr;
        }
        Bmp_Free_4F1950(&bitmap);
    }
    Get_Movie_IO().mClose(file);
    SetDead();
}

void Movie_BlitFrame(Bitmap* bitmap)
{
    if (!bitmap || !bitmap->mSurface)
    {
        return;
    }
    if (sPsxVram_C1D160.mSurface)
    {
        Sdl::BlitSurfaceScaled(bitmap->mSurface, nullptr, sPsxVram_C1D160.mSurface, &kVramMovieRect);
    }
    VGA_CopyToFront_4F3710(bitmap, nullptr);
}

bool Movie_IsSkipPressed()
{
    // Both keys are queried before either is tested. Joining the calls with || would leave Enter
    // latched whenever Escape was pressed.
    const bool escape = Input_IsVKPressed_4EDD40(kVirtualKeyEscape);
    const bool enter = Input_IsVKPressed_4EDD40(kVirtualKeyEnter);
    if (escape || enter)
    {
        return true;
    }
    if (sJoystickEnabled_5C9F70)
    {
        const u32 pad = static_cast<u32>(Input_Read_Pad_4FA9C0(sCurrentControllerIndex_5C1BBE));
        for (const u32 command : InputCommands::kMovieSkipPadCommands)
        {
            if (pad & command)
            {
                return true;
            }
        }
    }
    return false;
}

s32 Movie_FrameDeadline(s32 frames)
{
    // Frame 1 gives 66 - 200 = -134, frame 3 gives 0 and frame 18 gives 1000. Counting from the
    // start of the movie keeps the rounding from adding up.
    return frames * 1000 / kHeskMovieFramesPerSecond - kHeskMovieLeadMs;
}

void Movie_WaitForFrame(u64 start, s32 frames)
{
    // Frames that are already late pass straight through, so playback catches up by not waiting
    // instead of dropping pictures.
    const s64 deadline = Movie_FrameDeadline(frames);
    // Signed: the first two deadlines lie before the start.
    while (static_cast<s64>(Sys_GetTicks() - start) <= deadline)
    {
    }
}

} // namespace Hesk
