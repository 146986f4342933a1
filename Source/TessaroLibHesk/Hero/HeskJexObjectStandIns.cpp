// Temporary: the hero object's own operations, in their least form, so that the motions can be
// linked and tested before the object itself lands.
#include "Hero/HeskJex.hpp"

#include "Game/HeskGameRun.hpp"

namespace Hesk {

s16 gJexInvulnerableCheat_5076E4 = 0;
s16 sQwCheat_FlyingEnabled_50771C = 0;
s16 gInfiniteGrenades_5076EC = 0;

void Jex::dtor_420C80()
{
    if (sActiveHero_507678 == this)
    {
        sActiveHero_507678 = nullptr;
    }
    if (sControlledCharacter_50767C == this)
    {
        sControlledCharacter_50767C = nullptr;
    }
}

void Jex::vUpdate_41FDB0()
{
    (this->*CheckedMotionHandler(mCurrentMotion))();
}

void Jex::vRender_420F30(PrimHeader** /*ot*/)
{
}

void Jex::vScreenChanged_422640()
{
}

void Jex::VOnTrapDoorOpen_42EED0()
{
}

s16 Jex::VTakeDamage_4214E0(BaseGameObject* /*attacker*/)
{
    return 0;
}

void Jex::VOn_Tlv_Collision_421130(Path_TLV* /*tlv*/)
{
}

} // namespace Hesk
