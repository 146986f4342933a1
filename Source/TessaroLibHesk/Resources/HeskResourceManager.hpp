#pragma once

#include "Core/Types.hpp"

namespace Hesk {

// The first game's resource heap. The heap itself is not built yet: nothing is ever allocated in
// it, so there is nothing to compact.
class ResourceManager
{
public:
    // Compacts the heap; does nothing while loads are pending.
    static void Reclaim_Memory_455660(s32 budget);
};

} // namespace Hesk
