#pragma once

// A dog put together by hand in the small living world, so that its brains can be driven one call
// at a time: the test figure's animation, standing on a floor, with the voice buffer, the cameras
// around the current one and the dog's own random stream under the test's control. Every global it
// touches is put back.

#include "Core/Voxcall.hpp"
#include "Creatures/Durg/Durg.hpp"
#include "Hero/Jex.hpp"
#include "Math/Math.hpp"
#include "Sound/MusicController.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "TessaroLibMivo/Creatures/BeastTestKit.hpp"
#include "fixtures/Common/SoundCalls.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace HandBuiltDurg {

// In the camera's cell (1, 0), on a floor from 400 to 700 at y 200.
constexpr s16 kX = 550;
constexpr s16 kY = 200;
constexpr s16 kFloorLeft = 400;
constexpr s16 kFloorRight = 700;
// A grid block at full size.
constexpr s32 kBlock = 25;

using BeastTestKit::ByteAt;
using BeastTestKit::PositionOf;

} // namespace HandBuiltDurg

class HandBuiltDurgTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        mSavedDogRandom = sDurgRandomIdx_BAF7F0;
        mSavedDogCount = sDurgCount_BAF7F2;
        mSavedVoxcall = pEventSystem_5BC11C;
        mVoxcall = mivo_new<Voxcall>();
        mVoxcall->ctor_421820();
        pEventSystem_5BC11C = mVoxcall;
        ASSERT_EQ(MusicController::Create_47FC40(), 1);
        mCameras = std::make_unique<BeastTestKit::CamerasAroundCurrent>();
        mSounds = std::make_unique<Fixtures::SoundCalls>();
        sGnFrame_5C1B84 = 1000;
    }

    void TearDown() override
    {
        mSounds.reset();
        mCameras.reset();
        LivingWorldTest::TearDown();
        pEventSystem_5BC11C = mSavedVoxcall;
        sDurgRandomIdx_BAF7F0 = mSavedDogRandom;
        sDurgCount_BAF7F2 = mSavedDogCount;
    }

    // The world's lines (a floor first, then the test's) and records per cell (x + y * 3).
    void World(std::vector<Fixtures::PathLineDesc> lines = {},
               std::vector<std::vector<Fixtures::PathRecordDesc>> records = {})
    {
        using namespace HandBuiltDurg;
        lines.insert(lines.begin(), LivingWorld::Floor(kFloorLeft, kFloorRight, kY));
        UseWorld(lines, records);
        mWorldMade = true;
    }

    // A dog standing idle on the floor (made by World, or made now), awake in the idle brain, taken
    // off the dog count already so that its end leaves the count alone.
    Durg* Dog(FixedPoint x = FP(HandBuiltDurg::kX), bool facingLeft = false)
    {
        if (!mWorldMade)
        {
            World();
        }
        auto* dog = mivo_new<Durg>();
        dog->ctor_408240(0);
        dog->SetType(MivoTypes::eDurg_126);
        dog->Animation_Init_424E10(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW,
                                   LivingWorld::kFrameH, mAnim, 1, 1);
        dog->mPosX = x;
        dog->mPosY = FP(HandBuiltDurg::kY);
        dog->mSpriteScale = FP(1);
        dog->mScale = 1;
        dog->mCollisionLine = LineAt(0);
        dog->mHealth = FP(1);
        dog->mCurrentMotion = Durg::eIdle_0;
        dog->mNextMotion = -1;
        dog->mBrainIndex = Durg::eBrainIdle_1;
        dog->mBrainSubState = 0;
        dog->mDurgTlvInfo = Durg::kSpawnedTlvInfo;
        dog->mDurgFlags = Durg::kUncounted | Durg::kListensToGrox;
        dog->mWakeThreshold = 10;
        dog->mBarkThreshold = 20;
        dog->mChaseThreshold = 30;
        // Far off, so that an idle dog neither growls nor scratches unless a test says so.
        dog->mScratchTimer = 1 << 30;
        dog->mGrowlTimer = 1 << 30;
        Face(dog, facingLeft);
        return dog;
    }

    // A creature of the type at a point, standing, of full size on the full-size plane.
    LivingWorld::Living* Creature(MivoTypes type, s32 x, s32 y = HandBuiltDurg::kY, FixedPoint scale = FP(1))
    {
        return StandingCreature(type, FP(x), FP(y), scale);
    }

    // A bare hero at a point, the active hero from now on, in the object ids so that a dog can
    // keep it as its target.
    Jex* Hero(s32 x, s32 y = HandBuiltDurg::kY, FixedPoint scale = FP(1))
    {
        return MakeBareHero(FP(x), FP(y), scale);
    }

    static void Face(BaseAnimatedWithPhysicsGameObject* obj, bool left)
    {
        BeastTestKit::Face(obj, left);
    }

    // One call of the dog's current brain, in a frame of its own: last frame's events go first.
    static s16 Think(Durg* dog)
    {
        Events_Reset_Active_422DA0();
        return ThinkNow(dog);
    }

    // The brain alone, with the events as they stand.
    static s16 ThinkNow(Durg* dog)
    {
        dog->mBrainSubState = (dog->*sDurg_brain_table[dog->mBrainIndex])();
        return dog->mBrainSubState;
    }

    static void At(s32 frame) { sGnFrame_5C1B84 = static_cast<u32>(frame); }
    static s32 Now() { return static_cast<s32>(sGnFrame_5C1B84); }

    void Say(s16 word) { mVoxcall->PushEvent_4218D0(static_cast<VoxcallEvents>(word)); }

    // The sound rows the dog played since the sounds were last cleared.
    std::vector<s32> DogSounds() const
    {
        std::vector<s32> rows;
        for (const auto& d : mSounds->Definitions())
        {
            if (d.def >= &sDurgSounds[0] && d.def < &sDurgSounds[kDurgSoundCount])
            {
                rows.push_back(static_cast<s32>(d.def - &sDurgSounds[0]));
            }
        }
        return rows;
    }

    Voxcall* mVoxcall = nullptr;
    std::unique_ptr<Fixtures::SoundCalls> mSounds;

private:
    bool mWorldMade = false;
    std::unique_ptr<BeastTestKit::CamerasAroundCurrent> mCameras;
    Voxcall* mSavedVoxcall = nullptr;
    u8 mSavedDogRandom = 0;
    s16 mSavedDogCount = 0;
};
