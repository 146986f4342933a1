#pragma once

#include "Core/HeskBaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Core/VoxcallRing.hpp"

namespace Hesk {

// Voice-command codes chosen by the speakers (the hero and the guards); -1 is none. Codes that are
// compared with passwords are decimal digits.
enum VoxcallEvents : s16
{
};

using VoxcallMatch = ::VoxcallMatch;

// The voice-command buffer: the one object that remembers the last 32 commands spoken, so that
// creatures and doors can match spoken sequences against codes. It survives every list clear and
// screen change. Listeners (workers, guards, dogs, the mount, the password door) read it through
// Listen with their own copy of the write position.
class Voxcall final : public BaseGameObject, public VoxcallRing
{
public:
    Voxcall* ctor();
    ~Voxcall() override;

    void VUpdate() override { VUpdate_40FA20(); }
    void VRender(PrimHeader** /*ot*/) override {}
    void VScreenChanged() override {}
    void VStopAudio() override {}
    virtual void VPushEvent(VoxcallEvents event) { VPushEvent_40F9E0(event); }

    void VPushEvent_40F9E0(VoxcallEvents event);
    void VUpdate_40FA20();

    // 0 mismatch, 1 full match, 2 the ring ran out first; start -1 is the entry before the newest
    // length entries.
    VoxcallMatch MatchBuffer_40FAA0(const u8* sequence, s16 length, s16 start) const
    {
        return MatchBuffer(sequence, length, start);
    }
    // The code's digits, most significant first, into codes (room for 10); returns their number.
    s16 sub_40FA60(s32 code, u8* codes) const { return CodeFillBuffer(code, codes); }
};

extern Voxcall* pEventSystem_4FF954;

// Number of decimal digits; 0 for code 0.
s16 Code_Length_475FD0(u32 code);
// second + first x 10^(digits of second); a second of 0 gives the first.
s32 Code_Convert_476000(u16 first, u16 second);
// The digit at index from the left of a code of length digits (0: its own). An index at or past
// the length has no digit: 0, with an error line.
VoxcallEvents Code_LookUp_476050(u32 code, u16 index, u16 length);

} // namespace Hesk
