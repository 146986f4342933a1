#include "Hazards/MovingBomb.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void MovingBomb::ctor_46FD40(Path_TLV* /*pTlv*/, s32 tlvInfo)
{
    NOT_IMPLEMENTED();
    // Moving bombs share the timed mine's type id.
    ConstructUnbuiltObject(*this, MivoTypes::eTimedMine_10, tlvInfo);
}
