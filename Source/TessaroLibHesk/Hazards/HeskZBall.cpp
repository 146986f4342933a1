/*
 * Steps past the callback's two data words, so that the animation reads on behind them.
 */
#include "Hazards/HeskZBall.hpp"

#include "Logging/Logging.hpp"

namespace Hesk {

const u32* Animation_OnFrame_ZBallSmacker_41FB00(BaseGameObject* /*owner*/, const u32* data)
{
    NOT_IMPLEMENTED();
    return data + 2;
}

} // namespace Hesk
