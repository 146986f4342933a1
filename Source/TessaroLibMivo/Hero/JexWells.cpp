// The hero in the wells: stepping or falling in, the wait inside, the launch towards the local
// destination, the flight out, and the express wells' jump to a well of another camera.
#include "Hero/Jex.hpp"

#include "Core/SwitchStates.hpp"
#include "Effects/Shadow.hpp"
#include "Hero/JexMotionSupport.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Sound/GameSound.hpp"

using namespace JexMotionSupport;

namespace {

// Fields of both well records.
constexpr s32 kWellScale = 16;       // s16: 0 full size, 1 half size
constexpr s16 kWellHalfScale = 1;
constexpr s32 kWellSwitch = 18;      // s16: set selects the "on" fields
constexpr s32 kWellId = 20;          // s16: what express wells aim at
constexpr s32 kWellOffX = 24;        // s16 x, y: the local shot (the local well's while its switch is off)
constexpr s32 kWellOffY = 26;
constexpr s32 kLocalWellOnX = 28;    // s16 x, y: the local well's shot while its switch is on
constexpr s32 kLocalWellOnY = 30;
constexpr s32 kExpressTargetOff = 28; // s16 level, path, camera, well id while the switch is off
constexpr s32 kExpressTargetOn = 36;  // the same four while it is on
constexpr s32 kExpressMovie = 50;     // s16: the movie of the camera change, 0 none

// mDestination entries of the express well's target.
constexpr s32 kTargetLevel = 10;
constexpr s32 kTargetPath = 11;
constexpr s32 kTargetCamera = 12;
constexpr s32 kTargetWell = 13;

constexpr s16 kWellLayerHalf = 3;
constexpr s16 kWellLayerFull = 22;
constexpr s16 kFlightLayerHalf = 13;
constexpr s16 kFlightLayerFull = 32;

constexpr s32 kStepInFrom = 11;
constexpr s32 kWaitFrames = 15;
constexpr s32 kEnterSound = 21;
constexpr s32 kLaunchSound = 20;

// The express well whose target is this camera drops the hero from above instead.
constexpr s16 kDropLevel = 5;
constexpr s16 kDropPath = 1;
constexpr s16 kDropCamera = 1;
constexpr s32 kDropX = 1187;
constexpr s32 kDropY = 270;

// Without the target well the hero waits at this point of the camera, thrown up and left.
constexpr s32 kCameraWidth = 368;
constexpr s32 kCameraHeight = 240;
constexpr s32 kNoWellX = 184;
constexpr s32 kNoWellY = 80;
constexpr s32 kNoWellRise = -15;

bool HalfSize(const Jex& hero)
{
    return FP_Equal(hero.mSpriteScale, FP_FromDouble(0.5));
}

void SetWellLayer(Jex& hero)
{
    hero.mAnimation.mRenderLayer = HalfSize(hero) ? kWellLayerHalf : kWellLayerFull;
}

void SetFlightLayer(Jex& hero)
{
    hero.mAnimation.mRenderLayer = HalfSize(hero) ? kFlightLayerHalf : kFlightLayerFull;
}

void ShowShadow(Jex& hero, bool show)
{
    if (!hero.mShadow)
    {
        return;
    }
    if (show)
    {
        hero.mShadow->mFlags |= Shadow::kEnabled;
    }
    else
    {
        hero.mShadow->mFlags &= static_cast<u16>(~Shadow::kEnabled);
    }
}

Path_TLV* WellAt(const Jex& hero, TlvTypes type)
{
    const s32 x = FP_GetExponent(hero.mPosX);
    const s32 y = FP_GetExponent(hero.mPosY);
    return TlvAt(x, y, x, y, type);
}

// The local well at the hero's point, else the express well there.
Path_TLV* WellAt(const Jex& hero)
{
    Path_TLV* well = WellAt(hero, TlvTypes::ExpressWell_8);
    return well ? well : WellAt(hero, TlvTypes::WellExpress_23);
}

bool IsWell(const Path_TLV* tlv)
{
    return tlv->mTlvType == TlvTypes::ExpressWell_8 || tlv->mTlvType == TlvTypes::WellExpress_23;
}

bool SwitchOn(const Path_TLV* well)
{
    return SwitchStates_Get_466020(static_cast<u16>(ReadRecordField<s16>(well, kWellSwitch))) != 0;
}

} // namespace

void Jex::Motion_78_WellBegin_45C810()
{
    // 1.
    if (mAnimation.mCurrentFrame >= kStepInFrom)
    {
        ShowShadow(*this, false);
        mPathRecord = WellAt(*this);
        if (mPathRecord)
        {
            const s32 centre = WholeCentre(mPathRecord->mTopLeft.x, mPathRecord->mBottomRight.x);
            const s32 x = FP_GetExponent(mPosX);
            if (x < centre)
            {
                mPosX = FP_Add(mPosX, mSpriteScale);
            }
            else if (x > centre)
            {
                mPosX = FP_Subtract(mPosX, mSpriteScale);
            }
        }
    }

    // 2.
    if (mAnimation.mCurrentFrame == kStepInFrom)
    {
        SetWellLayer(*this);
    }

    // 3.
    if (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame)
    {
        mMotionCounter = kWaitFrames;
        SFX_Play_46FA90(static_cast<SoundEffect>(kEnterSound), 0, mSpriteScale);
        mCurrentMotion = WellAt(*this, TlvTypes::WellExpress_23) ? 82 : 79;
    }
}

void Jex::jMotion_81_WellBegin_4017F8()
{
    Motion_78_WellBegin_45C810();
}

void Jex::Motion_75_JumpIntoWell_45C7B0()
{
    ShowShadow(*this, false);
    SetWellLayer(*this);
    jMotion_81_WellBegin_4017F8();
}

void Jex::Motion_79_InsideWellLocal_45CA60()
{
    // 1.
    if (mMotionCounter != 0)
    {
        mMotionCounter--;
        return;
    }

    // 2.
    mMotionCounter--;
    mPathRecord = WellAt(*this);

    // 3.
    mXDeceleration = FixedPoint{};
    mJexFlags &= static_cast<u16>(~eDroppedIntoWell);

    // 4. The switch is read now: it may have changed while the hero waited.
    if (mPathRecord)
    {
        s32 xField = kWellOffX;
        s32 yField = kWellOffY;
        if (mPathRecord->mTlvType == TlvTypes::ExpressWell_8 && SwitchOn(mPathRecord))
        {
            xField = kLocalWellOnX;
            yField = kLocalWellOnY;
        }
        Calc_Well_Velocity_45C530(static_cast<s16>(FP_GetExponent(mPosX)), static_cast<s16>(FP_GetExponent(mPosY)),
                                  ReadRecordField<s16>(mPathRecord, xField), ReadRecordField<s16>(mPathRecord, yField));
    }

    // 5.
    MapFollowMe_408D10(1);
    mPosY = FP_Add(mPosY, mVelocityY);

    // 6.
    if (FP_GreaterEqual(mVelocityX, FixedPoint{}))
    {
        mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
    }
    else
    {
        mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    }

    // 7.
    SFX_Play_46FA90(static_cast<SoundEffect>(kLaunchSound), 0, mSpriteScale);

    // 8.
    mCurrentMotion++;

    // 9.
    mLastLineY = mPosY;
    SetWellLayer(*this);
    mCollisionLine = nullptr;
}

void Jex::Motion_76_ToInsideOfAWellLocal_45CA40()
{
    Motion_79_InsideWellLocal_45CA60();
}

void Jex::Motion_80_WellShotOut_45D150()
{
    // 1. and 2.
    if (FP_Less(mVelocityY, FixedPoint{}))
    {
        mVelocityY = FP_Add(mVelocityY, FP_Multiply(FP_FromDouble(1.8), mSpriteScale));
        mPosX = FP_Add(mPosX, mVelocityX);
        mPosY = FP_Add(mPosY, mVelocityY);
        SetActiveCameraDelayedFromDir_408C40();
        mPathRecord = TlvAfter(nullptr, mPosX, mPosY);
    }
    else
    {
        Motion_3_Fall_459B60();
    }

    // 3.
    if ((mAnimation.mAnimFlags & AnimationBase::eBit12_EndReached) || (mCurrentMotion != 80 && mCurrentMotion != 77))
    {
        SetFlightLayer(*this);
        ShowShadow(*this, true);
    }

    // 4. A well never kills.
    if (mCurrentMotion == 84)
    {
        mHealth = FP(1);
        mCurrentMotion = 16;
    }
}

void Jex::Motion_77_ToWellShotOut_45D130()
{
    Motion_80_WellShotOut_45D150();
}

void Jex::Motion_82_InsideWellExpress_45CC80()
{
    // 1.
    mPathRecord = WellAt(*this);
    if (!mPathRecord)
    {
        // Nothing to be sent on by: launch from here with what he has.
        mMotionCounter = 0;
        mCurrentMotion = 79;
        return;
    }
    const s32 target = SwitchOn(mPathRecord) ? kExpressTargetOn : kExpressTargetOff;
    mDestination[kTargetLevel] = ReadRecordField<s16>(mPathRecord, target);
    mDestination[kTargetPath] = ReadRecordField<s16>(mPathRecord, target + 2);
    mDestination[kTargetCamera] = ReadRecordField<s16>(mPathRecord, target + 4);
    mDestination[kTargetWell] = ReadRecordField<s16>(mPathRecord, target + 6);

    // 2.
    mXDeceleration = FixedPoint{};
    mLastLineY = mPosY;

    // 3.
    const s16 level = mDestination[kTargetLevel];
    const s16 path = mDestination[kTargetPath];
    const s16 camera = mDestination[kTargetCamera];
    if (level == gMap_5C3030.currentLevel && path == gMap_5C3030.currentPath && camera == gMap_5C3030.currentCamera)
    {
        Motion_83_WellExpressShotOut_45CF70();
        mPosY = FP_Subtract(mPosY, FP_Multiply(mVelocityY, mSpriteScale));
        mVelocityY = FixedPoint{};
        mVelocityX = FixedPoint{};
        mJexFlags |= eDroppedIntoWell;
        mCurrentMotion = 79;
        return;
    }

    // 4.
    mMotionCounter = 1;
    const s16 movie = ReadRecordField<s16>(mPathRecord, kExpressMovie);
    gMap_5C3030.SetActiveCam_480D30(static_cast<LevelIds>(level), path, camera,
                                    movie ? CameraSwapEffects::ePlay1FMV_5 : CameraSwapEffects::eInstantChange_0, movie,
                                    0);

    // 5.
    if (level == kDropLevel && path == kDropPath && camera == kDropCamera)
    {
        mVelocityX = FixedPoint{};
        mVelocityY = FixedPoint{};
        mPosX = FP(kDropX);
        mPosY = FP(kDropY);
        mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
        mJexFlags |= eSoftLanding;
        mCurrentMotion = 85;
        mAnimation.mRenderLayer = kFlightLayerFull;
        return;
    }

    // 6.
    mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
    mCurrentMotion = 83;
}

void Jex::Motion_83_WellExpressShotOut_45CF70()
{
    // 1.
    PSX_Point camera = {};
    gMap_5C3030.GetCurrentCamCoords_480680(&camera);
    mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;

    // 2.
    Path_TLV* well = nullptr;
    if (sPath_dword_BB47C0)
    {
        const FixedPoint x1 = FP(camera.x);
        const FixedPoint y1 = FP(camera.y);
        const FixedPoint x2 = FP(camera.x + kCameraWidth);
        const FixedPoint y2 = FP(camera.y + kCameraHeight);
        for (Path_TLV* tlv = sPath_dword_BB47C0->TLV_Get_At_4DB290(nullptr, x1, y1, x2, y2); tlv;
             tlv = sPath_dword_BB47C0->TLV_Get_At_4DB290(tlv, x1, y1, x2, y2))
        {
            if (IsWell(tlv) && ReadRecordField<s16>(tlv, kWellId) == mDestination[kTargetWell])
            {
                well = tlv;
                break;
            }
        }
    }

    // 3.
    mLevelId = gMap_5C3030.currentLevel;
    mPathId = gMap_5C3030.currentPath;

    // 4.
    if (well)
    {
        // Only 1 is half size: any other value arrives at full size.
        if (ReadRecordField<s16>(well, kWellScale) == kWellHalfScale)
        {
            mSpriteScale = FP_FromDouble(0.5);
            mScale = 0;
        }
        else
        {
            mSpriteScale = FP(1);
            mScale = 1;
        }
        mPosX = FP(WholeCentre(well->mTopLeft.x, well->mBottomRight.x));
        mPosY = FP(well->mBottomRight.y);
        mPathRecord = well;
        mJexFlags |= eDroppedIntoWell;
        mCurrentMotion = 79;
        return;
    }

    // 5. Before the camera change is carried out there is no well to find: the search repeats.
    mPosX = FP(camera.x + kNoWellX);
    mPosY = FP(camera.y + kNoWellY);
    mVelocityX = FP_Multiply(FP_FromDouble(-2.68), mSpriteScale);
    mVelocityY = Scaled(mSpriteScale, kNoWellRise);
}
