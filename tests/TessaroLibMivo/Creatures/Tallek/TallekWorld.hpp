#pragma once

// Workers built from their records in the small living world, with the hero's and the workers'
// animation files in the heap and the hero standing by as the steered character. The workers'
// counts are put back afterwards.

#include "Core/Voxcall.hpp"
#include "Creatures/Tallek/Tallek.hpp"
#include "Game/GameRun.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Mivo/JexFiles.hpp"
#include "fixtures/Mivo/TallekFiles.hpp"

#include <cstring>
#include <memory>
#include <vector>

namespace TallekWorld {

// In the camera's cell (1, 0), which spans x 375 to 750.
constexpr s16 kX = 512; // on a grid column, where a chiseller snaps to
constexpr s16 kTop = 100;
constexpr s16 kFloorY = 200;

inline Fixtures::PathLineDesc WideFloor(bool half = false)
{
    return LivingWorld::Floor(390, 740, kFloorY, half);
}

// A worker's record at x, reaching from kTop to below the floor: no wider than a line, so that
// the ray from its top-left to its bottom-right corner falls straight and meets the floor at its
// height exactly.
inline Fixtures::PathRecordDesc RecordAt(s16 x, const Fixtures::TallekFields& fields = {})
{
    return Fixtures::TallekRecord(x, kTop, x, kFloorY + 10, fields);
}

// A portal that remembers what it was told.
class TellPortal : public LivingWorld::Portal
{
public:
    void vKillPortalClipper_499610() override { ++mKilledClippers; }
    void vGiveVortaal_499680(s16 bPlaySound) override { mGiven.push_back(bPlaySound); }

    s32 mKilledClippers = 0;
    std::vector<s16> mGiven;
};

} // namespace TallekWorld

class TallekWorldTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        mSavedAlerted = sAlertedQelCount_5C3010;
        mSavedGoing = sGoingToBirdPortalQelCount_5C3012;
        mSavedDelay = sDelayIdx_5C3014;
        mSavedKilled = sKilledTalleks_5C1BC0;
        mSavedHollet = sHolletNumber_5C1A20;
        std::memcpy(mSavedPerHollet, sSavedKilledQelsPerHollet_5C1B50, sizeof(mSavedPerHollet));
        mSavedVoxcall = pEventSystem_5BC11C;
        sAlertedQelCount_5C3010 = 0;
        sGoingToBirdPortalQelCount_5C3012 = 0;
        sDelayIdx_5C3014 = 0;
        PutFilesInHeap();
        mHero = mivo_new<Jex>();
        mHero->ctor_44AD10(0, 85, 57);
        sActiveHero_5C1B68 = mHero;
        sControlledCharacter_5C1B8C = mHero;
        mHero->mPosX = FP(TallekWorld::kX - 100);
        mHero->mPosY = FP(TallekWorld::kFloorY);
        mVoxcall = mivo_new<Voxcall>();
        mVoxcall->ctor_421820();
        pEventSystem_5BC11C = mVoxcall;
    }

    void TearDown() override
    {
        LivingWorldTest::TearDown();
        sAlertedQelCount_5C3010 = mSavedAlerted;
        sGoingToBirdPortalQelCount_5C3012 = mSavedGoing;
        sDelayIdx_5C3014 = mSavedDelay;
        sKilledTalleks_5C1BC0 = mSavedKilled;
        sHolletNumber_5C1A20 = mSavedHollet;
        std::memcpy(sSavedKilledQelsPerHollet_5C1B50, mSavedPerHollet, sizeof(mSavedPerHollet));
        pEventSystem_5BC11C = mSavedVoxcall;
        mFiles.reset();
    }

    // The hero's files and the workers' (and the lever pull's, 11); the wheel's 515 stays unloaded.
    virtual void PutFilesInHeap()
    {
        mFiles = std::make_unique<Fixtures::JexResourcesInHeap>(std::vector<s32>{511, 510, 514, 517, 512, 11});
    }

    // The workers' records in the camera's cell with the lines and the other records given; the
    // workers built from them in their order.
    std::vector<Tallek*> BuildAll(const std::vector<Fixtures::PathRecordDesc>& workers,
                                  const std::vector<Fixtures::PathLineDesc>& lines = {TallekWorld::WideFloor()},
                                  const std::vector<Fixtures::PathRecordDesc>& others = {})
    {
        std::vector<std::vector<Fixtures::PathRecordDesc>> records(LivingWorld::kCellsAcross * LivingWorld::kCellsDown);
        records[1] = workers;
        records[1].insert(records[1].end(), others.begin(), others.end());
        UseWorld(lines, records);
        *mLevelEntry = mData;
        std::vector<Tallek*> built;
        for (Path_TLV* pTlv = mPath.Get_First_TLV_For_Offsetted_Camera_4DB610(0, 0); pTlv;
             pTlv = Path::Next_TLV_4DB6A0(pTlv))
        {
            if (pTlv->mTlvType != TlvTypes::Tallek_49)
            {
                continue;
            }
            mRecords.push_back(pTlv);
            auto* worker = mivo_new<Tallek>();
            worker->ctor_474F30(pTlv, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(pTlv)));
            built.push_back(worker);
        }
        return built;
    }

    Tallek* Build(const Fixtures::TallekFields& fields = {},
                  const std::vector<Fixtures::PathLineDesc>& lines = {TallekWorld::WideFloor()},
                  const std::vector<Fixtures::PathRecordDesc>& others = {})
    {
        mRecords.clear();
        std::vector<Tallek*> built = BuildAll({TallekWorld::RecordAt(TallekWorld::kX, fields)}, lines, others);
        return built.empty() ? nullptr : built.front();
    }

    std::unique_ptr<Fixtures::JexResourcesInHeap> mFiles;
    std::vector<Path_TLV*> mRecords;
    Jex* mHero = nullptr;
    Voxcall* mVoxcall = nullptr;

private:
    s16 mSavedAlerted = 0;
    s16 mSavedGoing = 0;
    s16 mSavedDelay = 0;
    s16 mSavedKilled = 0;
    u8 mSavedHollet = 0;
    s8 mSavedPerHollet[21] = {};
    Voxcall* mSavedVoxcall = nullptr;
};
