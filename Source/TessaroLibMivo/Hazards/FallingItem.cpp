/*
 * Runs an item that waits at the top of the screen, drops when its switch turns on and smashes,
 * perhaps several times over. Both constructors go through InitCommon, set the position and end in
 * StartWaiting, which relies on that position. After that each update carries out one state:
 * waiting, delay, falling, smashed, then waiting again or dead. Within a falling step the hit test
 * runs before the movement and reports through mHitObstacle that something solid is in the way.
 * The items share one global pointer to the item that sounds the rumble.
 */
#include "Hazards/FallingItem.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/Particle.hpp"
#include "Effects/ParticleBurst.hpp"
#include "Effects/ScreenShake.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Psx/Primitives.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/GameSound.hpp"

#include <array>
#include <cstddef>

FallingItem* pPrimaryFallingItem_5BC208 = nullptr;

namespace {

constexpr FallingItemAnimations kRocks = {761, 762};
constexpr FallingItemAnimations kBones = {759, 760};

// Levels 0 to 14; every other level takes the rocks.
constexpr std::array<FallingItemAnimations, 15> kAnimationsByLevel = {
    kRocks, kRocks, kRocks, kRocks, kRocks, kRocks, kRocks, kRocks,
    kBones, kRocks, kRocks, kRocks, kRocks, kRocks, kBones,
};
constexpr FallingItemAnimations kAnimationsOfOtherLevels = kRocks;

constexpr s16 kFullScaleLayer = 31;
constexpr s16 kHalfScaleLayer = 12;

constexpr FixedPoint kHalfScale = FP_FromRaw(0x8000);
constexpr FixedPoint kFullScale = FP_FromInteger(1);

// The group's rumble: two sounds on their own periods, counted from the first item's making.
constexpr SoundEffect kSfxRumbleLong = static_cast<SoundEffect>(74);
constexpr u32 kRumbleLongPeriod = 87;
constexpr SoundEffect kSfxRumbleShort = static_cast<SoundEffect>(75);
constexpr u32 kRumbleShortPeriod = 25;
constexpr s16 kRumbleVolume = 45;
constexpr s16 kRumbleHalfScaleVolume = 20;

// The whistle: a far one as the drop starts, a near one when the item comes down to the hero.
constexpr SoundEffect kSfxWhistle = static_cast<SoundEffect>(23);
constexpr s16 kFarWhistleVolume = 50;
constexpr s16 kFarWhistleHalfScaleVolume = 25;
constexpr s32 kFarWhistlePitch = -2600;
constexpr s16 kNearWhistleVolume = 127;
constexpr s16 kNearWhistleHalfScaleVolume = 64;
constexpr s32 kNearWhistlePitch = -1300;
constexpr s32 kNearWhistleAboveHero = 120;

constexpr SoundEffect kSfxSmash = static_cast<SoundEffect>(62);
constexpr SoundEffect kSfxSmashLow = static_cast<SoundEffect>(47);
constexpr s16 kSmashLowVolume = 110;
constexpr s16 kSmashLowHalfScaleVolume = 55;
constexpr s32 kSmashLowPitch = -1536;

// The fall speeds up by 1.8 a step (scaled) until it reaches 20.
constexpr FixedPoint kFallAcceleration = FP_FromRaw(0x1CCCC);
constexpr FixedPoint kTopFallSpeed = FP_FromInteger(20);

// Floor lines of the full-size and the half-size plane.
constexpr u32 kFullScaleFloorMask = 1;
constexpr u32 kHalfScaleFloorMask = 16;

// The bones' level breaks them into sticks with a puff of fire; elsewhere rocks fly.
constexpr s16 kBonesLevel = 8;
constexpr u32 kStickPieces = 20;
constexpr u32 kRockPieces = 25;
constexpr s16 kPiecesSpeedShift = 13;
constexpr s32 kFireAnimId = 756;
constexpr s32 kFireAboveItem = 15;
constexpr FixedPoint kFireScale = FP_FromRaw(0xC000);
constexpr u8 kFireBlendMode = 1;

u32 Now()
{
    return sGnFrame_5C1B84;
}

// The frame counter wraps; a delay that has run out is one the counter has reached.
bool Reached(u32 timer)
{
    // The unsigned difference is read as signed, so the test holds across the wrap: with the timer
    // at 5 and the counter at 0xFFFFFFFE it gives -7, not yet reached, where a plain Now() >=
    // timer would already be true. This works for delays below half the counter's range, which an
    // s16 delay cannot exceed.
    return static_cast<s32>(Now() - timer) >= 0;
}

} // namespace

FallingItemAnimations FallingItemAnimationsOfLevel(s32 level)
{
    // The range is tested before the cast, since a negative level would become a huge index.
    if (level < 0 || level >= static_cast<s32>(kAnimationsByLevel.size()))
    {
        return kAnimationsOfOtherLevels;
    }
    return kAnimationsByLevel[static_cast<std::size_t>(level)];
}

void FallingItem::ctor_4272C0(Path_TLV* pTlv, s32 tlvInfo)
{
    const s16 switchId = ReadRecordField<s16>(pTlv, FallingItemRecord::kSwitchId);
    const u16 scale = ReadRecordField<u16>(pTlv, FallingItemRecord::kScale);
    const s16 fallDelay = ReadRecordField<s16>(pTlv, FallingItemRecord::kFallDelay);
    const s16 dropCount = ReadRecordField<s16>(pTlv, FallingItemRecord::kDropCount);
    const u16 resetSwitch = ReadRecordField<u16>(pTlv, FallingItemRecord::kResetSwitch);

    ctor_408240(0);
    SetType(MivoTypes::eFallingItem_48);
    mFlags.Set(kHitByThrowables);
    mTlvInfo = tlvInfo;

    Add_Resource_4DC130(ResourceManager::Resource_Anim, kExplosionResourceId);
    InitCommon(switchId, fallDelay, dropCount, static_cast<s16>(resetSwitch), scale == 1, false);

    mPosX = FP_FromInteger(pTlv->mTopLeft.x);
    // Y grows downwards, so a record at 300 under a camera at 240 is lifted to 240, while one at
    // 200 keeps its own height.
    mPosY = FP_FromInteger(pTlv->mTopLeft.y);
    // It starts at the top of the screen however low its record lies.
    if (pScreenManager_5BB5F4 && pScreenManager_5BB5F4->mCameraOffset &&
        FP_Greater(mPosY, pScreenManager_5BB5F4->mCameraOffset->y))
    {
        mPosY = pScreenManager_5BB5F4->mCameraOffset->y;
    }
    // The origin is the middle of the record's bottom edge, not the starting point: a record from
    // x 100 to 140 gives a start at 100 and an origin at 120. Smash tests this point to decide
    // whether the item comes back.
    mOriginX = FP_FromInteger((pTlv->mTopLeft.x + pTlv->mBottomRight.x) / 2);
    mOriginY = FP_FromInteger(pTlv->mBottomRight.y);
    StartWaiting();
}

void FallingItem::ctor_427560(s16 xpos, s16 ypos, s16 bBackground, s16 switchId, s16 fallDelay, s16 dropCount,
                              s16 resetSwitch)
{
    ctor_408240(0);
    SetType(MivoTypes::eFallingItem_48);
    mFlags.Set(kHitByThrowables);
    mTlvInfo = -1;

    // Switch 1 always reads on.
    InitCommon(switchId ? switchId : 1, fallDelay, dropCount, resetSwitch, bBackground == 1, true);

    mPosX = FP_FromInteger(xpos);
    mPosY = FP_FromInteger(ypos);
    // Start and origin are the same point here, so further drops depend on that very point being
    // in the current camera.
    mOriginX = mPosX;
    mOriginY = mPosY;
    StartWaiting();
}

// Has to come last in a constructor: mStartY copies the position as it stands, and Smash puts the
// item back at that height for each further drop.
void FallingItem::StartWaiting()
{
    mStartY = mPosY;
    mState = eWaitForSwitch_0;
    mSoundChannels = 0;

    // Later items leave the pointer alone and keep mFirstFrame at 0, which is not read for them.
    if (!pPrimaryFallingItem_5BC208)
    {
        pPrimaryFallingItem_5BC208 = this;
        mFirstFrame = Now();
    }
    AddShadow();
}

// Sets mScale and mSpriteScale as a pair: 0 with a half, 1 with one. Volumes and floor lines are
// chosen by mScale, while speed, debris size and the plane test use mSpriteScale, so changing one
// alone would let an item fall at one plane's speed onto the other plane's floor.
void FallingItem::InitCommon(s16 switchId, s16 fallDelay, s16 dropCount, s16 resetSwitch, bool background,
                             bool fixedLayer)
{
    const FlatAnimRecord rec = AnimRec_Mivo(FallingItemAnimationsOfLevel(gMap_5C3030.currentLevel).resting);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, rec.mResourceId);
    Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, ppRes, 1, 1);

    mSwitchId = switchId;
    if (background)
    {
        mSpriteScale = kHalfScale;
        mScale = 0;
        // An item made by code keeps layer 31 even at half size; one from a record goes to layer
        // 12.
        mAnimation.mRenderLayer = fixedLayer ? kFullScaleLayer : kHalfScaleLayer;
    }
    else
    {
        mSpriteScale = kFullScale;
        mScale = 1;
        mAnimation.mRenderLayer = kFullScaleLayer;
    }
    mFallDelay = fallDelay;
    mDropCount = dropCount;
    mDropsLeft = dropCount;
    mHitObstacle = 0;
    mResetSwitch = resetSwitch;
    mWhistlePending = 1;
}

void FallingItem::dtor_427EB0()
{
    // The role is not handed to an item that already exists: StartWaiting gives it to the next one
    // made, and the rumble is silent until then.
    if (pPrimaryFallingItem_5BC208 == this)
    {
        pPrimaryFallingItem_5BC208 = nullptr;
    }
    // An item of code's own names no record of the level: nothing changes.
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, 0);
}

void FallingItem::ShowAnimation(bool falling)
{
    // An animation that could not be set up has nothing to switch.
    if (mFlags.Get(kListAddFailed))
    {
        return;
    }
    const FallingItemAnimations anims = FallingItemAnimationsOfLevel(gMap_5C3030.currentLevel);
    mAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(falling ? anims.falling : anims.resting).mFrameTableOffset,
                                         nullptr);
}

void FallingItem::vUpdate_427780()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        // This only marks the item; the rest of the update still runs.
        mFlags.Set(kDead);
    }

    if (pPrimaryFallingItem_5BC208 == this)
    {
        // For an item made at frame 1000 the short rumble comes at 1025, 1050 and so on, and the
        // long one at 1087 and 1174.
        const u32 since = Now() - mFirstFrame;
        const s16 volume = mScale == 1 ? kRumbleVolume : kRumbleHalfScaleVolume;
        if (since % kRumbleLongPeriod == 0)
        {
            SFX_Play_46FA90(kSfxRumbleLong, volume, kFullScale);
        }
        if (since % kRumbleShortPeriod == 0)
        {
            SFX_Play_46FA90(kSfxRumbleShort, volume, kFullScale);
        }
    }

    switch (mState)
    {
        case eWaitForSwitch_0:
            if (mSwitchId && SwitchStates_Get_466020(static_cast<u16>(mSwitchId)))
            {
                // Thrown things stop counting as hits from here until Smash puts the item back to
                // rest.
                mFlags.Clear(kHitByThrowables);
                mState = eDelayBeforeDrop_2;
                mVelocityX = FixedPoint{};
                mVelocityY = FixedPoint{};
                ShowAnimation(true);
                // The delay is sign-extended, so a negative one lies in the past and ends at the
                // next update. With a delay of 0 the item whistles in the next update and first
                // moves in the one after.
                mTimer = Now() + static_cast<u32>(static_cast<s32>(mFallDelay));
            }
            break;

        case eDelayBeforeDrop_2:
            if (Reached(mTimer))
            {
                mState = eFalling_3;
                mWhistlePending = 1;
                // The channels are kept so that Smash can cut this whistle off. Those of the near
                // whistle are not kept.
                mSoundChannels = static_cast<u32>(
                    SFX_Play_46FBA0(kSfxWhistle, mScale == 1 ? kFarWhistleVolume : kFarWhistleHalfScaleVolume,
                                    kFarWhistlePitch, kFullScale));
            }
            break;

        case eFalling_3:
            FallingStep();
            break;

        case eSmashed_4:
            Smash();
            break;

        default:
            break;
    }
}

void FallingItem::FallingStep()
{
    // With the hero at y 400 the near whistle sounds once the item's y is 280 or more, once per
    // fall.
    if (mWhistlePending &&
        FP_GreaterEqual(mPosY, FP_Subtract(sActiveHero_5C1B68->mPosY, FP_FromInteger(kNearWhistleAboveHero))))
    {
        mWhistlePending = 0;
        SFX_Play_46FBA0(kSfxWhistle, mScale == 1 ? kNearWhistleVolume : kNearWhistleHalfScaleVolume,
                        kNearWhistlePitch, kFullScale);
    }

    // Must run before the obstacle tests below, as it may set mHitObstacle for this same step.
    DamageHitItems_427F40();

    // The speed is tested before the addition, so it ends a little above 20: at full size eleven
    // steps give about 19.8 and the twelfth 21.6; at half size, gaining 0.9 a step, it ends near
    // 20.7.
    if (FP_Less(mVelocityY, kTopFallSpeed))
    {
        mVelocityY = FP_Add(mVelocityY, FP_Multiply(mSpriteScale, kFallAcceleration));
    }

    PathLine* line = nullptr;
    FixedPoint hitX;
    FixedPoint hitY;
    // The ray covers the whole distance of this step, so a fast item cannot jump over a thin floor
    // line. Without a collision map there is no hit and the item falls on.
    const s32 hit = sCollisions_DArray_5C1128 &&
                    sCollisions_DArray_5C1128->Raycast_417A60(mPosX, mPosY, mPosX, FP_Add(mPosY, mVelocityY), &line,
                                                              &hitX, &hitY,
                                                              mScale == 1 ? kFullScaleFloorMask : kHalfScaleFloorMask);
    if (hit == 1)
    {
        // An obstacle outranks the floor: the item then smashes at its present height instead of
        // being moved down to the line.
        if (!mHitObstacle)
        {
            mPosY = hitY;
        }
    }
    else if (!mHitObstacle)
    {
        mPosY = FP_Add(mPosY, mVelocityY);
        return;
    }
    Land();
}

// Shows the impact at once; the noise, the switch and the choice between another drop and the end
// wait for Smash in the next update.
void FallingItem::Land()
{
    // If this stayed set, the next drop would land on its first step.
    mHitObstacle = 0;
    mState = eSmashed_4;

    if (auto* shake = mivo_new<ScreenShake>())
    {
        shake->ctor_4ACF70(0, FP_Equal(mSpriteScale, kHalfScale) ? 1 : 0);
    }

    if (gMap_5C3030.currentLevel == kBonesLevel)
    {
        if (auto* burst = mivo_new<ParticleBurst>())
        {
            burst->ctor_41CF50(mPosX, mPosY, kStickPieces, mSpriteScale, BurstType::eSticks_1, kPiecesSpeedShift);
        }
        const FlatAnimRecord fire = AnimRec_Mivo(kFireAnimId);
        u8** ppFire = ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim,
                                                               static_cast<u32>(fire.mResourceId), 0, 0);
        // The fire is left out when its resource is not loaded; the sticks fly all the same.
        if (ppFire)
        {
            if (auto* particle = mivo_new<Particle>())
            {
                // The puff sits 15 above a full-size item and 7.5 above a half-size one.
                const FixedPoint y =
                    FP_Subtract(mPosY, FP_Multiply(FP_FromInteger(kFireAboveItem), mSpriteScale));
                particle->ctor_4CC4C0(mPosX, y, fire.mFrameTableOffset, fire.mMaxW, fire.mMaxH, ppFire);
                particle->mAnimation.mBlendMode = kFireBlendMode;
                // Three quarters of the item's own scale, so 0.375 for a half-size item.
                particle->mSpriteScale = FP_Multiply(mSpriteScale, kFireScale);
            }
        }
    }
    else if (auto* burst = mivo_new<ParticleBurst>())
    {
        burst->ctor_41CF50(mPosX, mPosY, kRockPieces, mSpriteScale, BurstType::eRocks_0, kPiecesSpeedShift);
    }
}

void FallingItem::Smash()
{
    if (mSoundChannels)
    {
        SND_Stop_Channels_Mask_4CA810(mSoundChannels);
        mSoundChannels = 0;
    }

    Event_Broadcast_422BC0(kEventLoudNoise, this);
    SFX_Play_46FA90(kSfxSmash, 0, mSpriteScale);
    SFX_Play_46FBA0(kSfxSmashLow, mScale == 1 ? kSmashLowVolume : kSmashLowHalfScaleVolume, kSmashLowPitch,
                    kFullScale);

    // When the switch is left on, an item with drops left starts its next delay as soon as it is
    // waiting again.
    if (mSwitchId && mResetSwitch == 1)
    {
        SwitchStates_Do_Operation_465F00(mSwitchId, SwitchOp::eSetFalse_1);
    }

    // A drop count of 3 leaves 2, 1 and 0 after the smashes, so the item falls three times. For
    // endless items the remainder is counted but ignored.
    --mDropsLeft;
    if ((mDropCount <= 0 || mDropsLeft > 0) &&
        gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mOriginX, mOriginY, 0))
    {
        ShowAnimation(false);
        mFlags.Set(kHitByThrowables);
        mVelocityX = FixedPoint{};
        mVelocityY = FixedPoint{};
        // Only the height needs restoring, because a fall never changes x.
        mPosY = mStartY;
        mState = eWaitForSwitch_0;
    }
    else
    {
        mFlags.Set(kDead);
    }
}

void FallingItem::DamageHitItems_427F40()
{
    // In these rectangles w and h hold the right and bottom edges, not sizes.
    PSX_RECT mine{};
    vGetBoundingRect(&mine, 1);

    // By index, the list read afresh each time: a victim may add objects as it is hurt (a hero
    // scatters what he carries), which may move the list's storage.
    for (s32 i = 0; gBaseGameObject_list_BB47C4 && i < gBaseGameObject_list_BB47C4->Size(); ++i)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (!obj)
        {
            break;
        }
        if (obj == this)
        {
            continue;
        }
        const MivoTypes type = obj->Type();
        const bool living = obj->mFlags.Get(kIsZaduzObject);
        // A drill is let in without the living flag, a mine car is not.
        if (!living && !(type == MivoTypes::eDrill_30 && obj->mFlags.Get(kIsAnimatedObject)))
        {
            continue;
        }
        auto* other = static_cast<BaseAnimatedWithPhysicsGameObject*>(obj);

        PSX_RECT theirs{};
        other->vGetBoundingRect(&theirs, 1);
        if (!FP_Equal(mSpriteScale, other->mSpriteScale))
        {
            continue;
        }

        const bool obstacle = type == MivoTypes::eDrill_30 || type == MivoTypes::eMineCar_89;
        if (obstacle)
        {
            // Their frames are drawn away from their positions.
            theirs.x = static_cast<s16>(theirs.x + other->mDrawOffsetX);
            // The right and bottom edges move along with the left and top ones, since they are
            // coordinates too.
            theirs.w = static_cast<s16>(theirs.w + other->mDrawOffsetX);
            theirs.y = static_cast<s16>(theirs.y + other->mDrawOffsetY);
            theirs.h = static_cast<s16>(theirs.h + other->mDrawOffsetY);
        }
        if (!BoundingRectsOverlap(mine, theirs))
        {
            continue;
        }
        if (obstacle)
        {
            // The loop goes on, so living things later in the list are still hurt in the step that
            // ends the fall.
            mHitObstacle = 1;
            continue;
        }
        // A web-spinner hanging beside the item is only brushed.
        if (type == MivoTypes::eSpindrel_96)
        {
            const s32 x = FP_GetExponent(other->mPosX);
            // With the item's box from 100 to 130, one at x 135 is spared even though the boxes
            // overlap.
            if (x < mine.x || x > mine.w)
            {
                continue;
            }
        }
        // The cast holds because whatever arrives here carries the living flag: drills, the one
        // exception, left through the obstacle branch. A victim overlapped for several steps gets
        // this call in each of them.
        static_cast<BaseZaduzGameObject*>(other)->vTakeDamage(this);
    }
}

void FallingItem::vScreenChanged_428180()
{
    const bool samePath =
        gMap_5C3030.nextLevel == gMap_5C3030.currentLevel && gMap_5C3030.nextPath == gMap_5C3030.currentPath;
    // A fall in progress outlasts a camera change within the path; in the other states the item
    // goes even then.
    if (mState != eFalling_3 || !samePath)
    {
        mFlags.Set(kDead);
    }
}
