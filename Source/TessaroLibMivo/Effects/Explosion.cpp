/*
 * Plays a blast whose animation frame serves as its timetable: damage boxes of changing size, two
 * flashes, a spark burst, a second fireball, and then shrinking until the animation ends.
 * Construction sets the scales and position, starts the shake and the sound, and deals the first
 * damage. Each damage box is scaled by DealScaledBlastDamage and passed to DealBlastDamage_4A1BD0,
 * which hurts living objects of the same scale and then looks for a sleeping guard that exists
 * only as a path record.
 */
#include "Effects/Explosion.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Effects/Flash.hpp"
#include "Effects/Gibs.hpp"
#include "Effects/Particle.hpp"
#include "Effects/ParticleBurst.hpp"
#include "Effects/ScreenShake.hpp"
#include "Events/Events.hpp"
#include "Hazards/ExplosionSet.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Psx/Primitives.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

#include <algorithm>

namespace {

constexpr u16 kBlastSequence = 14;

// The flashes: white over the whole screen for one frame.
constexpr s16 kFlashLayer = 39;
constexpr u8 kFlashColour = 255;
constexpr s32 kFlashIgnored = 1;
constexpr s32 kFlashFrames = 1;
constexpr s32 kFirstFlashBlend = 1;
// PlayStation blend mode 1 adds the full colour and mode 3 a quarter of it, so the second flash is
// much fainter than the first.
constexpr s32 kSecondFlashBlend = 3;

constexpr s32 kSmallBurstCount = 6;
constexpr s32 kLargeBurstCount = 20;
constexpr s16 kSmallBurstShift = 11;
constexpr s16 kLargeBurstShift = 13;

// How much the fireball shrinks each frame once past frame 9.
constexpr s32 kSmallShrinkRaw = 0x10E5;
// With 0x10000 as one, this is about 0.2 a step, and the small blast's about 0.066.
constexpr s32 kLargeShrinkRaw = 0x3333;
constexpr s16 kShrinkAfterFrame = 9;

// The second fireball plays the blast's frames in the largest blast's box, at a quarter of the size.
constexpr s32 kSecondFireballW = 202;
constexpr s32 kSecondFireballH = 91;
constexpr s32 kSecondFireballScaleRaw = 0x4000;

// Offset of a guard record's start state, and the sleeping one.
constexpr s32 kGroxStartStateOffset = 18;
constexpr s16 kGroxSleeping = 2;
// Where a guard in the next camera would have stood, seen from this one.
constexpr s32 kNeighbourCameraShift = 656;

constexpr s32 kBlendRender = 1;

} // namespace

void Explosion::ctor_4A1200(FixedPoint xpos, FixedPoint ypos, FixedPoint scale, s16 bSmall)
{
    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    SetType(MivoTypes::eExplosion_109);
    mSmall = bSmall;

    const FlatAnimRecord rec = AnimRec_Mivo(mSmall ? kSmallAnimId : kLargeAnimId);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, rec.mResourceId);
    Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, ppRes, 1, 1);

    mAnimation.mAnimFlags &= ~static_cast<u32>(AnimationBase::eBit18_IsLastFrame);
    mAnimation.mBlendMode = kBlendRender;

    mExplosionScale = scale;
    // Only a scale of exactly 1 gives 1; anything else gives 0. Victims must have the same mScale
    // to be hurt.
    mScale = FP_Equal(scale, FP_FromInteger(1)) ? 1 : 0;
    mSpriteScale = FP_Multiply(scale, FP_FromInteger(2));
    // A small blast reaches half as far: at scale 1 its 60-pixel box reaches 30. This and the
    // position must be set before the first damage below.
    mBlastScale = mSmall ? FP_Multiply(scale, FP_FromDouble(0.5)) : scale;

    mVisualFlags &= static_cast<u16>(~kApplyShadowZoneColour);
    mPosX = xpos;
    mPosY = ypos;

    if (auto* shake = mivo_new<ScreenShake>())
    {
        // A running bombardment shakes the screen already.
        shake->ctor_4ACF70(bEnabled_5C1BB6 ? 0 : 1, mSmall);
    }

    // The first box hurts those right at the centre during construction, before any frame has been
    // updated.
    DealScaledBlastDamage(-10, -10, 10, 10);

    SND_SEQ_PlaySeq_4CA960(kBlastSequence, 1, 1);
}

// The frame number alone selects the work, with no record of what was already done. The boxes here
// reach twice as far up as down, for example 60 above and 30 below.
void Explosion::vUpdate_4A1510()
{
    Event_Broadcast_422BC0(kEventShooting, this);
    Event_Broadcast_422BC0(kEventLoudNoise, this);
    Event_Broadcast_422BC0(kEventSuspiciousNoise, this);

    // Whatever a frame does, it does on every update that shows it.
    const s16 frame = mAnimation.mCurrentFrame;
    switch (frame)
    {
        case 2:
            DealScaledBlastDamage(-20, -20, 20, 10);
            break;

        case 3:
        case 6:
            DealScaledBlastDamage(-60, -60, 60, 30);
            break;

        case 4:
            MakeFlash(kFirstFlashBlend);
            DealScaledBlastDamage(-38, -38, 38, 19);
            break;

        case 8:
            if (auto* burst = mivo_new<ParticleBurst>())
            {
                burst->ctor_41CF50(mPosX, mPosY, mSmall ? kSmallBurstCount : kLargeBurstCount, mExplosionScale,
                                   BurstType::eOrangeSparks_3, mSmall ? kSmallBurstShift : kLargeBurstShift);
            }
            MakeFlash(kSecondFlashBlend);
            break;

        default:
            break;
    }

    if (frame > kShrinkAfterFrame)
    {
        // The sprite starts at twice the blast's scale, so a large one at scale 1 goes from 2.0 to
        // about 1.8 on the first update past frame 9. The damage boxes use mBlastScale and do not
        // shrink.
        mSpriteScale = FP_Subtract(mSpriteScale, FP_FromRaw(mSmall ? kSmallShrinkRaw : kLargeShrinkRaw));
    }

    if (frame == 1)
    {
        MakeSecondFireball();
    }

    // The object lives exactly as long as its animation, so the frames above must all lie within
    // it.
    if (mAnimation.mAnimFlags & AnimationBase::eBit12_EndReached)
    {
        mFlags.Set(kDead);
    }
}

void Explosion::vScreenChanged_4A1EE0()
{
    // A camera change on the same path keeps the blast; a new path or level ends it.
    if (gMap_5C3030.nextLevel != gMap_5C3030.currentLevel || gMap_5C3030.nextPath != gMap_5C3030.currentPath)
    {
        mFlags.Set(kDead);
    }
}

void Explosion::MakeFlash(s32 blendMode)
{
    if (auto* flash = mivo_new<Flash>())
    {
        flash->ctor_428570(static_cast<Layer>(kFlashLayer), kFlashColour, kFlashColour, kFlashColour, kFlashIgnored,
                           static_cast<TPageAbr>(blendMode), kFlashFrames);
    }
}

void Explosion::MakeSecondFireball()
{
    u8** ppRes =
        Add_Resource_4DC130(ResourceManager::Resource_Anim, mSmall ? kSmallResourceId : kLargeResourceId);
    // Without the resource or the memory for it the second fireball is left out, and the blast
    // goes on.
    if (!ppRes)
    {
        return;
    }
    auto* particle = mivo_new<Particle>();
    if (!particle)
    {
        return;
    }
    const FlatAnimRecord rec = AnimRec_Mivo(mSmall ? kSmallAnimId : kLargeAnimId);
    particle->ctor_4CC4C0(mPosX, mPosY, rec.mFrameTableOffset, kSecondFireballW, kSecondFireballH, ppRes);
    // A particle that could not be listed is marked dead, and its settings are left alone.
    if (particle->mFlags.Get(kListAddFailed))
    {
        particle->mFlags.Set(kDead);
        return;
    }
    particle->mVisualFlags &= static_cast<u16>(~kApplyShadowZoneColour);
    particle->mAnimation.mBlendMode = kBlendRender;
    particle->mAnimation.mAnimFlags &= ~static_cast<u32>(AnimationBase::eBit5_FlipX);
    // Made on frame 1, before any shrinking: a blast at scale 1 has a sprite scale of 2.0, which
    // gives 0.5 here.
    particle->mSpriteScale = FP_Multiply(mSpriteScale, FP_FromRaw(kSecondFireballScaleRaw));
}

void Explosion::DealScaledBlastDamage(s32 x1, s32 y1, s32 x2, s32 y2)
{
    const auto scaled = [this](s32 v) {
        return static_cast<s16>(FP_GetExponent(FP_Multiply(FP_FromInteger(v), mBlastScale)));
    };
    // The rectangle holds two corners, not a size: w and h carry the right and bottom edges.
    // DealBlastDamage_4A1BD0 reads them the same way.
    const PSX_RECT rect{scaled(x1), scaled(y1), scaled(x2), scaled(y2)};
    DealBlastDamage_4A1BD0(&rect);
}

// Takes corners relative to the blast's position, in either order, and works in two passes: living
// objects first, then guard records.
void Explosion::DealBlastDamage_4A1BD0(const PSX_RECT* pRect)
{
    if (!gBaseZaduzGameObjects_5C1B7C)
    {
        return;
    }

    const s32 x = FP_GetExponent(mPosX);
    const s32 y = FP_GetExponent(mPosY);
    PSX_RECT blast{};
    // Taking the smaller and larger value puts the edges in order. With the blast at x 100, -60
    // and 60 become 40 and 160.
    blast.x = static_cast<s16>(std::min(pRect->x, pRect->w) + x);
    blast.w = static_cast<s16>(std::max(pRect->x, pRect->w) + x);
    blast.y = static_cast<s16>(std::min(pRect->y, pRect->h) + y);
    blast.h = static_cast<s16>(std::max(pRect->y, pRect->h) + y);

    // By index, the list read afresh each time: a victim may add living objects as it is hurt (a
    // hero scatters what he carries), which may move the list's storage.
    for (s32 i = 0; gBaseZaduzGameObjects_5C1B7C && i < gBaseZaduzGameObjects_5C1B7C->Size(); ++i)
    {
        BaseGameObject* obj = gBaseZaduzGameObjects_5C1B7C->ItemAt(i);
        if (!obj)
        {
            break;
        }
        // The flag must be tested before the cast below, which checks nothing itself.
        if (!obj->mFlags.Get(kIsZaduzObject))
        {
            continue;
        }
        auto* victim = static_cast<BaseZaduzGameObject*>(obj);
        PSX_RECT rect{};
        victim->vGetBoundingRect(&rect, 1);
        // Overlap alone is not enough: a victim at another scale is passed over even when its
        // rectangle crosses the blast.
        if (BoundingRectsOverlap(rect, blast) && victim->mScale == mScale)
        {
            victim->vTakeDamage(this);
        }
    }

    // A sleeping guard in a neighbouring camera has no object yet: it is blown apart unseen.
    if (!sPath_dword_BB47C0)
    {
        return;
    }
    Path_TLV* pTlv = sPath_dword_BB47C0->TLV_Get_At_4DB4B0(blast.x, blast.y, blast.w, blast.h, TlvTypes::Grox_15);
    if (!pTlv || (pTlv->mFlags & Path_TLV::kFlagUsedUp))
    {
        return;
    }
    // Only a record whose guard starts asleep is dealt with here; one with any other start state
    // is left unmarked.
    if (ReadRecordField<s16>(pTlv, kGroxStartStateOffset) != kGroxSleeping)
    {
        return;
    }
    // Marking the record means that a later, larger box of the same blast finds it used up and
    // returns above, so the guard is blown apart only once.
    pTlv->mFlags |= Path_TLV::kFlagUsedUp;

    const CameraPos direction =
        gMap_5C3030.GetDirection_4811A0(gMap_5C3030.currentLevel, gMap_5C3030.currentPath,
                                        FP_FromInteger(pTlv->mTopLeft.x), FP_FromInteger(pTlv->mTopLeft.y));
    // Gibs are made only for the cameras to the left and right; for any other direction the record
    // is still used up.
    if (direction == CameraPos::eCamLeft_3 || direction == CameraPos::eCamRight_4)
    {
        const s32 shift = direction == CameraPos::eCamLeft_3 ? kNeighbourCameraShift : -kNeighbourCameraShift;
        if (auto* gibs = mivo_new<Gibs>())
        {
            gibs->ctor_40FB40(GibType::eGrox_1, FP_Add(mPosX, FP_FromInteger(shift)), mPosY, FixedPoint{},
                              FixedPoint{}, FP_FromInteger(1), 0);
        }
    }
    // This runs for whatever direction was found, even when no gibs were made.
    Stop_grox_sounds_4CBA70(direction, 0);
}
