#include "Mechanisms/Well.hpp"

#include "Core/MivoMemory.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/Leaf.hpp"
#include "Events/Events.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Math/Math.hpp"

u8 sWellRndSeed_563AA0 = 4;

namespace {

// A leaf is blown out on a random byte below this: about 10 frames in 256.
constexpr u8 kLeafChance = 10;
constexpr s32 kLeafVelocityX = 2;
constexpr s32 kLeafVelocityY = -20;
constexpr s32 kExitSpeedDivisor = 100;

FixedPoint LeafScaleOf(s16 scale)
{
    return scale ? FP_FromDouble(0.5) : FP(1);
}

} // namespace

void Well::ctor_4E2BE0(Path_TLV* pTlv, FixedPoint x, FixedPoint y, s32 tlvInfo)
{
    // The record first, so that one too short leaves nothing in the object list.
    if (pTlv->mTlvType == TlvTypes::ExpressWell_8)
    {
        WellLocal_Init_4E2CD0(pTlv, x, y);
    }
    else
    {
        WellExpress_Init_4E2E00(pTlv, x, y);
    }

    BaseGameObject_ctor_4DBFA0(1, 0);
    mTlvInfo = tlvInfo;
    SetType(MivoTypes::eWell_147);
}

void Well::WellLocal_Init_4E2CD0(Path_TLV* pTlv, FixedPoint /*x*/, FixedPoint y)
{
    mLeafScale = LeafScaleOf(ReadRecordField<s16>(pTlv, WellRecord::kScale));
    mSwitchId = ReadRecordField<s16>(pTlv, WellRecord::kSwitchId);
    mEmitLeaves = ReadRecordField<s16>(pTlv, WellRecord::kLocalEmitLeaves);
    if (mEmitLeaves == 1)
    {
        const s16 leafX = ReadRecordField<s16>(pTlv, WellRecord::kLocalLeafX);
        const s16 leafY = ReadRecordField<s16>(pTlv, WellRecord::kLocalLeafY);
        SetLeafPoint(pTlv, leafX, leafY, y);
    }
}

void Well::WellExpress_Init_4E2E00(Path_TLV* pTlv, FixedPoint /*x*/, FixedPoint y)
{
    mLeafScale = LeafScaleOf(ReadRecordField<s16>(pTlv, WellRecord::kScale));
    mSwitchId = ReadRecordField<s16>(pTlv, WellRecord::kSwitchId);
    mExitXSpeed = FP_Divide(FP(ReadRecordField<s16>(pTlv, WellRecord::kExpressExitX)), FP(kExitSpeedDivisor));
    mExitYSpeed = FP_Divide(FP(ReadRecordField<s16>(pTlv, WellRecord::kExpressExitY)), FP(kExitSpeedDivisor));
    mEmitLeaves = ReadRecordField<s16>(pTlv, WellRecord::kExpressEmitLeaves);
    if (mEmitLeaves == 1)
    {
        const s16 leafX = ReadRecordField<s16>(pTlv, WellRecord::kExpressLeafX);
        const s16 leafY = ReadRecordField<s16>(pTlv, WellRecord::kExpressLeafY);
        SetLeafPoint(pTlv, leafX, leafY, y);
    }
}

void Well::SetLeafPoint(const Path_TLV* pTlv, s16 leafX, s16 leafY, FixedPoint y)
{
    // The record's point is relative to the path's hero start.
    PSX_Point heroStart = {};
    gMap_5C3030.Get_Jex_Spawn_Pos_4806D0(&heroStart);
    if (leafX > 0)
    {
        mLeafX = FP(leafX + heroStart.x);
    }
    else
    {
        // The middle of the record, its width taken 40/23 times.
        const s32 x1 = pTlv->mTopLeft.x;
        const s32 x2 = pTlv->mBottomRight.x;
        mLeafX = FP(x1 + ((x2 - x1) * 40 / 23) / 2);
    }
    mLeafY = leafY > 0 ? FP(leafY + heroStart.y) : y;
}

void Well::dtor_4E3090()
{
    if (mTlvInfo != -1)
    {
        Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, 0);
    }
}

u8 Well::NextWellRandom()
{
    const u8 value = sRandomBytes_546744[sWellRndSeed_563AA0];
    // A u8 index wraps from 256 to 0 by itself.
    ++sWellRndSeed_563AA0;
    return value;
}

void Well::vUpdate_4E2F60()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        // The update goes on.
        mFlags.Set(kDead);
        Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, 0);
    }

    // The random byte is drawn only when the well may blow leaves at all.
    if (mEmitLeaves == 1 && (mSwitchId == 0 || SwitchStates_Get_466020(static_cast<u16>(mSwitchId))) &&
        NextWellRandom() < kLeafChance)
    {
        if (auto* leaf = mivo_new<Leaf>())
        {
            leaf->ctor_4E3120(mLeafX, mLeafY, FP(kLeafVelocityX), FP(kLeafVelocityY), mLeafScale);
        }
    }
}

void Well::vScreenChanged_4E3070()
{
    mFlags.Set(kDead);
}
