#pragma once

// A territorial beast in the small living world, on a floor of the test's choosing, with the
// beast's twelve animation blocks (each motion's table as long as the fixture writer makes it),
// the cameras its sounds are placed by and the sound calls it makes; every global it touches is
// put back.

#include "Creatures/Vorn/Vorn.hpp"
#include "Map/Camera.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/VornFiles.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace VornWorld {

// A floor (type 0) across the camera cell (1, 0) at y 200, from x 400 to 700.
inline constexpr s16 kFloorY = 200;
inline constexpr s16 kFloorLeft = 400;
inline constexpr s16 kFloorRight = 700;
// The record's corner: the beast stands 12 to its right.
inline constexpr s16 kRecordX = 538;
inline constexpr s16 kStartX = kRecordX + 12;

inline Fixtures::PathLineDesc Floor()
{
    return LivingWorld::Floor(kFloorLeft, kFloorRight, kFloorY);
}

// A record whose top-left corner is (kRecordX, `above` units over the floor).
inline Fixtures::PathRecordDesc RecordOverFloor(const Fixtures::VornFields& fields = {}, s16 above = 10,
                                                s16 x = kRecordX)
{
    return Fixtures::VornRecord(x, static_cast<s16>(kFloorY - above), static_cast<s16>(x + 25), kFloorY, fields);
}

// The number of frames of the table a motion plays in the fixture's files.
inline s32 FramesOf(s16 motion)
{
    return Fixtures::VornTableShapeOf(motion).frames;
}

// A biting crawler as the beast's damage and searches see one: a living object of its type.
class FakeWurmel : public LivingWorld::Living
{
};

} // namespace VornWorld

class VornWorldTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        for (s32 slot = 0; slot < Vorn::kResourceBlocks; ++slot)
        {
            if (kVornResourceIds[slot] == 0)
            {
                continue;
            }
            mBlocks.push_back(PutInHeap(Fixtures::WriteAnimResource(Fixtures::VornSlotAnimation(slot)).bytes,
                                        static_cast<u32>(kVornResourceIds[slot])));
        }
        // The camera cell (1, 0) and its four neighbours, which the beast's sounds are placed by.
        const struct
        {
            CameraPos slot;
            s16 cellX;
            s16 cellY;
        } cameras[] = {{CameraPos::eCamCurrent_0, 1, 0}, {CameraPos::eCamTop_1, 1, -1}, {CameraPos::eCamBottom_2, 1, 1},
                       {CameraPos::eCamLeft_3, 0, 0},    {CameraPos::eCamRight_4, 2, 0}};
        for (const auto& c : cameras)
        {
            auto* camera = mivo_new<Camera>();
            camera->ctor_480DD0();
            camera->cameraCellX = c.cellX;
            camera->cameraCellY = c.cellY;
            gMap_5C3030.cameras[static_cast<s32>(c.slot)] = camera;
            mCameras.push_back(camera);
        }
        mSounds = std::make_unique<Fixtures::SoundCalls>();
    }

    void TearDown() override
    {
        mSounds.reset();
        for (s32 slot = 0; slot < 5; ++slot)
        {
            gMap_5C3030.cameras[slot] = nullptr;
        }
        for (Camera* camera : mCameras)
        {
            camera->dtor_480E00();
            mivo_delete_free_495540(camera);
        }
        LivingWorldTest::TearDown();
    }

    // The world of the lines and the records by cell (x + y * 3; the camera's cell is 1), without a
    // beast.
    void World(const std::vector<Fixtures::PathLineDesc>& lines = {VornWorld::Floor()},
               std::vector<std::vector<Fixtures::PathRecordDesc>> records = {})
    {
        records.resize(LivingWorld::kCellsAcross * LivingWorld::kCellsDown);
        UseWorld(lines, records);
        *mLevelEntry = mData;
    }

    // The beast of the record (in the camera's cell, before the other records of that cell) over
    // the lines; records of other cells by cell (x + y * 3).
    Vorn* Build(const Fixtures::PathRecordDesc& record,
                const std::vector<Fixtures::PathLineDesc>& lines = {VornWorld::Floor()},
                std::vector<std::vector<Fixtures::PathRecordDesc>> records = {},
                VornSpawnDirection direction = VornSpawnDirection::eAtRecord_0)
    {
        s32 tlvInfo = 0;
        mRecord = UseWorldWithRecordFirst(record, lines, std::move(records), &tlvInfo);
        auto* vorn = mivo_new<Vorn>();
        vorn->ctor_4A3C40(mRecord, tlvInfo, direction);
        EXPECT_FALSE(vorn->mFlags.Get(BaseGameObject::kDead));
        return vorn;
    }

    Vorn* BuildOnFloor(const Fixtures::VornFields& fields = {})
    {
        return Build(VornWorld::RecordOverFloor(fields));
    }

    // Another beast from a beast record of the world whose corner is at x over the floor (given to
    // Build's or World's records with VornWorld::RecordOverFloor).
    Vorn* Another(s16 x)
    {
        Path_TLV* record = mPath.TLV_Get_At_4DB4B0(x, static_cast<s16>(VornWorld::kFloorY - 10), x,
                                                   static_cast<s16>(VornWorld::kFloorY - 10), TlvTypes::Vorn_41);
        EXPECT_NE(record, nullptr) << "no beast record at " << x;
        auto* vorn = mivo_new<Vorn>();
        vorn->ctor_4A3C40(record, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(record)),
                          VornSpawnDirection::eAtRecord_0);
        return vorn;
    }

    // The controlled character: a plain living object at the point.
    LivingWorld::Living* Controlled(FixedPoint x, FixedPoint y, MivoTypes type = MivoTypes::eNone_0)
    {
        LivingWorld::Living* obj = Make(x, y, FP(1), type);
        sControlledCharacter_5C1B8C = obj;
        return obj;
    }

    // A crawler of type 50 at the point.
    VornWorld::FakeWurmel* Wurmel(FixedPoint x, FixedPoint y, FixedPoint scale = FP(1))
    {
        auto* wurmel = mivo_new<VornWorld::FakeWurmel>();
        wurmel->Make(mAnim, x, y, scale, MivoTypes::eWurmel_50);
        return wurmel;
    }

    // The beast in the motion from its first frame, as a motion change leaves it.
    static void StartMotion(Vorn* vorn, s16 motion)
    {
        vorn->mCurrentMotion = motion;
        vorn->vUpdateAnim_4A34F0();
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
    }

    // One game frame of the beast (LivingWorldTest::Frame), then the clock moves on.
    static void Step(Vorn* vorn)
    {
        Frame(vorn);
        sGnFrame_5C1B84++;
    }

    std::unique_ptr<Fixtures::SoundCalls> mSounds;
    std::vector<u8**> mBlocks;
    Path_TLV* mRecord = nullptr;

private:
    std::vector<Camera*> mCameras;
};
