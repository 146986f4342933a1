#include "Effects/BackgroundAnimation.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void BackgroundAnimation::ctor_40D270(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eBackgroundAnimation_7, tlvInfo);
}
