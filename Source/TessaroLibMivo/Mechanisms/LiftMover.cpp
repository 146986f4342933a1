#include "Mechanisms/LiftMover.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void LiftMover::ctor_40CCD0(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eLiftMover_9, tlvInfo);
}
