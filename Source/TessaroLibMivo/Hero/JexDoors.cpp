// The hero goes through doors to another camera, path or level and comes out of the door they
// name; and he climbs into and out of the mine car.
#include "Hero/Jex.hpp"

#include "Core/GameLists.hpp"
#include "Effects/InvisibleEffect.hpp"
#include "Errors/Errors.hpp"
#include "Game/GameLoop.hpp"
#include "Hazards/ThrowableArray.hpp"
#include "Hero/JexMotionSupport.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Mechanisms/Door.hpp"
#include "Mechanisms/MineCar.hpp"

using namespace JexMotionSupport;

namespace {

// Door record fields.
constexpr s32 kDoorTargetLevel = 16;
constexpr s32 kDoorTargetPath = 18;
constexpr s32 kDoorTargetCamera = 20;
constexpr s32 kDoorScale = 22;
constexpr s32 kDoorNumber = 24;
// The number of the door he comes out of, matched against kDoorNumber of the doors at the
// destination.
constexpr s32 kDoorTargetNumber = 28;
constexpr s32 kDoorEffect = 50;
constexpr s32 kDoorMovie = 52;
constexpr s32 kDoorExitFacing = 62;
constexpr s32 kDoorCloseBehind = 64;
constexpr s32 kDoorTakeThrowables = 66;
// Any other value in the record means full scale.
constexpr s16 kDoorHalfScale = 1;
constexpr s16 kDoorExitFacingLeft = 1;

// States of motion 114.
constexpr u16 kDoorWalkingIn = 0;
constexpr u16 kDoorGoneThrough = 2;
constexpr u16 kDoorWaiting = 3;
constexpr u16 kDoorChangeCamera = 4;
constexpr u16 kDoorArrived = 5;
constexpr u16 kDoorHidden = 6;
constexpr s32 kDoorStepFrames = 3;
constexpr s32 kDoorHiddenFrames = 30;

// The two doors that lead to the same place whatever their records say, when the hero came in by
// the matching way.
constexpr s16 kFixedExitLevel = 2;
constexpr s16 kFixedExitPath = 3;
constexpr s16 kFixedExitCamera = 10;
constexpr s16 kFixedExitMovie = 22;
constexpr s32 kFixedExitX = 2287;
constexpr s32 kFixedExitY = 800;

constexpr s16 kFullScaleLayer = 32;
constexpr s16 kHalfScaleLayer = 13;
constexpr u32 kFullScaleFloors = 15;
// Shares no bits with kFullScaleFloors (15 is the low four bits, 240 the next four), so a ray at
// one scale doesn't ask for the other scale's floors.
constexpr u32 kHalfScaleFloors = 240;

constexpr s16 kFallMotion = 85;
constexpr s16 kDoorExitMotion = 115;
constexpr s16 kInMineCarMotion = 117;
constexpr s16 kMineCarExitMotion = 118;
constexpr s32 kMineCarFloorReach = 2;

bool AtPlace(s16 level, s16 path, s16 camera)
{
    return gMap_5C3030.currentLevel == level && gMap_5C3030.currentPath == path &&
           gMap_5C3030.currentCamera == camera;
}

} // namespace

// Carries the whole passage in mActionState, across the camera change. If the walk ends on frame
// 500, he is hidden then, the waits end on 503 and 506, and the camera change is asked for on 507.
// Every way out of the motion has to turn eBit3_Render back on, or he stays unseen.
void Jex::Motion_114_DoorEnter_459470()
{
    switch (mActionState)
    {
        case kDoorWalkingIn:
            if (AtLastFrame())
            {
                mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
                mActionState = kDoorGoneThrough;
                mWaitUntilFrame = static_cast<s32>(sGnFrame_5C1B84) + kDoorStepFrames;
            }
            return;

        case kDoorGoneThrough:
            if (static_cast<s32>(sGnFrame_5C1B84) >= mWaitUntilFrame)
            {
                mActionState = kDoorWaiting;
                mWaitUntilFrame = static_cast<s32>(sGnFrame_5C1B84) + kDoorStepFrames;
            }
            return;

        case kDoorWaiting:
            if (static_cast<s32>(sGnFrame_5C1B84) >= mWaitUntilFrame)
            {
                mActionState = kDoorChangeCamera;
            }
            return;

        case kDoorChangeCamera:
        {
            const s32 x = FP_GetExponent(mPosX);
            const s32 y = FP_GetExponent(mPosY);
            // A search at a single point, his own position, so he must still be standing within
            // the door's record.
            Path_TLV* door = TlvAt(x, y, x, y, TlvTypes::Door_5);
            if (!door)
            {
                // Nothing moved him off the door he walked into, but should the record be gone he
                // steps back out where he is rather than change camera on no record.
                mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
                // Back to the first state, so the next door he enters starts with the walk.
                mActionState = kDoorWalkingIn;
                ToIdle_44E6B0();
                return;
            }
            mPathRecord = door;
            // Done ahead of the fixed exits, so they take his throwables too. The array is given
            // the count before it is zeroed; with no array he keeps what he has.
            if (ReadRecordField<s16>(door, kDoorTakeThrowables) == 1 && mThrowableCount > 0 &&
                gpThrowableArray_5D1E2C)
            {
                gpThrowableArray_5D1E2C->Remove_49AA00(mThrowableCount);
                mThrowableCount = 0;
            }

            // The place alone isn't enough: without the matching flag the door's own record is
            // followed.
            if ((AtPlace(11, 13, 14) && (mJexFlags & eEnteredFromLevel7)) ||
                (AtPlace(7, 11, 2) && (mJexFlags2 & eEnteredFromLevel11)))
            {
                gMap_5C3030.SetActiveCam_480D30(static_cast<LevelIds>(kFixedExitLevel), kFixedExitPath,
                                                kFixedExitCamera, CameraSwapEffects::ePlay1FMV_5, kFixedExitMovie, 0);
                mVelocityX = FixedPoint{};
                mVelocityY = FixedPoint{};
                // No target door is searched for on this route, so his position, scale and layer
                // are set here and he arrives falling, skipping kDoorArrived.
                mPosX = FP(kFixedExitX);
                mPosY = FP(kFixedExitY);
                mJexFlags |= eSoftLanding;
                mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
                mCurrentMotion = kFallMotion;
                mSpriteScale = FP(1);
                mScale = 1;
                mAnimation.mRenderLayer = kFullScaleLayer;
                return;
            }

            // An effect outside the table is fatal before anything changes.
            const CameraSwapEffects effect = Map_RecordWipeEffect(door, kDoorEffect, "Door", "effect");
            const s16 force =
                (effect == CameraSwapEffects::ePlay1FMV_5 || effect == CameraSwapEffects::ePlay1FMVThenInstant_11) ? 1
                                                                                                                   : 0;
            // Everything needed is copied to locals before the camera change, so this state
            // doesn't read the old record after it.
            const s16 level = ReadRecordField<s16>(door, kDoorTargetLevel);
            const s16 path = ReadRecordField<s16>(door, kDoorTargetPath);
            const s16 camera = ReadRecordField<s16>(door, kDoorTargetCamera);
            const s16 movie = ReadRecordField<s16>(door, kDoorMovie);
            const s16 targetDoor = ReadRecordField<s16>(door, kDoorTargetNumber);
            // Raised before the change and lowered in kDoorArrived, so it is set for the whole of
            // the change.
            gMap_5C3030.doorTransition = 1;
            gMap_5C3030.SetActiveCam_480D30(static_cast<LevelIds>(level), path, camera, effect, movie, force);
            mActionState = kDoorArrived;
            // Kept on the hero because two later steps need it: finding the arrival door, and
            // choosing which door object to close in Motion_115_DoorExit_459A40.
            mDestination[kTargetDoorIdEntry] = targetDoor;
            return;
        }

        case kDoorArrived:
        {
            gMap_5C3030.doorTransition = 0;
            // Brought up to date before anything else is done at the new place, since the change
            // may have taken him to another level or path.
            mLevelId = gMap_5C3030.currentLevel;
            mPathId = gMap_5C3030.currentPath;

            Path_TLV* door = nullptr;
            if (sPath_dword_BB47C0)
            {
                door = sPath_dword_BB47C0->TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Door_5, 0);
            }
            // The first door with the right number wins; if two share it, the later one is never
            // reached.
            while (door && ReadRecordField<s16>(door, kDoorNumber) != mDestination[kTargetDoorIdEntry])
            {
                door = Path::TLV_Next_Of_Type_4DB720(door, TlvTypes::Door_5);
            }
            // Having no path loaded, no door in the camera or no matching number all end here. The
            // code below uses the door without another check.
            if (!door)
            {
                Sys_FatalError("Couldn't find target door. If this is a custom level, check if the level, path and "
                               "camera is correct.");
            }
            mPathRecord = door;

            // Sprite scale, layer and mScale are set together and must agree; mScale also picks
            // the floors for the ray below, so this has to come first.
            if (ReadRecordField<s16>(door, kDoorScale) == kDoorHalfScale)
            {
                mSpriteScale = FP_FromDouble(0.5);
                mAnimation.mRenderLayer = kHalfScaleLayer;
                mScale = 0;
            }
            else
            {
                mSpriteScale = FP(1);
                mAnimation.mRenderLayer = kFullScaleLayer;
                mScale = 1;
            }
            if (ReadRecordField<s16>(door, kDoorExitFacing) == kDoorExitFacingLeft)
            {
                mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
            }
            else
            {
                mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
            }

            const s32 x1 = door->mTopLeft.x;
            const s32 y1 = door->mTopLeft.y;
            const s32 y2 = door->mBottomRight.y;
            // The middle of the door, with the half rounded down: edges at 100 and 151 give 125.
            mPosX = FP(x1 + (door->mBottomRight.x - x1) / 2);
            MapFollowMe_408D10(1);

            PathLine* line = nullptr;
            FixedPoint hitX;
            FixedPoint hitY;
            // Looks straight down the door's middle from its top edge to its bottom edge, and
            // stands him on the floor it hits.
            if (Raycast(mPosX, FP(y1), mPosX, FP(y2), &line, &hitX, &hitY,
                        mScale == 1 ? kFullScaleFloors : kHalfScaleFloors))
            {
                mCollisionLine = line;
                mPosY = hitY;
            }
            else
            {
                // With no floor inside the door he is placed at its top edge. The null line is
                // what later makes kDoorHidden choose the fall instead of the walk out.
                mCollisionLine = nullptr;
                mJexFlags |= eSoftLanding;
                mPosY = FP(y1);
                mLastLineY = FP(y1);
            }

            // A power not yet used and an invisibility do not go through doors.
            mPowerExpiryFrame = 0;
            BaseGameObject* invisible = FindById(mInvisibleEffectId);
            // The type is checked before the static_cast, since the id alone doesn't prove what
            // the object is. An effect already marked dead is left alone.
            if (invisible && invisible->Type() == MivoTypes::eInvisibleEffect_75 && !invisible->mFlags.Get(kDead))
            {
                static_cast<InvisibleEffect*>(invisible)->ClearInvisibility_45FA50();
                // The flag, the id and the end frame are cleared together, so none of them still
                // says he is invisible.
                mLivingFlags &= static_cast<u16>(~kInvisible);
                mInvisibleEffectId = -1;
                mInvisibleUntilFrame = 0;
            }

            // He comes out with his health set back to 1, whatever it was when he went in.
            mHealth = FP(1);
            mActionState = kDoorHidden;
            mWaitUntilFrame = static_cast<s32>(sGnFrame_5C1B84) + kDoorHiddenFrames;
            return;
        }

        case kDoorHidden:
            if (static_cast<s32>(sGnFrame_5C1B84) >= mWaitUntilFrame)
            {
                // The state goes back to 0 for the next door, and he is drawn again on the same
                // frame that the exit or fall motion is chosen.
                mActionState = kDoorWalkingIn;
                mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
                mCurrentMotion = mCollisionLine ? kDoorExitMotion : kFallMotion;
            }
            return;

        default:
            return;
    }
}

// Does nothing until the animation's last frame, then closes the door if its record asks for it
// and returns him to idle.
void Jex::Motion_115_DoorExit_459A40()
{
    if (!AtLastFrame())
    {
        return;
    }
    const s32 x = FP_GetExponent(mPosX);
    const s32 y = FP_GetExponent(mPosY);
    Path_TLV* door = TlvAt(x, y, x, y, TlvTypes::Door_5);
    // The record under him says whether to close, but the door object is picked by the number
    // stored on the way in.
    if (door && ReadRecordField<s16>(door, kDoorCloseBehind) == 1 && gBaseGameObject_list_BB47C4)
    {
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (!obj)
            {
                // An empty entry is taken as the end of the list.
                break;
            }
            // Type() is compared first, so the dynamic_cast is tried only on objects that report
            // themselves as doors.
            auto* target = obj->Type() == MivoTypes::eDoor_33 ? dynamic_cast<Door*>(obj) : nullptr;
            if (target && target->mDoorId == mDestination[kTargetDoorIdEntry])
            {
                target->vClose_41EB50();
                break;
            }
        }
    }
    // Replaces the door record kept since the arrival with what lies at his position, before the
    // collision handler is given it.
    mPathRecord = TlvAfter(nullptr, mPosX, mPosY);
    vOn_TLV_Collision(mPathRecord);
    ToIdle_44E6B0();
}

void Jex::Motion_116_MineCarEnter_458780()
{
    // Acts only from state 0; moving to 1 along with the motion keeps it from running twice.
    if (mActionState == 0 && AtLastFrame())
    {
        // Hidden in the car and frozen; the car takes the controls.
        mAnimation.mAnimFlags &= ~(AnimationBase::eBit3_Render | AnimationBase::eBit2_Animate);
        mActionState = 1;
        mCurrentMotion = kInMineCarMotion;
    }
}

// He gets out only while the action is held, the controlled character is a mine car parked with
// him in it, its direction is eFloor_3, and there is floor under him. If any of these fails he
// stays in and it is tried again on the next call.
void Jex::Motion_117_InMineCar_4587C0()
{
    if (!Held(Cmd::eAction))
    {
        return;
    }
    // Null when the controlled character isn't a mine car, which the next test treats as staying
    // in.
    auto* car = dynamic_cast<MineCar*>(sControlledCharacter_5C1B8C);
    if (!car || car->mState != MineCarStates::eParkedWithJex_1 || car->mDirection != MineCarDirs::eFloor_3)
    {
        return;
    }
    PathLine* line = nullptr;
    FixedPoint hitX;
    FixedPoint hitY;
    // With him at height 500 the ray runs from 498 to 502. Only whether it hits matters: the line
    // and the hit point aren't used.
    if (Raycast(mPosX, FP_Subtract(mPosY, FP(kMineCarFloorReach)), mPosX, FP_Add(mPosY, FP(kMineCarFloorReach)), &line,
                &hitX, &hitY, FloorMask()))
    {
        // Gives back the two flags that Motion_116_MineCarEnter_458780 cleared. The exit motion
        // needs the animation running, because it waits for its end.
        mAnimation.mAnimFlags |= AnimationBase::eBit2_Animate | AnimationBase::eBit3_Render;
        mCurrentMotion = kMineCarExitMotion;
    }
}

void Jex::Motion_118_MineCarExit_458890()
{
    // Waits on the end-reached flag, then sets motion 0 directly instead of calling ToIdle_44E6B0
    // as the door exit does, so the changed flag and the counter are set by hand here.
    if (mAnimation.mAnimFlags & AnimationBase::eBit12_EndReached)
    {
        mLivingFlags |= kMotionChanged;
        mCurrentMotion = 0;
        mMotionCounter = 1;
    }
}
