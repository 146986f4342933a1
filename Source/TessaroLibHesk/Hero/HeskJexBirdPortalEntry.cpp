#include "Hero/HeskJex.hpp"

#include "Input/HeskInputKeys.hpp"
#include "Logging/Logging.hpp"

namespace Hesk {

namespace {

constexpr s16 kMotionRunJumpBegin = 32;
// Grid blocks ahead in which a run jump finds its portal.
constexpr s16 kRunJumpPortalReach = 3;

} // namespace

s16 Jex::RunJumpIntoPortal()
{
    if (!(mInputBuffer & InputKeys::kHop))
    {
        return 0;
    }
    BirdPortalCheck(kRunJumpPortalReach);
    mCurrentMotion = kMotionRunJumpBegin;
    mInputBuffer = 0;
    return 1;
}

void Jex::IntoPortalStates_4262A0()
{
    // Not built yet: the portal is let go of, and the hop or jump goes on without it.
    NOT_IMPLEMENTED();
    mBirdPortal = nullptr;
}

} // namespace Hesk
