/*
 * Fades the palette of a game object's animation to black and back in small steps, by editing a
 * working copy of the colours and uploading it to video memory. The constructor takes two copies
 * of the palette, one left untouched as the reference, and saves the animation's blend settings.
 * The request methods only record what is wanted; vUpdate_45F4A0 does the work as a state machine.
 * Going invisible ends in the idle state, where the effect waits for the next request, while
 * coming back ends in a restore followed by the effect's own death.
 */
#include "Effects/InvisibleEffect.hpp"

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Effects/PossessionFlicker.hpp"
#include "Events/Events.hpp"
#include "Psx/VramAllocator.hpp"

namespace {

// A colour is one 16-bit word: five bits of red lowest, then green, then blue, with bit 15 for
// semi-transparency.
constexpr u16 kSemiTransBit = 0x8000;
constexpr u16 kRed = 0x001F;
constexpr u16 kGreen = 0x03E0;
constexpr u16 kBlue = 0x7C00;
constexpr u16 kRedUnit = 0x0001;
constexpr u16 kGreenUnit = 0x0020;
constexpr u16 kBlueUnit = 0x0400;
// The fade to black leaves the first colours alone; the fade back leaves only entry 0.
constexpr s32 kFirstFaded = 8;
constexpr s32 kFirstRestored = 1;
constexpr u8 kAdditive = 1;
constexpr s32 kFadeOutDelay = 1;
constexpr s32 kFadeBackDelay = 5;
constexpr s32 kFlickerFrames = 16;

void Upload(const u16* colours, const PSX_RECT& rect)
{
    if (colours && rect.w > 0)
    {
        Pal_Set_483510(PSX_Point{rect.x, rect.y}, rect.w, reinterpret_cast<const u8*>(colours), nullptr);
    }
}

// One unit of one channel towards the reference colour; true when it moved.
bool StepChannel(u16& colour, u16 reference, u16 mask, u16 unit)
{
    // Both sides are masked in place, so they compare correctly without shifting. A channel moves
    // only while it differs, so a step can't carry into or borrow from its neighbour: green 0x0040
    // heading for 0x0060 becomes 0x0060, then stays. Bit 15 is left as it is.
    const u16 have = colour & mask;
    const u16 want = reference & mask;
    if (have < want)
    {
        colour = static_cast<u16>(colour + unit);
        return true;
    }
    if (have > want)
    {
        colour = static_cast<u16>(colour - unit);
        return true;
    }
    return false;
}

} // namespace

void InvisibleEffect::ctor_45F280(BaseZaduzGameObject* pTarget)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    SetType(MivoTypes::eInvisibleEffect_75);
    // The id is kept instead of the pointer, and the target is looked up again on each update, so
    // its destruction can be noticed.
    mTargetId = pTarget->mObjectId;

    const s16 depth = pTarget->mAnimation.mPalDepth;
    const PSX_Point palXY{pTarget->mAnimation.mPalX, pTarget->mAnimation.mPalY};
    const std::size_t bytes = sizeof(u16) * static_cast<std::size_t>(depth > 0 ? depth : 0);
    mPal1 = static_cast<u16*>(mivo_malloc_non_zero_4954F0(bytes));
    mPal2 = static_cast<u16*>(mivo_malloc_non_zero_4954F0(bytes));
    // A 16-bit animation has no palette to fade.
    if (depth > 0 && mPal1 && mPal2)
    {
        Pal_Copy_483560(palXY, depth, mPal1, &mPal1Rect);
        Pal_Copy_483560(palXY, depth, mPal2, &mPal2Rect);
    }

    // These flags and the blend mode are what the restore state puts back, so they must be read
    // before the first update changes the animation.
    mSavedFlags = 0;
    if (pTarget->mAnimation.mAnimFlags & AnimationBase::eBit15_SemiTrans)
    {
        mSavedFlags |= kSemiTrans;
    }
    if (pTarget->mAnimation.mAnimFlags & AnimationBase::eBit16_Blending)
    {
        mSavedFlags |= kBlending;
    }
    mSavedBlendMode = pTarget->mAnimation.mBlendMode;
    mState = InvisibleState::eIdle_0;
}

InvisibleEffect::~InvisibleEffect()
{
    mivo_non_zero_free_495560(mPal1);
    mivo_non_zero_free_495560(mPal2);
    mPal1 = nullptr;
    mPal2 = nullptr;
}

void InvisibleEffect::InstantInvisibility_45FA00()
{
    // The flag outlives this call: the start state reads it to choose between the single-step
    // blackout and the gradual fade.
    mSavedFlags |= kInstant;
    SetUpdateDelay(1);
    mState = InvisibleState::eStartFadeOut_1;
}

void InvisibleEffect::BecomeInvisible_45F9E0()
{
    SetUpdateDelay(1);
    mState = InvisibleState::eStartFadeOut_1;
}

void InvisibleEffect::BecomeVisible_45FA30()
{
    // The fade back starts from whatever the working copy holds, so it can also turn round a fade
    // to black that is only partly done. The update delay already running is kept.
    mState = InvisibleState::eFadingBack_4;
}

void InvisibleEffect::ClearInvisibility_45FA50()
{
    // Skips the gradual return: the next update uploads the reference palette directly.
    SetUpdateDelay(1);
    mState = InvisibleState::eRestore_5;
}

void InvisibleEffect::vUpdate_45F4A0()
{
    auto* target = dynamic_cast<BaseZaduzGameObject*>(sObjectIds_5C1B70.Find_449CF0(mTargetId));
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }
    if (!target || target->mFlags.Get(kDead))
    {
        // Without a target there is no animation left to restore, so the effect ends here, before
        // the reference below is formed.
        mFlags.Set(kDead);
        return;
    }

    Animation& anim = target->mAnimation;
    // The copies hold the palette's colours, none when it has none.
    const s32 colours = mPal2Rect.w;
    switch (mState)
    {
        case InvisibleState::eIdle_0:
            anim.mBlendMode = kAdditive;
            break;

        case InvisibleState::eStartFadeOut_1:
            // Only the working copy is marked here; the bit reaches video memory with the first
            // upload of the following state.
            for (s32 i = kFirstFaded; i < colours; ++i)
            {
                mPal2[i] |= kSemiTransBit;
            }
            target->mLivingFlags |= BaseZaduzGameObject::kInvisible;
            anim.mAnimFlags &= ~static_cast<u32>(AnimationBase::eBit16_Blending);
            anim.mAnimFlags |= AnimationBase::eBit15_SemiTrans;
            anim.mBlendMode = kAdditive;
            SetUpdateDelay(kFadeOutDelay);
            mState = (mSavedFlags & kInstant) ? InvisibleState::eInstant_3 : InvisibleState::eFadingOut_2;
            break;

        case InvisibleState::eFadingOut_2:
        {
            bool changed = false;
            if (colours > kFirstFaded)
            {
                for (s32 i = kFirstFaded; i < colours; ++i)
                {
                    u16& c = mPal2[i];
                    // Each channel is tested before its unit is taken off, so it stops at zero. An
                    // entry of 0x8421 goes through 0x8420 and 0x8400 to 0x8000 in one update, and
                    // is then cleared to 0. The brightest channel, at 31, needs 31 updates.
                    if (c & kRed)
                    {
                        c = static_cast<u16>(c - kRedUnit);
                        changed = true;
                    }
                    if (c & kGreen)
                    {
                        c = static_cast<u16>(c - kGreenUnit);
                        changed = true;
                    }
                    if (c & kBlue)
                    {
                        c = static_cast<u16>(c - kBlueUnit);
                        changed = true;
                    }
                    // Black under the semi-transparency bit: fully transparent instead.
                    if (c == kSemiTransBit)
                    {
                        c = 0;
                    }
                }
            }
            if (changed)
            {
                Upload(mPal2, mPal2Rect);
                SetUpdateDelay(kFadeOutDelay);
            }
            else
            {
                // A pass that lowers no channel marks the end of the fade, so idling begins one
                // update after the last upload.
                mState = InvisibleState::eIdle_0;
            }
            break;
        }

        case InvisibleState::eInstant_3:
            for (s32 i = kFirstFaded; i < colours; ++i)
            {
                // The start state has set bit 15 on these entries, so keeping just that bit
                // removes all three channels at once.
                mPal2[i] &= kSemiTransBit;
            }
            Upload(mPal2, mPal2Rect);
            // Cleared once used, so that a later BecomeInvisible_45F9E0 fades gradually again.
            mSavedFlags &= static_cast<u16>(~kInstant);
            SetUpdateDelay(kFadeOutDelay);
            mState = InvisibleState::eIdle_0;
            break;

        case InvisibleState::eFadingBack_4:
        {
            bool changed = false;
            if (colours > kFirstRestored)
            {
                // Entries 1 to 7 were never darkened and already match the reference, so they
                // don't hold up the end of the fade.
                for (s32 i = kFirstRestored; i < colours; ++i)
                {
                    u16& c = mPal2[i];
                    const u16 reference = mPal1[i];
                    // Each call steps its own channel: no short-cut between them.
                    const bool red = StepChannel(c, reference, kRed, kRedUnit);
                    const bool green = StepChannel(c, reference, kGreen, kGreenUnit);
                    const bool blue = StepChannel(c, reference, kBlue, kBlueUnit);
                    changed = changed || red || green || blue;
                }
            }
            if (changed)
            {
                Upload(mPal2, mPal2Rect);
                anim.mBlendMode = kAdditive;
                SetUpdateDelay(kFadeBackDelay);
            }
            else
            {
                mState = InvisibleState::eRestore_5;
            }
            break;
        }

        case InvisibleState::eRestore_5:
            // The fade back compares colour channels only, so the semi-transparency bits of the
            // entries come back with this upload of the untouched copy.
            Upload(mPal1, mPal1Rect);
            if (mSavedFlags & kSemiTrans)
            {
                anim.mAnimFlags |= AnimationBase::eBit15_SemiTrans;
            }
            else
            {
                anim.mAnimFlags &= ~static_cast<u32>(AnimationBase::eBit15_SemiTrans);
            }
            if (mSavedFlags & kBlending)
            {
                anim.mAnimFlags |= AnimationBase::eBit16_Blending;
            }
            else
            {
                anim.mAnimFlags &= ~static_cast<u32>(AnimationBase::eBit16_Blending);
            }
            anim.mBlendMode = mSavedBlendMode;
            target->mLivingFlags &= static_cast<u16>(~BaseZaduzGameObject::kInvisible);
            SetUpdateDelay(kFadeOutDelay);
            if (auto* flicker = mivo_new<PossessionFlicker>())
            {
                flicker->ctor_4319E0(target, kFlickerFrames, 255, 128, 128);
            }
            // The effect stays alive for one more update, in which the finished state marks it
            // dead.
            mState = InvisibleState::eFinished_6;
            break;

        case InvisibleState::eFinished_6:
            mFlags.Set(kDead);
            break;
    }
}
