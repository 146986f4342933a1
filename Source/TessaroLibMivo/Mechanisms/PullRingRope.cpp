#include "Mechanisms/PullRingRope.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void PullRingRope::ctor_49B2D0(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::ePullRingRope_103, tlvInfo);
}

s16 PullRingRope::vPull_49BBD0(BaseGameObject* /*pFrom*/)
{
    // A rope that is not built never takes hold of anyone.
    NOT_IMPLEMENTED();
    return 0;
}

s16 PullRingRope::vIsNotBeingPulled_49BC90()
{
    return 1;
}

void PullRingRope::vMarkAsPulled_49B610()
{
    mPulledOnce = true;
}
