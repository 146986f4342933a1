#pragma once

// The hero in the small living world: his files in the resource heap, the pads he reads, and the
// globals his motions change, all put back after each test.

#include "Animation/AnimResources.hpp"
#include "Core/SwitchStates.hpp"
#include "Game/GameRun.hpp"
#include "TessaroLibMivo/Hazards/PlainThrowable.hpp"
#include "Hero/Jex.hpp"
#include "Input/Input.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Map/ObjectFactory.hpp"
#include "Mechanisms/LiftPoint.hpp"
#include "Menus/QwCheat.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Mivo/JexFiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace JexTesting {

using LivingWorld::Floor;
using LivingWorld::Wall;
using Cmd = InputCommands::Enum;

inline constexpr s16 kFloorY = 200;
// The hero's camera cell is (1, 0): x from 375 to 750.
inline constexpr s16 kCellX = 375;

inline FixedPoint Raw(s32 raw)
{
    return FP_FromRaw(raw);
}

inline Fixtures::PathRecordDesc Record(TlvTypes type, s16 x1, s16 y1, s16 x2, s16 y2, std::vector<u8> payload = {})
{
    Fixtures::PathRecordDesc desc;
    desc.kind = static_cast<u16>(type);
    desc.left = x1;
    desc.top = y1;
    desc.right = x2;
    desc.bottom = y2;
    desc.payload = std::move(payload);
    return desc;
}

inline std::vector<u8> Payload(std::initializer_list<std::pair<s32, s32>> fields, std::size_t size)
{
    // Fields are given by their offset in the record; the payload starts after the 16-byte head.
    std::vector<u8> bytes(size, 0);
    for (const auto& [offset, value] : fields)
    {
        Fixtures::PutS16(bytes, static_cast<std::size_t>(offset - 16), static_cast<s16>(value));
    }
    return bytes;
}

// A throwable or bomb that lies about for the hero to pick up or slap.
class LyingThrowable : public PlainThrowable
{
public:
    void Make(u8** resource, MivoTypes type, s16 x, s16 y)
    {
        ctor_408240(0);
        SetType(type);
        Animation_Init_424E10(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW, LivingWorld::kFrameH,
                              resource, 1, 1);
        mFlags.Set(kInteractive);
        mInteractionRectX1 = FP(x - 5);
        mInteractionRectX2 = FP(x + 5);
        mInteractionRectY1 = FP(y - 10);
        mInteractionRectY2 = FP(y);
    }
    s16 vGetCount() override { return 3; }
    void vOnPickUpOrSlapped() override { mPicked++; }
    s32 mPicked = 0;
};

class JexTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        mSavedInput = sInputObject_5BD4E0;
        mSavedController = sCurrentControllerIndex_5C1BBE;
        mSavedBulletProof = gJexBulletProof_5C1BDA;
        mSavedFlying = sQwCheat_FlyingEnabled_5C2C08;
        mSavedInfinite = gInfiniteGrenades_5C1BDE;
        mSavedRescued = sRescuedTalleks_5C1BC2;
        mSavedKilled = sKilledTalleks_5C1BC0;
        sInputObject_5BD4E0.mPads[0] = {};
        sInputObject_5BD4E0.mPads[1] = {};
        sCurrentControllerIndex_5C1BBE = 0;
        SwitchStates_ClearAll();
        mFiles = std::make_unique<Fixtures::JexResourcesInHeap>();
    }

    void TearDown() override
    {
        LivingWorldTest::TearDown();
        mFiles.reset();
        sInputObject_5BD4E0 = mSavedInput;
        sCurrentControllerIndex_5C1BBE = mSavedController;
        gJexBulletProof_5C1BDA = mSavedBulletProof;
        sQwCheat_FlyingEnabled_5C2C08 = mSavedFlying;
        gInfiniteGrenades_5C1BDE = mSavedInfinite;
        sRescuedTalleks_5C1BC2 = mSavedRescued;
        sKilledTalleks_5C1BC0 = mSavedKilled;
        SwitchStates_ClearAll();
    }

    static void SwitchStates_ClearAll()
    {
        for (u16 id = 0; id < 256; ++id)
        {
            SwitchStates_Set_465FF0(id, 0);
        }
    }

    // The path's lines and, per cell, its records as UseWorld lays them out, with the object
    // factory's table in the path's data and that data in the level table's entry, through which the
    // path's records are reset; the camera on cell (1, 0). The hero stands on no line: the old ones
    // are gone.
    void UseFactoryWorld(const std::vector<Fixtures::PathLineDesc>& lines,
                         const std::vector<std::vector<Fixtures::PathRecordDesc>>& records, Jex* hero)
    {
        UseWorld(lines, records);
        std::copy(std::begin(kObjectFactoryTable), std::end(kObjectFactoryTable), std::begin(mData.factoryTable));
        *mLevelEntry = mData;
        SetCamera(1, 0);
        hero->mCollisionLine = nullptr;
    }

    Jex* MakeHero()
    {
        Jex* hero = mivo_new<Jex>();
        hero->ctor_44AD10(0, 85, 57);
        sActiveHero_5C1B68 = hero;
        return hero;
    }

    // A hero standing at x on the floor line of the world.
    Jex* StandingHero(s32 x, std::vector<Fixtures::PathLineDesc> lines = {},
                      std::vector<std::vector<Fixtures::PathRecordDesc>> records = {})
    {
        if (lines.empty())
        {
            lines.push_back(Floor(0, 1125, kFloorY));
        }
        UseWorld(lines, records);
        Jex* hero = MakeHero();
        hero->mPosX = FP(x);
        hero->mPosY = FP(kFloorY);
        hero->mCollisionLine = LineAt(0);
        hero->mCurrentMotion = 0;
        hero->mJexFlags = 0;
        hero->mLivingFlags |= BaseZaduzGameObject::kMotionChanged;
        Frame(hero);
        return hero;
    }

    // One frame of the main loop for the hero: update, then the animation step.
    void Frame(Jex* hero)
    {
        hero->vUpdate();
        hero->mAnimation.vDecode();
        sGnFrame_5C1B84++;
        Input().mPads[0].mPressed = 0;
    }

    void Hold(u32 bits, u32 pressed = 0)
    {
        Input().mPads[0].mHeld = bits;
        Input().mPads[0].mPressed = pressed;
    }

    s32 OffsetOf(s32 animId) { return AnimRec_Mivo(animId).mFrameTableOffset; }

    std::unique_ptr<Fixtures::JexResourcesInHeap> mFiles;
    InputObject mSavedInput;
    u16 mSavedController = 0;
    s16 mSavedBulletProof = 0;
    s16 mSavedFlying = 0;
    s16 mSavedInfinite = 0;
    s16 mSavedRescued = 0;
    s16 mSavedKilled = 0;
};

// A lift that counts the moves it is asked for and notes whether the last one stopped it.
class StoppableLift : public LiftPoint
{
public:
    void vMove_4626A0(FixedPoint xSpeed, FixedPoint ySpeed, s32 unused) override
    {
        ++mMoves;
        mStopped = FP_Equal(xSpeed, FixedPoint{}) && FP_Equal(ySpeed, FixedPoint{}) && unused == 0;
    }

    s32 mMoves = 0;
    bool mStopped = false;
};

} // namespace JexTesting
