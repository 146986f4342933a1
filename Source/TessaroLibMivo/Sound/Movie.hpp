#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

#include <string>
#include <vector>

// The second game's movies. Callers name up to three movies in the queue, then create one movie
// object per movie; each plays the next queued name on its first update with the blocking QwV
// player (video into a 640x480 bitmap, audio streamed through a looping sample slot, paced by the
// audio play cursor or the clock) and ends.
inline constexpr s32 kMovieNameSlots = 3;
inline constexpr s32 kMovieNameLength = 64;

extern char sMovieNames_5CA348[kMovieNameSlots][kMovieNameLength];
// Index of the next name to play.
extern u8 sMovieNameIdx_5CA4C4;
// The level whose movie record queued the playing movies.
extern s32 sLevelId_dword_5CA408;

// Stores each non-null name in its slot (at most 63 characters are kept) and gives it the position
// token 0x11111111, 0x22222222 or 0x33333333, which the movie objects turn back into the name.
// Null names and null outputs are allowed.
void Get_fmvs_sectors_494460(const char* name1, const char* name2, const char* name3, u32* pos1, u32* pos2, u32* pos3);

struct Bitmap;
struct Quernel;
struct Quernel_Header;
struct Quernel_VideoHeader;
struct Quernel_AudioHeader;
struct SoundEntry;

// Plays one queued movie on its first update, then ends. Survives camera and level changes.
class Movie : public BaseGameObject
{
public:
    static constexpr u16 kTypeId = 145;
    // Options bit that keeps the sounds playing under the movie.
    static constexpr s16 kKeepSoundsOption = 0x4000;

    ~Movie() override { vdtor_4DFE80(); }

    void vUpdate() override { vUpdate_4E0030(); }
    void vScreenChanged() override {}

    void ctor_4DFDE0(s32 movieId, u32 cdPosition, s16 flag, s16 options, s16 value);
    void Init_4DFF60(s32 movieId, u32 cdPosition, s16 flag, s16 options, s16 value);
    void vUpdate_4E0030();
    void DeInit_4E0210();
    void vdtor_4DFE80() {}

    // Kept from the constructor; playback does not depend on them.
    s32 mMovieId = 0;
    u8 mCdMinute = 0;
    u8 mCdSecond = 0;
    u8 mCdSector = 0;
    s16 mFlag = 0;
    s16 mValue = 0;
};

extern s32 sMovie_ref_count_BB4AE4;
extern s16 sMovie_Kill_SEQs_563A88;
extern bool sMovieSavedReverb;
// Set when movie audio saved the reverb setting and not yet given back.
extern bool sMovieReverbOwed;

// The player's state, one movie at a time.
extern Quernel* pQuernelInstance_5CA1EC;
extern const Quernel_Header* pQuernel_header_5CA1E4;
extern const Quernel_VideoHeader* pQuernel_video_header_5CA204;
extern const Quernel_AudioHeader* pQuernel_audio_header_5CA1E0;
extern bool bHasAudio_5CA234;
extern bool bNoAudioOrAudioError_5CA1F4;
extern SoundEntry fmv_sound_entry_5CA208;
extern SoundEntry* sMovieSoundEntry_5CA230;
extern s32 fmv_single_audio_frame_size_in_samples_5CA240;
extern s32 fmv_audio_sample_offset_5CA238;
extern s32 fmv_num_read_frames_5CA23C;
extern s32 current_audio_offset_5CA1F0;
extern s32 oldBufferPlayPos_5CA22C;
extern s32 fmv_num_played_audio_frames_5CA1FC;
// Audio frames in the ring: (lead frames + 6) * S, 0 without audio.
extern s32 sMovieAudioRingFrames;

inline constexpr s32 kMovieRingExtraFrames = 6;
inline constexpr s32 kMovieFramesBeforeSkip = 15;
// Milliseconds a frame may be late on an audio clock that stops before pacing falls back to ticks.
inline constexpr s32 kMovieAudioStallMs = 2000;
inline constexpr s32 kMovieAudioPollsPerClockCheck = 10001;
inline constexpr s32 kMovieBitmapWidth = 640;
inline constexpr s32 kMovieBitmapHeight = 480;

// True when the movie was played or skipped, or the name is empty; false when no file opened.
bool QwV_Play_493210(const char* name);
bool QwV_Play_Impl_4932E0(const char* name);
bool QwV_StartAudio_493DF0();
bool Movie_IsSkipPressed();
// Tries the movie folders in order; null when no file opens as a movie.
Quernel* QwV_OpenMovieFile(const char* name);
// The candidate file names of a queued name, in search order; empty without ".STR".
std::vector<std::string> QwV_MovieFileCandidates(const char* name);
void QwV_BlitFrame(Bitmap* bitmap);
// Reads the movie voice's play position; a drop of more than half the ring counts one wrap.
void QwV_UpdatePlayCursor();
void QwV_Null_493F30();
void Qw_Null_Flip_4940F0();

// Called after each presented movie frame with the number of frames handled; for tests.
using MovieFrameShownHook = void (*)(s32 frame);
void Movie_SetFrameShownHook(MovieFrameShownHook hook);
