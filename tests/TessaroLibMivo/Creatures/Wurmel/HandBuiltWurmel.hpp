#pragma once

// A crawler put together by hand in the small living world, so that its motions, senses and brains
// can be driven one call at a time: a test figure of many frames, standing on a floor, with the
// cameras around the current one, the music controller and the sound calls it makes under the
// test's control. Every global it touches is put back.

#include "Creatures/Dove.hpp"
#include "Creatures/Wurmel/Wurmel.hpp"
#include "Hero/Jex.hpp"
#include "Math/Math.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Sound/MusicController.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "TessaroLibMivo/Creatures/BeastTestKit.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/JexFiles.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace HandBuiltWurmel {

// The camera's cell (1, 0) spans x 375 to 750; the floor runs from 400 to 700 at kY. The crawler
// starts on a column of the full-size grid (every 25 units from 12), so that a grid snap keeps it.
constexpr s16 kX = 562;
constexpr s16 kY = 200;
constexpr s16 kFloorLeft = 400;
constexpr s16 kFloorRight = 700;
// A grid block at full size.
constexpr s32 kBlock = 25;

constexpr u32 kFigureResourceId = 5050;
// Enough frames for every motion's frame numbers (eating runs past 15).
constexpr s32 kFigureFrames = 24;
// The doves' file, which the flying doves' animation row names.
constexpr s32 kDoveResourceId = 60;

inline s32 Raw(FixedPoint v)
{
    return v.fpValue;
}

// The rows of the crawler's sound table played since the sounds were last cleared.
inline std::vector<s32> RowsPlayed(const Fixtures::SoundCalls& sounds)
{
    return BeastTestKit::RowsOfTablePlayed(sounds, sWurmelSounds, kWurmelSoundCount);
}

} // namespace HandBuiltWurmel

class HandBuiltWurmelTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        mFigure = PutInHeap(Fixtures::WriteAnimResource(BeastTestKit::ManyFrameFigure(HandBuiltWurmel::kFigureFrames)).bytes,
                            HandBuiltWurmel::kFigureResourceId);
        mSavedDisplayWidth = gPsxDisplay_5C1130.mWidth;
        gPsxDisplay_5C1130.mWidth = 640;
        mSavedRandomIdx = sWurmelRandomIdx_5BC20C;
        mSavedCount = sWurmelCount_5BC20E;
        mSavedClaim = current_target_object_id_551840;
        current_target_object_id_551840 = -1;
        mSavedDoveMusic = bTheOneControllingTheMusic_5BC112;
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
        gPsxDisplay_5C1130.mWidth = mSavedDisplayWidth;
        sWurmelRandomIdx_5BC20C = mSavedRandomIdx;
        sWurmelCount_5BC20E = mSavedCount;
        current_target_object_id_551840 = mSavedClaim;
        bTheOneControllingTheMusic_5BC112 = mSavedDoveMusic;
    }

    // The world's lines (the floor first, of the half-size plane for a half-size crawler, then the
    // test's) and records per cell (x + y * 3; the camera's cell is 1).
    void World(std::vector<Fixtures::PathLineDesc> more = {},
               std::vector<std::vector<Fixtures::PathRecordDesc>> records = {}, bool halfScale = false)
    {
        using namespace HandBuiltWurmel;
        more.insert(more.begin(), LivingWorld::Floor(kFloorLeft, kFloorRight, kY, halfScale));
        UseWorld(more, records);
        mWorldMade = true;
    }

    // A world of the test's lines alone.
    void BareWorld(const std::vector<Fixtures::PathLineDesc>& lines,
                   const std::vector<std::vector<Fixtures::PathRecordDesc>>& records = {})
    {
        UseWorld(lines, records);
        mWorldMade = true;
    }

    // Records in the camera's cell over the floor.
    void WorldWith(const std::vector<Fixtures::PathRecordDesc>& records, std::vector<Fixtures::PathLineDesc> more = {})
    {
        World(std::move(more), {{}, records});
    }

    // A crawler standing on the floor (line 0 of World, made now when none was) at x in the motion, on
    // frame 0, patrolling; its record id names no record.
    Wurmel* Crawler(s16 motion = Wurmel::eIdle_3, bool facingLeft = false, FixedPoint scale = FP(1),
                    s32 x = HandBuiltWurmel::kX)
    {
        if (!mWorldMade)
        {
            World({}, {}, !FP_Equal(scale, FP(1)));
        }
        auto* wurmel = mivo_new<Wurmel>();
        wurmel->ctor_408240(Wurmel::kResourceBlocks);
        wurmel->SetType(MivoTypes::eWurmel_50);
        wurmel->mSpriteScale = scale;
        wurmel->mScale = FP_Equal(scale, FP(1)) ? 1 : 0;
        wurmel->Animation_Init_424E10(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW,
                                      LivingWorld::kFrameH, mFigure, 1, 1);
        wurmel->mAnimation.mSpriteScale = scale;
        wurmel->mPosX = FP(x);
        wurmel->mPosY = FP(HandBuiltWurmel::kY);
        wurmel->mLastLineY = wurmel->mPosY;
        wurmel->mCollisionLine = LineAt(0);
        wurmel->mHealth = FP(1);
        wurmel->mCurrentMotion = motion;
        wurmel->mNextMotion = -1;
        wurmel->mBrainIndex = Wurmel::eBrainPatrol_0;
        wurmel->mAttackAnger = 2;
        wurmel->mAngerToWake = 2;
        wurmel->mNoiseX = -1;
        wurmel->mScaryNoiseX = -1;
        BeastTestKit::AtFrame(wurmel, 0);
        BeastTestKit::Face(wurmel, facingLeft);
        ++sWurmelCount_5BC20E;
        return wurmel;
    }

    // A creature of the type at a point, standing, on the plane of its scale.
    LivingWorld::Living* Creature(MivoTypes type, s32 x, s32 y = HandBuiltWurmel::kY, FixedPoint scale = FP(1))
    {
        LivingWorld::Living* obj = Make(FP(x), FP(y), scale, type);
        obj->mHealth = FP(1);
        obj->mScale = FP_Equal(scale, FP(1)) ? 1 : 0;
        return obj;
    }

    // A bare hero at a point, the active hero from now on.
    Jex* Hero(s32 x, s32 y = HandBuiltWurmel::kY, FixedPoint scale = FP(1))
    {
        return BeastTestKit::BareHero(mAnim, x, y, scale);
    }

    // The doves' file in the heap, for a crawler that eats the hero.
    void DoveFile()
    {
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::JexAnimResource(HandBuiltWurmel::kDoveResourceId)).bytes,
                  HandBuiltWurmel::kDoveResourceId);
    }

    static void RunMotion(Wurmel* wurmel) { (wurmel->*sWurmel_motion_table[wurmel->mCurrentMotion])(); }

    // The crawler in the motion at the frame, the frame its motion's last or not.
    static void InMotion(Wurmel* wurmel, s16 motion, s16 frame = 0, bool lastFrame = false)
    {
        wurmel->mCurrentMotion = motion;
        BeastTestKit::AtFrame(wurmel, frame, lastFrame);
    }

    static bool FacesLeft(const Wurmel* wurmel)
    {
        return (wurmel->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
    }

    static void At(s32 frame) { sGnFrame_5C1B84 = static_cast<u32>(frame); }

    u8** mFigure = nullptr;
    std::unique_ptr<Fixtures::SoundCalls> mSounds;

private:
    bool mWorldMade = false;
    std::unique_ptr<BeastTestKit::CamerasAroundCurrent> mCameras;
    u16 mSavedDisplayWidth = 0;
    u8 mSavedRandomIdx = 0;
    s16 mSavedCount = 0;
    s32 mSavedClaim = -1;
    s16 mSavedDoveMusic = 0;
};
