/*
 * Holds the out-of-line steps of a beast's frame, called by the Run templates. The first frame
 * after a load rebuilds the collision line and references; an in-range frame then shows the beast
 * and, if its motion moved it, looks up the path record at its new place.
 */
#include "Creatures/BeastFrame.hpp"

#include "Events/Events.hpp"
#include "Hero/Jex.hpp"
#include "Map/Collisions.hpp"
#include "Map/Path.hpp"

namespace BeastFrame {

namespace {

constexpr FixedPoint kLineSearchReach = FP_FromInteger(20);

} // namespace

void AfterLoadFixUp(BaseZaduzGameObject& beast, std::span<s32* const> references)
{
    // Run tests this flag each frame, so clearing it keeps the fix-up from running again.
    beast.mLivingFlags &= static_cast<u16>(~BaseZaduzGameObject::kRestoredFromSave);
    if (beast.mSavedLineType == -1)
    {
        beast.mCollisionLine = nullptr;
    }
    else
    {
        // Types of 32 and more keep their low five bits: a shift past 31 would mean nothing.
        const u32 mask = 1u << (static_cast<u32>(beast.mSavedLineType) & 31u);
        PathLine* line = nullptr;
        FixedPoint hitX = beast.mPosX;
        FixedPoint hitY = beast.mPosY;
        // The ray is vertical, from y - 20 to y + 20. A hit snaps the beast onto the line; a miss,
        // or no collision table, leaves its position as saved and its line null.
        if (sCollisions_DArray_5C1128 &&
            sCollisions_DArray_5C1128->Raycast_417A60(beast.mPosX, beast.mPosY - kLineSearchReach, beast.mPosX,
                                                      beast.mPosY + kLineSearchReach, &line, &hitX, &hitY, mask))
        {
            beast.mCollisionLine = line;
            beast.mPosX = hitX;
            beast.mPosY = hitY;
        }
        else
        {
            beast.mCollisionLine = nullptr;
        }
    }
    beast.mSavedLineType = 0;
    for (s32* reference : references)
    {
        *reference = BaseGameObject::Find_Flags_4DC170(*reference);
    }
}

void ShowWhileAlive(BaseZaduzGameObject& beast)
{
    // At zero health or below the flags stay as they are, so a frozen dead beast is not shown
    // again.
    if (beast.mHealth > FixedPoint{})
    {
        beast.mAnimation.mAnimFlags |= AnimationBase::eBit2_Animate | AnimationBase::eBit3_Render;
    }
}

void FollowPathRecords(BaseZaduzGameObject& beast)
{
    beast.mPathRecord = sPath_dword_BB47C0 ? sPath_dword_BB47C0->TLV_Get_At_4DB290(nullptr, beast.mPosX, beast.mPosY,
                                                                                      beast.mPosX, beast.mPosY)
                                           : nullptr;
    beast.vOn_TLV_Collision(beast.mPathRecord);
}

} // namespace BeastFrame
