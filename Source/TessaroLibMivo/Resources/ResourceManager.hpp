#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/Types.hpp"

class Camera;

// The resource manager object and the resource heap.
// Nothing is loaded yet: the heap holds no blocks, so every lookup finds nothing.
class ResourceManager : public BaseGameObject
{
public:
    // Block types are four characters read as a little-endian word.
    enum ResourceType : u32
    {
        Resource_Anim = 0x6D696E41, // "Anim"
        Resource_Bits = 0x73746942, // "Bits"
    };

    ResourceManager();
    ~ResourceManager() override;

    void ctor_464910();
    static void Init_49BCE0();
    void LoadingLoop_465590(s16 bShowLoadingIcon);
    void Shutdown_465610();

    // Loads a whole file and waits for it; returns 1.
    static s16 LoadResourceFile_49C170(const char* fileName, Camera* camera);
    static u8** GetLoadedResource_49C2A0(u32 type, u32 resourceId, u16 addUseCount, u16 bLock);
    static s16 FreeResource_49C330(u8** handle);
    static void Set_Header_Flags_49C650(u8** handle, s16 flags);
};

// Built on memory that is not zero-filled.
template <>
struct MivoNewZeroFills<ResourceManager> : std::false_type
{
};

extern ResourceManager* pResourceManager_5C1BB0;
