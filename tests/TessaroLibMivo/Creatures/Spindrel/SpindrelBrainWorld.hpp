#pragma once

// Web spinners whose brains are driven one call at a time: built from their record on the floor of
// the brain tests' world, with the hero or other creatures as targets, the music controller, no
// camera swap, and the shared random sequence under the test's control. Every global it touches is
// put back.

#include "Hero/Jex.hpp"
#include "Sound/MusicController.hpp"
#include "TessaroLibMivo/Creatures/Spindrel/SpindrelPackWorld.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace SpindrelBrainWorld {

using BeastTestKit::ByteAt;
using BeastTestKit::PositionOf;

// A grid block at full size.
inline constexpr s32 kBlock = 25;

} // namespace SpindrelBrainWorld

class SpindrelBrainTest : public SpindrelPackTest
{
protected:
    void SetUp() override
    {
        SpindrelPackTest::SetUp();
        sActiveHero_5C1B68 = nullptr;
        ASSERT_EQ(MusicController::Create_47FC40(), 1);
        mSavedCamSwappers = sNum_CamSwappers_5C1B66;
        sNum_CamSwappers_5C1B66 = 0;
    }

    void TearDown() override
    {
        sNum_CamSwappers_5C1B66 = mSavedCamSwappers;
        SpindrelPackTest::TearDown();
    }

    // The world's lines from now on; no Spindrel may stand in the old ones.
    void UseLines(std::vector<Fixtures::PathLineDesc> lines)
    {
        mLines = std::move(lines);
        mRecord = nullptr;
        World(mLines);
    }

    // A Spindrel on the floor at x, facing as told, in the brain and sub-state. The first one's record
    // is made of the fields; the others are built from the same record.
    Spindrel* SpindrelAt(s32 x, bool facingLeft, Spindrel::TSpindrelBrainFn brain, s16 subState,
                         const Fixtures::SpindrelFields& fields = {})
    {
        if (!mRecord)
        {
            Destroy(Build(SpindrelWorld::RecordOverFloor(fields), mLines));
        }
        Spindrel* spindrel = AnotherAt(x, facingLeft);
        spindrel->SetBrain(brain);
        spindrel->mBrainSubState = static_cast<u16>(subState);
        spindrel->mNextMotion = -1;
        return spindrel;
    }

    // A bare hero standing on the floor at x, the active hero from now on.
    Jex* HeroAt(s32 x, FixedPoint scale = FP(1)) { return MakeBareHero(FP(x), FP(SpindrelWorld::kFloorY), scale); }

    // A living creature of the type standing on the floor at x.
    LivingWorld::Living* CreatureAt(MivoTypes type, s32 x)
    {
        return StandingCreature(type, FP(x), FP(SpindrelWorld::kFloorY));
    }

    static void Hunts(Spindrel* spindrel, const BaseGameObject* target) { spindrel->mTargetId = target->mObjectId; }

    // The Spindrel in the motion, at its last frame or not.
    static void InMotion(Spindrel* spindrel, s16 motion, bool lastFrame = false)
    {
        BeastTestKit::InMotion(spindrel, motion, lastFrame);
    }

    // One call of its current brain in a frame of its own: what was broadcast before it is heard.
    static s16 Think(Spindrel* spindrel)
    {
        Events_Reset_Active_422DA0();
        return ThinkAgain(spindrel);
    }

    // The brain once more in the same frame, with the events as they stand.
    static s16 ThinkAgain(Spindrel* spindrel)
    {
        spindrel->mBrainSubState = static_cast<u16>((spindrel->*spindrel->mBrainState.Get())());
        return static_cast<s16>(spindrel->mBrainSubState);
    }

    static bool BrainIs(const Spindrel* spindrel, Spindrel::Brain row) { return spindrel->BrainIndex() == row; }

    static void At(s32 frame) { sGnFrame_5C1B84 = static_cast<u32>(frame); }
    static s32 Now() { return static_cast<s32>(sGnFrame_5C1B84); }

    std::vector<Fixtures::PathLineDesc> mLines = SpindrelWorld::Floors();

private:
    s16 mSavedCamSwappers = 0;
};
