/*
 * Runs a drill that rests, drives out along its record, hurts what it touches and drives back. The
 * central value is mOffset, the distance left to the far end: vUpdate_420C50 lowers it on the way
 * out and raises it on the way back, and PlaceFromOffset turns it into a position when the drill
 * is drawn. The rest timer and the switch decide when a run starts. A quicksave keeps the timer,
 * the state and the offset, and loading builds the drill from its record before putting those
 * three back.
 */
#include "Mechanisms/Drill.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/ByteReader.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/Blood.hpp"
#include "Effects/Shadow.hpp"
#include "Effects/Spark.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Map.hpp"
#include "Map/ObjectFactoryFiles.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Math/Math.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr s32 kAnimSidewaysResting = 668;
constexpr s32 kAnimSidewaysRunning = 669;
constexpr s32 kAnimDownwardResting = 670;
constexpr s32 kAnimDownwardRunning = 671;

constexpr s32 kJexBlowResourceId = 25;
constexpr s32 kDogBlowResourceId = 576;

constexpr s16 kFullScaleLayer = 24;
constexpr s16 kHalfScaleLayer = 5;

// The far end lies this far inside the record's rectangle for the sideways drills.
constexpr s32 kFarEndInset = 12;

// A speed field of this value stands for a fifth of a unit per update.
constexpr s16 kFifthOfAUnitCode = 250;

const TintEntry kTintTable[] = {
    {1, 127, 127, 127},  {2, 137, 137, 137},  {3, 127, 127, 127},  {4, 127, 127, 127},  {5, 127, 127, 127},
    {6, 127, 127, 127},  {7, 127, 127, 127},  {8, 127, 127, 127},  {9, 127, 127, 127},  {10, 127, 127, 127},
    {11, 127, 127, 127}, {12, 127, 127, 127}, {13, 127, 127, 127}, {14, 127, 127, 127}, {-1, 127, 127, 127},
};

constexpr SoundEffect kSfxDrilling = static_cast<SoundEffect>(97);
constexpr s16 kDrillingVolume = 25;
constexpr SoundEffect kSfxEndOfRun = static_cast<SoundEffect>(99);
constexpr s16 kEndOfRunVolume = 50;
constexpr SoundEffect kSfxCut = static_cast<SoundEffect>(99);
constexpr s32 kCutPitch = -500;
constexpr SoundEffect kSfxSplat = static_cast<SoundEffect>(64);
constexpr s32 kSplatLowPitch = -700;
constexpr s16 kHurtVolume = 127;

// The hero pulling himself up out of the camera is out of the drill's reach.
constexpr s16 kJexOffScreenHoistMotion = 68;

// The top of a downward drill's box is not its cutting part.
constexpr s16 kDownwardBoxTopCut = 16;
// A target's x may lie this far outside the drill's box.
constexpr s32 kReachBeyondBox = 3;
constexpr s32 kBloodAboveBoxBottom = 10;
constexpr s32 kBloodSpeed = 5;
constexpr s16 kBloodDrops = 50;

constexpr s16 kSparkChanceTop = 6; // one draw in seven makes sparks
constexpr u8 kSparksPerBurst = 6;
constexpr s16 kSparkMinAngle = 50;
constexpr s16 kSparkMaxAngle = 205;

// A field of 250 cannot mean a speed of 250: it gives 0.2, while 5 gives 5 and a negative field
// stays negative.
FixedPoint SpeedOfField(s16 value)
{
    return value == kFifthOfAUnitCode ? FP_FromDouble(0.2) : FP_FromInteger(value);
}

// The whole units of a speed field's size, whichever way it runs.
s32 WholeUnitsOfSpeedField(s16 value)
{
    return value == kFifthOfAUnitCode ? 0 : std::abs(static_cast<s32>(value));
}

// A run's length in whole units for a drill of the direction; 0 for a direction of no known kind.
s16 TravelOfRecord(const Path_TLV& r, s16 direction)
{
    // A record from y 100 to y 180 gives 80. The result is negative if the corners are swapped,
    // which the range check on loading allows for.
    switch (direction)
    {
        case Drill::eDown_0:
            return static_cast<s16>(r.mBottomRight.y - r.mTopLeft.y);
        case Drill::eLeft_1:
        case Drill::eRight_2:
            return static_cast<s16>(r.mBottomRight.x - r.mTopLeft.x);
        default:
            return 0;
    }
}

s32 Now()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

s32 FramesFromNow(s32 frames)
{
    // Added as unsigned, so the sum wraps at the top of the range instead of overflowing a signed
    // value.
    return static_cast<s32>(sGnFrame_5C1B84 + static_cast<u32>(frames));
}

bool TimerExpired(s32 timer)
{
    // Strictly less: a pause of 10 set at frame 500 gives 510, which has not expired at frame 510
    // but has at 511.
    return timer < Now();
}

} // namespace

// Reads the record, then fills in the flags, far end, travel and offset in that order, because
// PlaceFromOffset and ShowRunning depend on them. CreateFromSaveState_421600 runs this too, then
// overwrites the timer, state and offset.
void Drill::ctor_4200D0(Path_TLV* pTlv, s32 tlvInfo)
{
    const s16 scale = ReadRecordField<s16>(pTlv, DrillRecord::kScale);
    const s16 onPauseMin = ReadRecordField<s16>(pTlv, DrillRecord::kOnPauseMin);
    const s16 onPauseMax = ReadRecordField<s16>(pTlv, DrillRecord::kOnPauseMax);
    const u16 switchId = ReadRecordField<u16>(pTlv, DrillRecord::kSwitchId);
    const s16 behaviour = ReadRecordField<s16>(pTlv, DrillRecord::kBehaviour);
    const s16 onSpeed = ReadRecordField<s16>(pTlv, DrillRecord::kOnSpeed);
    const s16 startState = ReadRecordField<s16>(pTlv, DrillRecord::kStartState);
    const s16 offSpeed = ReadRecordField<s16>(pTlv, DrillRecord::kOffSpeed);
    const s16 offPauseMin = ReadRecordField<s16>(pTlv, DrillRecord::kOffPauseMin);
    const s16 offPauseMax = ReadRecordField<s16>(pTlv, DrillRecord::kOffPauseMax);
    const s16 startAtFarEnd = ReadRecordField<s16>(pTlv, DrillRecord::kStartAtFarEnd);
    const s16 direction = ReadRecordField<s16>(pTlv, DrillRecord::kDirection);

    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    SetType(MivoTypes::eDrill_30);

    const FlatAnimRecord rec = AnimRec_Mivo(kAnimDownwardResting);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, kAnimResourceId);
    Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, ppRes, 1, 1);
    mAnimation.mAnimFlags |= AnimationBase::eBit15_SemiTrans;
    mAnimation.mBlendMode = 0;
    SetTint_425600(kTintTable, static_cast<LevelIds>(gMap_5C3030.currentLevel));

    mDrillFlags &= static_cast<u16>(~(kSwitchOnAtConstruction | kResetsSwitch | kOffRun));
    if (startState == 1)
    {
        mDrillFlags &= static_cast<u16>(~kRunsWhileSwitchOn);
    }
    else
    {
        mDrillFlags |= kRunsWhileSwitchOn;
    }
    mSwitchId = switchId;
    if (SwitchStates_Get_466020(mSwitchId) && (mDrillFlags & kRunsWhileSwitchOn))
    {
        mDrillFlags |= kSwitchOnAtConstruction;
    }

    // Here 0 is full size and every other value half, so a 2 is half size, where the door blocker
    // would take it as full.
    if (scale == 0)
    {
        mSpriteScale = FP_FromInteger(1);
        mAnimation.mRenderLayer = kFullScaleLayer;
        mScale = 1;
    }
    else
    {
        mSpriteScale = FP_FromDouble(0.5);
        mAnimation.mRenderLayer = kHalfScaleLayer;
        mScale = 0;
    }

    mDirection = direction;
    if (startAtFarEnd == 1)
    {
        mDrillFlags |= kStartsAtFarEnd;
    }

    const Path_TLV& r = *pTlv;
    switch (mDirection)
    {
        case eDown_0:
            mFarEndX = FP_FromInteger(r.mTopLeft.x + kFarEndInset);
            mFarEndY = FP_FromInteger(r.mBottomRight.y);
            break;
        case eLeft_1:
            mFarEndX = FP_FromInteger(r.mTopLeft.x + kFarEndInset);
            mFarEndY = FP_FromInteger(r.mBottomRight.y);
            break;
        case eRight_2:
            mFarEndX = FP_FromInteger(r.mBottomRight.x - kFarEndInset);
            mFarEndY = FP_FromInteger(r.mBottomRight.y);
            mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
            break;
        default:
            // No known way to drill: it stays where it was made and is never drawn.
            break;
    }
    // For sideways drills the travel is the full width although the far end is inset by 12. A left
    // drill in a record from x 100 to 200 reaches 112 and rests at 212.
    mTravel = TravelOfRecord(r, mDirection);
    // The offset is the distance left to the far end. A drill starting there has 0, so its first
    // driving update already turns it back: at speed 7 it goes to -7.
    mOffset = (mDrillFlags & kStartsAtFarEnd) ? FixedPoint{} : FP_FromInteger(mTravel);
    PlaceFromOffset();
    ShowRunning((mDrillFlags & kSwitchOnAtConstruction) != 0);

    mOnPauseMin = onPauseMin;
    mOnPauseMax = onPauseMax;
    // Behaviour 1 ties the runs to the switch; 2 also turns the switch back after each run. With
    // another value the timer alone starts runs.
    if (behaviour == 1)
    {
        mDrillFlags |= kTiedToSwitch;
    }
    else if (behaviour == 2)
    {
        mDrillFlags |= kTiedToSwitch | kResetsSwitch;
    }
    mOnSpeed = SpeedOfField(onSpeed);
    mOffSpeed = SpeedOfField(offSpeed);
    mRunSpeed = mOnSpeed;
    mOffPauseMin = offPauseMin;
    mOffPauseMax = offPauseMax;

    mRestTimer = 0;
    mState = eResting_0;
    mTlvInfo = tlvInfo;
    mSoundChannels = 0;
    if (Shadow* shadow = mivo_new<Shadow>())
    {
        shadow->ctor_4AC990();
        mShadow = shadow;
    }
    Add_Resource_4DC130(ResourceManager::Resource_Anim, kJexBlowResourceId);
}

void Drill::dtor_420B60()
{
    StopDrillSound();
    // The byte is 1 just for a tied drill whose switch disagrees, such as a switch that is off for
    // a drill that runs while it is on.
    const s16 stateByte = ((mDrillFlags & kTiedToSwitch) && !SwitchAgrees()) ? 1 : 0;
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), stateByte, 0, 0);
}

bool Drill::SwitchAgrees() const
{
    return (SwitchStates_Get_466020(mSwitchId) != 0) == ((mDrillFlags & kRunsWhileSwitchOn) != 0);
}

// With the far end at y 180, an offset of 80 puts a downward drill at 100 and an offset of 0 at
// 180. False tells vRender_4213D0 not to draw a drill of unknown direction.
bool Drill::PlaceFromOffset()
{
    switch (mDirection)
    {
        case eDown_0:
            mPosX = mFarEndX;
            mPosY = FP_Subtract(mFarEndY, mOffset);
            return true;
        case eLeft_1:
            mPosX = FP_Add(mFarEndX, mOffset);
            mPosY = mFarEndY;
            return true;
        case eRight_2:
            mPosX = FP_Subtract(mFarEndX, mOffset);
            mPosY = mFarEndY;
            return true;
        default:
            return false;
    }
}

void Drill::ShowRunning(bool running)
{
    // An animation that could not be set up has nothing to switch.
    if (mFlags.Get(kListAddFailed))
    {
        return;
    }
    s32 animId = 0;
    if (mDirection == eDown_0)
    {
        animId = running ? kAnimDownwardRunning : kAnimDownwardResting;
    }
    else
    {
        animId = running ? kAnimSidewaysRunning : kAnimSidewaysResting;
    }
    mAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(animId).mFrameTableOffset, nullptr);
}

void Drill::PlayDrillSoundIfSilent(CameraPos direction)
{
    // A nonzero mask counts as playing, so the sound is not started again each update. After
    // vStopAudio_4215C0, or in a drill restored in mid-run, the mask is 0 and the next driving
    // update starts the sound.
    if (!mSoundChannels)
    {
        mSoundChannels = static_cast<u32>(SFX_Play_46FC20(kSfxDrilling, kDrillingVolume, direction, FP_FromInteger(1)));
    }
}

void Drill::StopDrillSound()
{
    if (mSoundChannels)
    {
        SND_Stop_Channels_Mask_4CA810(mSoundChannels);
        mSoundChannels = 0;
    }
}

void Drill::StartRun(bool offRun, CameraPos direction)
{
    mState = eDrivingOut_1;
    ShowRunning(true);
    if (offRun)
    {
        if (mDirection == eRight_2)
        {
            mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        }
        // The flag stays set for the whole run, because the end of the run needs it to choose the
        // pause.
        mDrillFlags |= kOffRun;
        mRunSpeed = mOffSpeed;
    }
    else
    {
        mDrillFlags &= static_cast<u16>(~kOffRun);
        mRunSpeed = mOnSpeed;
    }
    // The mask can be overwritten without a stop: runs start from rest, and the constructor and
    // the end of a run both leave it at 0.
    mSoundChannels = static_cast<u32>(SFX_Play_46FC20(kSfxDrilling, kDrillingVolume, direction, FP_FromInteger(1)));
}

void Drill::vUpdate_420C50()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }

    const CameraPos direction = gMap_5C3030.GetDirection_4811A0(mLevelId, mPathId, mPosX, mPosY);
    const FixedPoint soundScale = FP_FromInteger(1);

    switch (mState)
    {
        case eResting_0:
        {
            const bool tied = (mDrillFlags & kTiedToSwitch) != 0;
            // An untied drill waits for the timer alone. With kResetsSwitch the timer is ignored
            // and the switch alone decides; a drill tied without that flag needs both.
            if ((TimerExpired(mRestTimer) || (mDrillFlags & kResetsSwitch)) && (!tied || SwitchAgrees()))
            {
                StartRun(false, direction);
            }
            else if (tied && !(mDrillFlags & kResetsSwitch) && FP_GetExponent(mOffSpeed) > 0 &&
                     TimerExpired(mRestTimer))
            {
                // Reached when a tied drill's pause is over but the switch disagrees. The off
                // speed must have at least one whole unit, so a field of 250, which means 0.2,
                // gives no off runs.
                StartRun(true, direction);
            }
            break;
        }

        case eDrivingOut_1:
            PlayDrillSoundIfSilent(direction);
            // Damage is dealt before the move, at the position of the last placement; the new
            // mOffset reaches mPosX and mPosY in vRender_4213D0.
            DamageTouchingObjects_421060();
            mOffset = FP_Subtract(mOffset, mRunSpeed);
            // The overshoot is kept: from 3 at speed 5 the offset becomes -2, and the way back
            // starts there.
            if (FP_LessEqual(mOffset, FixedPoint{}))
            {
                mState = eDrivingBack_2;
                SFX_Play_46FC20(kSfxEndOfRun, kEndOfRunVolume, direction, soundScale);
            }
            // Comes after the turn, so the sparks are shifted by the new state.
            EmitSparks_4206D0();
            break;

        case eDrivingBack_2:
            PlayDrillSoundIfSilent(direction);
            DamageTouchingObjects_421060();
            mOffset = FP_Add(mOffset, mRunSpeed);
            // A drill with travel 80 that started at the far end with speed 7 goes from -7 up to
            // 84 and rests there, since the offset is not cut to the travel.
            if (FP_GreaterEqual(mOffset, FP_FromInteger(mTravel)))
            {
                StopDrillSound();
                mState = eResting_0;
                SFX_Play_46FC20(kSfxEndOfRun, kEndOfRunVolume, direction, soundScale);
                const bool offRun = (mDrillFlags & kOffRun) != 0;
                const s16 pause = offRun ? Math_RandomRange_496AB0(mOffPauseMin, mOffPauseMax)
                                         : Math_RandomRange_496AB0(mOnPauseMin, mOnPauseMax);
                mRestTimer = FramesFromNow(pause);
                ShowRunning(false);
                // Such a drill ignores its timer at rest, so turning the switch back is what holds
                // it there until the switch changes again.
                if (mDrillFlags & kResetsSwitch)
                {
                    // The value at which it does not run, so that the next change runs it again.
                    SwitchStates_Set_465FF0(mSwitchId, (mDrillFlags & kRunsWhileSwitchOn) ? 0 : 1);
                }
            }
            EmitSparks_4206D0();
            break;

        default:
            break;
    }
}

// Hurts at most one object per call, the first in the list that passes the tests. Returns 1 if one
// was touched, even if it took no damage.
s16 Drill::DamageTouchingObjects_421060()
{
    PSX_RECT drillRect{};
    vGetBoundingRect(&drillRect, 1);
    if (mDirection == eDown_0)
    {
        // The box is used as edges: x and y are left and top, w and h right and bottom. Adding 16
        // to y trims the top and leaves the bottom where it was.
        drillRect.y = static_cast<s16>(drillRect.y + kDownwardBoxTopCut);
    }

    const DynamicArrayT<BaseGameObject>* living = gBaseZaduzGameObjects_5C1B7C;
    BaseZaduzGameObject* target = nullptr;
    for (s32 i = 0; living && i < living->Size(); ++i)
    {
        BaseGameObject* obj = living->ItemAt(i);
        if (!obj)
        {
            break;
        }
        auto* candidate = static_cast<BaseZaduzGameObject*>(obj);
        const MivoTypes type = candidate->Type();
        if (!(candidate->mLivingFlags & BaseZaduzGameObject::kCanSetOffExplosives) &&
            type != MivoTypes::eFallingItem_48)
        {
            continue;
        }
        if (!candidate->mFlags.Get(kDrawable) || type == MivoTypes::eMeat_84 || type == MivoTypes::eEvilFart_45)
        {
            continue;
        }
        if (type == MivoTypes::eJex_69 && candidate->mCurrentMotion == kJexOffScreenHoistMotion)
        {
            continue;
        }
        // Objects at the other scale are out of reach even if the boxes overlap. Those with no
        // health left are passed over, so that the search can go on to one still alive.
        if (candidate->mScale != mScale || !FP_Greater(candidate->mHealth, FixedPoint{}))
        {
            continue;
        }
        // x before the box: it is the cheaper test.
        const FixedPoint x = candidate->mPosX;
        // For a box from 100 to 120, an x from 97 to 123 passes.
        if (FP_Less(FP_Add(x, FP_FromInteger(kReachBeyondBox)), FP_FromInteger(drillRect.x)) ||
            FP_Greater(FP_Subtract(x, FP_FromInteger(kReachBeyondBox)), FP_FromInteger(drillRect.w)))
        {
            continue;
        }
        PSX_RECT rect{};
        candidate->vGetBoundingRect(&rect, 1);
        if (!BoundingRectsOverlap(drillRect, rect))
        {
            continue;
        }
        target = candidate;
        break;
    }

    if (!target)
    {
        return 0;
    }
    if (!target->vTakeDamage(this))
    {
        return 1;
    }

    const FixedPoint bloodX = target->mPosX;
    const FixedPoint bloodY = FP_FromInteger(drillRect.h - kBloodAboveBoxBottom);
    for (const s32 xSpeed : {-kBloodSpeed, 0, kBloodSpeed})
    {
        if (Blood* blood = mivo_new<Blood>())
        {
            blood->ctor_40F0B0(bloodX, bloodY, FP_FromInteger(xSpeed), FP_FromInteger(kBloodSpeed), mSpriteScale,
                               kBloodDrops);
        }
    }
    SFX_Play_46FBA0(kSfxCut, kHurtVolume, kCutPitch, FP_FromInteger(1));
    SFX_Play_46FA90(kSfxSplat, kHurtVolume, FP_FromInteger(1));
    SFX_Play_46FBA0(kSfxSplat, kHurtVolume, kSplatLowPitch, FP_FromInteger(1));
    return 1;
}

void Drill::EmitSparks_4206D0()
{
    if (!gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 0))
    {
        return;
    }

    FixedPoint shift;
    if (mState == eDrivingOut_1)
    {
        // Running out at speed 5 the shift is -3, and running back at 5 it is 5. Just after a run
        // has ended the state is resting and the shift stays 0.
        shift = FP_FromInteger(-FP_GetExponent(FP_Subtract(mRunSpeed, FP_FromInteger(2))));
    }
    else if (mState == eDrivingBack_2)
    {
        shift = FP_FromInteger(FP_GetExponent(mRunSpeed));
    }

    const s16 chance = Math_RandomRange_496AB0(0, kSparkChanceTop);
    if (chance != 0)
    {
        return;
    }

    const FixedPoint s = mSpriteScale;
    const auto scaled = [s](s32 units) { return FP_Multiply(FP_FromInteger(units), s); };
    FP_Point first{};
    FP_Point second{};
    switch (mDirection)
    {
        case eDown_0:
            // At full scale, with y 200 and a shift of -3, the sparks appear at 200 - 22 + 3 = 181
            // and 200 + 4 + 3 = 207. The shift follows the drill's motion and is not scaled.
            first = {mPosX, FP_Subtract(FP_Subtract(mPosY, scaled(22)), shift)};
            second = {mPosX, FP_Subtract(FP_Add(mPosY, scaled(4)), shift)};
            break;
        case eLeft_1:
            first = {FP_Add(FP_Subtract(mPosX, scaled(17)), shift), FP_Subtract(mPosY, scaled(12))};
            second = {FP_Add(FP_Add(mPosX, scaled(17)), shift), FP_Subtract(mPosY, scaled(12))};
            break;
        case eRight_2:
            first = {FP_Subtract(FP_Add(mPosX, scaled(17)), shift), FP_Subtract(mPosY, scaled(12))};
            second = {FP_Subtract(FP_Subtract(mPosX, scaled(17)), shift), FP_Subtract(mPosY, scaled(12))};
            break;
        default:
            return;
    }
    for (const FP_Point& at : {first, second})
    {
        if (Spark* spark = mivo_new<Spark>())
        {
            spark->ctor_4CBBB0(at.x, at.y, s, kSparksPerBurst, kSparkMinAngle, kSparkMaxAngle, SparkType::eFlash_0);
        }
    }
}

void Drill::vRender_4213D0(PrimHeader** ppOt)
{
    // Tested with the position of the last placement, before PlaceFromOffset moves the drill.
    if (!gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 0))
    {
        return;
    }
    if (PlaceFromOffset())
    {
        Render_424B90(ppOt);
    }
}

void Drill::vScreenChanged_4214B0()
{
    StopDrillSound();
    // Built again from its record when its camera is entered again.
    mFlags.Set(kDead);
}

void Drill::vStopAudio_4215C0()
{
    StopDrillSound();
}

s32 Drill::vGetSaveState_4217B0(u8* pBuffer)
{
    const s16 type = static_cast<s16>(MivoTypes::eDrill_30);
    // Whole units alone are saved: an offset of 7.6 comes back as 7.
    const s16 offset = static_cast<s16>(FP_GetExponent(mOffset));
    std::memcpy(pBuffer + DrillSave::kType, &type, sizeof(type));
    std::memcpy(pBuffer + DrillSave::kTlvInfo, &mTlvInfo, sizeof(mTlvInfo));
    std::memcpy(pBuffer + DrillSave::kRestTimer, &mRestTimer, sizeof(mRestTimer));
    std::memcpy(pBuffer + DrillSave::kState, &mState, sizeof(mState));
    std::memcpy(pBuffer + DrillSave::kOffset, &offset, sizeof(offset));
    return kSaveStateSize;
}

// Checks the length, state, record and offset first, then loads the art, then builds. Each return
// gives the same size, whether or not a drill was built.
s32 Drill::CreateFromSaveState_421600(const u8* pBuffer, std::size_t bytesLeft)
{
    ByteReader in(pBuffer, bytesLeft);
    if (!in.Has(kSaveStateSize))
    {
        Quicksave_RecordFault("Drill", "length", 0, std::to_string(in.Remaining()) + " bytes", "needs 20");
    }
    in.Seek(DrillSave::kTlvInfo);
    // Read one after another from a single seek, so the save layout must keep these four fields
    // adjacent and in this order.
    const u32 tlvInfo = in.U32();
    const s32 restTimer = in.S32();
    const s16 state = in.S16();
    const s16 offset = in.S16();
    if (state < eResting_0 || state > eDrivingBack_2)
    {
        Quicksave_RecordFault("Drill", "state", DrillSave::kState, std::to_string(state), "not 0 to 2");
    }

    Path_TLV* tlv = Quicksave_RecordFromReference(tlvInfo, TlvTypes::Drill_90, "Drill", "record (offset 8)");
    if (!tlv)
    {
        return kSaveStateSize;
    }
    // The offset is checked against the record before anything is built. A run overshoots either
    // end by less than a step before it turns.
    const s16 direction = ReadRecordField<s16>(tlv, DrillRecord::kDirection);
    const s32 travel = TravelOfRecord(*tlv, direction);
    const s32 onStep = WholeUnitsOfSpeedField(ReadRecordField<s16>(tlv, DrillRecord::kOnSpeed));
    const s32 offStep = WholeUnitsOfSpeedField(ReadRecordField<s16>(tlv, DrillRecord::kOffSpeed));
    // The added 1 leaves room for a speed of a fifth of a unit. With travel 80 and speeds 7 and 3
    // the step is 8, so offsets from -8 to 88 pass. Taking 0 into the minimum and maximum keeps
    // the range in order when the travel is negative.
    const s32 step = std::max(onStep, offStep) + 1;
    const s32 lowest = std::min<s32>(0, travel) - step;
    const s32 highest = std::max<s32>(0, travel) + step;
    if (offset < lowest || offset > highest)
    {
        const std::string range = "not " + std::to_string(lowest) + " to " + std::to_string(highest);
        Quicksave_RecordFault("Drill", "offset", DrillSave::kOffset, std::to_string(offset), range.c_str());
    }

    for (const auto& [file, id] : {std::pair{FactoryFile::JexBlow, kJexBlowResourceId},
                                   std::pair{FactoryFile::DogBlow, kDogBlowResourceId},
                                   std::pair{FactoryFile::Drill, kAnimResourceId}})
    {
        if (!ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, static_cast<u32>(id), 0, 0))
        {
            ResourceManager::LoadResourceFile_49C170(FactoryFileName(file), nullptr);
        }
    }
    // A load may compact the heap and move the record.
    tlv = sPath_dword_BB47C0->TLV_From_Offset_Lvl_Cam_4DB770(tlvInfo);
    if (!tlv)
    {
        return kSaveStateSize;
    }

    auto* drill = mivo_new<Drill>();
    if (!drill)
    {
        return kSaveStateSize;
    }
    drill->ctor_4200D0(tlv, static_cast<s32>(tlvInfo));

    if (state != eResting_0)
    {
        // The constructor picks the running picture by the switch, so a drill saved in mid-run
        // needs its picture set here.
        drill->ShowRunning(true);
    }
    drill->mRestTimer = restTimer;
    drill->mState = state;
    drill->mOffset = FP_FromInteger(offset);
    return kSaveStateSize;
}
