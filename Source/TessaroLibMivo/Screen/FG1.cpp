#include "Screen/FG1.hpp"

#include "Core/GameLists.hpp"
#include "Map/Map.hpp"

namespace {
constexpr u16 kFG1TypeId = 101;
} // namespace

void FG1::ctor_499FC0(u8** /*fg1Resource*/)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    mFlags.Set(kDrawable);
    mFlags.Set(kKeepOnDestroyAll);
    mFlags.Set(kUpdateDuringCameraSwap);
    mTypeId = kFG1TypeId;
    mUnused = 0;
    mLevelId = gMap_5C3030.currentLevel;
    mPathId = gMap_5C3030.currentPath;
    mRenderBlockCount = 0;
    if (gFG1List_5D1E28)
    {
        gFG1List_5D1E28->Push_Back(this);
    }
}

FG1::~FG1()
{
    if (gFG1List_5D1E28)
    {
        gFG1List_5D1E28->Remove_Item_40CB60(this);
    }
}

void FG1::vRender_49A3C0(PrimHeader** /*ot*/)
{
}

void FG1::vScreenChanged_49A520()
{
    mFlags.Set(kDead);
}
