#pragma once

// A web spinner in the small living world, built from its record over a floor of the test's
// choosing, with its eight animation blocks and 2034 as the fixture writer makes them, the cameras
// its sounds are placed by and the sound calls it makes; every global it touches is put back.

#include "Creatures/Spindrel/Spindrel.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "TessaroLibMivo/Creatures/BeastTestKit.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/SpindrelFiles.hpp"
#include "fixtures/Mivo/SpindrelWebFiles.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace SpindrelWorld {

// A floor (type 0, and type 4 for the half-size plane) across the camera cell (1, 0) at y 200,
// from x 400 to 700.
inline constexpr s16 kFloorY = 200;
inline constexpr s16 kFloorLeft = 400;
inline constexpr s16 kFloorRight = 700;
// The record's corner: the Spindrel stands 12 to its right.
inline constexpr s16 kRecordX = 538;
inline constexpr s16 kStartX = kRecordX + 12;

inline std::vector<Fixtures::PathLineDesc> Floors()
{
    return {LivingWorld::Floor(kFloorLeft, kFloorRight, kFloorY),
            LivingWorld::Floor(kFloorLeft, kFloorRight, kFloorY, true)};
}

// A record whose top-left corner is (x, `above` units over the floor).
inline Fixtures::PathRecordDesc RecordOverFloor(const Fixtures::SpindrelFields& fields = {}, s16 above = 10,
                                                s16 x = kRecordX)
{
    return Fixtures::SpindrelRecord(x, static_cast<s16>(kFloorY - above), static_cast<s16>(x + 25), kFloorY, fields);
}

} // namespace SpindrelWorld

class SpindrelWorldTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        for (std::size_t i = 0; i < kSpindrelAnimIds.size(); ++i)
        {
            mBlocks.push_back(
                PutInHeap(Fixtures::WriteAnimResource(Fixtures::SpindrelSlotAnimation(kSpindrelAnimSlots[i])).bytes,
                          static_cast<u32>(kSpindrelAnimIds[i])));
        }
        mBlocks.push_back(PutInHeap(Fixtures::WriteAnimResource(Fixtures::WebResource()).bytes,
                                    static_cast<u32>(Fixtures::kWebResourceId)));
        mCameras = std::make_unique<BeastTestKit::CamerasAroundCurrent>();
        mSounds = std::make_unique<Fixtures::SoundCalls>();
        mSavedDelayIndex = sSpindrelDelayIdx_5C92EC;
        sGnFrame_5C1B84 = 1000;
    }

    void TearDown() override
    {
        mSounds.reset();
        mCameras.reset();
        LivingWorldTest::TearDown();
        sSpindrelDelayIdx_5C92EC = mSavedDelayIndex;
    }

    // The world of the lines and the records by cell (x + y * 3; the camera's cell is 1).
    void World(const std::vector<Fixtures::PathLineDesc>& lines = SpindrelWorld::Floors(),
               std::vector<std::vector<Fixtures::PathRecordDesc>> records = {})
    {
        records.resize(LivingWorld::kCellsAcross * LivingWorld::kCellsDown);
        UseWorld(lines, records);
        *mLevelEntry = mData;
    }

    // The Spindrel of the record (in the camera's cell, before the other records of that cell).
    Spindrel* Build(const Fixtures::PathRecordDesc& record,
                    const std::vector<Fixtures::PathLineDesc>& lines = SpindrelWorld::Floors(),
                    std::vector<std::vector<Fixtures::PathRecordDesc>> records = {})
    {
        s32 tlvInfo = 0;
        mRecord = UseWorldWithRecordFirst(record, lines, std::move(records), &tlvInfo);
        auto* spindrel = mivo_new<Spindrel>();
        spindrel->ctor_4879B0(mRecord, tlvInfo);
        EXPECT_FALSE(spindrel->mFlags.Get(BaseGameObject::kDead));
        return spindrel;
    }

    Spindrel* BuildOnFloor(const Fixtures::SpindrelFields& fields = {})
    {
        return Build(SpindrelWorld::RecordOverFloor(fields));
    }

    // The controlled character: a plain living object at the point.
    LivingWorld::Living* Controlled(FixedPoint x, FixedPoint y, MivoTypes type = MivoTypes::eNone_0)
    {
        LivingWorld::Living* obj = Make(x, y, FP(1), type);
        sControlledCharacter_5C1B8C = obj;
        return obj;
    }

    std::unique_ptr<Fixtures::SoundCalls> mSounds;
    std::vector<u8**> mBlocks;
    Path_TLV* mRecord = nullptr;

private:
    std::unique_ptr<BeastTestKit::CamerasAroundCurrent> mCameras;
    u16 mSavedDelayIndex = 0;
};
