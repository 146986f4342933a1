#include "Sound/Movie.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Game/GameLoop.hpp"
#include "Game/GameRun.hpp"
#include "IO/FileIO.hpp"
#include "Input/Input.hpp"
#include "Input/SoundSettings.hpp"
#include "Logging/Logging.hpp"
#include "Map/PathTables.hpp"
#include "Movie/MovieNameQueue.hpp"
#include "Movie/Quernel.hpp"
#include "Psx/Psx.hpp"
#include "Psx/PsxCd.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/VGA.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/FullScreenMessage.hpp"
#include "Sdl/SdlSurface.hpp"
#include "Sdl/SdlSystem.hpp"
#include "Sound/GameSound.hpp"
#include "Sound/SoundApi.hpp"
#include "Sound/SoundEntry.hpp"
#include "Sys/SysTicks.hpp"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstring>

char sMovieNames_5CA348[kMovieNameSlots][kMovieNameLength] = {};
u8 sMovieNameIdx_5CA4C4 = 0;
s32 sLevelId_dword_5CA408 = 0;

void Get_fmvs_sectors_494460(const char* name1, const char* name2, const char* name3, u32* pos1, u32* pos2, u32* pos3)
{
    sMovieNameIdx_5CA4C4 = 0;
    MovieNameQueue_Fill(sMovieNames_5CA348, {name1, name2, name3}, {pos1, pos2, pos3});
}

// ---- Movie object --------------------------------------------------------------------------

s32 sMovie_ref_count_BB4AE4 = 0;
s16 sMovie_Kill_SEQs_563A88 = 1;
bool sMovieSavedReverb = false;
bool sMovieReverbOwed = false;

Quernel* pQuernelInstance_5CA1EC = nullptr;
const Quernel_Header* pQuernel_header_5CA1E4 = nullptr;
const Quernel_VideoHeader* pQuernel_video_header_5CA204 = nullptr;
const Quernel_AudioHeader* pQuernel_audio_header_5CA1E0 = nullptr;
bool bHasAudio_5CA234 = false;
bool bNoAudioOrAudioError_5CA1F4 = false;
SoundEntry fmv_sound_entry_5CA208 = {};
SoundEntry* sMovieSoundEntry_5CA230 = nullptr;
s32 fmv_single_audio_frame_size_in_samples_5CA240 = 0;
s32 fmv_audio_sample_offset_5CA238 = 0;
s32 fmv_num_read_frames_5CA23C = 0;
s32 current_audio_offset_5CA1F0 = 0;
s32 oldBufferPlayPos_5CA22C = 0;
s32 fmv_num_played_audio_frames_5CA1FC = 0;
s32 sMovieAudioRingFrames = 0;

namespace {
constexpr s32 kEnterKey = 13;
constexpr s32 kEscapeKey = 27;
constexpr s32 kMoviePathSize = 256;
constexpr s32 kMovieVolume = 116;
constexpr s32 kMoviePriority = 100;
constexpr u32 kSoundEntryFlagsStreaming = 0x6;
// The decoder writes RGB565, the masks of bitmap code 16; code 15 has the 5-5-5 masks of video
// memory, which would show the picture's bits in the wrong channels.
constexpr s32 kRgb565FormatCode = 16;
constexpr s32 kCdControlStop = 9;
// A larger ring than this is refused (no audio): it keeps every audio position within s32.
constexpr u64 kMaxRingFrames = 1u << 24;

MovieFrameShownHook sFrameShownHook = nullptr;

void FrameShown()
{
    if (sFrameShownHook)
    {
        sFrameShownHook(fmv_num_read_frames_5CA23C);
    }
}

bool HasVoice(const SoundEntry& entry)
{
    return entry.mDeviceBuffer != nullptr;
}

void FreeMovieSound()
{
    if (HasVoice(fmv_sound_entry_5CA208))
    {
        GetSoundAPI().mFree(&fmv_sound_entry_5CA208);
        fmv_sound_entry_5CA208.mDeviceBuffer = nullptr;
    }
}

} // namespace

void QwV_UpdatePlayCursor()
{
    const s32 cursor = static_cast<s32>(GetSoundAPI().mGetSoundEntryPos(&fmv_sound_entry_5CA208));
    if (oldBufferPlayPos_5CA22C - cursor > sMovieAudioRingFrames / 2)
    {
        ++fmv_num_played_audio_frames_5CA1FC;
    }
    oldBufferPlayPos_5CA22C = cursor;
}

namespace {

s64 TicksSince(u64 start)
{
    return static_cast<s64>(Sys_GetTicks() - start);
}

// Writes one movie frame of audio (silence without data) at the write position.
s32 WriteAudio(const s16* data)
{
    const u32 frames = static_cast<u32>(fmv_single_audio_frame_size_in_samples_5CA240);
    const u32 at = static_cast<u32>(fmv_audio_sample_offset_5CA238);
    if (data)
    {
        return GetSoundAPI().mLoadSamples(&fmv_sound_entry_5CA208, at, reinterpret_cast<const u8*>(data), frames);
    }
    return GetSoundAPI().mClear(&fmv_sound_entry_5CA208, at, frames);
}

void PaceByClock(u64 start)
{
    const s64 due = static_cast<s64>(fmv_num_read_frames_5CA23C) * 1000 / pQuernel_header_5CA1E4->mFramesPerSecond;
    while (TicksSince(start) <= due)
    {
    }
}

void PaceByAudio(u64 start)
{
    const s32 s = fmv_single_audio_frame_size_in_samples_5CA240;
    if (current_audio_offset_5CA1F0 > INT32_MAX - s)
    {
        // Hours of audio: positions would leave s32, so the clock takes over.
        bNoAudioOrAudioError_5CA1F4 = true;
        return;
    }
    current_audio_offset_5CA1F0 += s;
    QwV_UpdatePlayCursor();
    const s64 limit = static_cast<s64>(fmv_num_read_frames_5CA23C) * 1000 /
                          pQuernel_header_5CA1E4->mFramesPerSecond +
                      kMovieAudioStallMs;
    if (current_audio_offset_5CA1F0 < 0)
    {
        return;
    }
    const s64 lead = static_cast<s64>(s) * pQuernel_audio_header_5CA1E0->mLeadFrames;
    s32 polls = 0;
    for (;;)
    {
        QwV_UpdatePlayCursor();
        const s64 played = lead + oldBufferPlayPos_5CA22C +
                           static_cast<s64>(sMovieAudioRingFrames) * fmv_num_played_audio_frames_5CA1FC;
        if (++polls >= kMovieAudioPollsPerClockCheck)
        {
            polls = 0;
            if (TicksSince(start) > limit)
            {
                bNoAudioOrAudioError_5CA1F4 = true;
                return;
            }
        }
        if (current_audio_offset_5CA1F0 < played)
        {
            return;
        }
    }
}

// Step 5 of the set-up: the streaming slot, or no audio.
void CreateMovieSound()
{
    const Quernel_AudioHeader& audio = *pQuernel_audio_header_5CA1E0;
    fmv_sound_entry_5CA208 = SoundEntry{};
    sMovieAudioRingFrames = 0;
    if (!bHasAudio_5CA234 || audio.mFormat == 0)
    {
        bNoAudioOrAudioError_5CA1F4 = true;
        return;
    }
    const u64 ring = (static_cast<u64>(audio.mLeadFrames) + kMovieRingExtraFrames) * audio.mFramesPerMovieFrame;
    if (audio.mFramesPerMovieFrame == 0 || audio.mSampleRate == 0 || ring > kMaxRingFrames)
    {
        bNoAudioOrAudioError_5CA1F4 = true;
        return;
    }
    sMovieAudioRingFrames = static_cast<s32>(ring);
    // The decoder widens 8-bit audio, so the slot always holds 16-bit samples.
    const s32 flags = static_cast<s32>((audio.mFormat & kQuernelStereo) | kSoundEntryFlagsStreaming);
    if (GetSoundAPI().mNew(&fmv_sound_entry_5CA208, sMovieAudioRingFrames, static_cast<s32>(audio.mSampleRate), 16,
                           flags) != 0)
    {
        fmv_sound_entry_5CA208.mDeviceBuffer = nullptr;
        bNoAudioOrAudioError_5CA1F4 = true;
    }
}
} // namespace

void Movie_SetFrameShownHook(MovieFrameShownHook hook)
{
    sFrameShownHook = hook;
}

void Movie::ctor_4DFDE0(s32 movieId, u32 cdPosition, s16 flag, s16 options, s16 value)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    Init_4DFF60(movieId, cdPosition, flag, options, value);
}

void Movie::Init_4DFF60(s32 movieId, u32 cdPosition, s16 flag, s16 options, s16 value)
{
    CdlLOC loc{};
    PSX_Pos_To_CdLoc_4FADD0(static_cast<s32>(cdPosition), &loc);
    mMovieId = movieId;
    mCdMinute = loc.mMinute;
    mCdSecond = loc.mSecond;
    mCdSector = loc.mSector;
    mFlag = static_cast<s16>(flag & 1);
    mValue = value;

    mFlags.Set(kKeepOnDestroyAll);
    mFlags.Set(kUpdateDuringCameraSwap);
    mTypeId = kTypeId;
    ++sMovie_ref_count_BB4AE4;
    sMovie_Kill_SEQs_563A88 = (options & kKeepSoundsOption) ? 0 : 1;
    ResourceManager::Reclaim_Memory_49C470(0);
}

void Movie::vUpdate_4E0030()
{
    const BaseGameAutoPlayer* autoPlayer = GetGameAutoPlayer();
    // A recorded run cannot hold a movie's timing: it is not shown while recording or replaying.
    if (!(autoPlayer && (autoPlayer->IsRecording() || autoPlayer->IsPlaying())))
    {
        if (sMovie_Kill_SEQs_563A88)
        {
            SND_StopAll_4CB060();
        }
        const char* name = sMovieNames_5CA348[sMovieNameIdx_5CA4C4 % kMovieNameSlots];
        while (!QwV_Play_493210(name) && !gAttract_5C1BA0)
        {
            const s32 disc = Path_Get_Disc_Number(static_cast<LevelIds>(sLevelId_dword_5CA408));
            if (!Display_Full_Screen_Message_Blocking_465820(disc, MessageType::eSkipMovie_1))
            {
                break;
            }
        }
        sMovieNameIdx_5CA4C4 = static_cast<u8>(sMovieNameIdx_5CA4C4 >= kMovieNameSlots - 1 ? 0 : sMovieNameIdx_5CA4C4 + 1);
    }
    DeInit_4E0210();
}

void Movie::DeInit_4E0210()
{
    PSX_CdControlB_4FB320(kCdControlStop, nullptr, nullptr);
    PSX_VSync_4F6170(2);
    sbLoadingInProgress_5C1B96 = 0;
    --sMovie_ref_count_BB4AE4;
    // Only what movie audio switched off is switched back: a movie without audio, or one not
    // shown, leaves the setting alone.
    if (sMovieReverbOwed)
    {
        Settings::reverb = sMovieSavedReverb;
        sMovieReverbOwed = false;
    }
    mFlags.Set(kDead);
}

// ---- Player ----------------------------------------------------------------------------------

bool Movie_IsSkipPressed()
{
    if (sJoystickEnabled_5C9F70)
    {
        const u32 pad = static_cast<u32>(Input_Read_Pad_4FA9C0(sCurrentControllerIndex_5C1BBE));
        for (const u32 bit : InputCommands::kMovieSkipPadCommands)
        {
            if (pad & bit)
            {
                return true;
            }
        }
        return false;
    }
    return Input_IsVKPressed_4EDD40(kEscapeKey) || Input_IsVKPressed_4EDD40(kEnterKey);
}

std::vector<std::string> QwV_MovieFileCandidates(const char* name)
{
    std::vector<std::string> out;
    const std::string queued = name ? name : "";
    const std::size_t extension = queued.find(".STR");
    if (extension == std::string::npos)
    {
        return out;
    }
    const std::string base = queued.substr(0, extension);
    const std::string inFolder = std::string("movies\\") + base + ".qwv";
    // No CD-ROM drive is found on this platform: the search ends after the working-directory
    // paths.
    std::vector<std::string> candidates = {std::string(PSX_CD_GetEmulationPath(1)) + base + ".QWV", inFolder};
    if (*PSX_CD_GetEmulationPath(2))
    {
        candidates.push_back(std::string(PSX_CD_GetEmulationPath(2)) + inFolder);
    }
    for (const std::string& candidate : candidates)
    {
        // The path buffer holds 255 characters; a longer one is left out rather than cut.
        if (candidate.size() < static_cast<std::size_t>(kMoviePathSize))
        {
            out.push_back(candidate);
        }
    }
    return out;
}

Quernel* QwV_OpenMovieFile(const char* name)
{
    const IO_FunctionTable& table = Get_Movie_IO();
    if (!table.mOpen)
    {
        LOG_ERROR("No movie file operations");
        return nullptr;
    }
    // The decoder keeps the table it was opened with.
    static MovieFileOps io;
    io = {table.mClose, table.mWait, table.mSeek, table.mOpen, table.mRead};
    for (const std::string& candidate : QwV_MovieFileCandidates(name))
    {
        s32 error = 0;
        Quernel* decoder = Quernel_Alloc_4EAB80(io, candidate.c_str(), &pQuernel_header_5CA1E4,
                                                &pQuernel_video_header_5CA204, &pQuernel_audio_header_5CA1E0, &error);
        if (decoder)
        {
            return decoder;
        }
    }
    return nullptr;
}

void QwV_Null_493F30() {}

void Qw_Null_Flip_4940F0() {}

void QwV_BlitFrame(Bitmap* bitmap)
{
    if (!bitmap || !bitmap->mSurface)
    {
        return;
    }
    if (sPsxVram_C1D160.mSurface)
    {
        // Every other line into the display area, so the last frame stays on screen afterwards.
        const SDL_Rect display = {0, 0, kMovieBitmapWidth, kMovieBitmapHeight / 2};
        if (!Sdl::BlitSurfaceScaled(bitmap->mSurface, nullptr, sPsxVram_C1D160.mSurface, &display))
        {
            LOG_ERROR("Movie frame blit failed: " << Sdl::LastError());
        }
    }
    VGA_CopyToFront_4F3710(sPsxEMU_show_vram_BD1465 ? &sPsxVram_C1D160 : bitmap, nullptr);
}

bool QwV_StartAudio_493DF0()
{
    if (!bHasAudio_5CA234)
    {
        return true;
    }
    if (!sMovieReverbOwed)
    {
        sMovieSavedReverb = Settings::reverb;
        sMovieReverbOwed = true;
    }
    Settings::reverb = false;

    const s32 lead = static_cast<s32>(pQuernel_audio_header_5CA1E0->mLeadFrames);
    fmv_audio_sample_offset_5CA238 = 0;
    while (fmv_num_read_frames_5CA23C < lead)
    {
        if (!Quernel_ReadLeadAudioFrame(pQuernelInstance_5CA1EC))
        {
            break;
        }
        if (!bNoAudioOrAudioError_5CA1F4)
        {
            if (WriteAudio(Quernel_DecodeAudioFrame(pQuernelInstance_5CA1EC)) != 0)
            {
                bNoAudioOrAudioError_5CA1F4 = true;
            }
        }
        fmv_audio_sample_offset_5CA238 += fmv_single_audio_frame_size_in_samples_5CA240;
        ++fmv_num_read_frames_5CA23C;
    }
    if (fmv_num_read_frames_5CA23C < lead)
    {
        return false;
    }
    current_audio_offset_5CA1F0 = fmv_audio_sample_offset_5CA238;

    if (!bNoAudioOrAudioError_5CA1F4 &&
        GetSoundAPI().mPlayEx(&fmv_sound_entry_5CA208, kMovieVolume, kMovieVolume, 1.0f, nullptr, 1,
                              kMoviePriority) < 0)
    {
        bNoAudioOrAudioError_5CA1F4 = true;
    }
    fmv_num_played_audio_frames_5CA1FC = 0;
    oldBufferPlayPos_5CA22C = 0;
    return true;
}

bool QwV_Play_Impl_4932E0(const char* name)
{
    if (!name || !*name)
    {
        return true;
    }
    pQuernelInstance_5CA1EC = QwV_OpenMovieFile(name);
    if (!pQuernelInstance_5CA1EC)
    {
        return false;
    }
    Quernel* const decoder = pQuernelInstance_5CA1EC;

    // The press that started the movie must not skip it.
    while (Movie_IsSkipPressed())
    {
        SYS_EventsPump_494580();
    }

    bHasAudio_5CA234 = (pQuernel_header_5CA1E4->mContents & kQuernelHasAudio) != 0;
    fmv_single_audio_frame_size_in_samples_5CA240 =
        static_cast<s32>(std::min<u32>(pQuernel_audio_header_5CA1E0->mFramesPerMovieFrame, kMaxRingFrames));
    bNoAudioOrAudioError_5CA1F4 = false;
    CreateMovieSound();

    fmv_num_read_frames_5CA23C = 0;
    Bitmap bitmap{};
    const bool haveBitmap =
        BMP_New_4F1990(&bitmap, kMovieBitmapWidth, kMovieBitmapHeight, kRgb565FormatCode, 0) == 0 &&
        bitmap.mPitch == kMovieBitmapWidth * static_cast<s32>(sizeof(u16));

    const bool started = haveBitmap && QwV_StartAudio_493DF0() && Quernel_ReadNextFrame_4EAC20(decoder) &&
                         Quernel_ReadNextFrame_4EAC20(decoder);
    if (!started)
    {
        LOG_ERROR("Movie " << name << " could not be started: nothing is shown");
        Qw_Null_Flip_4940F0();
    }
    else
    {
        const u64 start = Sys_GetTicks();
        for (;;)
        {
            ++fmv_num_read_frames_5CA23C;
            Quernel_DecodeVideoFrame_4EAC40(decoder, static_cast<u16*>(BMP_Lock_4F1FF0(&bitmap)));
            BMP_unlock_4F2100(&bitmap);

            if (!bNoAudioOrAudioError_5CA1F4)
            {
                if (WriteAudio(Quernel_DecodeAudioFrame(decoder)) < 0)
                {
                    bNoAudioOrAudioError_5CA1F4 = true;
                }
                fmv_audio_sample_offset_5CA238 += fmv_single_audio_frame_size_in_samples_5CA240;
                if (fmv_audio_sample_offset_5CA238 >= sMovieAudioRingFrames)
                {
                    fmv_audio_sample_offset_5CA238 = 0;
                }
            }

            if (fmv_num_read_frames_5CA23C <= kMovieFramesBeforeSkip)
            {
                // Presses left over from before the movie are dropped.
                Input_IsVKPressed_4EDD40(kEscapeKey);
                Input_IsVKPressed_4EDD40(kEnterKey);
            }
            else if (Movie_IsSkipPressed())
            {
                FreeMovieSound();
                QwV_Null_493F30();
                QwV_BlitFrame(&bitmap);
                FrameShown();
                Qw_Null_Flip_4940F0();
                while (Movie_IsSkipPressed())
                {
                    SYS_EventsPump_494580();
                }
                break;
            }

            QwV_BlitFrame(&bitmap);
            FrameShown();
            const bool more = Quernel_ReadNextFrame_4EAC20(decoder);
            if (bNoAudioOrAudioError_5CA1F4)
            {
                PaceByClock(start);
            }
            else
            {
                PaceByAudio(start);
            }
            SYS_EventsPump_494580();
            PSX_VSync_4F6170(0);
            if (!more)
            {
                QwV_Null_493F30();
                QwV_BlitFrame(&bitmap);
                break;
            }
        }
    }

    FreeMovieSound();
    Quernel_DeAlloc_4EAC00(decoder);
    pQuernelInstance_5CA1EC = nullptr;
    pQuernel_header_5CA1E4 = nullptr;
    pQuernel_video_header_5CA204 = nullptr;
    pQuernel_audio_header_5CA1E0 = nullptr;
    Bmp_Free_4F1950(&bitmap);
    return true;
}

bool QwV_Play_493210(const char* name)
{
    sMovieSoundEntry_5CA230 = &fmv_sound_entry_5CA208;
    const bool played = QwV_Play_Impl_4932E0(name);
    sMovieSoundEntry_5CA230 = nullptr;
    return played;
}
