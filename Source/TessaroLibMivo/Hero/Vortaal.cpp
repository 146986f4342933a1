/*
 * Runs the destroyer form that stands in for the hero: it transforms, zaps one eligible object
 * after another, turns back and hands control of the scene to the hero again. vUpdate_4AEDE0
 * drives this as a state machine, alternating between searching and zapping until FindAndZapTarget
 * finds nothing left, then going through the two closing states. The bolt and the target are kept
 * as object ids and looked up again on each update, because either may vanish between frames. One
 * bolt is reused for successive targets, and a flag on each zapped object keeps it from being
 * chosen twice.
 */
#include "Hero/Vortaal.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Effects/AbilityRing.hpp"
#include "Effects/Electrocute.hpp"
#include "Effects/Flash.hpp"
#include "Effects/ParticleBurst.hpp"
#include "Effects/PossessionFlicker.hpp"
#include "Effects/Shadow.hpp"
#include "Effects/ZapLine.hpp"
#include "Errors/Errors.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"
#include "Psx/Primitives.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

namespace {

constexpr s32 kFormResourceId = 121;
constexpr s32 kMaxWidth = 123;
constexpr u16 kMaxHeight = 79;

// A zap lasts 12 frames after the one it starts on; the flash comes 3 frames in.
constexpr s32 kZapFrames = 12;
// Counted from the frame the zap starts on; the result is compared for equality, so it must stay
// within the zap's duration or the flash never shows.
constexpr s32 kFlashDelay = 3;

constexpr s16 kBoltLayer = 28;
constexpr s16 kFlashLayer = 39;
constexpr u32 kBurstParticles = 20;
constexpr s16 kBurstSpeedShift = 13;
constexpr s32 kZapFlickerFrames = 8;
constexpr s16 kWhite = 255;

constexpr SoundEffect kRumbleLow = static_cast<SoundEffect>(85);
constexpr SoundEffect kRumbleHigh = static_cast<SoundEffect>(86);
constexpr SoundEffect kTransformSound = static_cast<SoundEffect>(84);
constexpr SoundEffect kZapSound = static_cast<SoundEffect>(18);
constexpr SoundEffect kZapCrackle = static_cast<SoundEffect>(49);
constexpr s16 kLoud = 127;
constexpr s32 kRumblePitch = -2000;
constexpr s32 kTurnBackPitch = -512;
constexpr s16 kZapVolume = 100;
constexpr s32 kZapPitch = 2000;
constexpr s16 kTurnBackSoundFrame = 7;
constexpr s16 kTurnBackRumbleFrame = 20;

FixedPoint Whole(s32 n)
{
    return FP_FromInteger(n);
}

// The w field is read as the right edge, not as a width, so x 100 and w 140 give 120. CentreY
// treats h as the bottom edge in the same way.
s32 CentreX(const PSX_RECT& rect)
{
    return (rect.x + rect.w) / 2;
}

s32 CentreY(const PSX_RECT& rect)
{
    return (rect.y + rect.h) / 2;
}

// One bit of the random number picks the low or the high rumble.
void RandomRumble(s32 pitch)
{
    SFX_Play_46FBA0((Math_NextRandom() & 0x80) ? kRumbleHigh : kRumbleLow, kLoud, pitch, FP_FromInteger(1));
}

// Used on both the target and the form at each zap; a failed allocation just leaves out the
// flicker.
void FlickerWhite(BaseZaduzGameObject* pObj)
{
    if (auto* flicker = mivo_new<PossessionFlicker>())
    {
        flicker->ctor_4319E0(pObj, kZapFlickerFrames, kWhite, kWhite, kWhite);
    }
}

} // namespace

void Vortaal::ctor_4AEA20()
{
    ctor_408240(0);
    SetType(MivoTypes::eVortaal_121);
    mFlags.Set(kHitByThrowables);
    // In both id fields -1 means no object, and the lookups are skipped for it.
    mZapLineId = -1;
    mTargetId = -1;

    u8** block = Add_Resource_4DC130(ResourceManager::Resource_Anim, kFormResourceId);
    if (!block)
    {
        // The power's grant loads the files; a form without them has nothing to play.
        Sys_FatalError("The destroyer form's animation file VRTLPORT.BND (resource 121) is not loaded");
    }
    const FlatAnimRecord transform = AnimRec_Mivo(AnimId::Vortaal_Transform_518);
    Animation_Init_424E10(transform.mFrameTableOffset, kMaxWidth, kMaxHeight, block, 1, 1);

    // The form takes over the hero's position, scale and facing so that it appears exactly where
    // he stood. Without a hero it keeps the defaults and faces unflipped.
    Jex* hero = sActiveHero_5C1B68;
    if (hero)
    {
        mPosX = hero->mPosX;
        mPosY = hero->mPosY;
        mSpriteScale = hero->mSpriteScale;
        mScale = hero->mScale;
    }
    mState = eTransforming_0;
    if (hero && (hero->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX))
    {
        mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    }
    else
    {
        mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
    }
    if (Shadow* shadow = mivo_new<Shadow>())
    {
        shadow->ctor_4AC990();
        mShadow = shadow;
    }
    // Stays zero until a zap starts; its value is what the hero receives as bEndPower at the end.
    mKilledSomething = 0;
}

// The bolt is a separate object that would outlive the form, so it is flagged dead here. Looking
// it up by id skips a bolt that is already gone.
void Vortaal::dtor_4AEBC0()
{
    if (mZapLineId != -1)
    {
        if (BaseGameObject* bolt = sObjectIds_5C1B70.Find_449CF0(mZapLineId))
        {
            bolt->mFlags.Set(kDead);
        }
    }
    mZapLineId = -1;
    mTargetId = -1;
}

// Accepts an object only if its type is listed and it is drawn, not yet dead and inside the
// current camera.
bool Vortaal::CanKill_4AEC50(BaseZaduzGameObject* pObj)
{
    switch (pObj->Type())
    {
        case MivoTypes::eTimedMine_10:
        case MivoTypes::eMine_88:
        case MivoTypes::eUXB_143:
        case MivoTypes::eGrox_125:
        case MivoTypes::eFlyingGrox_54:
        case MivoTypes::eCrawlingGrox_26:
        case MivoTypes::eDurg_126:
        case MivoTypes::eBostrel_67:
        case MivoTypes::eSecurityOrb_83:
            break;
        default:
            return false;
    }
    return (pObj->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) && !pObj->mFlags.Get(kDead) &&
           gMap_5C3030.Is_Point_In_Current_Camera_4810D0(pObj->mLevelId, pObj->mPathId, pObj->mPosX, pObj->mPosY, 0);
}

// Splits the accepted types in two: creatures are electrocuted, while the mines, the UXB and the
// orb fall to the default and take damage when the zap ends. A type added to CanKill_4AEC50 alone
// is treated as one of the latter.
bool Vortaal::CanElectrocute_4AED10(BaseZaduzGameObject* pObj)
{
    switch (pObj->Type())
    {
        case MivoTypes::eCrawlingGrox_26:
        case MivoTypes::eFlyingGrox_54:
        case MivoTypes::eBostrel_67:
        case MivoTypes::eGrox_125:
        case MivoTypes::eDurg_126:
            return true;
        default:
            return false;
    }
}

// Stretches the bolt between the centres of the two bounding rectangles. It runs for each new
// target and again on every zapping update, so the bolt follows a target that moves. An object
// that is not a ZapLine is left alone.
void Vortaal::AimBolt(BaseGameObject* pBolt, BaseZaduzGameObject* pTarget)
{
    PSX_RECT mine = {};
    PSX_RECT theirs = {};
    vGetBoundingRect(&mine, 1);
    pTarget->vGetBoundingRect(&theirs, 1);
    if (auto* bolt = dynamic_cast<ZapLine*>(pBolt))
    {
        bolt->CalculateSourceAndDestinationPositions_4CCAD0(Whole(CentreX(mine)), Whole(CentreY(mine)),
                                                            Whole(CentreX(theirs)), Whole(CentreY(theirs)));
    }
}

// Zaps the first eligible object in list order, not the nearest, and moves to eZapping_4. When
// none is left it retires the bolt and starts the turn back.
void Vortaal::FindAndZapTarget()
{
    BaseGameObject* bolt = mZapLineId == -1 ? nullptr : sObjectIds_5C1B70.Find_449CF0(mZapLineId);
    for (s32 i = 0; gBaseZaduzGameObjects_5C1B7C && i < gBaseZaduzGameObjects_5C1B7C->Size(); ++i)
    {
        auto* obj = static_cast<BaseZaduzGameObject*>(gBaseZaduzGameObjects_5C1B7C->ItemAt(i));
        if (!obj)
        {
            break;
        }
        // The mark is what ends the search: without it an object still alive after its zap would
        // be picked again.
        if (!CanKill_4AEC50(obj) || (obj->mLivingFlags & kZappedByVortaal))
        {
            continue;
        }

        mTargetId = obj->mObjectId;
        PSX_RECT mine = {};
        PSX_RECT theirs = {};
        vGetBoundingRect(&mine, 1);
        obj->vGetBoundingRect(&theirs, 1);
        // A bolt left from the previous target is aimed anew; one is created only when none
        // exists.
        if (bolt)
        {
            AimBolt(bolt, obj);
        }
        else if (auto* made = mivo_new<ZapLine>())
        {
            made->ctor_4CC690(Whole(CentreX(mine)), Whole(CentreY(mine)), Whole(CentreX(theirs)),
                              Whole(CentreY(theirs)), 0, ZapLineType::eThin_1, static_cast<Layer>(kBoltLayer));
            mZapLineId = made->mObjectId;
        }

        // Kept in a member because the zapping state needs it on later frames, for the flash and
        // for the choice of damage.
        mTargetCanBeElectrocuted = CanElectrocute_4AED10(obj) ? 1 : 0;
        if (mTargetCanBeElectrocuted)
        {
            if (auto* electrocute = mivo_new<Electrocute>())
            {
                electrocute->ctor_4E5E80(obj, 0, 1);
            }
            // A zap started at frame 100 flashes at 103.
            mFlashFrame = static_cast<s32>(sGnFrame_5C1B84) + kFlashDelay;
            // The boss is hurt at once as well.
            if (obj->Type() == MivoTypes::eBostrel_67)
            {
                obj->vTakeDamage(this);
            }
        }

        FlickerWhite(obj);
        AbilityRing::Factory_482F80(Whole(CentreX(theirs)), Whole(CentreY(theirs)), RingTypes::eDestroyerZap_5,
                                    obj->mSpriteScale);
        FlickerWhite(this);
        AbilityRing::Factory_482F80(Whole(CentreX(mine)), Whole(CentreY(mine)), RingTypes::eDestroyerZap_5,
                                    mSpriteScale);

        // Set as soon as the zap begins, so the object is skipped by later searches even if it
        // survives.
        obj->mLivingFlags |= kZappedByVortaal;
        SFX_Play_46FBA0(kZapSound, kZapVolume, kZapPitch, FP_FromInteger(1));
        SFX_Play_46FA90(kZapCrackle, 0, FP_FromInteger(1));

        mState = eZapping_4;
        // Started at frame 100, this holds 112. The test in the zapping state is strict, so the
        // zap ends in the update of frame 113 and the next search runs in the update after that.
        mZapUntilFrame = static_cast<s32>(sGnFrame_5C1B84) + kZapFrames;
        // Records that a zap took place, whether or not the object dies of it.
        mKilledSomething = 1;
        return;
    }

    if (bolt)
    {
        bolt->mFlags.Set(kDead);
    }
    // The id is cleared along with the bolt so that the destructor has nothing more to look up.
    mZapLineId = -1;
    mState = eTransformBack_2;
}

void Vortaal::vUpdate_4AEDE0()
{
    // A target that no longer exists gives null here, and the zap then runs out its time without
    // one.
    BaseGameObject* targetObj = mTargetId == -1 ? nullptr : sObjectIds_5C1B70.Find_449CF0(mTargetId);
    auto* target = dynamic_cast<BaseZaduzGameObject*>(targetObj);
    BaseGameObject* bolt = mZapLineId == -1 ? nullptr : sObjectIds_5C1B70.Find_449CF0(mZapLineId);
    // Read once before the states act, so a change of animation below does not affect the frame
    // tests of this update.
    const s16 frame = mAnimation.mCurrentFrame;
    u8** block = mAnimation.mAnimRes;

    switch (mState)
    {
        case eTransforming_0:
            if (frame == 0)
            {
                SFX_Play_46FBA0(kRumbleLow, kLoud, kRumblePitch, FP_FromInteger(1));
                SFX_Play_46FBA0(kRumbleHigh, kLoud, 0, FP_FromInteger(1));
                SFX_Play_46FA90(kTransformSound, kLoud, FP_FromInteger(1));
            }
            if (mAnimation.mAnimFlags & AnimationBase::eBit12_EndReached)
            {
                // The form's other animations lie in the same block.
                mAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(AnimId::Vortaal_Form_519).mFrameTableOffset, block);
                mState = eFindTarget_1;
            }
            return;

        case eFindTarget_1:
            // The rumble is tied to the first frame of the looping animation, not to the zap
            // itself.
            if (frame == 0)
            {
                RandomRumble(0);
            }
            FindAndZapTarget();
            return;

        case eZapping_4:
        {
            if (frame == 0)
            {
                RandomRumble(0);
            }
            bool found = false;
            if (target)
            {
                // A target that died in the meantime is forgotten, and found stays false, so it
                // gets no damage when the zap ends.
                if (target->mFlags.Get(kDead))
                {
                    mTargetId = -1;
                }
                else
                {
                    found = true;
                    // Equality makes the sparks and the flash appear in a single update of the
                    // zap, and only for creatures.
                    if (mTargetCanBeElectrocuted && static_cast<s32>(sGnFrame_5C1B84) == mFlashFrame)
                    {
                        PSX_RECT theirs = {};
                        target->vGetBoundingRect(&theirs, 1);
                        if (auto* burst = mivo_new<ParticleBurst>())
                        {
                            burst->ctor_41CF50(Whole(CentreX(theirs)), Whole(CentreY(theirs)), kBurstParticles,
                                               mSpriteScale, BurstType::eSparks_2, kBurstSpeedShift);
                        }
                        if (auto* flash = mivo_new<Flash>())
                        {
                            flash->ctor_428570(static_cast<Layer>(kFlashLayer), kWhite, kWhite, kWhite, 1,
                                               TPageAbr::eBlend_3, 1);
                        }
                    }
                    if (bolt)
                    {
                        AimBolt(bolt, target);
                    }
                }
            }
            // The state returns to searching even when the target was lost; the bolt stays alive
            // so the next search can reuse it.
            if (mZapUntilFrame < static_cast<s32>(sGnFrame_5C1B84))
            {
                mState = eFindTarget_1;
                if (found)
                {
                    // Mines, bombs and orbs go by damage; creatures went by the electrocution.
                    if (!mTargetCanBeElectrocuted)
                    {
                        // Safe to dereference because found is set only where target was non-null.
                        target->vTakeDamage(this);
                    }
                    mTargetId = -1;
                }
            }
            return;
        }

        case eTransformBack_2:
            // These frame numbers are counted in the animation already playing, as the
            // turning-back animation is set only once that one reaches its last frame.
            if (frame == kTurnBackSoundFrame)
            {
                RandomRumble(kTurnBackPitch);
            }
            if (frame == kTurnBackRumbleFrame)
            {
                SFX_Play_46FBA0(kRumbleLow, kLoud, kRumblePitch, FP_FromInteger(1));
                SFX_Play_46FBA0(kRumbleHigh, kLoud, 0, FP_FromInteger(1));
            }
            if (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame)
            {
                mAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(AnimId::Vortaal_TransformBack_520).mFrameTableOffset,
                                                     block);
                // The next state waits for the animation just set to end, so the hero does not
                // reappear before it has played out.
                mState = eWaitForEnd_3;
            }
            return;

        case eWaitForEnd_3:
            if (mAnimation.mAnimFlags & AnimationBase::eBit12_EndReached)
            {
                if (sActiveHero_5C1B68)
                {
                    // A nonzero value ends the hero's power; zero lets him keep it until it
                    // expires. The form is flagged dead straight after, so the hero is told once.
                    sActiveHero_5C1B68->ExitVortaal_45A9D0(mKilledSomething);
                }
                mFlags.Set(kDead);
            }
            return;

        default:
            return;
    }
}

void Vortaal::vScreenChange_4AF650()
{
    // A camera change within the path keeps the form.
    ScreenChanged_4DC0A0();
}
