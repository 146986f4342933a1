#pragma once

// A boss built from its record in the living world's camera cell, its kind-0 files in the heap.

#include "Creatures/Bostrel/Bostrel.hpp"
#include "Input/Input.hpp"
#include "Input/InputObject.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Mivo/BostrelFiles.hpp"
#include "fixtures/Mivo/GibFiles.hpp"

#include <vector>

namespace BostrelTesting {

// The record's rectangle: the boss stands at x 500 on its top edge.
constexpr s16 kX1 = 490;
constexpr s16 kX2 = 510;
constexpr s16 kX = 500;
constexpr s16 kY = 100;

class BostrelTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        PutKind(0);
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::GibPieces({7, 8, 9})).bytes,
                  Fixtures::kBostrelSecondResourceId);
        mSavedPads = Input().mPads[sCurrentControllerIndex_5C1BBE];
    }

    void TearDown() override
    {
        Input().mPads[sCurrentControllerIndex_5C1BBE] = mSavedPads;
        LivingWorldTest::TearDown();
    }

    // A kind's animation resource and its second one.
    void PutKind(s16 kind)
    {
        const s32 id = sBostrelKinds[kind].mAnimResourceId;
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::BostrelAnimation(kind)).bytes, static_cast<u32>(id));
        if (kind != 0)
        {
            PutInHeap(Fixtures::WriteAnimResource(Fixtures::GibPieces({})).bytes,
                      static_cast<u32>(sBostrelKinds[kind].mSecondResourceId));
        }
    }

    // The record in the camera's cell with the other records given there, over the lines.
    Bostrel* Build(const Fixtures::BostrelFields& fields, const std::vector<Fixtures::PathLineDesc>& lines = {},
                   const std::vector<Fixtures::PathRecordDesc>& more = {}, s16 x1 = kX1, s16 x2 = kX2, s16 y = kY)
    {
        std::vector<std::vector<Fixtures::PathRecordDesc>> records(LivingWorld::kCellsAcross *
                                                                    LivingWorld::kCellsDown);
        records[1].push_back(Fixtures::BostrelRecord(x1, y, x2, static_cast<s16>(y + 20), fields));
        records[1].insert(records[1].end(), more.begin(), more.end());
        UseWorld(lines, records);
        *mLevelEntry = mData;
        mRecord = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Bostrel_73, 0);
        EXPECT_NE(mRecord, nullptr);
        auto* boss = mivo_new<Bostrel>();
        boss->ctor_43F030(mRecord, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(mRecord)));
        return boss;
    }

    // A boss standing on a long floor at kY.
    Bostrel* Standing(Fixtures::BostrelFields fields = {}, const std::vector<Fixtures::PathLineDesc>& more = {},
                      const std::vector<Fixtures::PathRecordDesc>& records = {})
    {
        std::vector<Fixtures::PathLineDesc> lines{LivingWorld::Floor(380, 740, kY)};
        lines.insert(lines.end(), more.begin(), more.end());
        return Build(fields, lines, records);
    }

    static InputObject::PadRecord& Pad() { return Input().mPads[sCurrentControllerIndex_5C1BBE]; }

    static s32 X(const Bostrel* boss) { return FP_GetExponent(boss->mPosX); }
    static bool FacesLeft(const Bostrel* boss)
    {
        return (boss->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
    }

    Path_TLV* mRecord = nullptr;
    InputObject::PadRecord mSavedPads{};
};

} // namespace BostrelTesting
