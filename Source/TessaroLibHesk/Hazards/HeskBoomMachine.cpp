/*
 * Answers the button query with 0 and leaves a press without effect.
 */
#include "Hazards/HeskBoomMachine.hpp"

#include "Logging/Logging.hpp"

namespace Hesk {

s16 BoomMachine::VIsButtonOn()
{
    NOT_IMPLEMENTED();
    return 0;
}

void BoomMachine::VHandleButton()
{
    NOT_IMPLEMENTED();
}

} // namespace Hesk
