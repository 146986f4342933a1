/*
 * Looks up a beast's platform by id at each call, so no pointer is kept that could outlive the
 * platform.
 */
#include "Creatures/BeastBody.hpp"

#include "Core/ObjectIds.hpp"
#include "Mechanisms/PlatformBase.hpp"

namespace BeastBody {

PlatformBase* RiddenPlatform(const BaseZaduzGameObject& beast)
{
    if (beast.mPlatformId == -1)
    {
        return nullptr;
    }
    return dynamic_cast<PlatformBase*>(sObjectIds_5C1B70.Find_449CF0(beast.mPlatformId));
}

bool LeavePlatform(BaseZaduzGameObject& beast)
{
    PlatformBase* platform = RiddenPlatform(beast);
    // A missing or non-platform object ends here with mPlatformId unchanged.
    if (!platform)
    {
        return false;
    }
    platform->vRemoveCount(&beast);
    beast.mPlatformId = -1;
    return true;
}

} // namespace BeastBody
