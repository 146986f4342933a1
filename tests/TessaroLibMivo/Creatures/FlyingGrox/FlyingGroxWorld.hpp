#pragma once

// A flying guard built from its record in the small living world, on flight lines of the test's
// choosing, with the guard's own animation file (each motion's table as long as the fixture writer
// makes it), the pads it reads and the sound calls it makes; every global it touches is put back.

#include "Core/Voxcall.hpp"
#include "Creatures/FlyingGrox/FlyingGrox.hpp"
#include "Input/Input.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Map/Camera.hpp"
#include "Map/Map.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/FlyingGroxFiles.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace FlyingGroxWorld {

// A level chain of three lines across the camera cell (1, 0) at y 100, from x 400 to 700.
inline constexpr s16 kLineY = 100;
inline constexpr s16 kChainLeft = 400;
inline constexpr s16 kChainRight = 700;

inline std::vector<Fixtures::PathLineDesc> LevelChain()
{
    return Fixtures::FlightLineChain({{kChainLeft, kLineY}, {500, kLineY}, {600, kLineY}, {kChainRight, kLineY}}, 0);
}

// A record whose rectangle's diagonal crosses the middle line of LevelChain.
inline Fixtures::PathRecordDesc RecordOnChain(const Fixtures::FlyingGroxFields& fields)
{
    return Fixtures::FlyingGroxRecord(540, kLineY - 20, 560, kLineY + 20, fields);
}

// The number of frames of the table a motion plays in the fixture's file.
inline s32 FramesOf(s16 motion)
{
    return Fixtures::FlyingGroxTableShapeOf(sFlyingGrox_motion_anim_ids[motion]).frames;
}

} // namespace FlyingGroxWorld

class FlyingGroxWorldTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        mSavedInput = sInputObject_5BD4E0;
        mSavedController = sCurrentControllerIndex_5C1BBE;
        mSavedVoxcall = pEventSystem_5BC11C;
        sInputObject_5BD4E0.mPads[0] = {};
        sInputObject_5BD4E0.mPads[1] = {};
        sInputObject_5BD4E0.mDemoFlags = 0;
        sCurrentControllerIndex_5C1BBE = 0;
        pEventSystem_5BC11C = nullptr;
        mOwnFile = PutInHeap(Fixtures::WriteAnimResource(Fixtures::FlyingGroxAnimation()).bytes,
                             static_cast<u32>(Fixtures::kFlyingGroxResource));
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
        pEventSystem_5BC11C = mSavedVoxcall;
    }

    // The guard of the record (in the camera's cell, before the other records of that cell) on the
    // lines; records of other cells by cell (x + y * 3).
    FlyingGrox* Build(const Fixtures::PathRecordDesc& record,
                      const std::vector<Fixtures::PathLineDesc>& lines = FlyingGroxWorld::LevelChain(),
                      std::vector<std::vector<Fixtures::PathRecordDesc>> records = {})
    {
        s32 tlvInfo = 0;
        mRecord = UseWorldWithRecordFirst(record, lines, std::move(records), &tlvInfo);
        auto* guard = mivo_new<FlyingGrox>();
        guard->ctor_4342B0(mRecord, tlvInfo);
        EXPECT_FALSE(guard->mFlags.Get(BaseGameObject::kDead));
        return guard;
    }

    FlyingGrox* BuildOnChain(const Fixtures::FlyingGroxFields& fields = {})
    {
        return Build(FlyingGroxWorld::RecordOnChain(fields));
    }

    // The guard in the motion from its first frame, as a motion change leaves it.
    static void StartMotion(FlyingGrox* guard, s16 motion)
    {
        guard->vSetMotion_43B1B0(motion);
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
    }

    static void Steer(FlyingGrox* guard)
    {
        sControlledCharacter_5C1B8C = guard;
    }

    static void Hold(u32 held, u32 pressed = 0)
    {
        sInputObject_5BD4E0.mPads[0].mHeld = held;
        sInputObject_5BD4E0.mPads[0].mPressed = pressed;
    }

    Voxcall* MakeVoxcall()
    {
        auto* voxcall = mivo_new<Voxcall>();
        voxcall->ctor_421820();
        pEventSystem_5BC11C = voxcall;
        return voxcall;
    }

    std::unique_ptr<Fixtures::SoundCalls> mSounds;
    u8** mOwnFile = nullptr;
    Path_TLV* mRecord = nullptr;

private:
    std::vector<Camera*> mCameras;
    InputObject mSavedInput{};
    u16 mSavedController = 0;
    Voxcall* mSavedVoxcall = nullptr;
};
