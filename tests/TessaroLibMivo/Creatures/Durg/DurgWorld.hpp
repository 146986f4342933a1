#pragma once

// A guard dog in the small living world, on a floor of the test's choosing, with the dog's five
// animation blocks (each motion's table as long as the fixture writer makes it), the cameras its
// sounds are placed by and the sound calls it makes; every global it touches is put back.

#include "Creatures/Durg/Durg.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "TessaroLibMivo/Creatures/BeastTestKit.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/DurgFiles.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace DurgWorld {

// A floor (type 0) across the camera cell (1, 0) at y 200, from x 400 to 700.
inline constexpr s16 kFloorY = 200;
inline constexpr s16 kFloorLeft = 400;
inline constexpr s16 kFloorRight = 700;
inline constexpr s16 kStartX = 550;

inline Fixtures::PathLineDesc Floor()
{
    return LivingWorld::Floor(kFloorLeft, kFloorRight, kFloorY);
}

// A record whose top-left corner is (kStartX, `above` units over the floor).
inline Fixtures::PathRecordDesc RecordOverFloor(const Fixtures::DurgFields& fields, s16 above = 10)
{
    return Fixtures::DurgRecord(kStartX, static_cast<s16>(kFloorY - above), kStartX + 20, kFloorY, fields);
}

// The number of frames of the table a motion plays in the fixture's files.
inline s32 FramesOf(s16 motion)
{
    return Fixtures::DurgTableShapeOf(motion).frames;
}

} // namespace DurgWorld

class DurgWorldTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        mSavedCount = sDurgCount_BAF7F2;
        mSavedDogRandom = sDurgRandomIdx_BAF7F0;
        sDurgCount_BAF7F2 = 0;
        sDurgRandomIdx_BAF7F0 = 0;
        for (s32 block = 0; block < Fixtures::kDurgBlockCount; ++block)
        {
            mBlocks.push_back(PutInHeap(Fixtures::WriteAnimResource(Fixtures::DurgBlockAnimation(block)).bytes,
                                        static_cast<u32>(Fixtures::kDurgFirstBlockResource + block)));
        }
        // The camera cell (1, 0) and its four neighbours, which the dog's sounds are placed by.
        mCameras = std::make_unique<BeastTestKit::CamerasAroundCurrent>();
        mSounds = std::make_unique<Fixtures::SoundCalls>();
    }

    void TearDown() override
    {
        mSounds.reset();
        mCameras.reset();
        LivingWorldTest::TearDown();
        sDurgCount_BAF7F2 = mSavedCount;
        sDurgRandomIdx_BAF7F0 = mSavedDogRandom;
    }

    // The dog of the record (in the camera's cell, before the other records of that cell) over the
    // lines; records of other cells by cell (x + y * 3).
    Durg* Build(const Fixtures::PathRecordDesc& record,
                const std::vector<Fixtures::PathLineDesc>& lines = {DurgWorld::Floor()},
                std::vector<std::vector<Fixtures::PathRecordDesc>> records = {})
    {
        s32 tlvInfo = 0;
        mRecord = UseWorldWithRecordFirst(record, lines, std::move(records), &tlvInfo);
        auto* dog = mivo_new<Durg>();
        dog->ctor_4C42E0(mRecord, tlvInfo);
        EXPECT_FALSE(dog->mFlags.Get(BaseGameObject::kDead));
        return dog;
    }

    Durg* BuildOnFloor(const Fixtures::DurgFields& fields = {})
    {
        return Build(DurgWorld::RecordOverFloor(fields));
    }

    // A dog made by a spawner on the floor.
    Durg* Spawn(FixedPoint scale = FP(1), s16 listenToGuards = 1, s16 chaseDelay = 5)
    {
        UseWorld({DurgWorld::Floor()}, {});
        auto* dog = mivo_new<Durg>();
        dog->ctor_4C4540(FP(DurgWorld::kStartX), FP(DurgWorld::kFloorY - 10), scale, listenToGuards, chaseDelay);
        EXPECT_FALSE(dog->mFlags.Get(BaseGameObject::kDead));
        return dog;
    }

    // The controlled character: a plain living object at the point.
    LivingWorld::Living* Controlled(FixedPoint x, FixedPoint y, MivoTypes type = MivoTypes::eNone_0)
    {
        LivingWorld::Living* obj = Make(x, y, FP(1), type);
        sControlledCharacter_5C1B8C = obj;
        return obj;
    }

    // The dog in the motion from its first frame, as a motion change leaves it.
    static void StartMotion(Durg* dog, s16 motion)
    {
        dog->mCurrentMotion = motion;
        dog->SetAnimFrame_4C42A0();
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
    }

    std::unique_ptr<Fixtures::SoundCalls> mSounds;
    std::vector<u8**> mBlocks;
    Path_TLV* mRecord = nullptr;

private:
    std::unique_ptr<BeastTestKit::CamerasAroundCurrent> mCameras;
    s16 mSavedCount = 0;
    u8 mSavedDogRandom = 0;
};
