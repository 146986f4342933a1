#include "Creatures/Quibb.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void Quibb::ctor_4C84E0(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eQuibb_129, tlvInfo);
}

void Quibb::Clear_Quibb_Step_Watch_Points_449A90()
{
}
