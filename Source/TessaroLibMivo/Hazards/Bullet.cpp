/*
 * Settles a shot within one update: the bullet never flies, but finds what it strikes, deals the
 * damage, makes the sparks and sounds, and is then marked dead. The constructor only records the
 * muzzle, the shooter and the place, and vUpdate picks one of three ways to shoot by bullet type.
 * Each way builds a rectangle, asks ShootObject_414630 for the nearest victim in it, and casts a
 * ray for a wall or floor to spark on. A separate helper tells whether a rectangle is hidden by
 * cover.
 */
#include "Hazards/Bullet.hpp"

#include "Animation/AnimationBase.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Core/Grid.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/MivoTypes.hpp"
#include "Effects/Particle.hpp"
#include "Effects/Spark.hpp"
#include "Hero/Jex.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Math/Math.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/GameSound.hpp"

namespace {

// The muzzle counts as on screen when it or a point this far either side of it is.
constexpr s32 kMuzzleSideReach = 10;

// Level shots at half scale use the quieter volume of each pair; shots into the screen use the
// louder one.
constexpr s16 kRicochetVolume = 75;
constexpr s16 kHalfScaleRicochetVolume = 50;
constexpr s16 kWoundVolume = 90;
constexpr s16 kHalfScaleWoundVolume = 60;

constexpr SoundEffect kRicochetA = static_cast<SoundEffect>(0);
constexpr SoundEffect kRicochetB = static_cast<SoundEffect>(1);
constexpr SoundEffect kWoundThud = static_cast<SoundEffect>(23);
constexpr SoundEffect kWoundSplat = static_cast<SoundEffect>(36);
constexpr SoundEffect kWoundCrack = static_cast<SoundEffect>(64);
constexpr s32 kWoundThudPitch = 2000;
constexpr s16 kWoundSplatPitchMin = 300;
constexpr s16 kWoundSplatPitchMax = 700;
constexpr s16 kWoundCrackPitchMin = 900;
constexpr s16 kWoundCrackPitchMax = 1400;

// Percent chances (out of a draw of 0 to 100) that a miss is heard.
constexpr s16 kWallRicochetChance = 90;
constexpr s16 kOpenMissChance = 70;

// Shots into the screen: the column around the controlled character, one screen high.
constexpr s32 kColumnHalfWidth = 25;
constexpr s32 kScreenHeight = 240;
constexpr s32 kScreenWidth = 640;
constexpr s32 kLeadStep = 16;
constexpr s32 kAimWidth = 2;
constexpr s32 kAimHeight = 10;
constexpr s32 kAimBelowHero = 10;
constexpr u32 kZFloorMask = 0x400;

// Level shots: the band around the muzzle, taller when the hero is in control.
constexpr s32 kBandHalfHeight = 5;
constexpr s32 kHeroBandAbove = 10;
constexpr s32 kRayAbove = 10;
// Each plane has four line bits, the half-scale ones shifted left by four. They take in floors,
// ceilings and walls alike, so any of these can stop a level shot.
constexpr u32 kFullScaleWallMask = 0x0F;
constexpr u32 kHalfScaleWallMask = 0xF0;
constexpr s16 kOffsetMin = 1;
constexpr s16 kOffsetMax = 5;
constexpr s32 kWallSparkRight = 7;
constexpr s32 kWallSparkLeft = 6;
constexpr s32 kSparkBelowHit = 10;
constexpr s32 kMetalSparkInset = 30;
constexpr s32 kGreeterSparkShift = 14;

constexpr s16 kPossessedMotion = 37;

struct SparkSpread
{
    u8 count;
    s16 minAngle;
    s16 maxAngle;
};
constexpr SparkSpread kFloorSparks = {9, -31, 159};
constexpr SparkSpread kRightwardSparks = {6, 50, 205};
constexpr SparkSpread kLeftwardSparks = {6, -76, 76};

constexpr s16 kSmokePuffs = 3;
constexpr u8 kSmokeGrey = 128;

FixedPoint One()
{
    return FP_FromInteger(1);
}

FixedPoint Half()
{
    return FP_FromDouble(0.5);
}

s32 Int(FixedPoint v)
{
    return FP_GetExponent(v);
}

FixedPoint Scaled(s32 units, FixedPoint scale)
{
    return FP_Multiply(FP_FromInteger(units), scale);
}

// Such targets take damage like others, but the shot sounds and sparks as if it had struck a wall
// instead of making wound sounds.
bool IsMetal(const BaseGameObject* obj)
{
    return obj->Type() == MivoTypes::eGreeter_64 || obj->Type() == MivoTypes::eMineCar_89;
}

// The screen's top-left corner in the world: the screen manager's, or the map's before there is one.
const FP_Point& CameraPosition()
{
    if (pScreenManager_5BB5F4 && pScreenManager_5BB5F4->mCameraOffset)
    {
        return *pScreenManager_5BB5F4->mCameraOffset;
    }
    return *gMap_5C3030.CameraWorldPosition();
}

BaseAnimatedWithPhysicsGameObject* ControlledCharacter()
{
    BaseGameObject* controlled = sControlledCharacter_5C1B8C;
    // The flag is what makes the static_cast below valid, so it has to be tested first. On null,
    // both kinds of shot into the screen end without effect.
    if (!controlled || !controlled->mFlags.Get(BaseGameObject::kIsAnimatedObject))
    {
        return nullptr;
    }
    return static_cast<BaseAnimatedWithPhysicsGameObject*>(controlled);
}

void SparksAndSmoke(FixedPoint x, FixedPoint sparkY, FixedPoint smokeY, FixedPoint scale, const SparkSpread& spread)
{
    // Without memory for the spark the smoke still appears. The two heights are separate because a
    // wall hit puts its sparks lower than its smoke.
    if (Spark* spark = mivo_new<Spark>())
    {
        spark->ctor_4CBBB0(x, sparkY, scale, spread.count, spread.minAngle, spread.maxAngle, SparkType::eFlash_0);
    }
    New_Smoke_Particles_426C70(x, smokeY, scale, kSmokePuffs, kSmokeGrey, kSmokeGrey, kSmokeGrey);
}

void PlayRicochet(s16 volume)
{
    const s16 which = Math_RandomRange_496AB0(0, 1);
    SFX_Play_46FA90(which ? kRicochetB : kRicochetA, volume, One());
}

// Heard with the chance in percent.
void MaybePlayRicochet(s16 chance, s16 volume)
{
    const s16 roll = Math_RandomRange_496AB0(0, 100);
    // A roll equal to the chance is silent: with a chance of 90, a roll of 89 is heard and 90 is
    // not.
    if (roll < chance)
    {
        PlayRicochet(volume);
    }
}

} // namespace

void Bullet::ctor_414540(BaseZaduzGameObject* pShooter, BulletType type, FixedPoint xpos, FixedPoint ypos,
                         FixedPoint xDistance, s32 reserved, FixedPoint scale, s16 leadCount)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    SetType(MivoTypes::eBullet_15);
    mBulletType = type;
    mXPos = xpos;
    mYPos = ypos;
    mXDistance = xDistance;
    mReserved = reserved;
    // The level and path of the moment of firing are kept, so that the camera tests in vUpdate are
    // made against the place where the shot was fired.
    mLevel = gMap_5C3030.currentLevel;
    mPath = gMap_5C3030.currentPath;
    mSpriteScale = scale;
    if (pShooter)
    {
        // The shooter is remembered by id and plane, not by pointer, so nothing here depends on it
        // still existing when the bullet is updated.
        mShooterId = pShooter->mObjectId;
        mShooterScale = pShooter->mScale;
    }
    else
    {
        mShooterId = -1;
        // With no shooter the plane follows from the sprite scale: exactly 1 gives plane 1,
        // anything else plane 0.
        mShooterScale = FP_Equal(scale, One()) ? 1 : 0;
    }
    mLeadCount = leadCount;
}

void Bullet::vUpdate_413560()
{
    const bool onScreen =
        gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevel, mPath, mXPos, mYPos, 0) ||
        gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevel, mPath, FP_Add(mXPos, FP_FromInteger(kMuzzleSideReach)),
                                                      mYPos, 0) ||
        gMap_5C3030.Is_Point_In_Current_Camera_4810D0(
            mLevel, mPath, FP_Subtract(mXPos, FP_FromInteger(kMuzzleSideReach)), mYPos, 0);
    // A shot fired out of view does nothing at all, neither damage nor sound, but the bullet still
    // dies below.
    if (onScreen)
    {
        switch (mBulletType)
        {
            case BulletType::eZShotControlled_1:
                ShootIntoTheScreenControlled();
                break;
            case BulletType::eZShot_3:
                ShootIntoTheScreen();
                break;
            case BulletType::eLevelShot_0:
            case BulletType::eLevelShotPlayerSide_2:
                ShootAlongTheLevel();
                break;
            default:
                break;
        }
    }
    mFlags.Set(kDead);
}

void Bullet::ShootIntoTheScreenControlled()
{
    BaseAnimatedWithPhysicsGameObject* controlled = ControlledCharacter();
    if (!controlled)
    {
        return;
    }
    // The rectangle is centred on the character's grid column, not his exact x. For a column at
    // 100 and a screen top at 480 it spans 75 to 125 across and 480 to 720 down.
    const s32 column = SnapToXGrid_449930(One(), Int(controlled->mPosX));
    const s32 top = Int(CameraPosition().y);
    const s32 bottom = top + kScreenHeight;
    const PSX_RECT rect = {static_cast<s16>(column - kColumnHalfWidth), static_cast<s16>(top),
                           static_cast<s16>(column + kColumnHalfWidth), static_cast<s16>(bottom)};

    BaseZaduzGameObject* victim = ShootObject_414630(&rect);
    // vTakeDamage has to stay ahead of the metal test: the other way round, && would skip the call
    // and metal targets would go unharmed. A refused or metal hit goes on to the floor sparks and
    // the ricochet.
    if (victim && victim->vTakeDamage(this) && !IsMetal(victim))
    {
        Bullet_PlayHitSounds(this, kWoundVolume);
        return;
    }

    FixedPoint hitX;
    FixedPoint hitY;
    // A plumb line down the whole screen at the character's exact x. If it meets no floor line
    // there are no sparks, but the ricochet is still heard.
    if (RaycastCurrentPath(controlled->mPosX, FP_FromInteger(top), controlled->mPosX, FP_FromInteger(bottom),
                           &mHitLine, &hitX, &hitY, kZFloorMask))
    {
        SparksAndSmoke(hitX, hitY, hitY, One(), kFloorSparks);
    }
    PlayRicochet(kRicochetVolume);
}

void Bullet::ShootIntoTheScreen()
{
    BaseAnimatedWithPhysicsGameObject* controlled = ControlledCharacter();
    if (!controlled)
    {
        return;
    }
    const FixedPoint lead = FP_FromInteger(mLeadCount * kLeadStep);
    const FixedPoint drift = FP_Add(controlled->mVelocityX, controlled->mVelocityX);
    // The aim lies on the muzzle's side of the character, 16 away per lead count, and trails his
    // movement by two frames. At x 200, vx 4 and lead count 2, a muzzle to the right aims at 200 +
    // 32 - 8 = 224, one to the left at 200 - 8 - 32 = 160.
    const FixedPoint aimX = FP_GreaterEqual(mXPos, controlled->mPosX)
                                ? FP_Subtract(FP_Add(controlled->mPosX, lead), drift)
                                : FP_Subtract(FP_Subtract(controlled->mPosX, drift), lead);

    PSX_RECT bounds{};
    controlled->vGetBoundingRect(&bounds, 1);
    const s32 left = Int(aimX);
    // Only a sliver at the character's feet can be hit, 2 wide and 10 high, measured up from the
    // bottom of his rectangle. PSX_RECT holds the right and bottom edges in w and h, not sizes.
    const PSX_RECT rect = {static_cast<s16>(left), static_cast<s16>(bounds.h - kAimHeight),
                           static_cast<s16>(left + kAimWidth), bounds.h};

    BaseZaduzGameObject* victim = ShootObject_414630(&rect);
    if (victim && victim->vTakeDamage(this) && !IsMetal(victim))
    {
        Bullet_PlayHitSounds(this, kWoundVolume);
        return;
    }

    FixedPoint hitX;
    FixedPoint hitY;
    const FixedPoint floorY = FP_Add(sActiveHero_5C1B68->mPosY, FP_FromInteger(kAimBelowHero));
    // The ray slants from the muzzle to the aim point, so the sparks appear where the shot crosses
    // the floor on its way there.
    if (RaycastCurrentPath(mXPos, mYPos, aimX, floorY, &mHitLine, &hitX, &hitY, kZFloorMask))
    {
        SparksAndSmoke(hitX, hitY, hitY, One(), kFloorSparks);
    }
    PlayRicochet(kRicochetVolume);
}

void Bullet::ShootAlongTheLevel()
{
    const FixedPoint scale = mSpriteScale;
    const bool halfScale = FP_Equal(scale, Half());
    const s16 ricochetVolume = halfScale ? kHalfScaleRicochetVolume : kRicochetVolume;
    const s16 woundVolume = halfScale ? kHalfScaleWoundVolume : kWoundVolume;

    // Both offsets are drawn on every shot, though only metal hits use them. Drawing them later
    // would change the random numbers that the following draws receive.
    const s16 xOffsetDraw = Math_RandomRange_496AB0(kOffsetMin, kOffsetMax);
    s32 dx = Int(FP_Multiply(FP_FromInteger(xOffsetDraw), scale));
    const s16 yOffsetDraw = Math_RandomRange_496AB0(kOffsetMin, kOffsetMax);
    const FixedPoint dy = FP_Multiply(FP_FromInteger(yOffsetDraw), scale);

    // A distance of 0 counts as leftwards.
    const bool rightwards = FP_Greater(mXDistance, FixedPoint{});
    const FixedPoint cameraX = CameraPosition().x;
    PSX_RECT rect{};
    // Victims are sought from the muzzle to the screen's edge, however long mXDistance is. With
    // the camera at 1000 and the muzzle at 1200, that is 1200 to 1640 rightwards or 1000 to 1200
    // leftwards.
    if (rightwards)
    {
        rect.x = static_cast<s16>(Int(mXPos));
        rect.w = static_cast<s16>(Int(FP_Add(cameraX, FP_FromInteger(kScreenWidth))));
    }
    else
    {
        rect.x = static_cast<s16>(Int(cameraX));
        rect.w = static_cast<s16>(Int(mXPos));
    }
    const bool heroInControl = sControlledCharacter_5C1B8C && sControlledCharacter_5C1B8C->Type() == MivoTypes::eJex_69;
    // With the muzzle at y 300 the band runs from 290 to 305 while the hero is in control, and
    // from 295 to 305 otherwise. It does not shrink with the scale.
    rect.y = static_cast<s16>(Int(FP_Subtract(mYPos, FP_FromInteger(heroInControl ? kHeroBandAbove : kBandHalfHeight))));
    rect.h = static_cast<s16>(Int(FP_Add(mYPos, FP_FromInteger(kBandHalfHeight))));

    BaseZaduzGameObject* victim = ShootObject_414630(&rect);

    const u32 mask = FP_Greater(scale, Half()) ? kFullScaleWallMask : kHalfScaleWallMask;
    const FixedPoint rayY = FP_Subtract(mYPos, Scaled(kRayAbove, scale));
    FixedPoint hitX;
    FixedPoint hitY;
    const bool wall =
        RaycastCurrentPath(mXPos, rayY, FP_Add(mXPos, mXDistance), rayY, &mHitLine, &hitX, &hitY, mask) != 0;

    // A wall shields a victim only when it is strictly nearer to the muzzle. With the muzzle at
    // 100, a wall at 160 and a victim at 180, the distances are 60 and 80, so the wall takes the
    // shot and the victim is unharmed.
    if (wall && (!victim || FP_Greater(FP_Abs(FP_Subtract(victim->mPosX, mXPos)),
                                       FP_Abs(FP_Subtract(hitX, mXPos)))))
    {
        // The ray ran 10 times the scale above the muzzle; adding the same amount brings the
        // sparks back to muzzle height, while the smoke stays at the ray's height.
        const FixedPoint sparkY = FP_Add(hitY, Scaled(kSparkBelowHit, scale));
        if (rightwards)
        {
            SparksAndSmoke(FP_Add(hitX, Scaled(kWallSparkRight, scale)), sparkY, hitY, scale, kRightwardSparks);
        }
        else
        {
            SparksAndSmoke(FP_Subtract(hitX, Scaled(kWallSparkLeft, scale)), sparkY, hitY, scale, kLeftwardSparks);
        }
        MaybePlayRicochet(kWallRicochetChance, ricochetVolume);
        return;
    }

    // Past this test there is always a victim: a wall without one has returned above, and neither
    // wall nor victim returns here.
    if (!wall && !victim)
    {
        MaybePlayRicochet(kOpenMissChance, ricochetVolume);
        return;
    }

    // The victim is nearer than any wall, or as near: ties go to the victim.
    const bool metal = IsMetal(victim);
    if (metal)
    {
        if (victim->Type() == MivoTypes::eGreeter_64)
        {
            // The extra shift moves the sparks further in. At full scale a draw of 3 gives 17, so
            // with the target at x 500 they appear at 500 + 17 - 30 = 487 for a rightward shot and
            // at 500 + 30 - 17 = 513 for a leftward one, each on the side facing the muzzle.
            dx = Int(FP_Add(FP_FromInteger(dx), Scaled(kGreeterSparkShift, scale)));
        }
        const FixedPoint y = FP_Add(mYPos, FP_Floor(dy));
        const FixedPoint inset = Scaled(kMetalSparkInset, scale);
        if (rightwards)
        {
            const FixedPoint x = FP_Subtract(FP_Add(victim->mPosX, FP_FromInteger(dx)), inset);
            SparksAndSmoke(x, y, y, scale, kRightwardSparks);
        }
        else
        {
            const FixedPoint x = FP_Subtract(FP_Add(victim->mPosX, inset), FP_FromInteger(dx));
            SparksAndSmoke(x, y, y, scale, kLeftwardSparks);
        }
        MaybePlayRicochet(kWallRicochetChance, ricochetVolume);
    }

    // The damage call comes first here too, so that metal targets receive it; only the wound
    // sounds are held back from them.
    if (victim->vTakeDamage(this) && !metal)
    {
        Bullet_PlayHitSounds(this, woundVolume);
    }
}

BaseZaduzGameObject* Bullet::ShootObject_414630(const PSX_RECT* pRect)
{
    if (!gBaseZaduzGameObjects_5C1B7C || !pRect)
    {
        return nullptr;
    }
    // Bullet types 0 and 1 can hit every kind listed in the switch; types 2 and 3 leave most
    // creatures alone unless the player controls them.
    const bool allVictims = mBulletType == BulletType::eLevelShot_0 || mBulletType == BulletType::eZShotControlled_1;
    const bool intoTheScreen = mBulletType == BulletType::eZShotControlled_1 || mBulletType == BulletType::eZShot_3;

    BaseZaduzGameObject* best = nullptr;
    FixedPoint bestDistance;
    for (s32 i = 0; i < gBaseZaduzGameObjects_5C1B7C->Size(); ++i)
    {
        BaseGameObject* entry = gBaseZaduzGameObjects_5C1B7C->ItemAt(i);
        if (!entry)
        {
            // The first null entry ends the search, so objects after it would not be considered.
            break;
        }
        auto* obj = static_cast<BaseZaduzGameObject*>(entry);
        if (obj->mObjectId == mShooterId || !(obj->mAnimation.mAnimFlags & AnimationBase::eBit3_Render))
        {
            continue;
        }
        const bool controlled = obj == sControlledCharacter_5C1B8C;
        bool victim = false;
        switch (obj->Type())
        {
            case MivoTypes::eGrox_125:
                // A controlled one is always fair game. Otherwise it takes a bullet that hits all
                // kinds, and one in motion 37 is spared even then.
                victim = controlled || (allVictims && obj->mCurrentMotion != kPossessedMotion);
                break;
            case MivoTypes::eFlyingGrox_54:
            case MivoTypes::eCrawlingGrox_26:
            case MivoTypes::eBostrel_67:
                victim = controlled || allVictims;
                break;
            case MivoTypes::eTallek_110:
            case MivoTypes::eJex_69:
            case MivoTypes::eMineCar_89:
                victim = true;
                break;
            case MivoTypes::eDurg_126:
            case MivoTypes::eGreeter_64:
                // Being under control makes no difference for these two, unlike the cases above.
                victim = allVictims;
                break;
            default:
                break;
        }
        // Every test here only turns the object away, so the cheap ones go first: on a busy
        // camera most objects fail the kind or the plane before their place is worked out.
        if (!victim)
        {
            continue;
        }
        // A shot into the screen needs a target on a higher plane number than the shooter, so from
        // 0 it reaches 1 but not 0. A level shot needs the same plane.
        if (intoTheScreen ? !(mShooterScale < obj->mScale) : mShooterScale != obj->mScale)
        {
            continue;
        }
        if (!gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevel, mPath, obj->mPosX, obj->mPosY, 1))
        {
            continue;
        }

        PSX_RECT bounds{};
        obj->vGetBoundingRect(&bounds, 1);
        if (!BoundingRectsOverlap(bounds, *pRect))
        {
            continue;
        }

        const FixedPoint distance = FP_Abs(FP_Subtract(obj->mPosX, mXPos));
        // Closer than one grid width at the bullet's scale, this kind is passed over, and a target
        // farther off can be chosen instead.
        if (obj->Type() == MivoTypes::eBostrel_67 && FP_Less(distance, ScaleToGridSize_4498B0(mSpriteScale)))
        {
            continue;
        }
        // Only the horizontal distance counts, and on a tie the object earlier in the list is
        // kept. bestDistance has no meaning until best is set, hence the order of the two tests.
        if (!best || FP_Less(distance, bestDistance))
        {
            best = obj;
            bestDistance = distance;
        }
    }
    return best;
}

void Bullet_PlayHitSounds(Bullet* /*pBullet*/, s16 volume)
{
    // Three sounds play together at one volume. The first has a fixed pitch and the other two are
    // drawn afresh, so repeated hits vary.
    SFX_Play_46FBA0(kWoundThud, volume, kWoundThudPitch, One());
    const s16 splatPitch = Math_RandomRange_496AB0(kWoundSplatPitchMin, kWoundSplatPitchMax);
    SFX_Play_46FBA0(kWoundSplat, volume, splatPitch, One());
    const s16 crackPitch = Math_RandomRange_496AB0(kWoundCrackPitchMin, kWoundCrackPitchMax);
    SFX_Play_46FBA0(kWoundCrack, volume, crackPitch, One());
}

bool Bullet_InZCover(FixedPoint xpos, FixedPoint ypos, const PSX_RECT& rect)
{
    if (!sPath_dword_BB47C0)
    {
        return false;
    }
    // Each call passes the record found last to get the next one at the same point, so overlapping
    // records are all looked at until one covers the rectangle.
    for (Path_TLV* pTlv = sPath_dword_BB47C0->TLV_Get_At_4DB290(nullptr, xpos, ypos, xpos, ypos); pTlv;
         pTlv = sPath_dword_BB47C0->TLV_Get_At_4DB290(pTlv, xpos, ypos, xpos, ypos))
    {
        if (pTlv->mTlvType != TlvTypes::ZGroxCover_50)
        {
            continue;
        }
        // The whole rectangle must fit inside a single cover, edges included. Across a cover from
        // 100 to 200, a rectangle from 100 to 150 fits and one from 95 to 150 does not; two covers
        // side by side do not add up.
        if (rect.x >= pTlv->mTopLeft.x && rect.w <= pTlv->mBottomRight.x && rect.y >= pTlv->mTopLeft.y &&
            rect.h <= pTlv->mBottomRight.y)
        {
            return true;
        }
    }
    return false;
}
