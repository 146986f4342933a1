#pragma once

// A crawler in the small living world, on a floor of the test's choosing, with its two animation
// files as the fixture writer makes them, the cameras its sounds are placed by and the sound calls
// it makes; every global it touches is put back.

#include "Creatures/Wurmel/Wurmel.hpp"
#include "Math/Math.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "TessaroLibMivo/Creatures/BeastTestKit.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/WurmelFiles.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace WurmelWorld {

// A floor (type 0) across the camera cell (1, 0) at y 200, from x 400 to 700.
inline constexpr s16 kFloorY = 200;
inline constexpr s16 kFloorLeft = 400;
inline constexpr s16 kFloorRight = 700;
// The record's corner, where the crawler stands (put on the grid).
inline constexpr s16 kRecordX = 550;

inline Fixtures::PathLineDesc Floor()
{
    return LivingWorld::Floor(kFloorLeft, kFloorRight, kFloorY);
}

// A record whose top-left corner is (x, `above` units over the floor), 25 wide, reaching the floor.
inline Fixtures::PathRecordDesc RecordOverFloor(const Fixtures::WurmelFields& fields = {}, s16 above = 10,
                                                s16 x = kRecordX)
{
    return Fixtures::WurmelRecord(x, static_cast<s16>(kFloorY - above), static_cast<s16>(x + 25), kFloorY, fields);
}

inline bool FacesLeft(const Wurmel* wurmel)
{
    return (wurmel->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
}

} // namespace WurmelWorld

class WurmelWorldTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        mBlocks.push_back(PutInHeap(Fixtures::WriteAnimResource(Fixtures::WurmelAnimation()).bytes,
                                    static_cast<u32>(Wurmel::kWurmelResourceId)));
        mCameras = std::make_unique<BeastTestKit::CamerasAroundCurrent>();
        mSounds = std::make_unique<Fixtures::SoundCalls>();
    }

    void TearDown() override
    {
        mSounds.reset();
        mCameras.reset();
        LivingWorldTest::TearDown();
    }

    // The world of the lines and the records by cell (x + y * 3; the camera's cell is 1), without a
    // crawler.
    void World(const std::vector<Fixtures::PathLineDesc>& lines = {WurmelWorld::Floor()},
               std::vector<std::vector<Fixtures::PathRecordDesc>> records = {})
    {
        records.resize(LivingWorld::kCellsAcross * LivingWorld::kCellsDown);
        UseWorld(lines, records);
        *mLevelEntry = mData;
    }

    // The crawler of the record (in the camera's cell, before the other records of that cell) over
    // the lines; records of other cells by cell (x + y * 3).
    Wurmel* Build(const Fixtures::PathRecordDesc& record,
                  const std::vector<Fixtures::PathLineDesc>& lines = {WurmelWorld::Floor()},
                  std::vector<std::vector<Fixtures::PathRecordDesc>> records = {})
    {
        s32 tlvInfo = 0;
        mRecord = UseWorldWithRecordFirst(record, lines, std::move(records), &tlvInfo);
        auto* wurmel = mivo_new<Wurmel>();
        wurmel->ctor_429DC0(mRecord, tlvInfo);
        EXPECT_FALSE(wurmel->mFlags.Get(BaseGameObject::kDead));
        return wurmel;
    }

    Wurmel* BuildOnFloor(const Fixtures::WurmelFields& fields = {})
    {
        return Build(WurmelWorld::RecordOverFloor(fields));
    }

    // The controlled character: a plain living object at the point.
    LivingWorld::Living* Controlled(FixedPoint x, FixedPoint y, MivoTypes type = MivoTypes::eNone_0)
    {
        LivingWorld::Living* obj = Make(x, y, FP(1), type);
        sControlledCharacter_5C1B8C = obj;
        return obj;
    }

    // The crawler in the motion from its first frame, as a motion change leaves it.
    static void StartMotion(Wurmel* wurmel, s16 motion)
    {
        wurmel->mCurrentMotion = motion;
        wurmel->SetAnim_429D80();
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
    }

    // One game frame of the crawler (LivingWorldTest::Frame), then the clock moves on.
    static void Step(BaseGameObject* obj)
    {
        Frame(obj);
        sGnFrame_5C1B84++;
    }

    std::unique_ptr<Fixtures::SoundCalls> mSounds;
    std::vector<u8**> mBlocks;
    Path_TLV* mRecord = nullptr;

private:
    std::unique_ptr<BeastTestKit::CamerasAroundCurrent> mCameras;
};
