#include "Core/HeskVoxcall.hpp"

namespace Hesk {

Voxcall* pEventSystem_4FF954 = nullptr;

Voxcall* Voxcall::ctor()
{
    ctor_487E10(1);
    mFlags.Set(kKeepOnDestroyAll);
    mTypeId = Types::eVoxcall_24;
    return this;
}

} // namespace Hesk
