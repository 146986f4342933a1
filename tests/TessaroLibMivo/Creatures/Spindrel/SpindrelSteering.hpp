#pragma once

// A web spinner under the player's hands in the small living world: the pad it reads, the voice
// buffer it speaks into, the hero that takes control back, and its motions run one at a time.

#include "TessaroLibMivo/Creatures/Spindrel/SpindrelWorld.hpp"

#include "Core/Voxcall.hpp"
#include "Hero/Jex.hpp"
#include "Input/InputObject.hpp"

#include <gtest/gtest.h>

#include <vector>

class SpindrelSteeringTest : public SpindrelWorldTest
{
protected:
    void SetUp() override
    {
        SpindrelWorldTest::SetUp();
        mSavedInput = sInputObject_5BD4E0.mPads[0];
        sInputObject_5BD4E0.mPads[0] = InputObject::PadRecord{};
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
        SpindrelWorldTest::TearDown();
        pEventSystem_5BC11C = mSavedVoxcall;
        sInputObject_5BD4E0.mPads[0] = mSavedInput;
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

    // On the floor in the motion, on frame 0, patrolling with nothing asked for.
    Spindrel* Standing(s16 motion = Spindrel::eIdle_0, bool facingLeft = false)
    {
        Spindrel* spindrel = mSpindrel ? Another() : BuildOnFloor();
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

    // The rows of the spinner's sound table played since the sounds were last cleared.
    std::vector<s32> RowsPlayed() const
    {
        std::vector<s32> rows;
        for (const auto& d : mSounds->Definitions())
        {
            if (d.def >= &sSpindrel_sfx_table[0] && d.def < &sSpindrel_sfx_table[kSpindrelSoundCount])
            {
                rows.push_back(static_cast<s32>(d.def - &sSpindrel_sfx_table[0]));
            }
        }
        return rows;
    }

    static constexpr s16 kHeroY = 60;

    // A sound definition was played since the sounds were last cleared.
    bool Played(const SfxDefinition* def) const
    {
        for (const auto& d : mSounds->Definitions())
        {
            if (d.def == def)
            {
                return true;
            }
        }
        return false;
    }

    // A living victim of the worker's kind (a box 10 wide and 20 high over its feet) on the floor at
    // x, moving along x.
    LivingWorld::Victim* VictimAt(s32 x, FixedPoint vx = FixedPoint{})
    {
        auto* victim = mivo_new<LivingWorld::Victim>();
        victim->Make(mAnim, FP(x), FP(SpindrelWorld::kFloorY), FP(1), MivoTypes::eTallek_110);
        victim->mVelocityX = vx;
        victim->mHealth = FP(1);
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

    Voxcall* mVoxcall = nullptr;
    Jex* mHero = nullptr;
    Spindrel* mSpindrel = nullptr;

private:
    InputObject::PadRecord mSavedInput;
    Voxcall* mSavedVoxcall = nullptr;
};
