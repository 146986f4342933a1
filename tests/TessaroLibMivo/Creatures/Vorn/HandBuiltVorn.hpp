#pragma once

// A beast put together by hand in the small living world, so that its brains can be driven one call
// at a time: the test figure's animation, standing on a floor, with the voice buffer, the music
// controller, the cameras around the current one and the shared random sequence under the test's
// control. Every global it touches is put back.

#include "Core/Voxcall.hpp"
#include "Creatures/Vorn/Vorn.hpp"
#include "Hero/Jex.hpp"
#include "Input/InputObject.hpp"
#include "Math/Math.hpp"
#include "Sound/MusicController.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "TessaroLibMivo/Creatures/BeastTestKit.hpp"
#include "fixtures/Common/SoundCalls.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace HandBuiltVorn {

// In the camera's cell (1, 0), on a floor from 400 to 700 at y 200.
constexpr s16 kX = 550;
constexpr s16 kY = 200;
constexpr s16 kFloorLeft = 400;
constexpr s16 kFloorRight = 700;
// A grid block at full size.
constexpr s32 kBlock = 25;

using BeastTestKit::ByteAt;
using BeastTestKit::PositionOf;

} // namespace HandBuiltVorn

class HandBuiltVornTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        mSavedVoxcall = pEventSystem_5BC11C;
        mSavedInput = sInputObject_5BD4E0;
        mVoxcall = mivo_new<Voxcall>();
        mVoxcall->ctor_421820();
        pEventSystem_5BC11C = mVoxcall;
        ASSERT_EQ(MusicController::Create_47FC40(), 1);
        mCameras = std::make_unique<BeastTestKit::CamerasAroundCurrent>();
        sInputObject_5BD4E0 = InputObject{};
        mSounds = std::make_unique<Fixtures::SoundCalls>();
        sGnFrame_5C1B84 = 1000;
    }

    void TearDown() override
    {
        mSounds.reset();
        mCameras.reset();
        LivingWorldTest::TearDown();
        pEventSystem_5BC11C = mSavedVoxcall;
        sInputObject_5BD4E0 = mSavedInput;
    }

    // The world's lines (a floor first, then the test's) and records per cell (x + y * 3).
    void World(std::vector<Fixtures::PathLineDesc> lines = {},
               std::vector<std::vector<Fixtures::PathRecordDesc>> records = {})
    {
        using namespace HandBuiltVorn;
        lines.insert(lines.begin(), LivingWorld::Floor(kFloorLeft, kFloorRight, kY));
        UseWorld(lines, records);
        mWorldMade = true;
    }

    // A world of the test's lines alone.
    void BareWorld(const std::vector<Fixtures::PathLineDesc>& lines,
                   const std::vector<std::vector<Fixtures::PathRecordDesc>>& records = {})
    {
        UseWorld(lines, records);
        mWorldMade = true;
    }

    // A beast standing on the floor (made by World, or made now), patrolling from its start.
    Vorn* Beast(FixedPoint x = FP(HandBuiltVorn::kX), bool facingLeft = false, FixedPoint scale = FP(1))
    {
        if (!mWorldMade)
        {
            World();
        }
        auto* vorn = mivo_new<Vorn>();
        vorn->ctor_408240(0);
        vorn->SetType(MivoTypes::eVorn_112);
        vorn->Animation_Init_424E10(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW,
                                    LivingWorld::kFrameH, mAnim, 1, 1);
        vorn->mPosX = x;
        vorn->mPosY = FP(HandBuiltVorn::kY);
        vorn->mSpriteScale = scale;
        vorn->mScale = FP_Equal(scale, FP(1)) ? 1 : 0;
        vorn->mCollisionLine = FP_Equal(scale, FP(1)) ? LineAt(0) : nullptr;
        vorn->mHealth = FP(1);
        vorn->mCurrentMotion = Vorn::eStand_0;
        vorn->mNextMotion = -1;
        vorn->SetBrain(&Vorn::Brain_0_Patrol_4AA630);
        vorn->mBrainSubState = 0;
        vorn->mLivingFlags |= BaseZaduzGameObject::kCanBePossessed | BaseZaduzGameObject::kCanSetOffExplosives;
        // Long ago, so that a call is allowed unless a test says otherwise.
        vorn->mLastCallTime = -10000;
        Face(vorn, facingLeft);
        return vorn;
    }

    // A creature of the type at a point, standing, of full size on the full-size plane.
    LivingWorld::Living* Creature(MivoTypes type, s32 x, s32 y = HandBuiltVorn::kY, FixedPoint scale = FP(1))
    {
        return StandingCreature(type, FP(x), FP(y), scale);
    }

    // A living object of the kind that counts the blows it takes and answers as told.
    LivingWorld::Victim* MakeVictim(MivoTypes type, s32 x, s32 y = HandBuiltVorn::kY)
    {
        auto* obj = mivo_new<LivingWorld::Victim>();
        obj->Make(mAnim, FP(x), FP(y), FP(1), type);
        obj->mHealth = FP(1);
        obj->mScale = 1;
        return obj;
    }

    // A bare hero at a point, the active hero from now on, in the object ids so that a beast can
    // keep it as its target.
    Jex* Hero(s32 x, s32 y = HandBuiltVorn::kY, FixedPoint scale = FP(1))
    {
        return MakeBareHero(FP(x), FP(y), scale);
    }

    static void Face(BaseAnimatedWithPhysicsGameObject* obj, bool left) { BeastTestKit::Face(obj, left); }

    // The beast in the motion, at its last frame or not.
    static void InMotion(Vorn* vorn, s16 motion, bool lastFrame) { BeastTestKit::InMotion(vorn, motion, lastFrame); }

    // One call of the beast's current brain, in a frame of its own: last frame's events go first.
    static s16 Think(Vorn* vorn)
    {
        Events_Reset_Active_422DA0();
        return ThinkNow(vorn);
    }

    // The brain alone, with the events as they stand.
    static s16 ThinkNow(Vorn* vorn)
    {
        vorn->mBrainSubState = (vorn->*vorn->mBrain.Get())();
        return vorn->mBrainSubState;
    }

    static bool BrainIs(const Vorn* vorn, Vorn::Brain row) { return vorn->BrainIndex() == row; }

    static void At(s32 frame) { sGnFrame_5C1B84 = static_cast<u32>(frame); }
    static s32 Now() { return static_cast<s32>(sGnFrame_5C1B84); }

    void Say(s16 word) { mVoxcall->PushEvent_4218D0(static_cast<VoxcallEvents>(word)); }

    // The pad: held now, and of those pressed this frame.
    static void Pad(u32 held, u32 pressed = 0)
    {
        sInputObject_5BD4E0.mPads[0].mHeld = held;
        sInputObject_5BD4E0.mPads[0].mPressed = pressed;
    }

    // The rows of the beast's sound table played since the sounds were last cleared.
    std::vector<s32> BeastSounds() const
    {
        std::vector<s32> rows;
        for (const auto& d : mSounds->Definitions())
        {
            if (d.def >= &sVorn_sfx_table[0] && d.def < &sVorn_sfx_table[kVornSoundCount])
            {
                rows.push_back(static_cast<s32>(d.def - &sVorn_sfx_table[0]));
            }
        }
        return rows;
    }

    // The shared sound effects played (through their table rows) since the sounds were last cleared.
    std::vector<s32> SharedEffects() const
    {
        std::vector<s32> ids;
        for (const auto& d : mSounds->Definitions())
        {
            if (d.def >= &sSfxEntries_55C2A0[0] && d.def < &sSfxEntries_55C2A0[kSoundEffectCount])
            {
                ids.push_back(static_cast<s32>(d.def - &sSfxEntries_55C2A0[0]));
            }
        }
        return ids;
    }

    Voxcall* mVoxcall = nullptr;
    std::unique_ptr<Fixtures::SoundCalls> mSounds;

private:
    bool mWorldMade = false;
    std::unique_ptr<BeastTestKit::CamerasAroundCurrent> mCameras;
    Voxcall* mSavedVoxcall = nullptr;
    InputObject mSavedInput;
};
