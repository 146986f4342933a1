#include "Resources/ResourceManager.hpp"

ResourceManager* pResourceManager_5C1BB0 = nullptr;

ResourceManager::ResourceManager() = default;

ResourceManager::~ResourceManager()
{
    Shutdown_465610();
    if (pResourceManager_5C1BB0 == this)
    {
        pResourceManager_5C1BB0 = nullptr;
    }
}

void ResourceManager::ctor_464910()
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    // A full clear of the object list spares the manager.
    mFlags.Set(kKeepOnDestroyAll);
    pResourceManager_5C1BB0 = this;
}

void ResourceManager::Init_49BCE0()
{
}

void ResourceManager::LoadingLoop_465590(s16 /*bShowLoadingIcon*/)
{
}

void ResourceManager::Shutdown_465610()
{
}

s16 ResourceManager::LoadResourceFile_49C170(const char* /*fileName*/, Camera* /*camera*/)
{
    return 1;
}

u8** ResourceManager::GetLoadedResource_49C2A0(u32 /*type*/, u32 /*resourceId*/, u16 /*addUseCount*/, u16 /*bLock*/)
{
    return nullptr;
}

s16 ResourceManager::FreeResource_49C330(u8** /*handle*/)
{
    // No block exists, so no handle can refer to one.
    return 1;
}

void ResourceManager::Set_Header_Flags_49C650(u8** /*handle*/, s16 /*flags*/)
{
}
