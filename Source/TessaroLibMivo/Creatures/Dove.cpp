#include "Creatures/Dove.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void Dove::ctor_41F430(s32 /*frameTableOffset*/, s32 /*maxW*/, u16 /*maxH*/, s32 /*resourceId*/, s32 tlvInfo,
                       FixedPoint /*scale*/)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eDove_35, tlvInfo);
}

void Dove_static_ctor_41F3A0()
{
}
