#pragma once

// A crawling guard built from its record in the small living world, on a floor of the test's
// choosing, with the guard's own animation file (each motion's table as long as the fixture writer
// makes it), the pads it reads and the sound calls it makes; every global it touches is put back.

#include "Creatures/CrawlingGrox/CrawlingGrox.hpp"
#include "Input/Input.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Map/Camera.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/CrawlingGroxFiles.hpp"
#include "fixtures/Mivo/GibFiles.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace CrawlingGroxWorld {

// A floor (type 0) across the camera cell (1, 0) at y 200, from x 400 to 700.
inline constexpr s16 kFloorY = 200;
inline constexpr s16 kFloorLeft = 400;
inline constexpr s16 kFloorRight = 700;
inline constexpr s16 kStartX = 550;

inline Fixtures::PathLineDesc Floor(bool halfScale = false)
{
    return LivingWorld::Floor(kFloorLeft, kFloorRight, kFloorY, halfScale);
}

// A record whose top middle is kStartX, `above` units over the floor.
inline Fixtures::PathRecordDesc RecordOverFloor(const Fixtures::CrawlingGroxFields& fields, s16 above = 20)
{
    return Fixtures::CrawlingGroxRecord(kStartX - 10, static_cast<s16>(kFloorY - above), kStartX + 10, kFloorY,
                                        fields);
}

// The number of frames of the table a motion plays in the fixture's file.
inline s32 FramesOf(s16 motion)
{
    return Fixtures::CrawlingGroxTableShapeOf(sCrawlingGrox_motion_anim_ids[motion]).frames;
}

} // namespace CrawlingGroxWorld

class CrawlingGroxWorldTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        mSavedInput = sInputObject_5BD4E0;
        mSavedController = sCurrentControllerIndex_5C1BBE;
        mSavedSeed = sRandomSeed_5D1E10;
        sInputObject_5BD4E0.mPads[0] = {};
        sInputObject_5BD4E0.mPads[1] = {};
        sInputObject_5BD4E0.mDemoFlags = 0;
        sCurrentControllerIndex_5C1BBE = 0;
        mOwnFile = PutInHeap(Fixtures::WriteAnimResource(Fixtures::CrawlingGroxAnimation()).bytes,
                             static_cast<u32>(Fixtures::kCrawlingGroxResource));
        // The camera cell (1, 0) and its four neighbours, which the guard's sounds are placed by.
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
        sInputObject_5BD4E0 = mSavedInput;
        sCurrentControllerIndex_5C1BBE = mSavedController;
        sRandomSeed_5D1E10 = mSavedSeed;
    }

    // The guard of the record (in the camera's cell, before the other records of that cell) over
    // the lines; records of other cells by cell (x + y * 3).
    CrawlingGrox* Build(const Fixtures::PathRecordDesc& record,
                        const std::vector<Fixtures::PathLineDesc>& lines = {CrawlingGroxWorld::Floor()},
                        std::vector<std::vector<Fixtures::PathRecordDesc>> records = {})
    {
        s32 tlvInfo = 0;
        mRecord = UseWorldWithRecordFirst(record, lines, std::move(records), &tlvInfo);
        auto* guard = mivo_new<CrawlingGrox>();
        guard->ctor_418C70(mRecord, tlvInfo);
        EXPECT_FALSE(guard->mFlags.Get(BaseGameObject::kDead));
        return guard;
    }

    CrawlingGrox* BuildOnFloor(const Fixtures::CrawlingGroxFields& fields = {})
    {
        return Build(CrawlingGroxWorld::RecordOverFloor(fields));
    }

    // The guard in the motion from its first frame, as a motion change leaves it.
    static void StartMotion(CrawlingGrox* guard, s16 motion)
    {
        guard->Set_AnimAndMotion_419890(motion, 1);
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
    }

    static void Steer(CrawlingGrox* guard)
    {
        sControlledCharacter_5C1B8C = guard;
    }

    static void Hold(u32 held, u32 pressed = 0)
    {
        sInputObject_5BD4E0.mPads[0].mHeld = held;
        sInputObject_5BD4E0.mPads[0].mPressed = pressed;
    }

    // The next random byte drawn is the first of the table's bytes from `from` that passes `want`.
    template <class Pred>
    static void NextRandomIs(Pred want, u8 from = 0)
    {
        u8 index = from;
        while (!want(sRandomBytes_546744[index]))
        {
            ++index;
        }
        sRandomSeed_5D1E10 = index;
    }

    std::unique_ptr<Fixtures::SoundCalls> mSounds;
    u8** mOwnFile = nullptr;
    Path_TLV* mRecord = nullptr;

private:
    std::vector<Camera*> mCameras;
    InputObject mSavedInput{};
    u16 mSavedController = 0;
    u8 mSavedSeed = 0;
};
