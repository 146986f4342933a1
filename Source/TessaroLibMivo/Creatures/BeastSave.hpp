#pragma once

// What the beasts' save records share: references kept as stable ids, flags set from saved bytes,
// and the refusal of a saved frame that the motion's animation does not have.

#include "Animation/Animation.hpp"
#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/MivoTypes.hpp"
#include "Core/Types.hpp"
#include "Map/Collisions.hpp"

#include <cstddef>

namespace BeastSave {

// The stable id of the object an id names: -1 for none or gone.
s32 ReferenceStableId(s32 id);

void SetAnimFlag(Animation& anim, u32 flag, bool on);

// The saved state of the animation the beast's motion set: its frame and frame-change counter,
// facing and render flag, the beast's drawable flag, and the last-frame flag when it is on its last.
void RestoreAnimationState(BaseAnimatedWithPhysicsGameObject& beast, s16 frame, u16 frameChangeCounter,
                           bool drawable, bool facingLeft, bool render);

// The saved frame must lie in the frame table of the animation at the offset in the loaded "Anim"
// block; -1 is a table not yet stepped. A block that is not loaded, a table outside it or a frame
// outside the table ends the load naming the record and the field.
void ValidateSavedFrame(const char* recordName, s32 resourceId, s32 frameTableOffset, s16 motion,
                        std::size_t motionOffset, s16 frame, std::size_t frameOffset);

// The fields every beast's record indexes with, each with its offset: the animation's motion, the
// current and next motion (-1 none), the brain's row, the sprite scale (full or half) and the line
// type (-1 none, else 0 to 255). A value outside its range ends the load naming the record and
// the field.
struct SavedBody
{
    s32 mAnimMotion;
    std::size_t mAnimMotionAt;
    s32 mCurrentMotion;
    std::size_t mCurrentMotionAt;
    s32 mNextMotion;
    std::size_t mNextMotionAt;
    s32 mBrain;
    std::size_t mBrainAt;
    const char* mBrainField;
    s32 mSpriteScaleRaw;
    std::size_t mSpriteScaleAt;
    s32 mLineType;
    std::size_t mLineTypeAt;
};
void ValidateSavedBody(const char* recordName, s32 motionCount, s32 brainCount, const SavedBody& body);

// Whether a record keeps the beast's stable id among the fields it begins with. The web spinner's
// does not: its constructor gives the id again from its path record.
template <class TState>
constexpr bool kKeepsStableId = requires(TState s) { s.mObjTlvInfo; };

// The fields every beast's record begins with, under the same names in each record: its type,
// stable id (where kept), place and speed, path and level, scale, tint, facing, the motion and
// frame its animation shows, health, motions, the last line's y and the line's type.
template <class TState>
void WriteSavedBody(TState& s, const BaseZaduzGameObject& beast, MivoTypes type)
{
    s.mType = static_cast<u16>(type);
    if constexpr (kKeepsStableId<TState>)
    {
        s.mObjTlvInfo = beast.mTlvInfo;
    }
    s.mPosX = beast.mPosX;
    s.mPosY = beast.mPosY;
    s.mVelocityX = beast.mVelocityX;
    s.mVelocityY = beast.mVelocityY;
    s.mPathId = static_cast<u16>(beast.mPathId);
    s.mLevelId = static_cast<u16>(beast.mLevelId);
    s.mSpriteScale = beast.mSpriteScale;
    s.mRed = static_cast<u16>(beast.mRed);
    s.mGreen = static_cast<u16>(beast.mGreen);
    s.mBlue = static_cast<u16>(beast.mBlue);
    s.mFlipX = (beast.mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) ? 1 : 0;
    s.mAnimMotion = static_cast<u16>(beast.mCurrentMotion);
    s.mCurrentFrame = static_cast<u16>(beast.mAnimation.mCurrentFrame);
    s.mFrameChangeCounter = beast.mAnimation.mFrameChangeCounter;
    s.mRender = (beast.mAnimation.mAnimFlags & AnimationBase::eBit3_Render) ? 1 : 0;
    s.mDrawable = beast.mFlags.Get(BaseGameObject::kDrawable) ? 1 : 0;
    s.mHealth = beast.mHealth;
    s.mCurrentMotion = beast.mCurrentMotion;
    s.mNextMotion = beast.mNextMotion;
    s.mLastLineY = static_cast<s16>(FP_GetExponent(beast.mLastLineY));
    s.mLineType = beast.mCollisionLine ? static_cast<s16>(beast.mCollisionLine->mLineType) : -1;
}

// What a rebuilt beast takes back from those fields before its animation is set: its stable id
// (where kept), no record or line yet, place, speed, path, level, scale and tint.
template <class TState>
void RestoreSavedPlace(BaseZaduzGameObject& beast, const TState& s)
{
    if constexpr (kKeepsStableId<TState>)
    {
        beast.mTlvInfo = s.mObjTlvInfo;
    }
    beast.mPathRecord = nullptr;
    beast.mCollisionLine = nullptr;
    beast.mPosX = s.mPosX;
    beast.mPosY = s.mPosY;
    beast.mVelocityX = s.mVelocityX;
    beast.mVelocityY = s.mVelocityY;
    beast.mPathId = static_cast<s16>(s.mPathId);
    beast.mLevelId = static_cast<s16>(s.mLevelId);
    beast.mSpriteScale = s.mSpriteScale;
    beast.mRed = static_cast<s16>(s.mRed);
    beast.mGreen = static_cast<s16>(s.mGreen);
    beast.mBlue = static_cast<s16>(s.mBlue);
}

// And once the animation of the motion it showed is set (setAnim): the animation's state, health,
// motions, the last line's y, and the line's type for the first update's fix-up, which the
// restored flag asks for.
template <class TState, class SetAnim>
void RestoreSavedMotion(BaseZaduzGameObject& beast, const TState& s, SetAnim setAnim)
{
    beast.mCurrentMotion = static_cast<s16>(s.mAnimMotion);
    setAnim();
    RestoreAnimationState(beast, static_cast<s16>(s.mCurrentFrame), s.mFrameChangeCounter, (s.mDrawable & 1) != 0,
                          (s.mFlipX & 1) != 0, (s.mRender & 1) != 0);
    beast.mHealth = s.mHealth;
    beast.mCurrentMotion = s.mCurrentMotion;
    beast.mNextMotion = s.mNextMotion;
    beast.mLastLineY = FP_FromInteger(s.mLastLineY);
    beast.mLivingFlags |= BaseZaduzGameObject::kRestoredFromSave;
    beast.mSavedLineType = s.mLineType;
}

} // namespace BeastSave
