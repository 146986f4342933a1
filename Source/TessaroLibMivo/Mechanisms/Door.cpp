#include "Mechanisms/Door.hpp"

#include "Core/ByteReader.hpp"
#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"
#include "Map/Path.hpp"

namespace {

constexpr std::size_t kDoorNumberOffset = 24;

} // namespace

void Door::ctor_41E250(Path_TLV* pTlv, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eDoor_33, tlvInfo);
    if (!pTlv)
    {
        return;
    }
    // A record too short to hold the number leaves it 0.
    const std::size_t length = pTlv->mLength > 0 ? static_cast<std::size_t>(pTlv->mLength) : 0;
    ByteReader reader(pTlv, length);
    if (reader.Seek(kDoorNumberOffset))
    {
        const s16 number = reader.S16();
        if (reader.Ok())
        {
            mDoorNumber = number;
        }
    }
}

void Door::vClose_41EB50()
{
    NOT_IMPLEMENTED();
}

s16 Door::vIsOpen_41EB00()
{
    NOT_IMPLEMENTED();
    return 0;
}
