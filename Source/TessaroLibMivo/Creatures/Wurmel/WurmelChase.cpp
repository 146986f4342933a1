// The chasing brain: the hunt, the strike, the climb to prey above and the giving up.
#include "Creatures/Wurmel/Wurmel.hpp"

#include "Logging/Logging.hpp"

s16 Wurmel::Brain_1_ChasingJex_428760()
{
    NOT_IMPLEMENTED();
    return static_cast<s16>(mBrainSubState);
}

s16 Wurmel::Brain_ChasingJex_State_1(BaseZaduzGameObject* /*pPrey*/)
{
    NOT_IMPLEMENTED();
    return static_cast<s16>(mBrainSubState);
}
