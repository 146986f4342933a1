#include "Creatures/Bostrel.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void Bostrel::ctor_43F030(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eBostrel_67, tlvInfo);
}

void Bostrel::PlaySound_Voxcall_444AF0(BostrelSpeak /*sound*/, s16 /*volume*/, s16 /*pitch*/,
                                       BaseAnimatedWithPhysicsGameObject* /*obj*/)
{
    // The boss's voice table and its sample bank come with the boss itself, which is not built:
    // its words are chosen by the callers and nothing is heard yet.
}
