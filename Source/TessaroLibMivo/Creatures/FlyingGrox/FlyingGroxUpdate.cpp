#include "Creatures/FlyingGrox/FlyingGrox.hpp"

void FlyingGrox::dtor_434990()
{
}

void FlyingGrox::vUpdate_434AD0()
{
}

void FlyingGrox::vRender_435130(PrimHeader** /*ppOt*/)
{
}

void FlyingGrox::vScreenChanged_434C10()
{
}
