#pragma once

#include "Core/Types.hpp"

namespace Hesk {

// The first game's sequencer step, note player and key-off, which the engine calls through the
// first game's variables.

// One step of a playing sequence: plays what is due. False ends the sequence's step (a channel
// message without running status).
bool MIDI_ParseMidiMessage_49DD30(s32 sequence);
// Splits the volume by pan, then plays the note: the mask of the voices started.
u32 MIDI_PlayerPlayMidiNote_49DAD0(s32 bank, s32 program, s32 noteWord, s32 volume, s32 pan, s32 velocity);
u32 MIDI_PlayerPlayMidiNote_49D730(s32 bank, s32 program, s32 noteWord, s32 left, s32 right, s32 velocity);
// Releases a voice: an enveloped one enters its release, a released one stops at once.
s32 SsUtKeyOffV_49EE50(s32 voice);

} // namespace Hesk
