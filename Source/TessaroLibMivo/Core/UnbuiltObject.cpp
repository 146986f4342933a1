#include "Core/UnbuiltObject.hpp"

#include "Core/BaseGameObject.hpp"

void ConstructUnbuiltObject(BaseGameObject& object, MivoTypes type, s32 tlvInfo)
{
    // The plain base only: an animated base would set kDrawable and its destructor would clean an
    // animation that was never set up.
    object.BaseGameObject_ctor_4DBFA0(1, 0);
    object.SetType(type);
    object.mTlvInfo = tlvInfo;
    object.mFlags.Set(BaseGameObject::kDead);
}
