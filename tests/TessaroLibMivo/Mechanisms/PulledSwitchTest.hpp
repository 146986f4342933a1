#pragma once

// What the lever's and the pull ring rope's tests share: a living world, the record fields that
// operate one switch, frames that keep only the sounds of the last one, and those sounds by effect.

#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <tuple>
#include <vector>

class PulledSwitchTest : public LivingWorldTest
{
protected:
    static constexpr u16 kSwitch = 20;

    // Effect id, left and right volumes asked for.
    using Heard = std::tuple<s32, s16, s16>;

    static Fixtures::PulledSwitchFields Switching(u16 action, s16 onSound = 0, s16 offSound = 0, s16 direction = 0)
    {
        return {kSwitch, action, onSound, offSound, direction};
    }

    using LivingWorldTest::RunOut;

    // RunOut, the sounds keeping only what the last frame played.
    template <class T>
    static s32 RunOut(T* obj, s16 state, Fixtures::SoundCalls* sounds, s32 limit = 20)
    {
        for (s32 i = 1; i <= limit; ++i)
        {
            if (sounds)
            {
                sounds->Clear();
            }
            Frame(obj);
            if (obj->mState != state)
            {
                return i;
            }
        }
        return -1;
    }

    static std::vector<Heard> HeardIn(const Fixtures::SoundCalls& calls)
    {
        std::vector<Heard> heard;
        for (const auto& d : calls.Definitions())
        {
            heard.emplace_back(static_cast<s32>(d.def - sSfxEntries_55C2A0), d.left, d.right);
        }
        return heard;
    }
};
