#pragma once

#include "Core/Types.hpp"

// One sequencer voice record. The device layer writes only the handle.
struct MIDI_Channel
{
    s32 mHandle; // handle of the device voice playing it
    s32 mPriority;
    s32 mCurrentVolume;
    s32 mPeakVolume;
    float mPitchRatio;
    s32 mStageStart;
    s32 mLoop;
    u8 mBank;
    u8 mProgram;
    u8 mNote;
    s8 mEnvelopeState;
};
