#include "Effects/DeathGas.hpp"

#include "Core/GameLists.hpp"
#include "Events/Events.hpp"
#include "Hero/Jex.hpp"
#include "Map/Map.hpp"

s32 gDeathGasCount_5BD24C = 0;

namespace {
constexpr s16 kFullLevel = 255;
} // namespace

void DeathGas::ctor_43C030(Layer layer, s16 riseSpeed)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    ++gDeathGasCount_5BD24C;
    SetType(MivoTypes::eDeathGas_116);
    if (gObjList_drawables_5C1124 && gObjList_drawables_5C1124->Push_Back(this))
    {
        mFlags.Set(kDrawable);
    }
    mLayer = layer;
    mLevel = 0;
    mRiseSpeed = riseSpeed;
    mDone = 0;
}

DeathGas::~DeathGas()
{
    if (mFlags.Get(kDrawable) && gObjList_drawables_5C1124)
    {
        gObjList_drawables_5C1124->Remove_Item_40CB60(this);
    }
    --gDeathGasCount_5BD24C;
}

void DeathGas::vUpdate_43C300()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }
    if (mDone)
    {
        return;
    }
    const s32 level = mLevel + mRiseSpeed;
    mLevel = static_cast<s16>(level > kFullLevel ? kFullLevel : level);
}

void DeathGas::vScreenChanged_43CA50()
{
    if (gMap_5C3030.nextLevel != gMap_5C3030.currentLevel || gMap_5C3030.nextPath != gMap_5C3030.currentPath ||
        sActiveHero_5C1B68 == spJex_554D5C)
    {
        mFlags.Set(kDead);
    }
}
