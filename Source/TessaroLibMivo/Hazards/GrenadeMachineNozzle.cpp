/*
 * Runs requests to the nozzle as a small timed state machine. The two request methods act only
 * from idle, where they record a state and a deadline, and vUpdate does the visible work on later
 * frames. A drop waits twice, first for the deadline and then for the end of the opening
 * animation. DropGrenade then credits the inventory and throws out a single grenade carrying the
 * same count.
 */
#include "Hazards/GrenadeMachineNozzle.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/MivoMemory.hpp"
#include "Game/GameLoop.hpp"
#include "Hazards/Grenade.hpp"
#include "Hazards/ThrowableArray.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

namespace {

constexpr s32 kRefusalSound = 4;
constexpr s16 kRefusalVolume = 60;
constexpr s32 kRefusalPitch = -1800;

constexpr s32 kDropSound = 28;
constexpr s16 kDropVolume = 127;
constexpr s32 kDropPitch = -900;

// The grenade comes out this far to the nozzle's side and above it (times the sprite scale), and is
// thrown out sideways at 0.75 and down at 3.
constexpr s32 kDropOffset = 6;
constexpr s32 kDropSpeedXRaw = 0xC000;
constexpr s32 kDropSpeedY = 3;

s32 Now()
{
    // Signed, to match mTimer in the comparisons.
    return static_cast<s32>(sGnFrame_5C1B84);
}

// The frame counter comes back from save images as it was written: the sum wraps, never overflows.
s32 FramesFromNow(s32 frames)
{
    return static_cast<s32>(sGnFrame_5C1B84 + static_cast<u32>(frames));
}

} // namespace

void GrenadeMachineNozzle::ctor_4456F0(FixedPoint xpos, FixedPoint ypos, FixedPoint scale, s16 grenadeCount)
{
    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);

    const FlatAnimRecord rec = AnimRec_Mivo(kAnimIdle);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, rec.mResourceId);
    Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, ppRes, 1, 1);
    mAnimation.mAnimFlags &= ~AnimationBase::eBit15_SemiTrans;
    mVisualFlags &= static_cast<u16>(~kApplyShadowZoneColour);

    mSpriteScale = scale;
    mPosX = xpos;
    mPosY = ypos;
    mGrenadeCount = grenadeCount;
    mState = NozzleStates::eIdle_0;
}

void GrenadeMachineNozzle::DropGrenadeAnimation_445820()
{
    if (mState == NozzleStates::eIdle_0)
    {
        mState = NozzleStates::eAboutToOpen_2;
        // A request on frame 100 stores 110, and since the test is strictly greater, the nozzle
        // acts on frame 111.
        mTimer = FramesFromNow(kDelay);
    }
}

void GrenadeMachineNozzle::AlreadyUsed_445860()
{
    if (mState == NozzleStates::eIdle_0)
    {
        mState = NozzleStates::eRefusing_1;
        // The same delay as a drop, so a refusal and an opening begin equally long after the
        // request.
        mTimer = FramesFromNow(kDelay);
    }
}

void GrenadeMachineNozzle::vUpdate_4458A0()
{
    switch (mState)
    {
        case NozzleStates::eIdle_0:
            break;

        case NozzleStates::eRefusing_1:
            if (Now() > mTimer)
            {
                SFX_Play_46FBA0(static_cast<SoundEffect>(kRefusalSound), kRefusalVolume, kRefusalPitch,
                                FP_FromInteger(1));
                mState = NozzleStates::eIdle_0;
            }
            break;

        case NozzleStates::eAboutToOpen_2:
            if (Now() > mTimer)
            {
                mState = NozzleStates::eDropping_3;
                mAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(kAnimDropping).mFrameTableOffset, nullptr);
            }
            break;

        case NozzleStates::eDropping_3:
            // The drop is tied to the end of the dropping animation, not to mTimer, so its length
            // sets the moment of release.
            if (mAnimation.mAnimFlags & AnimationBase::eBit12_EndReached)
            {
                DropGrenade();
                mAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(kAnimIdle).mFrameTableOffset, nullptr);
                mState = NozzleStates::eIdle_0;
            }
            break;

        default:
            break;
    }
}

void GrenadeMachineNozzle::DropGrenade()
{
    SFX_Play_46FBA0(static_cast<SoundEffect>(kDropSound), kDropVolume, kDropPitch, FP_FromInteger(1));

    // Creates the inventory on first need. The new pointer is not stored here, so the global is
    // tested again before use, which also covers a failed allocation.
    if (!gpThrowableArray_5D1E2C)
    {
        if (auto* inventory = mivo_new<ThrowableArray>())
        {
            inventory->ctor_49A630();
        }
    }
    if (gpThrowableArray_5D1E2C)
    {
        // Credited before the grenade is made, so the count stands even if that allocation fails.
        gpThrowableArray_5D1E2C->Add_49A7A0(mGrenadeCount);
    }

    const bool mirrored = (mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
    // The signed scale mirrors the sideways offset only. At scale 0.5 the grenade starts 3 to the
    // side, left when mirrored, and 3 above in both cases.
    const FixedPoint side = mirrored ? FP_Negate(mSpriteScale) : mSpriteScale;
    auto* grenade = mivo_new<Grenade>();
    if (!grenade)
    {
        return;
    }
    // A pick-up of the machine's count: not a creature's, unmarked, thrown by nobody.
    grenade->ctor_447F70(FP_Add(mPosX, FP_Multiply(FP_FromInteger(kDropOffset), side)),
                         FP_Subtract(mPosY, FP_Multiply(FP_FromInteger(kDropOffset), mSpriteScale)), mGrenadeCount, 0,
                         0, nullptr);
    const FixedPoint speedX = FP_FromRaw(kDropSpeedXRaw);
    // vThrow also makes the grenade visible. With a count above 0 it keeps its pick-up state, so
    // no fuse burns.
    grenade->vThrow(mirrored ? FP_Negate(speedX) : speedX, FP_FromInteger(kDropSpeedY));
}
