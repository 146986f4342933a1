#include "Resources/HeskResourceManager.hpp"

namespace Hesk {

void ResourceManager::Init_454DA0()
{
}

u8** ResourceManager::GetLoadedResource_4554F0(u32 /*type*/, u32 /*id*/, s16 /*addRef*/, s16 /*lock*/)
{
    return nullptr;
}

s16 ResourceManager::LoadResourceFile_455270(const char* /*fileName*/, void* /*camera*/)
{
    return 0;
}

void ResourceManager::Set_Header_Flags_4557D0(u8** /*handle*/, s16 /*bits*/)
{
}

s16 ResourceManager::FreeResource_455550(u8** /*handle*/)
{
    return 1;
}

void ResourceManager::WaitForPendingResources_41EA60(BaseGameObject* /*owner*/)
{
}

void ResourceManager::Reclaim_Memory_455660(s32 /*budget*/)
{
    // No heap yet, hence no blocks to move.
}

} // namespace Hesk
