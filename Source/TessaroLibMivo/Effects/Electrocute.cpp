/*
 * Electrocutes a target through a small state machine: save and brighten the tint, make the
 * palette bands, wait for the last band, then restore and damage or hide the target. The target is
 * held by id and looked up on each update, so its loss leads to an early stop. The bands are owned
 * here and stepped at the end of the update. Normal completion and the early stop both put back
 * the tint and any saved palette, and the destructor frees the bands and the palette copy.
 */
#include "Effects/Electrocute.hpp"

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Effects/PalleteOverwriter.hpp"
#include "Map/Map.hpp"
#include "Psx/VramAllocator.hpp"

namespace {

constexpr s16 kBright = 255;
// The hero's own tint, which is what he goes back to.
constexpr s16 kJexTint = 127;
// Delays count updates of this effect, and stagger the blue and black bands behind the white one.
constexpr s32 kBlueDelay = 4;
constexpr s32 kBlackDelay = 8;

// Only these types get a palette copy. For others mPalData stays null and RestorePalette does
// nothing.
bool KeepsItsPalette(MivoTypes type)
{
    return type == MivoTypes::eFlyingGrox_54 || type == MivoTypes::eBostrel_67 || type == MivoTypes::eJex_69 ||
           type == MivoTypes::eGrox_125;
}

BaseZaduzGameObject* FindTarget(s32 id)
{
    // The dynamic cast gives null for an object of another kind, so callers have one test for both
    // cases.
    return dynamic_cast<BaseZaduzGameObject*>(sObjectIds_5C1B70.Find_449CF0(id));
}

PSX_Point PaletteOf(const BaseZaduzGameObject& target)
{
    return PSX_Point{target.mAnimation.mPalX, target.mAnimation.mPalY};
}

} // namespace

void Electrocute::ctor_4E5E80(BaseZaduzGameObject* pTarget, s16 bExtraOverwriter, s16 bKillTarget)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    SetType(MivoTypes::eElectrocute_150);
    mTargetId = pTarget ? pTarget->mObjectId : -1;
    mState = 0;
    mExtraOverwriter = bExtraOverwriter;
    mKillTarget = bKillTarget;
    // State 2 waits on the band at this count minus one: index 2, the black one, with the extra
    // band, or index 1, the blue one, without it.
    mPalOverwriterCount = bExtraOverwriter ? 3 : 2;

    // A target without a palette of its own (a 16-bit animation) has nothing to copy.
    if (pTarget && KeepsItsPalette(pTarget->Type()) && pTarget->mAnimation.mPalDepth > 0)
    {
        const s16 depth = pTarget->mAnimation.mPalDepth;
        mPalData = static_cast<u16*>(mivo_malloc_non_zero_4954F0(sizeof(u16) * static_cast<std::size_t>(depth)));
        if (mPalData)
        {
            // The copy also fills mPalDataRect, which RestorePalette needs later.
            Pal_Copy_483560(PaletteOf(*pTarget), depth, mPalData, &mPalDataRect);
        }
    }
    for (PalleteOverwriter*& overwriter : mPalOverwriters)
    {
        overwriter = nullptr;
    }
}

Electrocute::~Electrocute()
{
    DeleteOverwriters();
    mTargetId = -1;
    mivo_non_zero_free_495560(mPalData);
    mPalData = nullptr;
}

void Electrocute::DeleteOverwriters()
{
    for (PalleteOverwriter*& overwriter : mPalOverwriters)
    {
        delete overwriter;
        // Clearing the slots lets the destructor repeat this after an early stop without deleting
        // a band twice.
        overwriter = nullptr;
    }
}

void Electrocute::RestorePalette(BaseZaduzGameObject* pTarget)
{
    if (mPalData)
    {
        // Pal_Set_483510 takes the rectangle by pointer, so it gets a local copy and the saved one
        // stays as it was.
        PSX_RECT rect = mPalDataRect;
        Pal_Set_483510(PaletteOf(*pTarget), pTarget->mAnimation.mPalDepth, reinterpret_cast<const u8*>(mPalData),
                       &rect);
    }
}

void Electrocute::vUpdate_4E6240()
{
    BaseZaduzGameObject* target = FindTarget(mTargetId);
    // This comes before the state switch, so the states below can rely on a living target.
    if (!target || target->mFlags.Get(kDead))
    {
        vStop_4E6150();
        return;
    }

    switch (mState)
    {
        case 0:
            if (target->Type() == MivoTypes::eJex_69)
            {
                mRed = kJexTint;
                mGreen = kJexTint;
                mBlue = kJexTint;
            }
            else
            {
                mRed = target->mRed;
                mGreen = target->mGreen;
                mBlue = target->mBlue;
            }
            target->mLivingFlags |= BaseZaduzGameObject::kBeingElectrocuted;
            target->mRed = kBright;
            target->mGreen = kBright;
            target->mBlue = kBright;
            mState = 1;
            break;

        case 1:
        {
            const PSX_Point palXY = PaletteOf(*target);
            const s16 depth = target->mAnimation.mPalDepth;
            struct Band
            {
                u8 r, g, b;
                s16 semiTrans;
                s32 delay;
            };
            const Band bands[kMostOverwriters] = {
                {255, 255, 255, 1, 0}, {64, 64, 255, 1, kBlueDelay}, {0, 0, 0, 0, kBlackDelay}};
            for (s32 i = 0; i < mPalOverwriterCount; ++i)
            {
                const Band& band = bands[i];
                // A failed allocation leaves the slot null. The update loop skips it, and if it
                // was the last band, state 2 finishes on the next update.
                if (auto* overwriter = mivo_new<PalleteOverwriter>())
                {
                    const u32 colour = Pal_Make_Colour_4834C0(band.r, band.g, band.b, band.semiTrans);
                    overwriter->ctor_4228D0(palXY, depth, static_cast<s16>(colour));
                    overwriter->SetUpdateDelay(band.delay);
                    mPalOverwriters[i] = overwriter;
                }
            }
            mState = 2;
            break;
        }

        case 2:
        {
            PalleteOverwriter* last = mPalOverwriters[mPalOverwriterCount - 1];
            if (!last || last->mDone)
            {
                // The saved palette goes back before the target is damaged or hidden, and the tint
                // after it.
                RestorePalette(target);
                if (mKillTarget)
                {
                    target->vTakeDamage(this);
                }
                else
                {
                    target->mAnimation.mAnimFlags &= ~static_cast<u32>(AnimationBase::eBit3_Render);
                }
                target->mRed = mRed;
                target->mGreen = mGreen;
                target->mBlue = mBlue;
                target->mLivingFlags &= static_cast<u16>(~BaseZaduzGameObject::kBeingElectrocuted);
                // The effect lets go of the target here, because vStop_4E6150 damages whatever
                // target the id still finds.
                mTargetId = -1;
                mState = 3;
            }
            break;
        }

        case 3:
            mFlags.Set(kDead);
            break;

        default:
            break;
    }

    // The bands are in no object list: this is their only update.
    for (PalleteOverwriter* overwriter : mPalOverwriters)
    {
        if (!overwriter)
        {
            continue;
        }
        // The loop already runs in the update that makes the bands: white takes its first step
        // then, while blue, with a delay of 4, counts down through four updates and steps on the
        // fifth.
        if (overwriter->UpdateDelay() > 0)
        {
            overwriter->SetUpdateDelay(overwriter->UpdateDelay() - 1);
        }
        else
        {
            overwriter->vUpdate_422A70();
        }
    }
}

void Electrocute::vStop_4E6150()
{
    // The bands go first, so none is left to write over the palette restored below.
    DeleteOverwriters();
    mFlags.Set(kDead);
    if (BaseZaduzGameObject* target = FindTarget(mTargetId))
    {
        RestorePalette(target);
        // Before the first update nothing was changed yet, and the saved tint is not the target's.
        if (mState > 0)
        {
            target->mRed = mRed;
            target->mGreen = mGreen;
            target->mBlue = mBlue;
            target->mLivingFlags &= static_cast<u16>(~BaseZaduzGameObject::kBeingElectrocuted);
        }
        target->vTakeDamage(this);
        mTargetId = -1;
    }
}

s32 Electrocute::vSub_4E6630()
{
    // Counting down finds the furthest band that is done: with white and blue done and black still
    // running, the result is 2. Null slots are passed over.
    for (s32 i = mPalOverwriterCount - 1; i >= 0; --i)
    {
        if (mPalOverwriters[i] && mPalOverwriters[i]->mDone)
        {
            return i + 1;
        }
    }
    return 0;
}

void Electrocute::vScreenChanged_4E65E0()
{
    // A camera change within the same path lets the effect run on. Leaving the path or level ends
    // it at once, damage included.
    if (gMap_5C3030.currentLevel != gMap_5C3030.nextLevel || gMap_5C3030.currentPath != gMap_5C3030.nextPath)
    {
        vStop_4E6150();
        return;
    }
    BaseZaduzGameObject* target = FindTarget(mTargetId);
    // A target that can no longer be found is left to the next update, which stops the effect.
    if (target && target->mFlags.Get(kDead))
    {
        vStop_4E6150();
    }
}
