/*
 * Ties the shared voice-command ring to the game's frame counter: a push hands it the current
 * frame along with the event, and each update passes the counter on for expiry.
 */
#include "Core/HeskVoxcall.hpp"

#include "Game/HeskGameLoop.hpp"

namespace Hesk {

Voxcall* pEventSystem_4FF954 = nullptr;

Voxcall* Voxcall::ctor()
{
    ctor_487E10(1);
    mFlags.Set(kKeepOnDestroyAll);
    mTypeId = Types::eVoxcall_24;
    StartEmpty();
    return this;
}

Voxcall::~Voxcall()
{
    // Leaves no dangling global after destruction; ctor() does not set this pointer itself.
    pEventSystem_4FF954 = nullptr;
}

void Voxcall::VPushEvent_40F9E0(VoxcallEvents event)
{
    PushWord(event, static_cast<u32>(gnFrameCount_507670));
}

void Voxcall::VUpdate_40FA20()
{
    ExpireWord(static_cast<u32>(gnFrameCount_507670));
}

s16 Code_Length_475FD0(u32 code)
{
    return CodeLength(code);
}

s32 Code_Convert_476000(u16 first, u16 second)
{
    return CodeConvert(first, second);
}

VoxcallEvents Code_LookUp_476050(u32 code, u16 index, u16 length)
{
    return static_cast<VoxcallEvents>(CodeLookUp(code, index, length, "Hesk::Code_LookUp_476050"));
}

} // namespace Hesk
