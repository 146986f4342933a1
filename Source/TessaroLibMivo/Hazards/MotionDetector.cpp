#include "Hazards/MotionDetector.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void MotionDetector::ctor_4683B0(Path_TLV* /*pTlv*/, s32 tlvInfo, BaseAnimatedWithPhysicsGameObject* /*pOwner*/)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eMotionDetector_91, tlvInfo);
}
