#pragma once

// Critters built from their records in the living world's camera cell (1, 0), on a floor at kY,
// their file in the heap; the footstep table emptied around each test.

#include "Creatures/Quibb.hpp"
#include "Core/MivoMemory.hpp"
#include "Map/Path.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "TessaroLibMivo/Creatures/StepWatchTable.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/QuibbFiles.hpp"

#include <vector>

namespace QuibbTesting {

constexpr s16 kY = 100;
constexpr s16 kFloorLeft = 400;
constexpr s16 kFloorRight = 700;

class QuibbTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::QuibbAnimation()).bytes, Fixtures::kQuibbResourceId);
    }

    // The records (all in cell (1, 0)) over the floor and the extra lines; then one critter per
    // critter record, in record order.
    std::vector<Quibb*> Build(const std::vector<Fixtures::PathRecordDesc>& records,
                              const std::vector<Fixtures::PathLineDesc>& moreLines = {})
    {
        std::vector<Fixtures::PathLineDesc> lines{LivingWorld::Floor(kFloorLeft, kFloorRight, kY),
                                                  LivingWorld::Floor(kFloorLeft, kFloorRight, kY, true)};
        lines.insert(lines.end(), moreLines.begin(), moreLines.end());
        std::vector<std::vector<Fixtures::PathRecordDesc>> cells(LivingWorld::kCellsAcross * LivingWorld::kCellsDown);
        cells[1] = records;
        UseWorld(lines, cells);
        *mLevelEntry = mData;
        std::vector<Quibb*> made;
        for (Path_TLV* tlv = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Quibbs_84, 0); tlv;
             tlv = Path::TLV_Next_Of_Type_4DB720(tlv, TlvTypes::Quibbs_84))
        {
            auto* quibb = mivo_new<Quibb>();
            quibb->ctor_4C84E0(tlv, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(tlv)));
            made.push_back(quibb);
        }
        return made;
    }

    // One critter at x (its record 10 wide, 20 above the floor).
    Quibb* One(s16 x, Fixtures::QuibbFields fields = {}, const std::vector<Fixtures::PathRecordDesc>& more = {},
               const std::vector<Fixtures::PathLineDesc>& moreLines = {})
    {
        std::vector<Fixtures::PathRecordDesc> records{
            Fixtures::QuibbRecord(static_cast<s16>(x - 5), kY - 20, static_cast<s16>(x + 5), kY, fields)};
        records.insert(records.end(), more.begin(), more.end());
        const std::vector<Quibb*> made = Build(records, moreLines);
        EXPECT_EQ(made.size(), 1u);
        return made.empty() ? nullptr : made[0];
    }

    // A frame of the main loop for these critters: the table switches sets, then they update in
    // order, then the animations step.
    static void Frame(const std::vector<Quibb*>& critters)
    {
        Events_Reset_Active_422DA0();
        Quibb::Clear_Quibb_Step_Watch_Points_449A90();
        for (Quibb* q : critters)
        {
            q->vUpdate();
        }
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
    }

    static s32 X(const Quibb* q) { return FP_GetExponent(q->mPosX); }
    static bool FacesLeft(const Quibb* q) { return (q->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0; }
    static u32 TableOf(s32 animId) { return static_cast<u32>(AnimRec_Mivo(animId).mFrameTableOffset); }

    StepWatchTable mTable;
};

} // namespace QuibbTesting
