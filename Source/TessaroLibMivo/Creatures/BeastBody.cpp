#include "Creatures/BeastBody.hpp"

#include "Core/ObjectIds.hpp"
#include "Mechanisms/PlatformBase.hpp"

namespace BeastBody {

bool LeavePlatform(BaseZaduzGameObject& beast)
{
    if (beast.mPlatformId == -1)
    {
        return false;
    }
    auto* platform = dynamic_cast<PlatformBase*>(sObjectIds_5C1B70.Find_449CF0(beast.mPlatformId));
    if (!platform)
    {
        return false;
    }
    platform->vRemoveCount(&beast);
    beast.mPlatformId = -1;
    return true;
}

} // namespace BeastBody
