// The web spinner's attacks, its eating and its death.
#include "Creatures/Spindrel/SpindrelBite.hpp"

#include "Creatures/Spindrel/SpindrelBody.hpp"
#include "Logging/Logging.hpp"
#include "Psx/Primitives.hpp"

namespace {

using namespace SpindrelBody;

constexpr s32 kBoundingPoint = 1;

} // namespace

namespace SpindrelBite {

bool InReach(Spindrel& spindrel, BaseZaduzGameObject& target, Reach reach)
{
    PSX_RECT targetRect = {};
    target.vGetBoundingRect(&targetRect, kBoundingPoint);
    PSX_RECT area = {};
    spindrel.vGetBoundingRect(&area, kBoundingPoint);
    if (reach == Reach::eFrontHalf)
    {
        const s16 centre = static_cast<s16>((area.x + area.w) / 2);
        if (FacesLeft(spindrel))
        {
            area.w = centre;
        }
        else
        {
            area.x = centre;
        }
    }
    // The ray for a wall goes last: the other tests cost next to nothing.
    return BoundingRectsOverlap(area, targetRect) && SameSpriteScale(spindrel, target) &&
           !WallAt(spindrel, FP_Subtract(target.mPosX, spindrel.mPosX));
}

bool Bite(Spindrel& spindrel, BaseGameObject* target, Reach reach)
{
    auto* living = dynamic_cast<BaseZaduzGameObject*>(target);
    if (!living || !InReach(spindrel, *living, reach))
    {
        return false;
    }
    living->vTakeDamage(&spindrel);
    return true;
}

} // namespace SpindrelBite

// Not built yet: a Spindrel in one of these motions stands as it is.

void Spindrel::M_CloseAttack_16_48DDA0()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_RunningAttack_31_48C9E0()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_Eating_40_48A0F0()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_Death_41_48D8E0()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_Squawk_42_48D900()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_Attack_43_48DB70()
{
    NOT_IMPLEMENTED();
}
