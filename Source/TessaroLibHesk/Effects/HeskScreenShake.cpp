/*
 * Tells an optional test observer about each requested shake, then marks the object dead so that
 * the game loop skips its update.
 */
#include "Effects/HeskScreenShake.hpp"

#include "Logging/Logging.hpp"

namespace Hesk {

ScreenShakeObserver gScreenShakeObserverForTests = nullptr;

ScreenShake* ScreenShake::ctor_4624D0(s16 flag)
{
    ctor_487E10(1);
    mTypeId = Types::eScreenShake_82;
    NOT_IMPLEMENTED();
    if (gScreenShakeObserverForTests)
    {
        gScreenShakeObserverForTests(flag);
    }
    SetDead();
    return this;
}

} // namespace Hesk
