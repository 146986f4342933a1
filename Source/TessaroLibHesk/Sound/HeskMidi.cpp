#include "Sound/HeskMidi.hpp"

// Interim bodies while the sequencer step is being built: nothing plays.

namespace Hesk {

bool MIDI_ParseMidiMessage_49DD30(s32 /*sequence*/)
{
    return true;
}

u32 MIDI_PlayerPlayMidiNote_49DAD0(s32 /*bank*/, s32 /*program*/, s32 /*noteWord*/, s32 /*volume*/, s32 /*pan*/,
                                   s32 /*velocity*/)
{
    return 0;
}

u32 MIDI_PlayerPlayMidiNote_49D730(s32 /*bank*/, s32 /*program*/, s32 /*noteWord*/, s32 /*left*/, s32 /*right*/,
                                   s32 /*velocity*/)
{
    return 0;
}

s32 SsUtKeyOffV_49EE50(s32 /*voice*/)
{
    return 0;
}

} // namespace Hesk
