/*
 * Advances the music on a timed tick, stops voices, and stores the hooks through which other code
 * observes or controls the sound layer. SsSeqCalledTbyT_4FDC80 may be called more often than the
 * music needs: it compares the clock with the last accepted tick, parses the playing songs and
 * then updates the envelopes. The stop-all and restart requests go to a callback if one is
 * installed, otherwise to the layer's handler. The hooks are plain pointers, and null means that
 * nothing is called.
 */
#include "Sound/Sound.hpp"

#include "Sound/MidiVoices.hpp"
#include "Sound/PsxSpuApiVars.hpp"
#include "Sound/SoundApi.hpp"
#include "Sound/Sequencer.hpp"
#include "Sys/SysTicks.hpp"

namespace {
SoundTickObserver sTickObserver = nullptr;
SoundNoteObserver sNoteObserver = nullptr;
SoundDefinitionObserver sDefinitionObserver = nullptr;
SoundSequenceObserver sSequenceObserver = nullptr;
SoundEffectObserver sEffectObserver = nullptr;
SoundPlaySeqObserver sPlaySeqObserver = nullptr;
SoundCallback sStopAllCallback = nullptr;
SoundCallback sRestartCallback = nullptr;
SoundCallback sLayerStopAll = nullptr;
SoundCallback sLayerRestart = nullptr;
} // namespace

void Sound_SetTickObserverForTests(SoundTickObserver observer)
{
    sTickObserver = observer;
}

void Sound_SetNoteObserverForTests(SoundNoteObserver observer)
{
    sNoteObserver = observer;
}

SoundNoteObserver Sound_NoteObserver()
{
    return sNoteObserver;
}

void Sound_SetDefinitionObserverForTests(SoundDefinitionObserver observer)
{
    sDefinitionObserver = observer;
}

void Sound_SetSequenceObserverForTests(SoundSequenceObserver observer)
{
    sSequenceObserver = observer;
}

SoundDefinitionObserver Sound_DefinitionObserver()
{
    return sDefinitionObserver;
}

SoundSequenceObserver Sound_SequenceObserver()
{
    return sSequenceObserver;
}

void Sound_SetPlaySeqObserverForTests(SoundPlaySeqObserver observer)
{
    sPlaySeqObserver = observer;
}

SoundPlaySeqObserver Sound_PlaySeqObserver()
{
    return sPlaySeqObserver;
}

void Sound_SetEffectObserverForTests(SoundEffectObserver observer)
{
    sEffectObserver = observer;
}

SoundEffectObserver Sound_EffectObserver()
{
    return sEffectObserver;
}

void SND_StopAll_SetCallBack(SoundCallback callback)
{
    sStopAllCallback = callback;
}

void SND_Restart_SetCallBack(SoundCallback callback)
{
    sRestartCallback = callback;
}

SoundCallback SND_StopAll_GetCallBack()
{
    return sStopAllCallback;
}

SoundCallback SND_Restart_GetCallBack()
{
    return sRestartCallback;
}

void Sound_SetLayerHandlers(SoundCallback stopAll, SoundCallback restart)
{
    sLayerStopAll = stopAll;
    sLayerRestart = restart;
}

// An installed callback replaces the layer's handler instead of running in addition to it. With
// neither set, the call does nothing.
void SND_StopAll_4CB060()
{
    if (sStopAllCallback)
    {
        sStopAllCallback();
    }
    else if (sLayerStopAll)
    {
        sLayerStopAll();
    }
}

void SND_Restart_4CB0E0()
{
    if (sRestartCallback)
    {
        sRestartCallback();
    }
    else if (sLayerRestart)
    {
        sLayerRestart();
    }
}

void SsSeqCalledTbyT_4FDC80()
{
    // Runs ahead of the early returns, so the observer also sees calls that advance no music.
    if (sTickObserver)
    {
        sTickObserver();
    }
    IPsxSpuApiVars& vars = GetSpuApiVars();
    // Disabling the sequences holds back the envelope update below as well.
    if (vars.sbDisableSeqs())
    {
        return;
    }
    // The live clock, not the recorded one: music timing is not part of a recording.
    vars.sMidiTime() = static_cast<s32>(Sys_GetTicks());
    const s32 lastTime = vars.sLastTime();
    // Subtracting as unsigned keeps the distance right across a clock wrap: from -16 to 16 it
    // gives 32.
    const auto sinceLast = static_cast<s32>(static_cast<u32>(vars.sMidiTime()) - static_cast<u32>(lastTime));
    // A last time of -1 lets the tick through without any wait.
    if (lastTime != -1 && sinceLast < kSeqTickMinimumMs)
    {
        return;
    }
    // Stored only for an accepted tick. If early calls moved it too, frequent calling could keep
    // the minimum from ever being reached.
    vars.sLastTime() = vars.sMidiTime();
    for (s32 i = 0; i < kSeqParsedCount; ++i)
    {
        const MIDI_SeqSong& song = vars.sMidiSeqSongs(i);
        // A song needs both a read position and the playing state, so empty and stopped slots are
        // passed over.
        if (song.mReadPos && song.mPlayState == kSeqPlaying)
        {
            vars.MIDI_ParseMidiMessage(i);
        }
    }
    MIDI_ADSR_Update_4FDCE0();
}

void SsUtAllKeyOff_4FDFE0(s32 /*mode*/)
{
    IPsxSpuApiVars& vars = GetSpuApiVars();
    for (s32 voice = kMidiVoiceCount - 1; voice >= 0; --voice)
    {
        vars.SsUtKeyOffV(voice);
    }
}

// Bit n stands for voice n, the same layout that the effect functions use when they re-pitch a
// mask. Bits at or above kMidiVoiceCount have no effect.
void SND_Stop_Channels_Mask_4CA810(u32 mask)
{
    IPsxSpuApiVars& vars = GetSpuApiVars();
    for (s32 voice = 0; voice < kMidiVoiceCount; ++voice)
    {
        if (mask & (1u << voice))
        {
            vars.SsUtKeyOffV(voice);
        }
    }
}
