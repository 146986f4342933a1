#include "Map/LoadingIcon.hpp"

#include "Resources/ResourceManager.hpp"

s16 bHideLoadingIcon_5C1BAA = 0;
s32 loading_ticks_5C1BAC = 0;

namespace {
// The "Anim" resource of the icon's animation, kept in the heap for the whole run.
constexpr u32 kLoadingIconAnimId = 8010;
} // namespace

void Game_ShowLoadingIcon_482D80()
{
    u8** animation = ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, kLoadingIconAnimId, 0, 0);
    if (!animation)
    {
        return;
    }

    // Drawing the icon needs the particle and animation objects, which are not built yet. Until
    // they are, a loaded icon draws nothing either, and the hide flag stays clear because nothing
    // was shown.
}
