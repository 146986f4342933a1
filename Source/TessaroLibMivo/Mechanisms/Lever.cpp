#include "Mechanisms/Lever.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void Lever::ctor_4D5860(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eLever_139, tlvInfo);
}

s16 Lever::vPull_4D6050(s16 /*bLeftDirection*/)
{
    NOT_IMPLEMENTED();
    return 0;
}
