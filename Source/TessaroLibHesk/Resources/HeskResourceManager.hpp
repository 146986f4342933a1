#pragma once

#include "Core/Types.hpp"

namespace Hesk {

class BaseGameObject;

// The first game's resource heap. The heap itself is not built yet: it loads nothing and holds
// no blocks, so every lookup finds none and there is nothing to free, compact or wait for.
class ResourceManager
{
public:
    // Four-character block types, as the little-endian words the heap compares.
    enum ResourceType : u32
    {
        Resource_Anim = 0x6D696E41,
    };

    static void Init_454DA0();
    // The first block of that type and id, or null.
    static u8** GetLoadedResource_4554F0(u32 type, u32 id, s16 addRef, s16 lock);
    // Synchronous load of a file of the current archive; 1 on success.
    static s16 LoadResourceFile_455270(const char* fileName, void* camera);
    static void Set_Header_Flags_4557D0(u8** handle, s16 bits);
    static s16 FreeResource_455550(u8** handle);
    // Finishes the pending loads whose callback argument is the object (every load when null).
    static void WaitForPendingResources_41EA60(BaseGameObject* owner);
    // Compacts the heap; does nothing while loads are pending.
    static void Reclaim_Memory_455660(s32 budget);
};

} // namespace Hesk
