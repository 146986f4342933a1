/*
 * Helpers for explosives lying on a floor: they place the body, detect a living object on it,
 * create the blast, tint the light and tell whether a screen change leaves the path. They keep no
 * state of their own and work on the object passed in, whose scale must be set beforehand.
 */
#include "Hazards/FloorExplosive.hpp"

#include "Animation/Animation.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Hazards/BaseBomb.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"

namespace {

constexpr s32 kFloorSearch = 24;
constexpr u32 kFloorMaskFull = 0x01;
constexpr u32 kFloorMaskHalf = 0x10;

} // namespace

void PlaceOnFloorOfRecord(BaseZaduzGameObject& self, const Path_TLV* pTlv)
{
    self.mPosX = FP_FromInteger((pTlv->mTopLeft.x + pTlv->mBottomRight.x) / 2);
    self.mPosY = FP_FromInteger(pTlv->mTopLeft.y);
    PathLine* line = nullptr;
    FixedPoint hitX;
    FixedPoint hitY;
    // A record from x 100 to 140 with its top at 200 is probed at x 120 from y 200 to 224. Without
    // a hit the object stays at 200 and its collision line is left untouched.
    if (RaycastCurrentPath(self.mPosX, self.mPosY, self.mPosX, FP_Add(self.mPosY, FP_FromInteger(kFloorSearch)), &line,
                           &hitX, &hitY, self.mScale == 1 ? kFloorMaskFull : kFloorMaskHalf) == 1)
    {
        self.mPosY = hitY;
        self.mCollisionLine = line;
    }
}

bool IsSteppedOn(BaseZaduzGameObject& self, s32 contactTolerance)
{
    if (!gBaseZaduzGameObjects_5C1B7C)
    {
        return false;
    }
    PSX_RECT own{};
    self.vGetBoundingRect(&own, 1);
    for (s32 i = 0; i < gBaseZaduzGameObjects_5C1B7C->Size(); ++i)
    {
        auto* obj = static_cast<BaseZaduzGameObject*>(gBaseZaduzGameObjects_5C1B7C->ItemAt(i));
        if (!obj)
        {
            break;
        }
        if (!(obj->mLivingFlags & BaseZaduzGameObject::kCanSetOffExplosives) ||
            !(obj->mAnimation.mAnimFlags & AnimationBase::eBit3_Render))
        {
            continue;
        }
        PSX_RECT other{};
        obj->vGetBoundingRect(&other, 1);
        const s32 px = FP_GetExponent(obj->mPosX);
        const s32 py = FP_GetExponent(obj->mPosY);
        // Here w and h are the right and bottom edges. With a bottom of 240 and a tolerance of 5,
        // feet at 244 count and feet at 245 do not.
        if (px > own.x && px < own.w && py < own.h + contactTolerance && other.w >= own.x && own.w >= other.x &&
            own.h >= other.y && other.h >= own.y && obj->mSpriteScale == self.mSpriteScale)
        {
            return true;
        }
    }
    return false;
}

// Only creates the blast; removing the explosive is left to the caller.
void BlowUpWhereItLies(const BaseZaduzGameObject& self)
{
    if (BaseBomb* blast = mivo_new<BaseBomb>())
    {
        blast->ctor_423E70(self.mPosX, self.mPosY, 0, self.mSpriteScale);
    }
}

void TintLight(Animation& light, const BaseZaduzGameObject& self, u8 grey)
{
    light.mAnimFlags |= AnimationBase::eBit15_SemiTrans | AnimationBase::eBit16_Blending;
    light.mRenderLayer = self.mAnimation.mRenderLayer;
    light.mSpriteScale = self.mSpriteScale;
    light.mRed = grey;
    light.mGreen = grey;
    light.mBlue = grey;
}

bool ScreenChangeLeavesPath()
{
    // Only meaningful while the map still holds the old level and path as current.
    return gMap_5C3030.nextLevel != gMap_5C3030.currentLevel || gMap_5C3030.nextPath != gMap_5C3030.currentPath;
}
