#pragma once

// A guard built from its record in the small living world, on a floor of the test's choosing,
// with the guard's animation files (each motion's table as long as the fixture writer makes it),
// the pads it reads and the sound calls it makes; every global it touches is put back.

#include "Core/Voxcall.hpp"
#include "Creatures/Grox/Grox.hpp"
#include "Creatures/Grox/GroxSounds.hpp"
#include "Input/Input.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Map/Camera.hpp"
#include "Map/Map.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/GroxFiles.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace GroxWorld {

using Cmd = InputCommands::Enum;

inline constexpr s16 kFloorY = 200;
// Grid columns of the camera cell (1, 0) lie at 387 + 25n at full size.
inline constexpr s16 kGuardX = 512;

inline FixedPoint Raw(s32 raw)
{
    return FP_FromRaw(raw);
}

// The number of frames of the table a motion plays in the fixture's files.
inline s32 FramesOf(s16 motion)
{
    return Fixtures::GroxTableShapeOf(sGrox_motion_anim_ids[motion]).frames;
}

} // namespace GroxWorld

class GroxWorldTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        mSavedInput = sInputObject_5BD4E0;
        mSavedController = sCurrentControllerIndex_5C1BBE;
        mSavedUnderControl = sGroxsUnderControlCount_BAF7E8;
        mSavedVoxcall = pEventSystem_5BC11C;
        sInputObject_5BD4E0.mPads[0] = {};
        sInputObject_5BD4E0.mPads[1] = {};
        sInputObject_5BD4E0.mDemoFlags = 0;
        sCurrentControllerIndex_5C1BBE = 0;
        pEventSystem_5BC11C = nullptr;
        for (s32 id : {412, 413, 414})
        {
            PutInHeap(Fixtures::WriteAnimResource(Fixtures::GroxAnimation(id)).bytes, static_cast<u32>(id));
        }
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
        sGroxsUnderControlCount_BAF7E8 = mSavedUnderControl;
        pEventSystem_5BC11C = mSavedVoxcall;
    }

    // A guard of the record fields standing at x on the lines (a floor under it at kFloorY when
    // none are given), facing left or right.
    Grox* MakeGuard(s16 x = GroxWorld::kGuardX, bool facingLeft = false, bool halfScale = false,
                    std::vector<Fixtures::PathLineDesc> lines = {})
    {
        if (lines.empty())
        {
            lines.push_back(LivingWorld::Floor(380, 745, GroxWorld::kFloorY, halfScale));
        }
        Fixtures::GroxFields fields;
        fields.scale = halfScale ? 1 : 0;
        fields.startDirection = facingLeft ? 0 : 1;
        std::vector<std::vector<Fixtures::PathRecordDesc>> records(LivingWorld::kCellsAcross * LivingWorld::kCellsDown);
        records[1].push_back(Fixtures::GroxPathRecord(x, GroxWorld::kFloorY, fields));
        UseWorld(lines, records);
        *mLevelEntry = mData;
        Path_TLV* record = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Grox_15, 0);
        EXPECT_NE(record, nullptr);
        auto* guard = mivo_new<Grox>();
        guard->ctor_4B1370(record, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(record)));
        EXPECT_FALSE(guard->mFlags.Get(BaseGameObject::kDead));
        return guard;
    }

    // The guard in the motion from its first frame, as the update leaves a motion it switched to.
    static void StartMotion(Grox* guard, s16 motion)
    {
        guard->mCurrentMotion = motion;
        guard->vUpdateAnim_4B1320();
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
    }

    // Frames of the main loop until the guard's next update sees the frame of its animation.
    static void FramesUntil(Grox* guard, s16 frame)
    {
        for (s32 i = 0; i < 64 && guard->mAnimation.mCurrentFrame != frame; i++)
        {
            Frame(guard);
        }
        ASSERT_EQ(guard->mAnimation.mCurrentFrame, frame);
    }

    static void Steer(Grox* guard)
    {
        sControlledCharacter_5C1B8C = guard;
    }

    static void Hold(u32 held, u32 pressed = 0)
    {
        sInputObject_5BD4E0.mPads[0].mHeld = held;
        sInputObject_5BD4E0.mPads[0].mPressed = pressed;
    }

    // Definitions played of the body sound since the last clear.
    s32 BodySoundsPlayed(s16 index) const
    {
        s32 n = 0;
        for (const auto& d : mSounds->Definitions())
        {
            n += d.def == &sGroxBodySounds[index] ? 1 : 0;
        }
        return n;
    }

    Voxcall* MakeVoxcall()
    {
        auto* voxcall = mivo_new<Voxcall>();
        voxcall->ctor_421820();
        pEventSystem_5BC11C = voxcall;
        return voxcall;
    }

    std::unique_ptr<Fixtures::SoundCalls> mSounds;

private:
    std::vector<Camera*> mCameras;
    InputObject mSavedInput{};
    u16 mSavedController = 0;
    s16 mSavedUnderControl = 0;
    Voxcall* mSavedVoxcall = nullptr;
};
