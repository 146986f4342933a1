#include "Mechanisms/Door.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"

namespace {

constexpr s32 kDoorNumberOffset = 24;

} // namespace

void Door::ctor_41E250(Path_TLV* pTlv, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eDoor_33, tlvInfo);
    if (!pTlv)
    {
        return;
    }
    // A record too short to hold its number is malformed: the read ends with its clear error.
    mDoorNumber = ReadRecordField<s16>(pTlv, kDoorNumberOffset);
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
