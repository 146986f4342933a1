#include "Resources/HeskResourceManager.hpp"

namespace Hesk {

void ResourceManager::Reclaim_Memory_455660(s32 /*budget*/)
{
    // No heap yet, hence no blocks to move.
}

} // namespace Hesk
