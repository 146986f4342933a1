#include "Creatures/Tallek/Tallek.hpp"

#include "Core/GameLists.hpp"
#include "Core/Voxcall.hpp"
#include "Hero/Jex.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"

namespace {

constexpr s16 kNothingHeard = -1;
constexpr s16 kNothingNew = -2;
constexpr s16 kGuardLookOut = 6;
constexpr s16 kLastHeroWord = 24;
// The save record's tag, counted as a worker too.
constexpr s16 kWorkerSaveTag = 81;
constexpr u16 kListeningBrain = 4;

} // namespace

s16 Tallek::LastVoxcall_476FF0()
{
    if (!pEventSystem_5BC11C)
    {
        return kNothingHeard;
    }
    s16 word = 0;
    if (pEventSystem_5BC11C->mWritePos == mLastVoxcallCounter)
    {
        word = pEventSystem_5BC11C->mLastWord == -1 ? kNothingHeard : kNothingNew;
    }
    else
    {
        mLastVoxcallCounter = pEventSystem_5BC11C->mWritePos;
        word = pEventSystem_5BC11C->mLastWord;
    }

    // Consumed all the same: a worker coming into view later does not react to an old word.
    if (!sActiveHero_5C1B68 || Is_In_Current_Camera_424A70() != CameraPos::eCamCurrent_0)
    {
        return kNothingHeard;
    }
    if (word == kGuardLookOut)
    {
        return word;
    }
    if (word >= 1 && word <= kLastHeroWord && !FP_Equal(sActiveHero_5C1B68->mSpriteScale, mSpriteScale))
    {
        return kNothingHeard;
    }
    return word;
}

bool Tallek::CanRespond_4770B0()
{
    Jex* pHero = sActiveHero_5C1B68;
    if (!pHero || !gBaseZaduzGameObjects_5C1B7C)
    {
        return pHero != nullptr;
    }
    const s32 heroX = FP_GetExponent(pHero->mPosX);
    const s32 heroY = FP_GetExponent(pHero->mPosY);
    const s32 myDistance = Math_Distance_496EB0(heroX, heroY, FP_GetExponent(mPosX), FP_GetExponent(mPosY));
    const bool facesMe = pHero->vIsFacingMe(this) != 0;
    for (s32 i = 0; i < gBaseZaduzGameObjects_5C1B7C->Size(); i++)
    {
        BaseGameObject* pObj = gBaseZaduzGameObjects_5C1B7C->ItemAt(i);
        if (!pObj)
        {
            break;
        }
        const s16 type = static_cast<s16>(pObj->Type());
        if (pObj == this || (type != static_cast<s16>(MivoTypes::eTallek_110) && type != kWorkerSaveTag))
        {
            continue;
        }
        // Only a worker has the fields read below, whatever its type says.
        Tallek* pOther = AsWorker(pObj);
        if (!pOther || !FP_Equal(pOther->mSpriteScale, pHero->mSpriteScale) || pOther->mBrainIndex == kListeningBrain)
        {
            continue;
        }
        // The camera test only for a worker that would answer first: the tests are free of effects,
        // and most workers a greeting walks past are farther from the hero.
        const bool facesOther = pHero->vIsFacingMe(pOther) != 0;
        const s32 otherDistance =
            Math_Distance_496EB0(heroX, heroY, FP_GetExponent(pOther->mPosX), FP_GetExponent(pOther->mPosY));
        const bool answersFirst = (facesOther && !facesMe) || (otherDistance < myDistance && facesOther == facesMe);
        if (answersFirst && gMap_5C3030.Is_Point_In_Current_Camera_4810D0(pOther->mLevelId, pOther->mPathId,
                                                                          pOther->mPosX, pOther->mPosY, 0))
        {
            return false;
        }
    }
    return true;
}
