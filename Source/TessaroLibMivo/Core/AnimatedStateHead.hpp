#pragma once

#include "Animation/Animation.hpp"
#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/ByteReader.hpp"
#include "Core/MivoTypes.hpp"

// The head that the save records of animated objects share: the type, the tint, path and level,
// position, velocity and scale, the animation's frame and frame counter, whether the animation is
// drawn and whether the object is. State is the record's own struct, which names these fields.
template <class State>
void WriteAnimatedStateHead(State& state, MivoTypes type, const BaseAnimatedWithPhysicsGameObject& obj)
{
    state.mType = static_cast<s16>(type);
    state.mRed = obj.mRed;
    state.mGreen = obj.mGreen;
    state.mBlue = obj.mBlue;
    state.mPathId = obj.mPathId;
    state.mLevelId = obj.mLevelId;
    state.mPosX = obj.mPosX;
    state.mPosY = obj.mPosY;
    state.mVelocityX = obj.mVelocityX;
    state.mVelocityY = obj.mVelocityY;
    state.mSpriteScale = obj.mSpriteScale;
    state.mCurrentFrame = obj.mAnimation.mCurrentFrame;
    state.mFrameChangeCounter = obj.mAnimation.mFrameChangeCounter;
    state.mAnimRender = (obj.mAnimation.mAnimFlags & AnimationBase::eBit3_Render) ? 1 : 0;
    state.mDrawable = obj.mFlags.Get(BaseGameObject::kDrawable) ? 1 : 0;
}

// Reads the same head, little-endian, in record order.
template <class State>
void ReadAnimatedStateHead(ByteReader& in, State& s)
{
    s.mType = in.S16();
    s.mRed = in.S16();
    s.mGreen = in.S16();
    s.mBlue = in.S16();
    s.mPathId = in.S16();
    s.mLevelId = in.S16();
    s.mPosX = FP_FromRaw(in.S32());
    s.mPosY = FP_FromRaw(in.S32());
    s.mVelocityX = FP_FromRaw(in.S32());
    s.mVelocityY = FP_FromRaw(in.S32());
    s.mSpriteScale = FP_FromRaw(in.S32());
    s.mCurrentFrame = in.S16();
    s.mFrameChangeCounter = in.S16();
    s.mAnimRender = in.U8();
    s.mDrawable = in.U8();
}
