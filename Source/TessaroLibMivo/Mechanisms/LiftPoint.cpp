#include "Mechanisms/LiftPoint.hpp"

#include "Core/ByteReader.hpp"
#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"

namespace {

constexpr std::size_t kLiftIdOffset = 16;

} // namespace

void LiftPoint::ctor_461030(Path_TLV* pTlv, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eLiftPoint_78, tlvInfo);

    mLevelId = gMap_5C3030.currentLevel;
    mPathId = gMap_5C3030.currentPath;
    if (!pTlv)
    {
        return;
    }

    // The platform stands centred over its record (the division truncates toward zero), its top at
    // the record's top.
    mPosX = FP_FromInteger((pTlv->mTopLeft.x + pTlv->mBottomRight.x) / 2);
    mPosY = FP_FromInteger(pTlv->mTopLeft.y);

    // A record too short to hold the id leaves it 0.
    const std::size_t length = pTlv->mLength > 0 ? static_cast<std::size_t>(pTlv->mLength) : 0;
    ByteReader reader(pTlv, length);
    if (reader.Seek(kLiftIdOffset))
    {
        const u16 liftId = reader.U16();
        if (reader.Ok())
        {
            mLiftPointId = static_cast<u8>(liftId);
        }
    }
}

void LiftPoint::vMove_4626A0(FixedPoint /*xSpeed*/, FixedPoint /*ySpeed*/, s32 /*unused*/)
{
    NOT_IMPLEMENTED();
}

s16 LiftPoint::vOnTopFloor_461890()
{
    NOT_IMPLEMENTED();
    return 0;
}

s16 LiftPoint::vOnBottomFloor_4618F0()
{
    NOT_IMPLEMENTED();
    return 0;
}

s16 LiftPoint::vOnAnyFloor_461920()
{
    NOT_IMPLEMENTED();
    return 0;
}
