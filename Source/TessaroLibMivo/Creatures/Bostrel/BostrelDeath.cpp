#include "Creatures/Bostrel/Bostrel.hpp"

#include "Core/ObjectIds.hpp"
#include "Logging/Logging.hpp"
#include "Mechanisms/PlatformBase.hpp"

void Bostrel::vOnTrapDoorOpen_444120()
{
    auto* pPlatform = dynamic_cast<PlatformBase*>(mPlatformId == -1 ? nullptr : sObjectIds_5C1B70.Find_449CF0(mPlatformId));
    if (!pPlatform)
    {
        return;
    }
    mLastLineY = mPosY;
    pPlatform->vRemoveCount(this);
    mPlatformId = -1;
    SetAnim_43F9C0(6, 1);
}

// The footstep points the small critters read are not written yet.
void Bostrel::Update_Quibb_WatchPoints_440600()
{
    NOT_IMPLEMENTED();
}
