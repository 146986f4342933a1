#pragma once

// A web spinner under the player's hands in the small living world: the pad it reads, the voice
// buffer it speaks into, the hero that takes control back, and its motions run one at a time.

#include "TessaroLibMivo/Creatures/Spindrel/SpindrelMotionKit.hpp"

#include "Core/Voxcall.hpp"
#include "Hero/Jex.hpp"
#include "Input/InputObject.hpp"

#include <gtest/gtest.h>

#include <vector>

class SpindrelSteeringTest : public SpindrelMotionWorldTest
{
protected:
    void SetUp() override
    {
        SpindrelMotionWorldTest::SetUp();
        mSavedVoxcall = pEventSystem_5BC11C;
        mVoxcall = mivo_new<Voxcall>();
        mVoxcall->ctor_421820();
        pEventSystem_5BC11C = mVoxcall;
        // The hero stands well above the floor, out of the Spindrel's reach.
        mHero = mivo_new<Jex>();
        mHero->ctor_408240(0);
        mHero->SetType(MivoTypes::eJex_69);
        mHero->mSpriteScale = FP(1);
        mHero->Animation_Init_424E10(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW,
                                     LivingWorld::kFrameH, mAnim, 1, 1);
        mHero->mPosX = FP(SpindrelWorld::kStartX);
        mHero->mPosY = FP(kHeroY);
        mHero->mHealth = FP(1);
        sActiveHero_5C1B68 = mHero;
    }

    void TearDown() override
    {
        SpindrelMotionWorldTest::TearDown();
        pEventSystem_5BC11C = mSavedVoxcall;
    }

    // Held bits, and the pressed ones among them.
    static void Pad(u32 held, u32 pressed = 0)
    {
        sInputObject_5BD4E0.mPads[0].mHeld = held | pressed;
        sInputObject_5BD4E0.mPads[0].mPressed = pressed;
    }

    // On the floor in the motion, on frame 0, possessed and steered (the possession chant let go).
    Spindrel* Steered(s16 motion = Spindrel::eIdle_0, bool facingLeft = false)
    {
        Spindrel* spindrel = Standing(motion, facingLeft);
        spindrel->mLivingFlags |= BaseZaduzGameObject::kPossessed;
        spindrel->SetBrain(&Spindrel::Brain_6_Possessed_484BC0);
        sControlledCharacter_5C1B8C = spindrel;
        return spindrel;
    }

    // On the floor in the motion, on frame 0, patrolling with nothing asked for; the first of a test
    // builds the world.
    Spindrel* Standing(s16 motion = Spindrel::eIdle_0, bool facingLeft = false)
    {
        Spindrel* spindrel = mSpindrel ? Another() : InMotion(motion);
        mSpindrel = spindrel;
        spindrel->mCurrentMotion = motion;
        spindrel->mNextMotion = -1;
        spindrel->vUpdateAnim_487170();
        BeastTestKit::AtFrame(spindrel, 0);
        BeastTestKit::Face(spindrel, facingLeft);
        return spindrel;
    }

    // One more Spindrel from the same record.
    Spindrel* Another()
    {
        auto* spindrel = mivo_new<Spindrel>();
        spindrel->ctor_4879B0(mRecord, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(mRecord)));
        return spindrel;
    }

    // The motion run on the frame the animation is on.
    static void RunMotion(Spindrel* spindrel)
    {
        (spindrel->*sSpindrel_motion_table[spindrel->mCurrentMotion])();
    }

    // The words pushed into the voice buffer so far, oldest first.
    std::vector<s32> Words() const
    {
        std::vector<s32> words;
        for (s32 pos = 1; pos <= mVoxcall->mWritePos; ++pos)
        {
            words.push_back(mVoxcall->mRing[pos] == kVoxcallEmpty ? -1 : mVoxcall->mRing[pos]);
        }
        return words;
    }

    // A living victim of the worker's kind (a box 10 wide and 20 high over its feet) on the floor at
    // x, moving along x.
    LivingWorld::Victim* WorkerAt(s32 x, FixedPoint vx = FixedPoint{})
    {
        LivingWorld::Victim* victim = VictimAt(x, SpindrelWorld::kFloorY, MivoTypes::eTallek_110);
        victim->mVelocityX = vx;
        return victim;
    }

    // Deleted before the test's end; the next Spindrel is built afresh.
    void Forget(Spindrel* spindrel)
    {
        if (sControlledCharacter_5C1B8C == spindrel)
        {
            sControlledCharacter_5C1B8C = nullptr;
        }
        Destroy(spindrel);
        mSpindrel = nullptr;
    }

    static constexpr s16 kHeroY = 60;

    Voxcall* mVoxcall = nullptr;
    Jex* mHero = nullptr;
    Spindrel* mSpindrel = nullptr;

private:
    Voxcall* mSavedVoxcall = nullptr;
};
