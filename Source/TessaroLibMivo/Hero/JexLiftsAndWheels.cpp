// The hero pulls levers, rides lifts by their controls and turns work wheels; a wheel whose level
// loader is on takes him to the next level.
#include "Hero/Jex.hpp"

#include "Core/MivoMemory.hpp"
#include "Core/SwitchStates.hpp"
#include "Errors/Errors.hpp"
#include "Hero/JexMotionSupport.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Mechanisms/LiftPoint.hpp"
#include "Mechanisms/MusicTrigger.hpp"
#include "Mechanisms/WorkWheel.hpp"
#include "Sound/GameSound.hpp"

#include <sstream>

using namespace JexMotionSupport;

namespace {

constexpr s16 kDunnoMotion = 34;
constexpr s16 kFallMotion = 85;
constexpr s16 kLiftGrabEndMotion = 122;
constexpr s16 kLiftGrabIdleMotion = 123;
constexpr s16 kLiftUpMotion = 124;
constexpr s16 kLiftDownMotion = 125;
constexpr s16 kWheelLoopMotion = 127;
constexpr s16 kWheelEndMotion = 128;
// Y grows downwards on screen, so the negative speed raises the lift and the positive one lowers
// it.
constexpr s32 kLiftUpSpeed = -4;
constexpr s32 kLiftDownSpeed = 4;

// States of motion 127.
constexpr u16 kWheelStarted = 0;
constexpr u16 kWheelTurning = 1;
constexpr u16 kWheelEndsLevel = 2;

constexpr s32 kLevelLoaderSwitch = 16;
constexpr u16 kLevelEndSequence = 31;
constexpr s16 kLevelEndVolume = 127;
constexpr s16 kLevelEndMusicType = 5;

// Gives null for id -1, for an object that is gone and for one of another type, so callers need a
// single null test. The type is compared before the static_cast because the cast itself checks
// nothing.
LiftPoint* LiftById(s32 id)
{
    BaseGameObject* found = FindById(id);
    return found && found->Type() == MivoTypes::eLiftPoint_78 ? static_cast<LiftPoint*>(found) : nullptr;
}

WorkWheel* WheelById(s32 id)
{
    BaseGameObject* found = FindById(id);
    return found && found->Type() == MivoTypes::eWorkWheel_148 ? dynamic_cast<WorkWheel*>(found) : nullptr;
}

// Null means either that no path is loaded or that the current camera holds no record of this
// type; callers treat both alike.
Path_TLV* FirstInCamera(TlvTypes type)
{
    return sPath_dword_BB47C0 ? sPath_dword_BB47C0->TLV_First_Of_Type_In_Camera_4DB6D0(type, 0) : nullptr;
}

} // namespace

void Jex::Motion_99_LeverUse_455AC0()
{
    if (!AtLastFrame())
    {
        return;
    }
    if (mLivingFlags & kTeleporting)
    {
        mCurrentMotion = kDunnoMotion;
    }
    else
    {
        ToIdle_44E6B0();
    }
}

void Jex::Motion_121_LiftGrabBegin_45A600()
{
    // The lift is looked up by id on each call instead of being kept as a pointer, since it may
    // die between calls. A missing lift is passed over here and dealt with by motion 123.
    if (LiftPoint* lift = LiftById(mPlatformId))
    {
        lift->vMove_4626A0(FixedPoint{}, FixedPoint{}, 0);
    }
    mVelocityY = FixedPoint{};
    if (AtLastFrame())
    {
        mCurrentMotion = kLiftGrabIdleMotion;
    }
}

void Jex::Motion_122_LiftGrabEnd_45A670()
{
    mVelocityY = FixedPoint{};
    if (AtLastFrame())
    {
        ToIdle_44E6B0();
    }
}

void Jex::Motion_123_LiftGrabIdle_45A6A0()
{
    // Must run before the lookup: following the lift can change both the platform id and the
    // motion. That is why the missing-lift branch changes the motion only if it is still 123.
    FollowLift_45A500();
    LiftPoint* lift = LiftById(mPlatformId);
    if (lift)
    {
        lift->vMove_4626A0(FixedPoint{}, FixedPoint{}, 0);
    }
    mVelocityY = FixedPoint{};
    if (!lift)
    {
        // No lift to hold (it died under him, which already took him off it, or never was): he
        // lets go rather than hold nothing.
        if (mCurrentMotion == kLiftGrabIdleMotion)
        {
            mCurrentMotion = kLiftGrabEndMotion;
        }
        return;
    }

    // Up first: both held move the lift up.
    if (Held(Cmd::eUp))
    {
        // On the top floor, Up does nothing and he keeps his grip, because the letting-go branch
        // is reached only with neither key held.
        if (!lift->vOnTopFloor_461890())
        {
            mCurrentMotion = kLiftUpMotion;
        }
    }
    else if (Held(Cmd::eDown))
    {
        if (!lift->vOnBottomFloor_4618F0())
        {
            mCurrentMotion = kLiftDownMotion;
        }
    }
    else if (lift->vOnAnyFloor_461920())
    {
        // With no key held he lets go only at a floor; stopped between floors, he keeps holding
        // the lift.
        mCurrentMotion = kLiftGrabEndMotion;
    }
}

void Jex::Motion_124_LiftUseUp_45A780()
{
    // The helper moves the lift and also picks the next motion, so its result has to be stored on
    // every call.
    mCurrentMotion = MoveLiftUpOrDown_45A7E0(FP(kLiftUpSpeed));
}

void Jex::Motion_125_LiftUseDown_45A7B0()
{
    mCurrentMotion = MoveLiftUpOrDown_45A7E0(FP(kLiftDownSpeed));
}

void Jex::Motion_126_TurnWheelBegin_456700()
{
    if (!AtLastFrame())
    {
        return;
    }
    if (WorkWheel* wheel = WheelById(mWorkWheelId))
    {
        wheel->vStartTurning_4E3A20();
    }
    mCurrentMotion = kWheelLoopMotion;
    // Motion 127 chooses its branch by this state, so a value left over from an earlier action
    // must be cleared before the loop starts.
    mActionState = kWheelStarted;
}

void Jex::Motion_127_TurnWheelLoop_456750()
{
    // The loader's switch is polled on each call until it is on. Moving to kWheelEndsLevel closes
    // this block, so the sequence and the music trigger start only once, and letting go of Up no
    // longer ends the motion.
    if (mActionState == kWheelStarted || mActionState == kWheelTurning)
    {
        Path_TLV* loader = FirstInCamera(TlvTypes::LevelLoader_86);
        if (loader && SwitchStates_Get_466020(static_cast<u16>(ReadRecordField<s16>(loader, kLevelLoaderSwitch))))
        {
            mActionState = kWheelEndsLevel;
            SND_SEQ_Play_4CAB10(kLevelEndSequence, 1, kLevelEndVolume, kLevelEndVolume);
            if (auto* music = mivo_new<MusicTrigger>())
            {
                music->ctor_47FF10(kLevelEndMusicType, 0, 0, 0);
            }
            return;
        }
        mActionState = kWheelTurning;
    }

    if (mActionState == kWheelTurning)
    {
        // Up has to stay held: the first call without it stops the wheel and leaves the loop.
        if (Held(Cmd::eUp))
        {
            return;
        }
        if (WorkWheel* wheel = WheelById(mWorkWheelId))
        {
            wheel->vStopTurning_4E3A60(1);
        }
        mCurrentMotion = kWheelEndMotion;
        return;
    }

    if (mActionState != kWheelEndsLevel ||
        gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 0))
    {
        return;
    }

    // The loader has changed the camera: he drops softly into the new level at its hero start.
    if (WorkWheel* wheel = WheelById(mWorkWheelId))
    {
        wheel->vStopTurning_4E3A60(1);
    }
    // This search runs only once his old position is outside the current camera, so it looks
    // through the camera that has been switched to, not the one he left.
    Path_TLV* start = FirstInCamera(TlvTypes::JexStart_22);
    if (!start)
    {
        std::ostringstream text;
        text << "No hero start record in level " << gMap_5C3030.currentLevel << " path " << gMap_5C3030.currentPath
             << " camera " << gMap_5C3030.currentCamera
             << " after a level change by a work wheel. If this is a custom level, check if the level, path and "
                "camera is correct.";
        Sys_FatalError(text.str().c_str());
    }
    // He is centred on the record with his feet on its bottom edge: x from 100 to 148 puts him at
    // 124.
    mPosX = FP((start->mTopLeft.x + start->mBottomRight.x) / 2);
    mPosY = FP(start->mBottomRight.y);
    // Moved along with him, as it would otherwise keep a height from the level he left.
    mLastLineY = mPosY;
    mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
    mCurrentMotion = kFallMotion;
    mJexFlags |= eSoftLanding;
}

void Jex::Motion_128_TurnWheelEnd_4569A0()
{
    if (AtLastFrame())
    {
        ToIdle_44E6B0();
    }
}
