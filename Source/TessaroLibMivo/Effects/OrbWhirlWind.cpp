/*
 * Animates a swarm of orbs that gather around a point and are then sent to a target or dismissed.
 * The whirlwind adds the orbs, passes spin and stop orders on to them and updates and draws the
 * ones not yet finished. An orb runs its own small state machine, whose timers hold absolute
 * values of the global frame counter, while spawning is paced by the whirlwind's own counter. A
 * finished orb is only flagged; its memory is held until the whirlwind is destroyed.
 */
#include "Effects/OrbWhirlWind.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/MivoTypes.hpp"
#include "Core/ObjectIds.hpp"
#include "Game/GameLoop.hpp"
#include "Math/Math.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"

namespace {

constexpr u16 kFinished = 0x1;
constexpr s16 kFullLayer = 32;
constexpr s16 kSmallLayer = 13;
constexpr s32 kLargeScaleRaw = 0x9958; // 0.599
constexpr s32 kFlightFrames = 16;
constexpr s32 kSpiralFrames = 32;
constexpr s32 kRiseStart = 16;
constexpr s32 kSpawnEvery = 4;

s32 Now()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

} // namespace

// ---- The orb ------------------------------------------------------------------------------------

void OrbWhirlWindParticle::operator delete(void* ptr)
{
    mivo_delete_free_495540(ptr);
}

void OrbWhirlWindParticle::ctor_4E40C0(FixedPoint xpos, FixedPoint ypos, FixedPoint scale, s16 kind)
{
    const FlatAnimRecord rec = AnimRec_Mivo(kAnimId);
    mResource = ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim,
                                                          static_cast<u32>(rec.mResourceId), 1, 0);
    // The short circuit keeps Init_40A030 from running without a resource. mAnimationReady then
    // stays false, which the drawing and clean-up code test.
    mAnimationReady = mResource && mAnimation.Init_40A030(rec.mFrameTableOffset, gObjList_animations_5C1A24, nullptr,
                                                          rec.mMaxW, rec.mMaxH, mResource, 1, 0, 0);

    mKind = kind;
    mAnimation.mAnimFlags |= AnimationBase::eBit15_SemiTrans;
    mAnimation.mRenderLayer = kFullLayer;
    mAnimation.mBlendMode = 1;
    if (kind == 1)
    {
        mAnimation.mRed = 0;
        mAnimation.mGreen = 255;
        mAnimation.mBlue = 32;
        mAnimation.mAnimFlags &= ~AnimationBase::eBit16_Blending;
    }
    else
    {
        mAnimation.mRed = 80;
        mAnimation.mGreen = 80;
        mAnimation.mBlue = 80;
        mAnimation.mAnimFlags |= AnimationBase::eBit16_Blending;
    }

    const s16 frameCount = static_cast<s16>(mAnimation.Get_Frame_Count_40AC70());
    // A random start frame keeps the orbs from animating in step. It is drawn even without art, so
    // the constructor makes the same random calls either way.
    const s16 startFrame = Math_RandomRange_496AB0(0, static_cast<s16>(frameCount - 1));
    if (mAnimationReady)
    {
        mAnimation.SetFrame_409D50(startFrame);
    }

    SetActive_4E4340(0);
    mState = eCircling_0;

    // Angles count 256 to the turn, so this can place the orb anywhere on its orbit.
    const s16 angle = Math_RandomRange_496AB0(0, 255);
    mAngle = angle;
    mAngleSpeed = 1;
    mMaxAngleSpeed = Math_RandomRange_496AB0(9, 15);

    mCentreX = xpos;
    const s16 drift = Math_RandomRange_496AB0(-12, 12);
    // Only the centre gets the random drift; the rise limit is taken from the undrifted ypos, so
    // orbs that start at different heights share one limit.
    mCentreY = FP_Add(ypos, FP(drift));
    mRiseLimit = FP_Subtract(ypos, FP(16));

    const s16 radius = Math_RandomRange_496AB0(37, 43);
    mRadiusX = FP(radius);
    // The orbit is four times as wide as it is high: a radius of 40 across gives 10 down.
    mRadiusY = FP_Multiply(mRadiusX, FP_FromDouble(0.25));

    mScale = scale;
    const s16 size = Math_RandomRange_496AB0(7, 10);
    // Gives a size factor from 0.7 to 1.0 that stays with the orb while mScale changes in flight.
    mSizeFactor = FP_Divide(FP(size), FP(10));
    mRenderScale = FP_Multiply(mScale, mSizeFactor);
    mTargetId = -1;
}

void OrbWhirlWindParticle::vdtor_4E42D0()
{
    // The animation goes before the resource it was set up from. Both guards are reset, so a
    // second call does nothing.
    if (mAnimationReady)
    {
        mAnimation.vCleanUp_40C630();
        mAnimationReady = false;
    }
    if (mResource)
    {
        ResourceManager::FreeResource_49C330(mResource);
        mResource = nullptr;
    }
}

s16 OrbWhirlWindParticle::IsActive_4E4370() const
{
    return static_cast<s16>(mFlags & kFinished);
}

void OrbWhirlWindParticle::SetActive_4E4340(u8 finished)
{
    if (finished)
    {
        mFlags |= kFinished;
    }
    else
    {
        mFlags &= static_cast<u16>(~kFinished);
    }
}

BaseGameObject* OrbWhirlWindParticle::Target(bool& dead) const
{
    dead = false;
    if (mTargetId == -1)
    {
        return nullptr;
    }
    BaseGameObject* target = sObjectIds_5C1B70.Find_449CF0(mTargetId);
    // An id that is no longer found counts as dead, just like a target flagged kDead. Callers need
    // the flag because a null result alone could also mean that the orb was sent to a plain point.
    dead = !target || target->mFlags.Get(BaseGameObject::kDead);
    return dead ? nullptr : target;
}

void OrbWhirlWindParticle::CalculateRenderProperties_4E4390(s16 speedUp)
{
    mAngle += mAngleSpeed;
    // The speed changes only on every third global frame, so all orbs change theirs on the same
    // frames.
    const bool third = sGnFrame_5C1B84 % 3 == 0;
    if (speedUp)
    {
        // The comparison lets the speed end one above the maximum: with 9 it climbs to 10.
        if (mAngleSpeed <= mMaxAngleSpeed && third)
        {
            ++mAngleSpeed;
        }
    }
    else if (mAngleSpeed > 0 && third)
    {
        // Widening is tied to the speed steps and ends with them: an orb slowing from 10 to 0
        // would gain 10 * 4 = 40 in radius.
        --mAngleSpeed;
        mRadiusX = FP_Add(mRadiusX, FP(4));
    }

    // mAngle keeps growing; the cast wraps it to one turn, so 260 reads as 4.
    const u8 angle = static_cast<u8>(mAngle);
    mRenderX = FP_Add(mCentreX, FP_Multiply(FP_Multiply(mScale, mRadiusX), Math_Sine_496DD0(angle)));
    mRenderY = FP_Add(mCentreY, FP_Multiply(FP_Multiply(mScale, mRadiusY), Math_Cosine_496CD0(angle)));
    mRenderScale = FP_Multiply(mScale, mSizeFactor);
    // Chosen anew on each call, so an orb whose scale crosses the limit in flight changes layer on
    // the way.
    mAnimation.mRenderLayer = mScale.fpValue > kLargeScaleRaw ? kFullLayer : kSmallLayer;
}

void OrbWhirlWindParticle::VUpdate_4E4510()
{
    const s32 now = Now();
    switch (mState)
    {
        case eCircling_0:
            break;

        case eRising_1:
            // The later time is tested first. Before mTimer the orb just keeps circling, then it
            // rises for 16 frames, in which a horizontal radius of 40 shrinks to 40 - 16 * 2 = 8.
            if (now >= mTimer + kRiseStart)
            {
                bool dead = false;
                // Only the dead flag matters here; the flying state looks the target up again for
                // its position.
                Target(dead);
                if (dead)
                {
                    ToStop_4E4AD0();
                    return;
                }
                mStartX = mCentreX;
                mStartY = mCentreY;
                mFlightX = mCentreX;
                mFlightY = mCentreY;
                mScaleStep = FP_Divide(FP_Subtract(mTargetScale, mScale), FP(kFlightFrames));
                mTimer = now + kFlightFrames;
                mState = eFlying_2;
            }
            else if (now >= mTimer)
            {
                mCentreY = FP_Add(mCentreY, mRiseSpeed);
                mRadiusX = FP_Subtract(mRadiusX, FP(2));
                mRadiusY = FP_Subtract(mRadiusY, FP(1));
            }
            break;

        case eFlying_2:
        {
            bool dead = false;
            BaseGameObject* target = Target(dead);
            if (dead)
            {
                ToStop_4E4AD0();
                return;
            }
            FixedPoint destX = mTargetX;
            FixedPoint destY = mTargetY;
            // The flag must be tested before the cast, since an id can name an object without a
            // bounding rectangle. The box is read on each update, so the orb follows a moving
            // target.
            if (target && target->mFlags.Get(BaseGameObject::kIsAnimatedObject))
            {
                PSX_RECT box{};
                static_cast<BaseAnimatedWithPhysicsGameObject*>(target)->vGetBoundingRect(&box, 1);
                destX = FP((box.x + box.w) / 2);
                destY = FP((box.y + box.h) / 2);
            }
            if (now < mTimer)
            {
                mScale = FP_Add(mScale, mScaleStep);
                // Progress runs from 1/16 on the first flying frame to 15/16 on the last; the
                // frame after that puts the orb exactly on the destination.
                const FixedPoint t = FP_Divide(FP(now - mTimer + kFlightFrames), FP(kFlightFrames));
                mFlightX = FP_Add(mStartX, FP_Multiply(FP_Subtract(destX, mStartX), t));
                mFlightY = FP_Add(mStartY, FP_Multiply(FP_Subtract(destY, mStartY), t));
                const FixedPoint swing = FP_Multiply(FP(32), mScale);
                // The swing covers half a turn over the flight, 128 of 256, so halfway there the
                // angle is 64 and the sideways offset peaks at 32 times the scale.
                const FixedPoint turn = FP_Multiply(FP(128), t);
                mCentreX = FP_Add(mFlightX, FP_Multiply(swing, Math_Sine_496DF0(turn)));
                mCentreY = FP_Add(mFlightY, FP_Multiply(swing, Math_Cosine_496D60(turn)));
            }
            else
            {
                // The destination is frozen here: the spiral no longer looks at the target, so its
                // movement or death has no further effect. mFlightY stays as the base line for the
                // spiral's height.
                mFlightX = destX;
                mFlightY = destY;
                mCentreX = destX;
                mCentreY = destY;
                mAngle = 192;
                mRadiusX = FP(40);
                // 40 / 32 = 1.25 per update, which brings the radius to 0 just as the 32 frames
                // run out.
                mSpiralStep = FP_Divide(FP(40), FP(kSpiralFrames));
                const s16 height = Math_RandomRange_496AB0(-16, 16);
                mSpiralHeight = FP_Multiply(mScale, FP(height));
                mTimer = now + kSpiralFrames;
                mState = eSpiralling_3;
            }
            break;
        }

        case eSpiralling_3:
        {
            if (now >= mTimer)
            {
                SetActive_4E4340(1);
            }
            // Also half a turn: the height offset goes from mSpiralHeight through 0 at 16 frames
            // to its negative at 32.
            const FixedPoint dip = FP_Divide(FP(128 * (now - mTimer + kSpiralFrames)), FP(kSpiralFrames));
            mCentreY = FP_Add(mFlightY, FP_Multiply(mSpiralHeight, Math_Cosine_496D60(dip)));
            mRadiusX = FP_Subtract(mRadiusX, mSpiralStep);
            break;
        }

        case eStopping_4:
            if (now >= mTimer)
            {
                SetActive_4E4340(1);
            }
            // Stopping needs the slowing mode, so this case returns before the shared call below,
            // which speeds the orbit up.
            CalculateRenderProperties_4E4390(0);
            return;

        default:
            break;
    }
    CalculateRenderProperties_4E4390(1);
}

void OrbWhirlWindParticle::VRender_4E4B10(PrimHeader** ppOt)
{
    if (!mAnimationReady || !pScreenManager_5BB5F4 || !pScreenManager_5BB5F4->mCameraOffset)
    {
        return;
    }
    const FP_Point& camera = *pScreenManager_5BB5F4->mCameraOffset;
    const FixedPoint lowered = FP_Add(mRenderY, FP(5));
    // The test uses the orb's position and not its sprite bounds, so an orb disappears as soon as
    // that point leaves the camera area.
    if (FP_Less(mRenderX, camera.x) || FP_Greater(mRenderX, FP_Add(camera.x, FP(367))) ||
        FP_Less(lowered, camera.y) || FP_Greater(lowered, FP_Add(camera.y, FP(239))))
    {
        return;
    }
    mAnimation.mSpriteScale = mRenderScale;
    mAnimation.vRender_40B820(FP_GetExponent(FP_Subtract(mRenderX, camera.x)),
                              FP_GetExponent(FP_Subtract(lowered, camera.y)), ppOt, 0, 0);
    PSX_RECT frameRect{};
    mAnimation.Get_Frame_Rect_409E10(&frameRect);
    pScreenManager_5BB5F4->InvalidateRect_40EC90(frameRect.x, frameRect.y, frameRect.w, frameRect.h,
                                                 static_cast<s16>(pScreenManager_5BB5F4->mCurrentLayer));
}

void OrbWhirlWindParticle::Spin_4E4A10(FixedPoint xpos, FixedPoint ypos, FixedPoint scale, BaseGameObject* pTarget)
{
    // A separate wait for each orb staggers the departure of the swarm.
    const s16 wait = Math_RandomRange_496AB0(0, 16);
    mTimer = Now() + wait;
    mState = eRising_1;
    mTargetId = pTarget ? pTarget->mObjectId : -1;
    // Spread over the 16 rising frames: from 112 to a limit of 84 at scale 1 the speed is -28 / 16
    // = -1.75. A scale of 0.5 covers half that distance.
    mRiseSpeed = FP_Divide(FP_Multiply(FP_Subtract(mRiseLimit, mCentreY), scale), FP(16));
    mTargetX = xpos;
    mTargetY = ypos;
    mTargetScale = scale;
}

void OrbWhirlWindParticle::ToStop_4E4AD0()
{
    mState = eStopping_4;
    // The orb goes on circling for up to 32 frames before it is flagged finished, so a stopped
    // swarm thins out gradually.
    const s16 wait = Math_RandomRange_496AB0(0, 32);
    mTimer = Now() + wait;
}

// ---- The whirlwind ------------------------------------------------------------------------------

void OrbWhirlWind::ctor_4E3C90(FixedPoint xpos, FixedPoint ypos, FixedPoint scale, s16 kind)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    SetType(MivoTypes::eNone_0);
    mXPos = xpos;
    mYPos = ypos;
    mScale = scale;
    mKind = kind;
    mFrameCounter = 0;
    mState = eSpawning_0;
    mOrbCount = 0;
    for (OrbWhirlWindParticle*& orb : mOrbs)
    {
        orb = nullptr;
    }
    mSpinTargetId = -1;
    if (gObjList_drawables_5C1124)
    {
        gObjList_drawables_5C1124->Push_Back(this);
    }
    mFlags.Set(kDrawable);
}

OrbWhirlWind::~OrbWhirlWind()
{
    if (mFlags.Get(kDrawable) && gObjList_drawables_5C1124)
    {
        gObjList_drawables_5C1124->Remove_Item_40CB60(this);
    }
    for (OrbWhirlWindParticle*& orb : mOrbs)
    {
        // Deleting a null entry is harmless, and the class's own operator delete returns the
        // memory to the allocator it came from.
        delete orb;
        orb = nullptr;
    }
}

void OrbWhirlWind::vUpdate_4E3E20()
{
    if (mState == eSpawning_0)
    {
        // Spawns at counter values 0, 4, 8 and so on up to 60, which makes 16 orbs.
        if (mFrameCounter % kSpawnEvery == 0 && mOrbCount < kMaxOrbs)
        {
            OrbWhirlWindParticle* orb = mivo_new<OrbWhirlWindParticle>();
            if (orb)
            {
                orb->ctor_4E40C0(mXPos, mYPos, mScale, mKind);
            }
            // The slot is used up even when the allocation failed, so spawning still ends after 16
            // tries; hence the null tests in the loops.
            mOrbs[mOrbCount++] = orb;
            if (mOrbCount > 15)
            {
                mState = eAllSpawned_1;
            }
        }
        ++mFrameCounter;
    }
    else if (mState == eSpinningOrStopping_2)
    {
        bool anyLeft = false;
        // Checked before the orbs are updated below, so the whirlwind is marked dead one update
        // after its last orb finishes. With no orbs at all it is marked at once.
        for (s32 i = 0; i < mOrbCount; ++i)
        {
            anyLeft = anyLeft || (mOrbs[i] && !mOrbs[i]->IsActive_4E4370());
        }
        if (!anyLeft)
        {
            mFlags.Set(kDead);
        }
    }

    for (s32 i = 0; i < mOrbCount; ++i)
    {
        if (mOrbs[i] && !mOrbs[i]->IsActive_4E4370())
        {
            mOrbs[i]->VUpdate();
        }
    }
}

void OrbWhirlWind::vRender_4E3F80(PrimHeader** ppOt)
{
    for (s32 i = 0; i < mOrbCount; ++i)
    {
        if (mOrbs[i] && !mOrbs[i]->IsActive_4E4370())
        {
            mOrbs[i]->VRender(ppOt);
        }
    }
}

void OrbWhirlWind::ToSpin_4E3FD0(FixedPoint xpos, FixedPoint ypos, FixedPoint scale, BaseGameObject* pTarget)
{
    mSpinX = xpos;
    mSpinY = ypos;
    mSpinScale = scale;
    mSpinTargetId = pTarget ? pTarget->mObjectId : -1;
    for (s32 i = 0; i < mOrbCount; ++i)
    {
        if (mOrbs[i] && !mOrbs[i]->IsActive_4E4370())
        {
            mOrbs[i]->Spin_4E4A10(xpos, ypos, scale, pTarget);
        }
    }
    // Leaving the spawning state also stops new orbs from being added, so an early order acts on a
    // partial swarm. Later calls still reach the unfinished orbs and restart their rise.
    mState = eSpinningOrStopping_2;
}

void OrbWhirlWind::ToStop_4E4050()
{
    for (s32 i = 0; i < mOrbCount; ++i)
    {
        if (mOrbs[i] && !mOrbs[i]->IsActive_4E4370())
        {
            mOrbs[i]->ToStop_4E4AD0();
        }
    }
    mState = eSpinningOrStopping_2;
}
