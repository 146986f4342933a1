/*
 * Ties the shared word ring to the game's clock: a pushed word is passed on with the current frame
 * counter, and each update hands the ring that counter for expiry.
 */
#include "Core/Voxcall.hpp"

#include "Game/GameLoop.hpp"

Voxcall* pEventSystem_5BC11C = nullptr;

void Voxcall::ctor_421820()
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    // Outlives clears of the object list.
    mFlags.Set(kKeepOnDestroyAll);
    StartEmpty();
    SetType(MivoTypes::eVoxcall_38);
}

Voxcall::~Voxcall()
{
    dtor_4218A0();
}

// The base destructor runs after this one.
void Voxcall::dtor_4218A0()
{
    // Readers of the global find null once the object is gone.
    pEventSystem_5BC11C = nullptr;
}

void Voxcall::PushEvent_4218D0(VoxcallEvents word)
{
    PushWord(word, sGnFrame_5C1B84);
}

void Voxcall::Update_421920()
{
    ExpireWord(sGnFrame_5C1B84);
}

VoxcallEvents Code_LookUp_4C9E40(u32 code, u16 index, u16 length)
{
    return static_cast<VoxcallEvents>(CodeLookUp(code, index, length, "Code_LookUp_4C9E40"));
}
