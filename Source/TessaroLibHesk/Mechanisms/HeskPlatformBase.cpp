/*
 * Keeps the platform's count of riders and logs each change with the frame number; the rider
 * pointer serves only the log text and is not stored here.
 */
#include "Mechanisms/HeskPlatformBase.hpp"

#include "Game/HeskGameLoop.hpp"
#include "Logging/Logging.hpp"

namespace Hesk {

void PlatformBase::VAdd_4515D0(BaseZaduzGameObject* rider)
{
    ++mRiderCount;
    LOG_INFO("Add " << static_cast<const void*>(rider) << " count " << mRiderCount << " gnFrame "
                    << gnFrameCount_507670);
}

void PlatformBase::VRemove_451680(BaseZaduzGameObject* rider)
{
    --mRiderCount;
    LOG_INFO("Remove " << static_cast<const void*>(rider) << " count " << mRiderCount << " gnFrame "
                       << gnFrameCount_507670);
}

} // namespace Hesk
