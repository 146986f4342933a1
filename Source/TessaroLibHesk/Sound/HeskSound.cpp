/*
 * Fronts the shared sound engine for the first game: most functions pass straight through to an
 * engine function, and a few add rules of their own. SND_Init_476E40 is the start-up step that
 * installs the game's variables and puts this game's functions and its stop-all and restart
 * handlers into the engine. SND_StopAll_4762D0 and SND_Restart_476340 are a pair that share the
 * background sequence id: the first leaves it set, the second plays it again.
 */
#include "Sound/HeskSound.hpp"

#include "Core/HeskBaseGameObject.hpp"
#include "Core/HeskGameLists.hpp"
#include "Map/HeskMap.hpp"
#include "Sound/HeskAmbiance.hpp"
#include "Sound/HeskMidiVars.hpp"
#include "Sound/HeskMusicController.hpp"
#include "Sound/HeskPsxSpuApiVars.hpp"
#include "Sound/MidiVoices.hpp"
#include "Sound/Sequencer.hpp"
#include "Sound/SoundApi.hpp"
#include "Sound/SoundBank.hpp"

#include <algorithm>

namespace Hesk {

namespace {

constexpr s16 kHeskSeqVolumeMin = 10;
constexpr s16 kHeskSeqVolumeMax = 127;

// The open row of the current table, or null when the id is outside it or the row is not open.
OpenSeqHandleMivo* OpenRowOf(SeqId id)
{
    OpenSeqHandleMivo* table = sSeqDataTable_9F1DBC;
    // An s16 id of -1 cast to SeqId becomes 65535, so this one test refuses it as well.
    if (!table || id >= kHeskSeqTableRows)
    {
        return nullptr;
    }
    OpenSeqHandleMivo& row = table[id];
    // Both ends are checked because the caller uses the handle as an open sequence's number; a
    // negative one marks a row that is not open.
    return row.mOpenHandle >= 0 && row.mOpenHandle < kOpenSequenceCount ? &row : nullptr;
}

} // namespace

void SND_InstallVars()
{
    SetSpuApiVars(&gHeskPsxSpuApiVars);
    SetMidiApiVars(&gHeskMidiVars);
}

void SND_Init_476E40()
{
    SND_InstallVars();
    SoundApi& api = GetSoundAPI();
    // These entries are written before SND_Init_4CA1F0 is called, so they are in place when the
    // engine's own start-up runs. Each function's signature must match its entry's.
    api.mLoad = &SND_Load_492F40;
    api.mPlayEx = &SND_PlayEx_493040;
    api.mGetBufferStatus = &SND_Get_Buffer_Status_491D40;
    api.mStopSampleAtIdx = &SND_Stop_Sample_At_Idx_493570;
    api.mBufferSetFrequency = &SND_Buffer_Set_Frequency_493790;
    SND_Init_4CA1F0();
    SND_Restart_SetCallBack(&SND_Restart_476340);
    SND_StopAll_SetCallBack(&SND_StopAll_4762D0);
}

void SND_Shutdown_476EC0()
{
    SND_Shutdown_4CA280();
}

void SND_Reset_476BA0()
{
    SND_Reset_4C9FB0();
}

void SND_Load_Seqs_477AB0(OpenSeqHandle* sequences, const char* archiveName)
{
    SND_Load_Seqs_Impl(sequences, archiveName);
}

s16 SND_SEQ_PlaySeq_4775A0(SeqId id, s16 repeatCount, s16 restart)
{
    return SND_SEQ_PlaySeq_4CA960(id, repeatCount, restart);
}

s16 SND_SEQ_Play_477760(SeqId id, s16 repeatCount, s16 left, s16 right)
{
    // The observer hears of every call, even for an id outside the table, and gets the volumes
    // before they are clamped.
    if (SoundSequenceObserver observer = Sound_SequenceObserver())
    {
        observer(id, repeatCount, left, right);
    }
    const s16 played = SND_SEQ_PlaySeq_4CA960(id, repeatCount, 1);
    // A 0 is raised to 10 and a 200 lowered to 127, so a caller cannot mute a sequence by passing
    // 0.
    const s16 heldLeft = std::clamp(left, kHeskSeqVolumeMin, kHeskSeqVolumeMax);
    const s16 heldRight = std::clamp(right, kHeskSeqVolumeMin, kHeskSeqVolumeMax);
    // The row is looked up after the play, so the handle is the one the play left; for a row that
    // is not open no volume is set.
    if (OpenSeqHandleMivo* row = OpenRowOf(id))
    {
        SsSeqSetVol_4FDAC0(row->mOpenHandle, heldLeft, heldRight);
    }
    return played;
}

void SND_Seq_Stop_477A60(SeqId id)
{
    SND_SEQ_Stop_4CAE60(id);
}

void SND_SEQ_SetVol_477970(SeqId id, s16 left, s16 right)
{
    // No clamping is done here, unlike SND_SEQ_Play_477760.
    SND_SEQ_SetVol_4CAD20(id, left, right);
}

bool SND_SsIsEos_DeInlined_477930(SeqId id)
{
    return SND_SsIsEos_DeInlined_4CACD0(id) != 0;
}

void SND_Stop_All_Seqs_4774D0()
{
    SND_Stop_All_Seqs_4CA850();
}

void SND_Stop_Channels_Mask_4774A0(u32 mask)
{
    SND_Stop_Channels_Mask_4CA810(mask);
}

void SsUtAllKeyOff_49EDE0(s32 mode)
{
    SsUtAllKeyOff_4FDFE0(mode);
}

void SND_StopAll_4762D0()
{
    MusicController::EnableMusic_443900(0);
    if (sBackgroundMusic_seq_id_4CFFF8 >= 0)
    {
        SND_Seq_Stop_477A60(static_cast<SeqId>(sBackgroundMusic_seq_id_4CFFF8));
    }
    SND_Reset_Ambiance_4765E0();
    SND_Stop_All_Seqs_4774D0();
    if (gBaseGameObject_list_9F2DF0)
    {
        for (s32 i = 0; i < gBaseGameObject_list_9F2DF0->Size(); ++i)
        {
            BaseGameObject* object = gBaseGameObject_list_9F2DF0->ItemAt(i);
            if (!object)
            {
                // A null item is taken as the end of the list.
                break;
            }
            if (!object->IsDead())
            {
                object->VStopAudio();
            }
        }
    }
    SsUtAllKeyOff_49EDE0(0);
}

void SND_Restart_476340()
{
    MusicController::EnableMusic_443900(1);
    if (sBackgroundMusic_seq_id_4CFFF8 >= 0)
    {
        // This path sets no volumes and does not call the observer; restart is 0, where
        // SND_SEQ_Play_477760 passes 1.
        SND_SEQ_PlaySeq_4775A0(static_cast<SeqId>(sBackgroundMusic_seq_id_4CFFF8), 0, 0);
    }
    gMap_507BA8.Start_Sounds_For_Objects_In_Near_Cameras_4467D0();
}

void SsSeqCalledTbyT_49E9F0()
{
    SsSeqCalledTbyT_4FDC80();
}

void SsSeqStop_49E6E0(s16 sequence)
{
    SsSeqStop_4FD9C0(sequence);
}

void MIDI_SetTempo_49E8F0(s16 sequence, s16 kind, s16 tickLength)
{
    MIDI_SetTempo_4FDB80(sequence, kind, tickLength);
}

s32 MIDI_Allocate_Channel_49D660(s32 volume, s32 priority)
{
    return MIDI_Allocate_Channel_4FCA50(volume, priority);
}

s16 SsVabOpenHead_49CFB0(u8* header, u32 headerSize)
{
    return SsVabOpenHead_4FC620(header, headerSize);
}

s32 SND_New_492790(SoundEntry* entry, s32 frames, s32 rate, s32 bits, s32 flags)
{
    return SND_New_4EEFF0(entry, frames, rate, bits, flags);
}

s32 SND_Load_492F40(SoundEntry* entry, const void* data, s32 frames)
{
    return SND_Load_4EF680(entry, data, frames);
}

s32 SND_PlayEx_493040(const SoundEntry* entry, s32 left, s32 right, float ratio, MIDI_Channel* channel, s32 loop,
                      s32 priority)
{
    return SND_PlayEx_4EF740(entry, left, right, ratio, channel, loop, priority);
}

s32 SND_Get_Buffer_Status_491D40(s32 handle)
{
    return SND_Get_Buffer_Status_4EE8F0(handle);
}

s32 SND_Stop_Sample_At_Idx_493570(s32 handle)
{
    return SND_Stop_Sample_At_Idx_4EFA90(handle);
}

// Not the one in the engine's table: SND_Init_476E40 installs 493790, which forwards to a
// different engine function.
s32 SND_Buffer_Set_Frequency_493820(s32 handle, float ratio)
{
    return SND_Buffer_Set_Frequency_4EFC90(handle, ratio);
}

s32 SND_Buffer_Set_Frequency_493790(s32 handle, float ratio)
{
    return SND_Buffer_Set_Frequency_4EFC00(handle, ratio);
}

} // namespace Hesk
