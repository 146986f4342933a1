#include "Core/Voxcall.hpp"

Voxcall* pEventSystem_5BC11C = nullptr;

void Voxcall::ctor_421820()
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    // Outlives clears of the object list.
    mFlags.Set(kKeepOnDestroyAll);
}

Voxcall::~Voxcall()
{
    if (pEventSystem_5BC11C == this)
    {
        pEventSystem_5BC11C = nullptr;
    }
}
