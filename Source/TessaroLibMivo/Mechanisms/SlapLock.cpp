#include "Mechanisms/SlapLock.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void SlapLock::ctor_43DC80(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eSlapLock_61, tlvInfo);
}
