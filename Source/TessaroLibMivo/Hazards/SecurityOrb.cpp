/*
 * Runs a hovering hazard as a small state machine stepped by vUpdate_4665A0: idle, charging,
 * discharging. A chant event starts the charge, the end of the charge calls Zap, and Zap strikes
 * the hero and starts the discharge, whose flashes and sounds are timed by the frames left. mTimer
 * holds the frame number on which the current wait runs out, so both waits share it. Damage, a
 * death reset and a screen change all set kDead, but only damage brings mHealth to 0, and the
 * destructor tells them apart by that.
 */
#include "Hazards/SecurityOrb.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/MivoMemory.hpp"
#include "Effects/Explosion.hpp"
#include "Effects/Flash.hpp"
#include "Effects/Gibs.hpp"
#include "Effects/PossessionFlicker.hpp"
#include "Effects/ScreenShake.hpp"
#include "Effects/Sparks.hpp"
#include "Effects/ZapLine.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Psx/Primitives.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

namespace {

constexpr s16 kFullScaleLayer = 27;
constexpr s16 kHalfScaleLayer = 8;

const TintEntry kTintTable[] = {{2, 137, 137, 137}, {-1, 127, 127, 127}};

constexpr SoundEffect kSfxHum = static_cast<SoundEffect>(48);
constexpr SoundEffect kSfxDischargeStart = static_cast<SoundEffect>(49);
constexpr SoundEffect kSfxDischargeEnd = static_cast<SoundEffect>(50);
constexpr s16 kHumVolume = 55;
constexpr s32 kHumPitch = 700;
constexpr s16 kHalfScaleHumVolume = 35;
constexpr s32 kHalfScaleHumPitch = 720;

constexpr s32 kChargeFrames = 20;
constexpr s32 kDischargeFrames = 8;

// The bolt leaves the orb this far above its position, in full-size units.
constexpr s32 kBoltHeight = 8;
constexpr s16 kBoltLifetime = 8;
constexpr s16 kBoltLayer = 28;
constexpr s32 kFlickerFrames = 8;
constexpr s16 kFlickerRed = 255;
constexpr s16 kFlickerGreen = 100;
constexpr s16 kFlickerBlue = 100;

constexpr s32 kSparksAtOrb = 2;
constexpr s32 kSparksAtTarget = 9;
constexpr s16 kSparkRed = 255;
constexpr s16 kSparkGreen = 65;
constexpr s16 kSparkBlue = 65;

constexpr s16 kFlashLayer = 39;

// The explosion rises this far above the position, in full-size units.
constexpr s32 kExplosionHeight = 5;

// Screen y grows downwards, so rising means subtracting. The height shrinks with the sprite: y
// 200, height 8 and scale 0.5 give 196.
FixedPoint Above(FixedPoint y, s32 height, FixedPoint scale)
{
    return FP_Subtract(y, FP_Multiply(FP_FromInteger(height), scale));
}

bool IsHumFrame(s16 frame)
{
    return frame == 2 || frame == 6 || frame == 10;
}

// These attackers add an explosion and metal gibs; damage from anything else destroys the orb
// without them.
bool BlowsUpTheOrb(MivoTypes attacker)
{
    return attacker == MivoTypes::eMineCar_89 || attacker == MivoTypes::eAbilityRing_104 ||
           attacker == MivoTypes::eVortaal_121;
}

void RedFlash(TPageAbr mode)
{
    if (Flash* flash = mivo_new<Flash>())
    {
        flash->ctor_428570(static_cast<Layer>(kFlashLayer), 255, 0, 0, 1, mode, 1);
    }
}

// Each spark is an object of its own, so a failed allocation costs one spark and the loop goes on.
void MakeSparks(s32 count, FixedPoint x, FixedPoint y, FixedPoint scale)
{
    for (s32 i = 0; i < count; ++i)
    {
        if (Sparks* spark = mivo_new<Sparks>())
        {
            spark->ctor_416390(x, y, scale);
            spark->SetRGB(kSparkRed, kSparkGreen, kSparkBlue);
        }
    }
}

} // namespace

void SecurityOrb::ctor_466350(Path_TLV* pTlv, s32 tlvInfo)
{
    const s16 scale = ReadRecordField<s16>(pTlv, SecurityOrbRecord::kScale);

    ctor_408240(0);
    SetType(MivoTypes::eSecurityOrb_83);
    mFlags.Set(kHitByThrowables);

    const FlatAnimRecord rec = AnimRec_Mivo(kAnimId);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, rec.mResourceId);
    Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, ppRes, 1, 1);

    SetTint_425600(kTintTable, static_cast<LevelIds>(gMap_5C3030.currentLevel));

    mPosX = FP_FromInteger(pTlv->mTopLeft.x);
    mPosY = FP_FromInteger(pTlv->mTopLeft.y);
    SetHalfOrFullScale(scale == 1, kHalfScaleLayer, kFullScaleLayer);

    mTlvInfo = tlvInfo;
    mVisualFlags |= kPurpleLightTarget;
    mState = eIdle_0;
    // Cleared so that neither the destructor nor the first hum stops channels this orb never
    // started.
    mSoundChannelsMask = 0;
}

SecurityOrb::~SecurityOrb()
{
    if (mSoundChannelsMask)
    {
        SND_Stop_Channels_Mask_4CA810(static_cast<u32>(mSoundChannelsMask));
    }
    // Only a destroyed orb stays gone; one that was only left is made again with its camera.
    const bool destroyed = FP_LessEqual(mHealth, FP_FromInteger(0));
    // The last argument is 1 only for an orb that took damage; a death reset or a screen change
    // leaves mHealth alone.
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, destroyed ? 1 : 0);
}

void SecurityOrb::vUpdate_4665A0()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }

    const s32 now = static_cast<s32>(sGnFrame_5C1B84);
    switch (mState)
    {
        case eIdle_0:
        {
            if (IsHumFrame(mAnimation.mCurrentFrame))
            {
                // The old channels are stopped before the mask is overwritten; afterwards nothing
                // here could reach them, not even the destructor.
                if (mSoundChannelsMask)
                {
                    SND_Stop_Channels_Mask_4CA810(static_cast<u32>(mSoundChannelsMask));
                }
                const bool half = FP_Equal(mSpriteScale, FP_FromDouble(0.5));
                mSoundChannelsMask = SFX_Play_46FBA0(kSfxHum, half ? kHalfScaleHumVolume : kHumVolume,
                                                     half ? kHalfScaleHumPitch : kHumPitch, mSpriteScale);
            }
            if (Event_Get_422C00(kEventJexOhm))
            {
                // The hero with the destroyer power at full size is not its prey.
                const Jex* hero = sActiveHero_5C1B68;
                // All three conditions must hold, so at half size he is struck even with the
                // power. The break leaves the state idle, and the test is made again on the next
                // update that sees the chant.
                if (hero->mPowerExpiryFrame && hero->mHasVortaalPower &&
                    FP_Equal(hero->mSpriteScale, FP_FromInteger(1)))
                {
                    break;
                }
                mState = eCharging_1;
                // The charge ends on now > mTimer: a chant heard on frame 100 sets 120, and the
                // bolt comes on frame 121.
                mTimer = now + kChargeFrames;
            }
            break;
        }

        // Only time counts here. A hero who falls silent or gains the power during the charge is
        // struck all the same.
        case eCharging_1:
            if (now > mTimer)
            {
                Zap();
            }
            break;

        case eDischarging_2:
        {
            // Frames left. Zap sets mTimer 8 frames ahead, so with one update per frame t runs
            // from 7 down to 0 and the orb goes idle at -1. The effects are matched by equality,
            // so a frame without an update would lose its flash or sound.
            const s32 t = mTimer - now;
            if (t == 5 || t == 1)
            {
                RedFlash(TPageAbr::eBlend_3);
            }
            if (t == 4)
            {
                RedFlash(TPageAbr::eBlend_1);
                SFX_Play_46FA90(kSfxDischargeStart, 0, mSpriteScale);
            }
            if (t == 1)
            {
                SFX_Play_46FA90(kSfxDischargeEnd, 0, mSpriteScale);
            }
            if (now > mTimer)
            {
                mState = eIdle_0;
            }
            break;
        }

        default:
            break;
    }
}

// The hero's box is measured at the strike and not when the charge began, so the bolt follows him
// wherever he has moved.
void SecurityOrb::Zap()
{
    Jex* hero = sActiveHero_5C1B68;
    PSX_RECT box{};
    hero->vGetBoundingRect(&box, 1);
    // In this rectangle w and h hold the right and bottom edges, not sizes, so half the sum is the
    // centre: x 100 and w 130 give 115.
    const FixedPoint targetX = FP_FromInteger((box.x + box.w) / 2);
    const FixedPoint targetY = FP_FromInteger((box.y + box.h) / 2);
    const FixedPoint boltY = Above(mPosY, kBoltHeight, mSpriteScale);

    if (ZapLine* bolt = mivo_new<ZapLine>())
    {
        bolt->ctor_4CC690(mPosX, boltY, targetX, targetY, kBoltLifetime, ZapLineType::eThick_0,
                          static_cast<Layer>(kBoltLayer));
    }
    if (PossessionFlicker* flicker = mivo_new<PossessionFlicker>())
    {
        flicker->ctor_4319E0(hero, kFlickerFrames, kFlickerRed, kFlickerGreen, kFlickerBlue);
    }
    // A hero already dead still gets the bolt and the flicker, but no further damage.
    if (FP_Greater(hero->mHealth, FP_FromInteger(0)))
    {
        hero->vTakeDamage(this);
    }

    // Leaving the charging state here keeps the next update from calling Zap again.
    mTimer = static_cast<s32>(sGnFrame_5C1B84) + kDischargeFrames;
    mState = eDischarging_2;

    if (ScreenShake* shake = mivo_new<ScreenShake>())
    {
        shake->ctor_4ACF70(1, 0);
    }
    MakeSparks(kSparksAtOrb, mPosX, boltY, mSpriteScale);
    MakeSparks(kSparksAtTarget, targetX, targetY, mSpriteScale);
}

// One hit from any attacker, null included, is enough whatever the health was. kDead is tested
// first, so a second hit before the orb is removed causes no second explosion.
s16 SecurityOrb::vTakeDamage_466BB0(BaseGameObject* pFrom)
{
    if (mFlags.Get(kDead))
    {
        return 0;
    }
    mFlags.Set(kDead);
    // The destructor reads zero health as destroyed; with kDead alone the orb would come back.
    mHealth = FP_FromInteger(0);
    if (pFrom && BlowsUpTheOrb(pFrom->Type()))
    {
        if (Explosion* explosion = mivo_new<Explosion>())
        {
            explosion->ctor_4A1200(mPosX, Above(mPosY, kExplosionHeight, mSpriteScale), mSpriteScale, 0);
        }
        if (Gibs* gibs = mivo_new<Gibs>())
        {
            gibs->ctor_40FB40(GibType::eMetal_5, mPosX, mPosY, FP_FromInteger(0), FP_FromInteger(0), mSpriteScale, 0);
        }
    }
    return 1;
}

void SecurityOrb::vScreenChanged_466D20()
{
    mFlags.Set(kDead);
}
