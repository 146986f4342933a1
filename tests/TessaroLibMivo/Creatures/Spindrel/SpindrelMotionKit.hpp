#pragma once

// What the tests that run the web spinner's motions by hand share: a Spindrel of the small world put
// in a motion with its fixture animation, a motion run on a frame, victims, the pad, and the sounds
// it played.

#include "TessaroLibMivo/Creatures/Spindrel/SpindrelWorld.hpp"

#include "Input/InputObject.hpp"
#include "Sound/GameSound.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace SpindrelMotionKit {

// On a column of the full-size grid, so that a stand keeps it there.
inline constexpr s32 kX = 562;
inline constexpr u8 kWebLineType = 8;

using BeastTestKit::RowsOfTablePlayed;

// The rows of the Spindrel's own sound table played since the sounds were last cleared.
inline std::vector<s32> RowsPlayed(const Fixtures::SoundCalls& sounds)
{
    return RowsOfTablePlayed(sounds, sSpindrel_sfx_table, kSpindrelSoundCount);
}

// The sound effects of the game's table.
inline std::vector<s32> EffectsPlayed(const Fixtures::SoundCalls& sounds)
{
    return RowsOfTablePlayed(sounds, sSfxEntries_55C2A0, kSoundEffectCount);
}

} // namespace SpindrelMotionKit

class SpindrelMotionWorldTest : public SpindrelWorldTest
{
protected:
    void SetUp() override
    {
        SpindrelWorldTest::SetUp();
        sActiveHero_5C1B68 = nullptr;
        mSavedPad = sInputObject_5BD4E0.mPads[0];
        sInputObject_5BD4E0.mPads[0] = InputObject::PadRecord{};
    }

    void TearDown() override
    {
        sInputObject_5BD4E0.mPads[0] = mSavedPad;
        SpindrelWorldTest::TearDown();
    }

    // A patrolling Spindrel standing on the world's first line at (kX, the floor) in the motion,
    // its animation shown from the start.
    Spindrel* InMotion(s16 motion, const Fixtures::SpindrelFields& fields = {},
                       const std::vector<Fixtures::PathLineDesc>& lines = SpindrelWorld::Floors())
    {
        Spindrel* spindrel = Build(SpindrelWorld::RecordOverFloor(fields), lines);
        spindrel->mPosX = FP(SpindrelMotionKit::kX);
        spindrel->mPosY = FP(SpindrelWorld::kFloorY);
        spindrel->mCollisionLine = LineAt(0);
        spindrel->mCurrentMotion = motion;
        spindrel->mNextMotion = -1;
        spindrel->vUpdateAnim_487170();
        return spindrel;
    }

    // The motion run on one frame of its animation (the last-frame flag as the fixture's table has it).
    static void RunAt(Spindrel* spindrel, s16 frame)
    {
        const s16 motion = spindrel->mCurrentMotion;
        BeastTestKit::AtFrame(spindrel, frame, frame + 1 == Fixtures::SpindrelTableShapeOf(motion).frames);
        (spindrel->*sSpindrel_motion_table[motion])();
    }

    LivingWorld::Victim* VictimAt(s32 x, s32 y, MivoTypes type = MivoTypes::eQuibb_129)
    {
        auto* victim = mivo_new<LivingWorld::Victim>();
        victim->Make(mAnim, FP(x), FP(y), FP(1), type);
        victim->mHealth = FP(1);
        return victim;
    }

    static void Hold(u32 bits) { sInputObject_5BD4E0.mPads[0].mHeld = bits; }

private:
    InputObject::PadRecord mSavedPad;
};
