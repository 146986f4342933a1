#pragma once

#include "Core/Types.hpp"

// One of the 24 voices: a tone of a sample bank sounding through a device voice, with the software
// envelope that the sequencer tick drives. The device layer writes only the handle.
struct MIDI_Channel
{
    s32 mHandle; // handle of the device voice playing it
    s32 mPriority;
    s32 mCurrentVolume; // last volume set, as the sign-extended low byte
    s32 mPeakVolume;    // the level the envelope works toward
    float mPitchRatio;  // note frequency against the sample's rate
    s32 mStageStart;    // sMidiTime at which the current envelope stage began
    s32 mLoop;          // 1 when the tone's sample loops
    u8 mBank;
    u8 mProgram;
    u8 mNote;
    s8 mEnvelopeState; // MidiEnvelopeState
    u16 mAttackTime;   // ms, scaled by the note's velocity
    u16 mDecayTime;    // ms
    u16 mSustainLevel; // sixteenths of the peak
    u16 mReleaseTime;  // ms
    u16 mOwner;        // sequence * 16 + MIDI channel, or kMidiSingleNoteOwner
    u8 mLayerCount;    // overlapping note-ons of the same note this voice answers to
};

enum MidiEnvelopeState : s8
{
    kEnvelopeFree = 0,
    kEnvelopeAttack = 1,
    kEnvelopeDecay = 2,
    kEnvelopeSustain = 3,
    kEnvelopeRelease = 4,
    kEnvelopeNoneLooping = -1,
    kEnvelopeNoneOneShot = -2,
};

inline constexpr s32 kMidiVoiceCount = 24;
inline constexpr u16 kMidiSingleNoteOwner = 0xFFFF;
inline constexpr u8 kMidiSingleNoteLayers = 255;
