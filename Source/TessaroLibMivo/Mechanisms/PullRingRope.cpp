#include "Mechanisms/PullRingRope.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void PullRingRope::ctor_49B2D0(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::ePullRingRope_103, tlvInfo);
}
