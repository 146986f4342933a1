/*
 * Moves doves through five states: waiting on the ground, flying away, joining a point, circling
 * it, and circling with a changing width. Doves placed on the ground share a list, so one that
 * notices speech or a nearby noise scatters them all; those created in flight stay out of it. The
 * ambient sequence, the take-off sound and the changing circle width are kept in globals shared by
 * all doves. The static constructor has to run before the first ground dove, which adds itself to
 * the list.
 */
#include "Creatures/Dove.hpp"

#include "Animation/AnimResources.hpp"
#include "Animation/AnimationBase.hpp"
#include "Core/Grid.hpp"
#include "Core/MivoTypes.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Math/Math.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

#include <cstdlib>

DynamicArrayT<Dove> gDovesArray_5BC100;
// One flag for all doves: whichever finds it 0 starts the sequence, and the others leave it alone.
s16 bTheOneControllingTheMusic_5BC112 = 0;
// Non-zero once a dove has played the take-off sound, which keeps the rest of the flock silent.
// Scattering the flock sets it back to 0.
s32 bExtraSeqStarted_5BC10C = 0;
// The frame in which the shared radius last changed, so that several doves updating in one frame
// move it only once.
s32 sAlmostCircleFrame = 0;
s16 sAlmostCircleStep = 0;
s16 sAlmostCircleRadius = 0;

namespace {

constexpr s16 kFlockCapacity = 3;

constexpr s16 kLayerFull = 27;
constexpr s16 kLayerHalf = 8;

constexpr s32 kTakeOffSoundFlag = 13;
constexpr SoundEffect kTakeOffSound = static_cast<SoundEffect>(13);

// A joining dove is gone in the first update after now + 47.
constexpr s32 kJoinFrames = 47;
// It aims this far behind the point, on the side it comes from.
constexpr s32 kJoinAimOffset = 4;
constexpr s32 kJoinDivisor = 8;

constexpr u8 kCircleStep = 4;
// Both sizes are used as radii: at scale 1 the dove swings up to 30 to either side and 35 up and
// down.
constexpr s32 kCircleWidth = 30;
constexpr s32 kCircleHeight = 35;
constexpr s16 kAlmostCircleWidestRadius = 30;

// 1.03 a frame.
constexpr FixedPoint kFlightAcceleration = FP_FromRaw(0x107AE);
constexpr s16 kTurnAfter = 25;

constexpr s32 kWaitingFramesMin = 10;
constexpr s32 kWaitingFramesSpread = 10;

// How close to the controlled character a noise scatters the flock quickly, and at all.
constexpr s32 kQuickScatterBlocks = 2;
constexpr s32 kScatterBlocks = 4;

// Guards the list against a second free at exit.
bool sDovesArrayFreed = false;

void StartAmbientSequence()
{
    SND_SEQ_PlaySeq_4CA960(Dove::kAmbientSequence, 0, 1);
    bTheOneControllingTheMusic_5BC112 = 1;
}

// Stops the sequence only if a dove started it, so repeated calls do nothing.
void StopAmbientSequence()
{
    if (bTheOneControllingTheMusic_5BC112 == 1)
    {
        SND_SEQ_Stop_4CAE60(Dove::kAmbientSequence);
        bTheOneControllingTheMusic_5BC112 = 0;
    }
}

} // namespace

void Dove_static_ctor_41F3C0()
{
    gDovesArray_5BC100.ctor_40CA60(kFlockCapacity);
}

void Dove_static_dtor_41F400()
{
    if (sDovesArrayFreed)
    {
        return;
    }
    sDovesArrayFreed = true;
    gDovesArray_5BC100.dtor_40CAD0();
}

// Creates the list and registers its release for program exit.
void Dove_static_ctor_41F3A0()
{
    Dove_static_ctor_41F3C0();
    std::atexit(&Dove_static_dtor_41F400);
}

void Dove_SelfTest()
{
}

void Dove::InitAnimation(s32 frameTableOffset, s32 maxW, u16 maxH, s32 resourceId, FixedPoint scale)
{
    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    SetType(MivoTypes::eDove_35);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, resourceId);
    Animation_Init_424E10(frameTableOffset, maxW, maxH, ppRes, 1, 1);
    mAnimation.mAnimFlags &= ~AnimationBase::eBit15_SemiTrans;
    mAnimation.mSpriteScale = scale;
    mSpriteScale = scale;
    // Any scale other than 1 is drawn on the half scale layer.
    mAnimation.mRenderLayer = FP_Equal(scale, FP_FromInteger(1)) ? kLayerFull : kLayerHalf;
}

// Draws the flight speed and turns the dove to face it. The x roll of 0 to 255 gives -11 to 10,
// and y gives -4 to -7. Dividing a byte by 12 yields 0 to 21, which is where the uneven x range
// comes from.
void Dove::DrawVelocities()
{
    const u8 xRoll = Math_NextRandom();
    mVelocityX = FP_FromInteger(xRoll / 12 - 11);
    const u8 yRoll = Math_NextRandom();
    mVelocityY = FP_FromInteger(-4 - yRoll % 4);
    if (FP_Less(mVelocityX, FP_FromInteger(0)))
    {
        mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    }
    else
    {
        mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
    }
}

void Dove::ctor_41F430(s32 frameTableOffset, s32 maxW, u16 maxH, s32 resourceId, s32 tlvInfo, FixedPoint scale)
{
    InitAnimation(frameTableOffset, maxW, maxH, resourceId, scale);
    gDovesArray_5BC100.Push_Back(this);
    if (FP_Equal(scale, FP_FromInteger(1)))
    {
        mScale = 1;
    }
    else
    {
        mScale = 0;
    }
    // The speed is drawn already on the ground but moves the dove only once it flies.
    DrawVelocities();
    mState = eOnGround_0;
    const u8 frameRoll = Math_NextRandom();
    // Starts at a random frame from 0 to 7, so that doves of one flock do not move in step.
    mAnimation.SetFrame_409D50(static_cast<s16>(frameRoll % 8));
    mDetached = 0;
    mTlvInfo = tlvInfo;
    if (bTheOneControllingTheMusic_5BC112 == 0)
    {
        StartAmbientSequence();
    }
}

void Dove::ctor_41F660(s32 frameTableOffset, s32 maxW, s16 maxH, s32 resourceId, FixedPoint xpos, FixedPoint ypos,
                       FixedPoint scale)
{
    InitAnimation(frameTableOffset, maxW, static_cast<u16>(maxH), resourceId, scale);
    DrawVelocities();
    mState = eFlyingAway_1;
    mDetached = 1;
    // The first update raises this to 1, so the dove moves at once and passes over the take-off
    // step at 0 with its animation change and sound.
    mFlyAwayCounter = 0;
    mPosX = xpos;
    mPosY = ypos;
    mTlvInfo = 0;
    const u8 frameRoll = Math_NextRandom();
    // The mask leaves only the even frames 0, 2, 4 and 6.
    mAnimation.SetFrame_409D50(static_cast<s16>(frameRoll & 6));
    if (bTheOneControllingTheMusic_5BC112 == 0)
    {
        StartAmbientSequence();
    }
}

void Dove::dtor_41F870()
{
    // Only ground doves are in the list and hold a path record to free.
    if (mDetached == 0)
    {
        gDovesArray_5BC100.Remove_Item_40CB60(this);
        if (mTlvInfo != 0)
        {
            // Its flock comes back when the camera is loaded again.
            Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, 0);
        }
    }
    // Stops the music even when other doves remain; their next update starts it again.
    StopAmbientSequence();
}

void Dove::AsJoin_41F940(FixedPoint xpos, FixedPoint ypos)
{
    mTargetX = xpos;
    mTargetY = ypos;
    mState = eJoining_2;
    mJoinEndTime = static_cast<s32>(sGnFrame_5C1B84) + kJoinFrames;
}

void Dove::AsACircle_41F980(FixedPoint xpos, FixedPoint ypos, u8 angle)
{
    mTargetX = xpos;
    mTargetY = ypos;
    mAngle = angle;
    mState = eCircling_3;
}

void Dove::AsAlmostACircle_41FA20(FixedPoint xpos, FixedPoint ypos, u8 angle)
{
    // The state must be set after this call, which sets the plain circling one.
    AsACircle_41F980(xpos, ypos, angle);
    mState = eAlmostCircling_4;
}

// A dove already flying ignores the call, so repeated alarms cannot restart its wait.
void Dove::FlyAway_420020(s32 bQuickly)
{
    if (mState == eFlyingAway_1)
    {
        return;
    }
    mState = eFlyingAway_1;
    if (bQuickly)
    {
        // The next update brings this to 0 and the dove takes off; it moves from the update after
        // that.
        mFlyAwayCounter = -1;
    }
    else
    {
        const u8 waitRoll = Math_NextRandom();
        // Gives -10 to -19: a roll of 37 leaves 7 and so -17, which spreads out the take-offs of a
        // flock.
        mFlyAwayCounter = static_cast<s16>(-(waitRoll % kWaitingFramesSpread) - kWaitingFramesMin);
    }
}

void Dove::All_FlyAway(s32 bQuickly)
{
    for (s32 i = 0; i < gDovesArray_5BC100.Size(); ++i)
    {
        Dove* dove = gDovesArray_5BC100.ItemAt(i);
        if (!dove)
        {
            break;
        }
        dove->FlyAway_420020(bQuickly);
    }
    // Cleared so that the first dove to take off in this scattering plays the sound.
    bExtraSeqStarted_5BC10C = 0;
    StopAmbientSequence();
}

// The counter drives the whole flight: below 0 the dove waits, at 0 it takes off, above 0 it
// moves, and near 25 it turns back.
void Dove::UpdateFlyingAway()
{
    ++mFlyAwayCounter;
    if (mFlyAwayCounter == 0)
    {
        if (!mFlags.Get(kListAddFailed))
        {
            mAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(kFlyingAnimId).mFrameTableOffset, nullptr);
        }
        if (bExtraSeqStarted_5BC10C == 0)
        {
            bExtraSeqStarted_5BC10C = kTakeOffSoundFlag;
            SFX_Play_46FA90(kTakeOffSound, 0, FP_FromInteger(1));
        }
    }
    if (mFlyAwayCounter > 0)
    {
        mPosX = FP_Add(mPosX, mVelocityX);
        mPosY = FP_Add(mPosY, mVelocityY);
    }
    // Speed grows during the wait as well: ten updates raise it by about a third before the dove
    // has moved.
    mVelocityX = FP_Multiply(mVelocityX, kFlightAcceleration);
    mVelocityY = FP_Multiply(mVelocityY, kFlightAcceleration);

    const u8 turnRoll = Math_NextRandom();
    // The limit is rolled anew in each update and lies between 18 and 25, so a dove turns at 25 at
    // the latest.
    if (mFlyAwayCounter >= kTurnAfter - turnRoll % 8)
    {
        const u8 againRoll = Math_NextRandom();
        // May fall below 0 and hold the dove still for a moment: a turn at 18 with a second roll
        // of 3 gives -4, and the next four updates do not move it.
        mFlyAwayCounter = static_cast<s16>(mFlyAwayCounter + againRoll % 8 - kTurnAfter);
        mVelocityX = FP_Negate(mVelocityX);
    }

    if (FP_Less(mVelocityX, FP_FromInteger(0)))
    {
        mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    }
    else
    {
        mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
    }
}

// Sets the position from the angle alone, so nothing adds up over time. The angle is a byte that
// wraps at 256 and returns to its start after 64 updates. At scale 0.5 a radius of 30 reaches 15
// to each side.
void Dove::Circle(s16 horizontalRadius)
{
    mAngle = static_cast<u8>(mAngle + kCircleStep);
    mPosX = FP_Add(mTargetX,
                   FP_Multiply(FP_Multiply(Math_Sine_496DD0(mAngle), FP_FromInteger(horizontalRadius)), mSpriteScale));
    mPosY = FP_Add(mTargetY,
                   FP_Multiply(FP_Multiply(Math_Cosine_496CD0(mAngle), FP_FromInteger(kCircleHeight)), mSpriteScale));
}

void Dove::vUpdate_41FAE0()
{
    // Marks the dove dead but lets the rest of this update run.
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }

    // The sequence plays again after every stop while doves remain.
    if (bTheOneControllingTheMusic_5BC112 == 0)
    {
        StartAmbientSequence();
    }

    switch (mState)
    {
        case eOnGround_0:
            if (Event_Get_422C00(kEventSpeaking))
            {
                All_FlyAway(0);
            }
            if (Event_Get_422C00(kEventNoise) && sControlledCharacter_5C1B8C)
            {
                auto* controlled = static_cast<BaseAnimatedWithPhysicsGameObject*>(sControlledCharacter_5C1B8C);
                const FixedPoint block = ScaleToGridSize_4498B0(mSpriteScale);
                // The near test has to come first. A dove it sends off is already flying when the
                // wider test also holds, and so keeps its quick start.
                if (vIsObjNearby(FP_Multiply(block, FP_FromInteger(kQuickScatterBlocks)), controlled))
                {
                    All_FlyAway(1);
                }
                if (vIsObjNearby(FP_Multiply(block, FP_FromInteger(kScatterBlocks)), controlled))
                {
                    All_FlyAway(0);
                }
            }
            break;

        case eFlyingAway_1:
            UpdateFlyingAway();
            break;

        case eJoining_2:
        {
            if (static_cast<s32>(sGnFrame_5C1B84) > mJoinEndTime)
            {
                mFlags.Set(kDead);
            }
            const bool facingLeft = (mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
            const FixedPoint aim = FP_FromInteger(facingLeft ? kJoinAimOffset : -kJoinAimOffset);
            // Covers an eighth of the remaining way in each update, so the dove slows as it nears:
            // 80 away it moves 10, then 8.75. The aim is recomputed each time from the side it
            // faces.
            mVelocityX = FP_Divide(FP_Subtract(FP_Add(mTargetX, aim), mPosX), FP_FromInteger(kJoinDivisor));
            mVelocityY = FP_Divide(FP_Subtract(mTargetY, mPosY), FP_FromInteger(kJoinDivisor));
            mPosX = FP_Add(mPosX, mVelocityX);
            mPosY = FP_Add(mPosY, mVelocityY);
            // Joining and circling doves return early and so are not removed for being outside the
            // camera, unlike those on the ground or flying away.
            return;
        }

        case eCircling_3:
            Circle(kCircleWidth);
            return;

        case eAlmostCircling_4:
        {
            const s32 now = static_cast<s32>(sGnFrame_5C1B84);
            // The first dove updated in a frame moves the shared radius and the others reuse it.
            // Both globals start at 0, so the first change leaves the radius at 0 and sets the
            // step to 1; from then on it runs from 0 to 30 and back.
            if (now != sAlmostCircleFrame)
            {
                sAlmostCircleRadius = static_cast<s16>(sAlmostCircleRadius + sAlmostCircleStep);
                sAlmostCircleFrame = now;
                if (sAlmostCircleRadius == 0)
                {
                    sAlmostCircleStep = 1;
                }
                else if (sAlmostCircleRadius == kAlmostCircleWidestRadius)
                {
                    sAlmostCircleStep = -1;
                }
            }
            Circle(sAlmostCircleRadius);
            return;
        }

        default:
            break;
    }

    if (!gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 0))
    {
        mFlags.Set(kDead);
    }
}
