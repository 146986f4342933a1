/*
 * Runs a car that the hero boards and drives along floor, wall and ceiling tracks, and that drops
 * when nothing holds it. Each update runs one of four state handlers: parked waits for the hero,
 * ridden turns held commands into a move, moving advances, brakes or stops, and falling bounces
 * until the car rests as ridden again. The handlers share state, direction, velocity and two
 * commands; the turn command noted at a corner lets a key still held carry the car round it.
 * Saving writes a record of fixed offsets, and restoring runs the normal constructor, overwrites
 * its results, and leaves the collision line to the first update.
 */
#include "Mechanisms/MineCar.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/ByteReader.hpp"
#include "Core/GameLists.hpp"
#include "Core/Grid.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/StaticData.hpp"
#include "Effects/ParticleBurst.hpp"
#include "Effects/ScreenShake.hpp"
#include "Effects/Shadow.hpp"
#include "Effects/ShadowZone.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Input/InputObject.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/ObjectFactoryFiles.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/GameSound.hpp"

#include <array>
#include <cstring>
#include <string>

namespace {

using Cmd = InputCommands::Enum;

// 249 to 252 are shown on the body, 253 and 254 on the wheels, which are a separate animation. The
// body has rolling animations for left and right only; on a wall it keeps 249 while moving.
constexpr s32 kAnimRidden = 249;
constexpr s32 kAnimParked = 250;
constexpr s32 kAnimRollRight = 251;
constexpr s32 kAnimRollLeft = 252;
constexpr s32 kAnimWheelsAtRest = 253;
constexpr s32 kAnimWheelsRolling = 254;

// What the save record holds in place of an animation id.
struct SavedAnimCode
{
    s32 animId;
    s32 code;
};
// Searched in both directions, by frame table when saving and by code when restoring, so each
// column must stay free of duplicates. Changing a code changes what records already written
// restore to.
constexpr std::array<SavedAnimCode, 7> kSavedAnimCodes = {{
    {249, 10908},
    {250, 10884},
    {251, 10944},
    {252, 10972},
    {253, 10896},
    {254, 10920},
    {255, 10860},
}};
// What a record with a code outside the table restores.
constexpr s32 kUnknownCodeAnim = 249;

constexpr s32 kJexCarResource = 113;
constexpr s32 kMetalResource = 365;
constexpr s32 kExplosionResource = 301;
constexpr s32 kBlowResource = 25;

constexpr s16 kParkedLayer = 26;
constexpr s16 kParkedLayerHalf = 7;
constexpr s16 kRiddenLayer = 35;
constexpr s16 kRiddenLayerHalf = 16;

// The hero's motion with this number is how the car knows that he is inside: State_Parked waits
// for it to appear, and State_Ridden lets him out once it is gone.
constexpr s16 kInCarMotion = 117;

// Line types, as mask bits.
constexpr u32 Bit(u32 type)
{
    // The type must be 0 to 31, since a shift by 32 or more is undefined for a 32-bit value. Type
    // 11, for instance, gives 0x800. RestoreLine checks a saved type against this range before it
    // comes here.
    return 1u << type;
}
constexpr u32 kFloorFull = Bit(0);
constexpr u32 kFloorHalf = Bit(4);
constexpr u32 kCeilingFull = Bit(3);
constexpr u32 kCeilingHalf = Bit(7);
constexpr u32 kFloorTrackFull = Bit(11);
constexpr u32 kWallTrackFull = Bit(12);
constexpr u32 kCeilingTrackFull = Bit(13);
constexpr u32 kFloorTrackHalf = Bit(14);
constexpr u32 kWallTrackHalf = Bit(15);
constexpr u32 kCeilingTrackHalf = Bit(16);
constexpr s16 kNoLineType = -1;
constexpr s16 kHighestLineType = 31;

constexpr s32 kGroundSearch = 24;
constexpr s32 kRestoreLineSearch = 20;
constexpr s16 kLineStillValidDistance = 10;
// Floor probes start this far above the car's position, so a floor that has risen by up to 4 units
// since the last probe is still found.
constexpr s32 kFloorProbeLift = 4;
constexpr s32 kCameraPointSide = 30;
// Units per update on a wall, multiplied by the sprite scale: 5 at full size, 2.5 at half size.
constexpr s32 kWallSpeed = 5;
constexpr s32 kBumpEveryFrames = 6;
constexpr s16 kFramePhaseSpan = 16;
// Braking reads entries 0 to 6 of sMineCarStepSpeeds, and reaching 7 means stop. The table
// therefore needs at least seven entries, and raising this number needs a longer table.
constexpr s16 kLastBrakeStep = 7;
constexpr s32 kRunOverDrop = 6;
constexpr s32 kHardLandingFalls = 4;
constexpr u32 kWallBurstPieces = 4;
constexpr u32 kLandingBurstPieces = 5;
constexpr s16 kBurstLastArgument = 9;

constexpr SoundEffect kSfxGetInOut = static_cast<SoundEffect>(57);
constexpr SoundEffect kSfxRolling = static_cast<SoundEffect>(100);
constexpr SoundEffect kSfxStop = static_cast<SoundEffect>(101);
constexpr SoundEffect kSfxBump = static_cast<SoundEffect>(102);
constexpr SoundEffect kSfxCrash = static_cast<SoundEffect>(47);
constexpr s16 kGetInOutVolume = 100;
constexpr s32 kGetInOutPitch = 500;
constexpr s16 kFullVolume = 127;
constexpr s16 kWallCrashVolume = 80;
constexpr s16 kRestStopVolume = 120;
constexpr s16 kRestCrashVolume = 70;
constexpr s32 kRestCrashPitch = -800;

const char* const kRecordName = "Mine car";

FixedPoint FallAcceleration()
{
    return FP_FromDouble(1.8);
}

FixedPoint Bounce()
{
    return FP_FromDouble(0.2);
}

FixedPoint HalfScale()
{
    return FP_FromDouble(0.5);
}

// The animation is recognised by its frame table offset and turned into the code stored in a save
// record. The first row that matches wins.
s32 CodeOfTable(u32 frameTableOffset)
{
    for (const SavedAnimCode& row : kSavedAnimCodes)
    {
        if (static_cast<u32>(AnimRec_Mivo(row.animId).mFrameTableOffset) == frameTableOffset)
        {
            return row.code;
        }
    }
    // Not one of the car's tables: the field stays clear.
    return 0;
}

// Turns a saved code back into an animation: 10944 gives 251. The 0 that CodeOfTable writes for a
// foreign table is in no row, so it comes back as 249.
s32 AnimOfCode(s32 code)
{
    for (const SavedAnimCode& row : kSavedAnimCodes)
    {
        if (row.code == code)
        {
            return row.animId;
        }
    }
    return kUnknownCodeAnim;
}

// Copies exactly sizeof(T) bytes in the machine's own byte order. Going through memcpy lets a
// value sit at any offset, aligned or not; the caller must make sure the buffer reaches that far.
template <class T>
void Put(u8* buffer, s32 offset, T value)
{
    std::memcpy(buffer + offset, &value, sizeof(T));
}

bool AnimLoaded(s32 resourceId)
{
    return ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, static_cast<u32>(resourceId), 0,
                                                     0) != nullptr;
}

// The frame a restored animation may hold: -1 before its first step, else one of its table's.
void CheckSavedFrame(const Animation& anim, s16 frame, const char* field, s32 offset)
{
    if (!anim.mAnimRes)
    {
        // Without a resource there is no frame table to measure the frame against.
        return;
    }
    const s32 frames = anim.Get_Frame_Count_40AC70();
    // With a table of 8 frames, -1 to 7 pass and 8 is reported.
    if (frame < -1 || frame >= frames)
    {
        Quicksave_RecordFault(kRecordName, field, static_cast<std::size_t>(offset), std::to_string(frame),
                              ("outside its frame table of " + std::to_string(frames) + " frames").c_str());
    }
}

void SetFlag(u32& flags, u32 bit, bool on)
{
    if (on)
    {
        flags |= bit;
    }
    else
    {
        flags &= ~bit;
    }
}

} // namespace

// ---- Sizes and probes -----------------------------------------------------------------------------

FixedPoint MineCar::Height() const
{
    return FP_Multiply(kMineCarHeight, mSpriteScale);
}

FixedPoint MineCar::Grid() const
{
    return ScaleToGridSize_4498B0(mSpriteScale);
}

// The scaled width plus one grid column. Callers use it as the reach to each side of mPosX, not as
// the full breadth, so a search across the car spans twice this value.
FixedPoint MineCar::Width() const
{
    return FP_Add(FP_Multiply(kMineCarWidth, mSpriteScale), Grid());
}

// Casts a ray for lines of the types in mask and tells whether one was hit. hitX may be null; it
// is written only on a hit, so after a miss the caller's variable keeps its old value.
bool MineCar::LineOn(FixedPoint x1, FixedPoint y1, FixedPoint x2, FixedPoint y2, u32 mask, FixedPoint* hitX) const
{
    PathLine* line = nullptr;
    FixedPoint hx;
    FixedPoint hy;
    if (!RaycastCurrentPath(x1, y1, x2, y2, &line, &hx, &hy, mask))
    {
        return false;
    }
    if (hitX)
    {
        *hitX = hx;
    }
    return true;
}

// The horizontal search across the car's width, half a width above y.
bool MineCar::WallTrackAcross(FixedPoint y) const
{
    // The ray covers mPosX - w to mPosX + w. Callers pass the height the car is about to reach, to
    // learn whether a wall track will still be beside it there.
    const FixedPoint w = Width();
    const FixedPoint at = FP_Subtract(y, FP_Divide(w, FP(2)));
    return LineOn(FP_Subtract(mPosX, w), at, FP_Add(mPosX, w), at, MaskOfScale(kWallTrackFull, kWallTrackHalf));
}

bool MineCar::Held(u32 command) const
{
    return Input().IsHeld(command);
}

// Casts from the car's position to dy above or below it, at dx to the side. Callers pass a
// negative dy to look up. Unlike the floor probe, it never moves the car.
s32 MineCar::CheckRoofCollision_46F6B0(FixedPoint dx, FixedPoint dy)
{
    const FixedPoint x = FP_Add(mPosX, dx);
    return LineOn(x, mPosY, x, FP_Add(mPosY, dy), MaskOfScale(kCeilingFull, kCeilingHalf)) ? 1 : 0;
}

// Not a pure test: a hit above the car's position lifts the car to it. The ray runs from 4 units
// above the position to dy below it, so with dy = 1 a floor from 4 above to 1 below counts.
s32 MineCar::CheckFloorCollision_46F730(FixedPoint dx, FixedPoint dy)
{
    PathLine* line = nullptr;
    FixedPoint hitX;
    FixedPoint hitY;
    const FixedPoint x = FP_Add(mPosX, dx);
    if (!RaycastCurrentPath(x, FP_Subtract(mPosY, FP(kFloorProbeLift)), x, FP_Add(mPosY, dy), &line, &hitX, &hitY,
                            MaskOfScale(kFloorFull, kFloorHalf)))
    {
        return 0;
    }
    // Every floor probe keeps the car on a rising floor.
    if (FP_Less(hitY, mPosY))
    {
        // Y grows downwards. With the car at 200, a floor at 198 raises it by 2, while one at 201
        // is reported but leaves the car where it is.
        mPosY = hitY;
    }
    return 1;
}

// Asks whether the car has a ceiling above it or a floor beneath it; a single hit is enough. The
// floor case uses probes that can lift the car, so even this question may change mPosY.
s16 MineCar::IsBlocked_46F4A0(MineCarDirs direction, s32 /*notRead*/)
{
    const FixedPoint w = Width();
    const FixedPoint h = Height();
    switch (direction)
    {
        case MineCarDirs::eCeiling_0:
            return (CheckRoofCollision_46F6B0(FP_Subtract(FP(4), w), FP_Subtract(FP(1), h)) ||
                    CheckRoofCollision_46F6B0(FP_Subtract(w, FP(4)), FP_Negate(FP_Add(h, FP(1)))))
                       ? 1
                       : 0;
        case MineCarDirs::eFloor_3:
            // The outer two are in whole units, whatever the scale.
            return (CheckFloorCollision_46F730(FP_Subtract(FP(4), w), FP(1)) ||
                    CheckFloorCollision_46F730(FP_Subtract(w, FP(4)), FP(1)) ||
                    CheckFloorCollision_46F730(FP(-10), FP(1)) || CheckFloorCollision_46F730(FP(10), FP(1)))
                       ? 1
                       : 0;
        default:
            // The two wall directions are not probed and count as blocked.
            return 1;
    }
}

// ---- Construction and destruction -----------------------------------------------------------------

void MineCar::ctor_46BC80(Path_TLV* pTlv, s32 tlvInfo, s32 /*notRead1*/, s32 /*notRead2*/, s32 /*notRead3*/)
{
    // Both fields are read before anything is built: a record too short for one is fatal.
    const s16 recordScale = ReadRecordField<s16>(pTlv, MineCarRecord::kScale);
    const s16 recordValue18 = ReadRecordField<s16>(pTlv, MineCarRecord::kValue18);

    ctor_408240(0);
    SetType(MivoTypes::eMineCar_89);

    const FlatAnimRecord parked = AnimRec_Mivo(kAnimParked);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, parked.mResourceId);
    Animation_Init_424E10(parked.mFrameTableOffset, parked.mMaxW, parked.mMaxH, ppRes, 1, 1);

    // Kept so that the scale can be chosen below, once the base and the body animation have been
    // set up.
    mRecordScale = recordScale;
    mRecordValue18 = recordValue18;
    mPosX = FP_FromInteger(pTlv->mTopLeft.x);
    mPosY = FP_FromInteger(pTlv->mTopLeft.y);

    mVisualFlags |= kPurpleLightTarget;
    mSpare1 = 0;

    mAnimation.mRenderLayer = kParkedLayer;
    mSpriteScale = FP_FromInteger(1);
    mScale = 1;
    // Any value but 0 makes a half-size car. Scale and layer must be settled before the ground
    // search, whose line types depend on the scale, and before LoadAnimation_46BF80, which copies
    // both to the wheels.
    if (mRecordScale)
    {
        mSpriteScale = HalfScale();
        mAnimation.mRenderLayer = kParkedLayerHalf;
        mScale = 0;
    }

    MapFollowMe_408D10(1);

    PathLine* line = nullptr;
    FixedPoint hitX;
    FixedPoint hitY;
    // Sets the car on the first floor of its own scale within 24 units below the record's corner.
    // If there is none, it stays at the record's height.
    if (RaycastCurrentPath(mPosX, mPosY, mPosX, FP_Add(mPosY, FP(kGroundSearch)), &line, &hitX, &hitY,
                           MaskOfScale(kFloorFull, kFloorHalf)))
    {
        mPosY = hitY;
    }
    mCollisionLine = line;

    mTlvInfo = tlvInfo;
    mState = MineCarStates::eParkedWithoutJex_0;

    LoadAnimation_46BF80(&mWheelAnimation);

    mFlags.Set(kHitByThrowables);
    // The allocation can fail; the car then goes without a shadow and is otherwise complete.
    if (Shadow* shadow = mivo_new<Shadow>())
    {
        shadow->ctor_4AC990();
        mShadow = shadow;
    }

    // CreateFromSaveState_467740 makes sure that these same four resources are in memory before it
    // calls this constructor, so a resource added here must be added to its list too.
    Add_Resource_4DC130(ResourceManager::Resource_Anim, kJexCarResource);
    Add_Resource_4DC130(ResourceManager::Resource_Anim, kMetalResource);
    Add_Resource_4DC130(ResourceManager::Resource_Anim, kExplosionResource);
    Add_Resource_4DC130(ResourceManager::Resource_Anim, kBlowResource);

    mSpare2 = 0;
    mFallCounter = 0;
    mHeldCommand = kNoCommand;
    mTurnCommand = kNoCommand;
    mPathAtRest = gMap_5C3030.currentPath;
    mCameraAtRest = gMap_5C3030.currentCamera;
    mRollingSound = 0;
    mBrakeStep = 0;
}

// Sets up the wheels as a second animation with the body's layer and scale, so the body must be
// ready first. On failure the wheels are cleaned up and the car is marked, but construction goes
// on.
void MineCar::LoadAnimation_46BF80(Animation* pAnim)
{
    const FlatAnimRecord rec = AnimRec_Mivo(kAnimWheelsAtRest);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, rec.mResourceId);
    if (pAnim->Init_40A030(rec.mFrameTableOffset, gObjList_animations_5C1A24, this, rec.mMaxW, rec.mMaxH, ppRes, 1, 0,
                           0))
    {
        pAnim->mRenderLayer = mAnimation.mRenderLayer;
        pAnim->mAnimFlags &= ~AnimationBase::eBit16_Blending;
        pAnim->mSpriteScale = mSpriteScale;
        // Only starting values: vRender_46E760 replaces them with the car's own colour, shaded
        // where needed, before the wheels are drawn.
        pAnim->mRed = 128;
        pAnim->mGreen = 128;
        pAnim->mBlue = 128;
        return;
    }
    // It may hold video memory or a palette already.
    pAnim->vCleanUp_40C630();
    // The failure mark would also keep the base from taking the body out of the lists at the end;
    // the destructor knows this car set it.
    mWheelsFailed = !mFlags.Get(kListAddFailed);
    mFlags.Set(kListAddFailed);
}

void MineCar::dtor_46F2A0()
{
    // A car may go while ridden (a death reset, or one restored as ridden): the hero steers again.
    if (this == sControlledCharacter_5C1B8C)
    {
        sControlledCharacter_5C1B8C = sActiveHero_5C1B68;
    }
    // Never built from its record again.
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, 1);
    // The mask of the playing channels is held only in this object, so a sound left running here
    // could no longer be stopped through it.
    StopRollingSound();
    mWheelAnimation.vCleanUp_40C630();
    if (mWheelsFailed)
    {
        mFlags.Clear(kListAddFailed);
    }
}

// ---- Plain slots ----------------------------------------------------------------------------------

s16 MineCar::vTakeDamage_46F7D0(BaseGameObject* /*pFrom*/)
{
    // Damage changes nothing in the car; the result only says whether it was still alive.
    // RunThingsOver_46F380 relies on this if it comes across the car itself.
    return mFlags.Get(kDead) ? 0 : 1;
}

// mRollingSound holds the mask of the channels in use, and 0 means silence. Clearing it makes a
// second call harmless and lets StartRollingSound begin again.
void MineCar::StopRollingSound()
{
    if (mRollingSound)
    {
        SND_Stop_Channels_Mask_4CA810(mRollingSound);
        mRollingSound = 0;
    }
}

// State_Moving calls this on every update, so the test keeps the sound from being started over and
// over. If playing returns 0, the next call tries again.
void MineCar::StartRollingSound()
{
    if (!mRollingSound)
    {
        mRollingSound = static_cast<u32>(SFX_Play_46FA90(kSfxRolling, kFullVolume, mSpriteScale));
    }
}

// A car still moving after the change gets its rolling sound back from the next State_Moving.
void MineCar::vScreenChanged_46F800()
{
    StopRollingSound();
    ScreenChanged_4DC0A0();
}

void MineCar::vStopAudio_46F9C0()
{
    StopRollingSound();
}

void MineCar::SetBody(s32 animId)
{
    mAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(animId).mFrameTableOffset, nullptr);
}

void MineCar::SetWheels(s32 animId)
{
    mWheelAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(animId).mFrameTableOffset, nullptr);
}

// Body and wheels always change layer together here. Only a scale exactly equal to one half takes
// the half-size layer; any other counts as full size. The exact comparison works because the
// constructor takes its half from the same function.
void MineCar::SetLayers(s16 fullScale, s16 halfScale)
{
    const s16 layer = FP_Equal(mSpriteScale, HalfScale()) ? halfScale : fullScale;
    mAnimation.mRenderLayer = layer;
    mWheelAnimation.mRenderLayer = layer;
}

// ---- Drawing --------------------------------------------------------------------------------------

void MineCar::vRender_46E760(PrimHeader** ppOt)
{
    // The body's render flag hides the whole car, wheels included.
    if (!(mAnimation.mAnimFlags & AnimationBase::eBit3_Render))
    {
        return;
    }

    // Shading works on copies. Writing it back to the members would darken or tint the car further
    // with each frame.
    s16 r = mRed;
    s16 g = mGreen;
    s16 b = mBlue;
    if (mVisualFlags & kApplyShadowZoneColour)
    {
        PSX_RECT rect{};
        vGetBoundingRect(&rect, 1);
        // The zone is looked up at the car's middle height. The h of this rectangle is used as its
        // bottom edge, not as a height: y 100 and h 140 give 120.
        ShadowZone::ShadowZones_Calculate_Colour_463CE0(FP_GetExponent(mPosX), (rect.y + rect.h) / 2, mScale, &r, &g,
                                                        &b);
    }
    mWheelAnimation.mRed = static_cast<u8>(r);
    mWheelAnimation.mGreen = static_cast<u8>(g);
    mWheelAnimation.mBlue = static_cast<u8>(b);

    if (pScreenManager_5BB5F4 && pScreenManager_5BB5F4->mCameraOffset)
    {
        const FixedPoint side = FP(kCameraPointSide);
        // One of three points inside the camera is enough: 30 units to the right, the top, or 30
        // units to the left. A car that straddles the screen's edge therefore keeps its wheels.
        const bool seen =
            gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, FP_Add(mPosX, side), mPosY, 0) ||
            gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, FP_Subtract(mPosY, Height()), 0) ||
            gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, FP_Subtract(mPosX, side), mPosY, 0);
        if (seen && mWheelAnimation.mAnimRes)
        {
            const FP_Point& camera = *pScreenManager_5BB5F4->mCameraOffset;
            // World position minus camera offset gives the position on screen.
            mWheelAnimation.vRender_40B820(FP_GetExponent(FP_Subtract(mPosX, camera.x)),
                                           FP_GetExponent(FP_Subtract(mPosY, camera.y)), ppOt, 0, 0);
        }
        PSX_RECT frame{};
        mWheelAnimation.Get_Frame_Rect_409E10(&frame);
        pScreenManager_5BB5F4->InvalidateRect_40EC90(frame.x, frame.y, frame.w, frame.h,
                                                     static_cast<s16>(pScreenManager_5BB5F4->mCurrentLayer));
    }

    // The body is drawn by the base after the wheels have been handled.
    Render_424B90(ppOt);
}

// ---- Saving and restoring -------------------------------------------------------------------------

s32 MineCar::vGetSaveState_467E10(u8* pBuffer)
{
    // The bytes without a field are written as 0: an image never depends on what the buffer held.
    std::memset(pBuffer, 0, kSaveStateSize);
    // The type given to Put decides how many bytes are written. It must agree with the s16At,
    // s32At or u8At that reads the same offset in CreateFromSaveState_467740.
    Put<s16>(pBuffer, MineCarSave::kType, static_cast<s16>(MivoTypes::eMineCar_89));
    Put<s32>(pBuffer, MineCarSave::kPosX, mPosX.fpValue);
    Put<s32>(pBuffer, MineCarSave::kPosY, mPosY.fpValue);
    Put<s32>(pBuffer, MineCarSave::kVelocityX, mVelocityX.fpValue);
    Put<s32>(pBuffer, MineCarSave::kVelocityY, mVelocityY.fpValue);
    Put<s32>(pBuffer, MineCarSave::kSpriteScale, mSpriteScale.fpValue);
    Put<s16>(pBuffer, MineCarSave::kPathId, mPathId);
    Put<s16>(pBuffer, MineCarSave::kLevelId, mLevelId);
    Put<s16>(pBuffer, MineCarSave::kRed, mRed);
    Put<s16>(pBuffer, MineCarSave::kGreen, mGreen);
    Put<s16>(pBuffer, MineCarSave::kBlue, mBlue);
    Put<s16>(pBuffer, MineCarSave::kBodyFlipped, (mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) ? 1 : 0);
    // The code stands in for the frame table offset, which is how the animation itself knows its
    // table.
    Put<s32>(pBuffer, MineCarSave::kBodyAnimCode, CodeOfTable(mAnimation.mFrameTableOffset));
    Put<s16>(pBuffer, MineCarSave::kCurrentMotion, mCurrentMotion);
    Put<s16>(pBuffer, MineCarSave::kBodyFrame, mAnimation.mCurrentFrame);
    Put<s16>(pBuffer, MineCarSave::kBodyFrameChangeCounter, mAnimation.mFrameChangeCounter);
    Put<u8>(pBuffer, MineCarSave::kBodyDrawn, (mAnimation.mAnimFlags & AnimationBase::eBit3_Render) ? 1 : 0);
    Put<u8>(pBuffer, MineCarSave::kDrawable, mFlags.Get(kDrawable) ? 1 : 0);
    Put<u8>(pBuffer, MineCarSave::kWheelDrawn, (mWheelAnimation.mAnimFlags & AnimationBase::eBit3_Render) ? 1 : 0);
    Put<s16>(pBuffer, MineCarSave::kWheelFlipped, (mWheelAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) ? 1 : 0);
    Put<s16>(pBuffer, MineCarSave::kWheelFrame, mWheelAnimation.mCurrentFrame);
    Put<s16>(pBuffer, MineCarSave::kWheelFrameChangeCounter, mWheelAnimation.mFrameChangeCounter);
    Put<s32>(pBuffer, MineCarSave::kWheelAnimCode, CodeOfTable(mWheelAnimation.mFrameTableOffset));
    Put<s32>(pBuffer, MineCarSave::kHealth, mHealth.fpValue);
    // The same motion goes to a second offset. Restoring reads both, and this one, read later, is
    // the one that stays.
    Put<s16>(pBuffer, MineCarSave::kCurrentMotion2, mCurrentMotion);
    Put<s16>(pBuffer, MineCarSave::kNextMotion, mNextMotion);
    // Stored in whole units without a sign: 312.5 is written as 312 and comes back as exactly 312.
    Put<s16>(pBuffer, MineCarSave::kLastLineY, static_cast<s16>(FP_GetExponent(FP_Abs(mLastLineY))));
    // A pointer means nothing in a later session, so only the line's type is stored, and
    // RestoreLine looks for such a line near the saved position. -1 stands for no line.
    const s16 lineType = mCollisionLine ? static_cast<s16>(mCollisionLine->mLineType) : kNoLineType;
    Put<s16>(pBuffer, MineCarSave::kLineType, lineType);
    Put<s32>(pBuffer, MineCarSave::kTlvInfo, mTlvInfo);
    Put<s16>(pBuffer, MineCarSave::kState, static_cast<s16>(mState));
    Put<s16>(pBuffer, MineCarSave::kDirection, static_cast<s16>(mDirection));
    Put<s16>(pBuffer, MineCarSave::kSpare1, mSpare1);
    Put<s16>(pBuffer, MineCarSave::kSpare2, mSpare2);
    Put<s16>(pBuffer, MineCarSave::kFallCounter, mFallCounter);
    // Control is a global pointer, so the record only notes whether it points at this car.
    Put<s16>(pBuffer, MineCarSave::kControlled, sControlledCharacter_5C1B8C == this ? 1 : 0);
    Put<s32>(pBuffer, MineCarSave::kFramePhase, mFramePhase);
    Put<s16>(pBuffer, MineCarSave::kPathAtRest, mPathAtRest);
    Put<s16>(pBuffer, MineCarSave::kCameraAtRest, mCameraAtRest);
    Put<s16>(pBuffer, MineCarSave::kHeldCommand, mHeldCommand);
    Put<s16>(pBuffer, MineCarSave::kTurnCommand, mTurnCommand);
    return kSaveStateSize;
}

// Checks the record, loads missing resources, builds the car through its constructor and then
// overwrites the constructor's values. It returns the record's size on each path, also when no car
// could be made.
s32 MineCar::CreateFromSaveState_467740(const u8* pBuffer, std::size_t bytesLeft)
{
    ByteReader in(pBuffer, bytesLeft);
    if (!in.Has(kSaveStateSize))
    {
        Quicksave_RecordFault(kRecordName, "length", 0, std::to_string(in.Remaining()) + " bytes", "needs 104");
    }
    // Each read seeks to its own offset first, so fields can be read in an order that differs from
    // their order in the record.
    auto s16At = [&](s32 offset) {
        in.Seek(static_cast<std::size_t>(offset));
        return in.S16();
    };
    auto s32At = [&](s32 offset) {
        in.Seek(static_cast<std::size_t>(offset));
        return in.S32();
    };
    auto u8At = [&](s32 offset) {
        in.Seek(static_cast<std::size_t>(offset));
        return in.U8();
    };

    // These are checked before a car exists. The state is later cast to its enum, and
    // vUpdate_46C010 has no case for other values: such a car would run no handler at all.
    const s16 state = s16At(MineCarSave::kState);
    const s16 direction = s16At(MineCarSave::kDirection);
    const u32 tlvInfo = static_cast<u32>(s32At(MineCarSave::kTlvInfo));
    if (state < static_cast<s16>(MineCarStates::eParkedWithoutJex_0) ||
        state > static_cast<s16>(MineCarStates::eFalling_3))
    {
        Quicksave_RecordFault(kRecordName, "state", MineCarSave::kState, std::to_string(state), "not 0 to 3");
    }
    if (direction < static_cast<s16>(MineCarDirs::eCeiling_0) || direction > static_cast<s16>(MineCarDirs::eFloor_3))
    {
        Quicksave_RecordFault(kRecordName, "direction", MineCarSave::kDirection, std::to_string(direction),
                              "not 0 to 3");
    }

    Path_TLV* tlv = Quicksave_RecordFromReference(tlvInfo, TlvTypes::MineCar_93, kRecordName, "record (offset 76)");
    if (!tlv)
    {
        return kSaveStateSize;
    }
    struct File
    {
        FactoryFile file;
        s32 resourceId;
    };
    constexpr File kFiles[] = {
        {FactoryFile::MineCar, kAnimResourceId},   {FactoryFile::JexCar, kJexCarResource},
        {FactoryFile::Metal, kMetalResource},      {FactoryFile::Explosion, kExplosionResource},
        {FactoryFile::JexBlow, kBlowResource},
    };
    bool loaded = false;
    // Only files whose animation is not in memory yet are loaded. The loop also notes whether
    // anything was loaded, because that can make the pointer to the map record stale.
    for (const File& f : kFiles)
    {
        if (!AnimLoaded(f.resourceId))
        {
            ResourceManager::LoadResourceFile_49C170(FactoryFileName(f.file), nullptr);
            loaded = true;
        }
    }
    if (loaded)
    {
        // A load may compact the heap and move the record.
        tlv = sPath_dword_BB47C0->TLV_From_Offset_Lvl_Cam_4DB770(tlvInfo);
        if (!tlv)
        {
            return kSaveStateSize;
        }
    }

    auto* car = mivo_new<MineCar>();
    if (!car)
    {
        return kSaveStateSize;
    }
    // Must come before the assignments below. It sets up scale, resources, shadow and wheels from
    // the map record, and gives position and motion starting values that the saved ones then
    // replace.
    car->ctor_46BC80(tlv, static_cast<s32>(tlvInfo), 0, 0, 0);
    if (u8At(MineCarSave::kControlled))
    {
        sControlledCharacter_5C1B8C = car;
    }

    // The constructor may have found a line under the place in the map record, while the car can
    // have been saved far from it. Both pointers are dropped, and the line is searched again at
    // the saved position.
    car->mPathRecord = nullptr;
    car->mCollisionLine = nullptr;
    car->mPosX = FP_FromRaw(s32At(MineCarSave::kPosX));
    car->mPosY = FP_FromRaw(s32At(MineCarSave::kPosY));
    car->mVelocityX = FP_FromRaw(s32At(MineCarSave::kVelocityX));
    car->mVelocityY = FP_FromRaw(s32At(MineCarSave::kVelocityY));
    car->mPathId = s16At(MineCarSave::kPathId);
    car->mLevelId = s16At(MineCarSave::kLevelId);
    car->mSpriteScale = FP_FromRaw(s32At(MineCarSave::kSpriteScale));
    car->mRed = s16At(MineCarSave::kRed);
    car->mGreen = s16At(MineCarSave::kGreen);
    car->mBlue = s16At(MineCarSave::kBlue);
    car->mCurrentMotion = s16At(MineCarSave::kCurrentMotion);

    Animation& body = car->mAnimation;
    // The table is set before the frame because the check below counts the frames of the table in
    // use.
    car->SetBody(AnimOfCode(s32At(MineCarSave::kBodyAnimCode)));
    const s16 bodyFrame = s16At(MineCarSave::kBodyFrame);
    CheckSavedFrame(body, bodyFrame, "body animation frame", MineCarSave::kBodyFrame);
    body.mCurrentFrame = bodyFrame;
    body.mFrameChangeCounter = s16At(MineCarSave::kBodyFrameChangeCounter);
    SetFlag(body.mAnimFlags, AnimationBase::eBit5_FlipX, s16At(MineCarSave::kBodyFlipped) & 1);
    SetFlag(body.mAnimFlags, AnimationBase::eBit3_Render, u8At(MineCarSave::kBodyDrawn) & 1);
    car->mFlags.Set(kDrawable, (u8At(MineCarSave::kDrawable) & 1) != 0);
    // The last-frame mark is not part of the record, so it is worked out from the frame just
    // restored.
    if (Animation_IsLastFrame(&body))
    {
        body.mAnimFlags |= AnimationBase::eBit18_IsLastFrame;
    }

    Animation& wheels = car->mWheelAnimation;
    car->SetWheels(AnimOfCode(s32At(MineCarSave::kWheelAnimCode)));
    const s16 wheelFrame = s16At(MineCarSave::kWheelFrame);
    CheckSavedFrame(wheels, wheelFrame, "wheel animation frame", MineCarSave::kWheelFrame);
    wheels.mCurrentFrame = wheelFrame;
    SetFlag(wheels.mAnimFlags, AnimationBase::eBit5_FlipX, s16At(MineCarSave::kWheelFlipped) & 1);
    SetFlag(wheels.mAnimFlags, AnimationBase::eBit3_Render, u8At(MineCarSave::kWheelDrawn) & 1);
    wheels.mFrameChangeCounter = s16At(MineCarSave::kWheelFrameChangeCounter);

    car->mHealth = FP_FromRaw(s32At(MineCarSave::kHealth));
    car->mCurrentMotion = s16At(MineCarSave::kCurrentMotion2);
    car->mNextMotion = s16At(MineCarSave::kNextMotion);
    car->mLastLineY = FP_FromInteger(s16At(MineCarSave::kLastLineY));
    // Only remembered here. The flag set below makes the first update search for the line.
    car->mSavedLineType = s16At(MineCarSave::kLineType);
    car->mLivingFlags |= kRestoredFromSave;

    car->mTlvInfo = static_cast<s32>(tlvInfo);
    car->mState = static_cast<MineCarStates>(state);
    car->mDirection = static_cast<MineCarDirs>(direction);
    car->mSpare1 = s16At(MineCarSave::kSpare1);
    car->mSpare2 = s16At(MineCarSave::kSpare2);
    car->mFallCounter = s16At(MineCarSave::kFallCounter);
    car->mFramePhase = s32At(MineCarSave::kFramePhase);
    car->mPathAtRest = s16At(MineCarSave::kPathAtRest);
    car->mCameraAtRest = s16At(MineCarSave::kCameraAtRest);
    car->mHeldCommand = s16At(MineCarSave::kHeldCommand);
    car->mTurnCommand = s16At(MineCarSave::kTurnCommand);

    // Slower than a floor's speed, it brakes no further: its next moving update stops it.
    const FixedPoint floorSpeed = FP_Divide(ScaleToGridSize_4498B0(FP_FromInteger(1)), FP(4));
    car->mBrakeStep = FP_Less(car->mVelocityX, floorSpeed) ? kLastBrakeStep : 0;
    return kSaveStateSize;
}

// ---- The update -----------------------------------------------------------------------------------

void MineCar::RestoreLine()
{
    // Cleared first, so that the search runs once and later updates keep the line they have.
    mLivingFlags &= static_cast<u16>(~kRestoredFromSave);
    // A type the line masks cannot hold names no line.
    if (mSavedLineType == kNoLineType || mSavedLineType < 0 || mSavedLineType > kHighestLineType)
    {
        mCollisionLine = nullptr;
    }
    else
    {
        PathLine* line = nullptr;
        FixedPoint hitX;
        FixedPoint hitY;
        const FixedPoint d = FP(kRestoreLineSearch);
        // Looks from 20 units above to 20 below the saved position, for the saved type alone, so a
        // nearby line of another type is not picked up. A hit also puts the car exactly on the
        // line.
        if (RaycastCurrentPath(mPosX, FP_Subtract(mPosY, d), mPosX, FP_Add(mPosY, d), &line, &hitX, &hitY,
                               Bit(static_cast<u32>(mSavedLineType))))
        {
            mPosX = hitX;
            mPosY = hitY;
        }
        mCollisionLine = line;
    }
    mSavedLineType = 0;
}

// Restores the line if needed, runs the handler of the current state, and then applies two rules
// that can override what the handler chose by making the car fall.
void MineCar::vUpdate_46C010()
{
    if (mLivingFlags & kRestoredFromSave)
    {
        RestoreLine();
    }

    if (Event_Get_422C00(kEventDeathReset))
    {
        // Only marks the car. The handler below still runs in this update.
        mFlags.Set(kDead);
    }

    switch (mState)
    {
        case MineCarStates::eParkedWithoutJex_0:
            State_Parked();
            break;
        case MineCarStates::eParkedWithJex_1:
            State_Ridden();
            break;
        case MineCarStates::eMoving_2:
            State_Moving();
            break;
        case MineCarStates::eFalling_3:
            State_Falling();
            break;
    }

    // Action drops the car off a wall or a ceiling; on a floor the hero climbs out instead.
    if (Held(Cmd::eAction) && !IsBlocked_46F4A0(MineCarDirs::eFloor_3, 0) &&
        mState != MineCarStates::eParkedWithoutJex_0)
    {
        // Comes after the handler, so it also cancels a move that began in this same update.
        mState = MineCarStates::eFalling_3;
    }

    // A car that lost the floor falls, parked ones included. The wall track test exempts a car
    // that is just leaving the floor's edge to go down a wall: it has no floor beneath it, but a
    // track beside it.
    if (mDirection == MineCarDirs::eFloor_3 && !IsBlocked_46F4A0(MineCarDirs::eFloor_3, 0) &&
        !WallTrackAcross(FP_Add(mPosY, mVelocityY)))
    {
        mState = MineCarStates::eFalling_3;
    }
}

// Waits until the hero is in his in-car motion, touches the car and has the same scale. The motion
// alone is not enough, since he may be in another car.
void MineCar::State_Parked()
{
    Jex* hero = sActiveHero_5C1B68;
    if (!hero || hero->mCurrentMotion != kInCarMotion)
    {
        return;
    }
    PSX_RECT mine{};
    PSX_RECT his{};
    vGetBoundingRect(&mine, 1);
    hero->vGetBoundingRect(&his, 1);
    if (!BoundingRectsOverlap(mine, his) || !FP_Equal(mSpriteScale, hero->mSpriteScale))
    {
        return;
    }
    SetBody(kAnimRidden);
    mState = MineCarStates::eParkedWithJex_1;
    // From here on the car is the controlled character, until State_Ridden or the destructor hands
    // control back to the hero.
    sControlledCharacter_5C1B8C = this;
    SetLayers(kRiddenLayer, kRiddenLayerHalf);
    SFX_Play_46FBA0(kSfxGetInOut, kGetInOutVolume, kGetInOutPitch, mSpriteScale);
}

// Handles a car at rest with the hero inside. It either lets him out or tries to start one move,
// in the order right, left, up, down.
void MineCar::State_Ridden()
{
    vCheckCollisionLineStillValid(kLineStillValidDistance);

    Jex* hero = sActiveHero_5C1B68;
    if (hero && hero->mCurrentMotion != kInCarMotion)
    {
        // The hero is climbing out.
        hero->mPosX = mPosX;
        hero->mPosY = mPosY;
        mState = MineCarStates::eParkedWithoutJex_0;
        SetWheels(kAnimWheelsAtRest);
        SetBody(kAnimParked);
        sControlledCharacter_5C1B8C = hero;
        // Path and camera are noted when the car is left, so they tell where it was last parked.
        mPathAtRest = gMap_5C3030.currentPath;
        mCameraAtRest = gMap_5C3030.currentCamera;
        hero->vCheckCollisionLineStillValid(kLineStillValidDistance);
        SFX_Play_46FBA0(kSfxGetInOut, kGetInOutVolume, kGetInOutPitch, mSpriteScale);
        SetLayers(kParkedLayer, kParkedLayerHalf);
        return;
    }

    // Stop_46E570 leaves the old velocity standing, so it is cleared here. A move that starts
    // below sets its own.
    mVelocityX = FixedPoint{};
    mVelocityY = FixedPoint{};
    // The first move that starts ends the search, so right wins when both directions are held.
    if (TryHorizontalMove(true) || TryHorizontalMove(false))
    {
        return;
    }
    TryVerticalMove();
}

// Starts a move along a floor or a ceiling. It needs the command, no wall in the way, and a track
// at the next position; true means that the car is now moving.
bool MineCar::TryHorizontalMove(bool right)
{
    const Cmd command = right ? Cmd::eRight : Cmd::eLeft;
    const s16 opposite = static_cast<s16>(right ? Cmd::eLeft : Cmd::eRight);
    // On a wall, a command still held follows the track round the corner.
    const bool onWall = mDirection == MineCarDirs::eWallLeft_1 || mDirection == MineCarDirs::eWallRight_2;
    // Example: the car climbs a right-hand wall with up held and meets a ceiling.
    // FollowDirection_46EA00 notes left as the turn, so left counts as wanted here although only
    // up is pressed.
    const bool wanted = Held(command) || (Held(static_cast<u32>(mHeldCommand)) &&
                                          mTurnCommand == static_cast<s16>(command) && mHeldCommand != opposite &&
                                          onWall);
    if (!wanted)
    {
        return false;
    }

    const FixedPoint w = Width();
    const FixedPoint h = Height();
    const FixedPoint g = Grid();
    // The left probes reach w, the right ones w + 1.
    const FixedPoint reach = right ? FP_Add(w, FP(1)) : FP_Negate(w);
    // Both heights must hit before the way counts as blocked; one hit alone does not stop the car.
    if (WallHit_408750(FP_Divide(h, FP(2)), reach) && WallHit_408750(FP_Subtract(h, FP(8)), reach))
    {
        const MineCarDirs pushedWall = right ? MineCarDirs::eWallRight_2 : MineCarDirs::eWallLeft_1;
        // The bump sounds only for a key really pressed, not on the wall the car already rides,
        // and only on frames divisible by 6, so that a held key does not repeat it each frame.
        if (Held(command) && mDirection != pushedWall && sGnFrame_5C1B84 % kBumpEveryFrames == 0)
        {
            SFX_Play_46FA90(kSfxBump, kFullVolume, mSpriteScale);
        }
        return false;
    }

    // Four such steps make one grid column. This brings a rolling car back onto a column
    // regularly, which is where State_Moving lets it begin to brake.
    const FixedPoint quarter = FP_Divide(g, FP(4));
    const FixedPoint x = right ? FP_Add(mPosX, quarter) : FP_Subtract(mPosX, quarter);
    const FixedPoint velX = right ? quarter : FP_Negate(quarter);
    // The probes reach 2 units past the leading end and stop 4 short of the trailing one. With w =
    // 30 that is +32 and -26 to the right, +26 and -32 to the left. FollowDirection_46EA00 uses
    // the same offsets, so a move does not start where it would end at once.
    const FixedPoint a = right ? FP_Add(w, FP(2)) : FP_Subtract(w, FP(4));
    const FixedPoint c = right ? FP_Subtract(FP(4), w) : FP_Negate(FP_Add(w, FP(2)));
    const s32 anim = right ? kAnimRollRight : kAnimRollLeft;
    const FixedPoint top = FP_Subtract(mPosY, h);
    // The floor is tried before the ceiling. The wheels turn the opposite way on a ceiling: going
    // right they play forwards on a floor and backwards overhead.
    return TryMove(Probe::eFloor, a, FP(4), c, anim, MineCarDirs::eFloor_3, !right, x, top, x, mPosY,
                   kFloorTrackFull, kFloorTrackHalf, velX, FixedPoint{}, command, false, false) ||
           TryMove(Probe::eCeiling, a, FP_Negate(h), c, anim, MineCarDirs::eCeiling_0, right, x, top, x, mPosY,
                   kCeilingTrackFull, kCeilingTrackHalf, velX, FixedPoint{}, command, false, false);
}

// Starts a move along a wall. Up is tried before down, and for each the wall on the right before
// the one on the left.
void MineCar::TryVerticalMove()
{
    const FixedPoint w = Width();
    const FixedPoint h = Height();
    const FixedPoint speed = FP_Multiply(FP(kWallSpeed), mSpriteScale);
    const bool onFloorOrCeiling = mDirection == MineCarDirs::eCeiling_0 || mDirection == MineCarDirs::eFloor_3;
    const FixedPoint out = FP_Add(w, FP(4));
    const FixedPoint x1 = FP_Subtract(mPosX, w);
    const FixedPoint x2 = FP_Add(mPosX, w);

    // A car that ran into a wall on the floor with right held has up as its turn command, so it
    // climbs without a new key. A key pressed directly skips the ceiling test; a carried one does
    // not.
    const bool up = Held(Cmd::eUp) ||
                    (Held(static_cast<u32>(mHeldCommand)) && mTurnCommand == static_cast<s16>(Cmd::eUp) &&
                     mHeldCommand != static_cast<s16>(Cmd::eDown) && onFloorOrCeiling &&
                     !IsBlocked_46F4A0(MineCarDirs::eCeiling_0, 0));
    if (up)
    {
        // The same height that WallTrackAcross would search for the next position: half a width
        // above it.
        const FixedPoint y = FP_Subtract(FP_Subtract(mPosY, speed), FP_Divide(w, FP(2)));
        const FixedPoint velY = FP_Negate(speed);
        // The wall probes look at heights 1 and h + 1, one unit further up than the car's foot and
        // top. One of them must find the wall.
        if (TryMove(Probe::eWall, FP(1), out, FP_Add(h, FP(1)), kAnimRidden, MineCarDirs::eWallRight_2, false, x1, y,
                    x2, y, kWallTrackFull, kWallTrackHalf, FixedPoint{}, velY, Cmd::eUp, true, true) ||
            TryMove(Probe::eWall, FP(1), FP_Negate(out), FP_Add(h, FP(1)), kAnimRidden, MineCarDirs::eWallLeft_1, true,
                    x1, y, x2, y, kWallTrackFull, kWallTrackHalf, FixedPoint{}, velY, Cmd::eUp, true, false))
        {
            return;
        }
    }

    const bool down = Held(Cmd::eDown) ||
                      (Held(static_cast<u32>(mHeldCommand)) && mTurnCommand == static_cast<s16>(Cmd::eDown) &&
                       mHeldCommand != static_cast<s16>(Cmd::eUp) && onFloorOrCeiling &&
                       !IsBlocked_46F4A0(MineCarDirs::eFloor_3, 0));
    if (down)
    {
        const FixedPoint y = FP_Add(mPosY, speed);
        if (TryMove(Probe::eWall, FP(-2), out, FP_Subtract(h, FP(1)), kAnimRidden, MineCarDirs::eWallRight_2, true, x1,
                    y, x2, y, kWallTrackFull, kWallTrackHalf, FixedPoint{}, speed, Cmd::eDown, true, true))
        {
            return;
        }
        // The last attempt: if it fails too, the car just stays at rest.
        TryMove(Probe::eWall, FP(-2), FP_Negate(out), FP_Subtract(h, FP(1)), kAnimRidden, MineCarDirs::eWallLeft_1,
                false, x1, y, x2, y, kWallTrackFull, kWallTrackHalf, FixedPoint{}, speed, Cmd::eDown, true, false);
    }
}

// Starts a move only if a track line lies on the given ray, the surface is found by one of two
// probes, and, for walls, the track is on the right side. Nothing but the floor probe's lift
// changes the car before all tests pass.
bool MineCar::TryMove(Probe probe, FixedPoint a, FixedPoint b, FixedPoint c, s32 animId, MineCarDirs direction,
                      bool backwards, FixedPoint x1, FixedPoint y1, FixedPoint x2, FixedPoint y2, u32 fullScaleMask,
                      u32 halfScaleMask, FixedPoint velX, FixedPoint velY, InputCommands::Enum command, bool hitXTest,
                      bool hitXGreater)
{
    FixedPoint hitX;
    if (!LineOn(x1, y1, x2, y2, MaskOfScale(fullScaleMask, halfScaleMask), &hitX))
    {
        return false;
    }

    auto probeAt = [&](FixedPoint first, FixedPoint second) -> bool {
        switch (probe)
        {
            case Probe::eFloor:
                return CheckFloorCollision_46F730(first, second) != 0;
            case Probe::eCeiling:
                return CheckRoofCollision_46F6B0(first, second) != 0;
            case Probe::eWall:
                return WallHit_408750(first, second) != 0;
        }
        return false;
    };
    // Both probes share b. For floor and ceiling, a and c are offsets to the side and b is the
    // vertical reach; for a wall, a and c are heights and b is the reach to the side.
    if (!probeAt(a, b) && !probeAt(c, b))
    {
        return false;
    }

    // The ray crosses the whole car and could hit the track on its other side. With the car at
    // 300, a hit at 310 suits only the right wall and one at 290 only the left; a hit at exactly
    // 300 suits neither.
    if (hitXTest && (hitXGreater ? !FP_Greater(hitX, mPosX) : !FP_Less(hitX, mPosX)))
    {
        return false;
    }

    Move_46E640(static_cast<u16>(AnimRec_Mivo(animId).mFrameTableOffset), velX, velY, command, direction,
                backwards ? 1 : 0);
    return true;
}

// Switches the car to moving, with its animations, sound, velocity and direction. It does not move
// the car yet; State_Moving does that from the next update on.
void MineCar::Move_46E640(u16 frameTableOffset, FixedPoint velX, FixedPoint velY, InputCommands::Enum command,
                          MineCarDirs direction, s8 backwards)
{
    mAnimation.Set_Animation_Data_409C80(frameTableOffset, nullptr);
    mState = MineCarStates::eMoving_2;
    // The frame number's remainder, 0 to 15: frame 37 gives 5.
    mFramePhase = static_cast<s32>(sGnFrame_5C1B84 % kFramePhaseSpan);
    StartRollingSound();
    SetWheels(kAnimWheelsRolling);

    mVelocityX = velX;
    mVelocityY = velY;
    // After a turn taken with a carried key, the old command stays. With right held into a wall
    // the car climbs by the up command, and State_Moving keeps it going because right is still
    // down.
    if (Held(command))
    {
        mHeldCommand = static_cast<s16>(command);
    }
    mDirection = direction;
    SetFlag(mWheelAnimation.mAnimFlags, AnimationBase::eBit19_LoopBackwards, backwards != 0);
}

// Ends a move and returns to the ridden state on the nearest grid position. The velocity is left
// as it is until State_Ridden clears it, so the fall test at the end of the same update still sees
// it.
void MineCar::Stop_46E570()
{
    mState = MineCarStates::eParkedWithJex_1;
    StopRollingSound();
    SFX_Play_46FA90(kSfxStop, kFullVolume, mSpriteScale);
    SetBody(kAnimRidden);
    SetWheels(kAnimWheelsAtRest);
    mBrakeStep = 0;
    mPosX = FP_FromInteger(SnapToXGrid_449930(mSpriteScale, FP_GetExponent(mPosX)));
}

// First decides whether the car must stop, fall or brake, and moves it only at the end, so each
// early return leaves it where it was, apart from the snapping in Stop_46E570.
void MineCar::State_Moving()
{
    if (Jex* hero = sActiveHero_5C1B68)
    {
        // Done before the move, so the hero gets the position that the previous update reached.
        hero->mPosX = mPosX;
        hero->mPosY = mPosY;
    }
    StartRollingSound();

    // A braking car goes on to its column whatever the track ahead says.
    if (mBrakeStep == 0 && FollowDirection_46EA00())
    {
        // The check that led here has already noted the turn command, which the next State_Ridden
        // can use to go round the corner.
        Stop_46E570();
        return;
    }

    if (!WallTrackAcross(FP_Add(mPosY, mVelocityY)) && FP_Greater(mVelocityY, FixedPoint{}))
    {
        mState = MineCarStates::eFalling_3;
        return;
    }

    const FixedPoint aheadX = FP_Add(mPosX, mVelocityX);
    const FixedPoint top = FP_Subtract(mPosY, Height());
    // Nothing holds the car under a ceiling without a track, so it falls where the track ends.
    if (!LineOn(aheadX, mPosY, aheadX, top, MaskOfScale(kCeilingTrackFull, kCeilingTrackHalf)) &&
        mDirection == MineCarDirs::eCeiling_0)
    {
        mState = MineCarStates::eFalling_3;
        return;
    }
    // Where a floor's track ends the car stops instead, since the floor can still carry it.
    if (!LineOn(aheadX, mPosY, aheadX, top, MaskOfScale(kFloorTrackFull, kFloorTrackHalf)) &&
        mDirection == MineCarDirs::eFloor_3)
    {
        Stop_46E570();
        return;
    }

    if (mBrakeStep != 0)
    {
        if (mBrakeStep >= kLastBrakeStep)
        {
            Stop_46E570();
            return;
        }
        // Reads entries 1 to 6; entry 0 was used when braking began. The direction is taken from
        // the sign of the old velocity, so the car slows down but does not turn round.
        const FixedPoint speed = sMineCarStepSpeeds[static_cast<std::size_t>(mBrakeStep)];
        mVelocityX = FP_LessEqual(mVelocityX, FixedPoint{}) ? FP_Negate(speed) : speed;
        mBrakeStep++;
        if (mBrakeStep == 2)
        {
            // The wheels turn slower.
            mWheelAnimation.mFrameDelay++;
        }
    }

    // With the command released, a car on a wall stops at once, as does not happen on a floor or
    // ceiling: there it rolls on at full speed until it stands exactly on a grid column.
    if (!Held(static_cast<u32>(mHeldCommand)))
    {
        if (mDirection != MineCarDirs::eCeiling_0 && mDirection != MineCarDirs::eFloor_3)
        {
            Stop_46E570();
            return;
        }
        const FixedPoint column = FP_FromInteger(SnapToXGrid_449930(mSpriteScale, FP_GetExponent(mPosX)));
        if (FP_Equal(column, mPosX) && mBrakeStep == 0)
        {
            // Seven slowed steps follow, with speeds 0 to 6, and the update after them stops the
            // car. Pressing the command again does not cancel this.
            const FixedPoint speed = sMineCarStepSpeeds[0];
            mVelocityX = FP_LessEqual(mVelocityX, FixedPoint{}) ? FP_Negate(speed) : speed;
            mBrakeStep = 1;
        }
    }

    mPosX = FP_Add(mPosX, mVelocityX);
    mPosY = FP_Add(mPosY, mVelocityY);
    SetActiveCameraDelayedFromDir_408C40();
    RunThingsOver_46F380();
}

// Returns 1 when the car cannot go on the way it is heading, and notes in mTurnCommand which way
// the track would continue. Its floor probe runs whatever the direction, so each call can also
// lift the car onto a rising floor.
s16 MineCar::FollowDirection_46EA00()
{
    const FixedPoint w = Width();
    const FixedPoint h = Height();
    const FixedPoint zero{};
    const bool movingRight = FP_Greater(mVelocityX, zero);
    const bool movingLeft = FP_Less(mVelocityX, zero);
    const bool movingDown = FP_Greater(mVelocityY, zero);
    const bool movingUp = FP_Less(mVelocityY, zero);

    // A wall ahead.
    if ((movingRight && WallHit_408750(FP_Divide(h, FP(2)), FP_Add(w, FP(1)))) ||
        (movingLeft && WallHit_408750(FP_Divide(h, FP(2)), FP_Negate(w))))
    {
        // A wall met on the floor leads up; one met on a ceiling leads down.
        mTurnCommand = static_cast<s16>(mDirection == MineCarDirs::eFloor_3 ? Cmd::eUp : Cmd::eDown);
        return 1;
    }

    // A floor or a ceiling ahead.
    if ((CheckFloorCollision_46F730(zero, FP(1)) && movingDown) ||
        (CheckRoofCollision_46F6B0(zero, FP_Negate(h)) && movingUp))
    {
        // A right-hand wall can only be left towards the left, and a left-hand one towards the
        // right.
        mTurnCommand = static_cast<s16>(mDirection == MineCarDirs::eWallRight_2 ? Cmd::eLeft : Cmd::eRight);
        return 1;
    }

    // The end of the surface ridden.
    const FixedPoint near = FP_Subtract(FP(4), w);
    const FixedPoint farOut = FP_Add(w, FP(2));
    const FixedPoint nearOut = FP_Subtract(w, FP(4));
    const FixedPoint wallOut = FP_Add(w, FP(4));
    bool ends = false;
    Cmd turn = Cmd::eUp;
    switch (mDirection)
    {
        case MineCarDirs::eCeiling_0:
        {
            const FixedPoint dy = FP_Negate(h);
            // The ceiling has ended only when both probes miss, the leading and the trailing one.
            // A gap shorter than the car is therefore crossed, as long as one of them still finds
            // ceiling.
            ends = (movingRight && !CheckRoofCollision_46F6B0(near, dy) && !CheckRoofCollision_46F6B0(farOut, dy)) ||
                   (movingLeft && !CheckRoofCollision_46F6B0(FP_Negate(farOut), dy) &&
                    !CheckRoofCollision_46F6B0(nearOut, dy));
            turn = Cmd::eUp;
            break;
        }
        case MineCarDirs::eWallLeft_1:
        case MineCarDirs::eWallRight_2:
        {
            const FixedPoint dx = mDirection == MineCarDirs::eWallLeft_1 ? FP_Negate(wallOut) : wallOut;
            ends = (movingDown && !WallHit_408750(FP_Subtract(h, FP(2)), dx) && !WallHit_408750(FP(-2), dx)) ||
                   (movingUp && !WallHit_408750(FP_Add(h, FP(1)), dx) && !WallHit_408750(FP(1), dx));
            // Past the end of a wall the way goes round its edge, towards the side the wall is on.
            turn = mDirection == MineCarDirs::eWallLeft_1 ? Cmd::eLeft : Cmd::eRight;
            break;
        }
        case MineCarDirs::eFloor_3:
        {
            const FixedPoint dy = FP(4);
            // The reach of 4 lets the floor lie up to 4 units lower before it counts as ended.
            ends = (movingRight && !CheckFloorCollision_46F730(near, dy) && !CheckFloorCollision_46F730(farOut, dy)) ||
                   (movingLeft && !CheckFloorCollision_46F730(FP_Negate(farOut), dy) &&
                    !CheckFloorCollision_46F730(nearOut, dy));
            turn = Cmd::eDown;
            break;
        }
    }
    if (ends)
    {
        mTurnCommand = static_cast<s16>(turn);
        return 1;
    }
    return 0;
}

// Stops the car sideways at walls, bounces it off floors with a fifth of its speed, and settles it
// once the bounce is weak. Things in its way are run over on every falling update.
void MineCar::State_Falling()
{
    SetActiveCameraDelayedFromDir_408C40();
    mFallCounter++;
    StopRollingSound();

    const FixedPoint w = Width();
    const FixedPoint h = Height();
    const FixedPoint g = Grid();
    const FixedPoint zero{};
    const bool right = FP_Greater(mVelocityX, zero);
    const bool left = FP_Less(mVelocityX, zero);
    // Only the side the car is moving towards is probed, at its top and at its foot; one hit is
    // enough.
    if ((right && (WallHit_408750(h, w) || WallHit_408750(zero, w))) ||
        (left && (WallHit_408750(h, FP_Negate(w)) || WallHit_408750(zero, FP_Negate(w)))))
    {
        // The fall goes on straight down. With no sideways speed left the wall test cannot pass
        // again, so the burst and the crash come once per impact.
        mVelocityX = zero;
        // The debris comes off the controlled character, which is the car whenever the hero rides it.
        const auto* at = static_cast<const BaseAnimatedWithPhysicsGameObject*>(this);
        // The flag has to be tested before the cast, because the pointer's own type does not
        // promise a position.
        if (sControlledCharacter_5C1B8C && sControlledCharacter_5C1B8C->mFlags.Get(kIsAnimatedObject))
        {
            at = static_cast<const BaseAnimatedWithPhysicsGameObject*>(sControlledCharacter_5C1B8C);
        }
        const FixedPoint out = FP_Add(h, g);
        const FixedPoint burstX = right ? FP_Add(at->mPosX, out) : FP_Subtract(at->mPosX, out);
        const FixedPoint burstY = FP_Subtract(at->mPosY, FP_Divide(out, FP(2)));
        if (auto* burst = mivo_new<ParticleBurst>())
        {
            burst->ctor_41CF50(burstX, burstY, kWallBurstPieces, mSpriteScale, BurstType::eOrangeSparks_3,
                               kBurstLastArgument);
        }
        SFX_Play_46FA90(kSfxCrash, kWallCrashVolume, mSpriteScale);
    }

    PathLine* line = nullptr;
    FixedPoint hitX;
    FixedPoint hitY;
    if (InAirCollision_408810(&line, &hitX, &hitY, FallAcceleration()))
    {
        mPosY = hitY;
        mLastLineY = hitY;
        // Landing at 10 gives -2, and the car bounces again. Landing at 4 gives -0.8, which the
        // test below takes as coming to rest.
        mVelocityY = FP_Negate(FP_Multiply(mVelocityY, Bounce()));
        if (auto* burst = mivo_new<ParticleBurst>())
        {
            burst->ctor_41CF50(mPosX, mPosY, kLandingBurstPieces, FP_FromInteger(1), BurstType::eOrangeSparks_3,
                               kBurstLastArgument);
        }
        // Only a fall of at least five updates shakes the screen. The counter starts anew at each
        // landing, so short bounces after a hard one stay quiet here.
        if (mFallCounter > kHardLandingFalls)
        {
            SFX_Play_46FBA0(kSfxStop, kFullVolume, 0, mSpriteScale);
            SFX_Play_46FBA0(kSfxCrash, kFullVolume, 0, mSpriteScale);
            if (auto* shake = mivo_new<ScreenShake>())
            {
                shake->ctor_4ACF70(0, 0);
            }
        }
        mFallCounter = 0;

        // Back up at less than 1: the impact was slower than 5 a frame, and the car comes to rest.
        if (FP_Greater(mVelocityY, FP(-1)))
        {
            SFX_Play_46FBA0(kSfxStop, kRestStopVolume, 0, mSpriteScale);
            SFX_Play_46FBA0(kSfxCrash, kRestCrashVolume, kRestCrashPitch, mSpriteScale);
            mVelocityY = zero;
            mCollisionLine = line;
            mPosY = hitY;
            if (FP_GetExponent(mVelocityX) != 0)
            {
                mPosX = FP_FromInteger(SnapToXGrid_449930(mSpriteScale, FP_GetExponent(mPosX)));
            }
            mLastLineY = mPosY;
            Stop_46E570();
            if (Jex* hero = sActiveHero_5C1B68)
            {
                // The hero gets the car's line and position, so that he is on the same floor when
                // he climbs out.
                hero->mCollisionLine = mCollisionLine;
                hero->mPosX = mPosX;
                hero->mPosY = mPosY;
            }
            // The car may have dropped from a wall or ceiling and still carry that direction. The
            // command tests and the fall test in vUpdate_46C010 depend on it being right.
            mDirection = MineCarDirs::eFloor_3;
        }
    }

    RunThingsOver_46F380();
}

// Damages living objects that overlap the car, apart from the hero. It runs at the end of a moving
// or falling update, after the position has changed.
void MineCar::RunThingsOver_46F380()
{
    if (!gBaseGameObject_list_BB47C4)
    {
        return;
    }
    PSX_RECT mine{};
    vGetBoundingRect(&mine, 1);
    // Lowers the bottom edge by 6, so that things slightly below the wheels are reached too.
    mine.h = static_cast<s16>(mine.h + kRunOverDrop);
    const bool fullSize = !FP_Equal(mSpriteScale, HalfScale());

    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (!obj)
        {
            // An empty entry ends the search; it is not skipped.
            break;
        }
        // The flag must be tested before the cast below, since the list also holds objects without
        // a scale or a rectangle.
        if (!obj->mFlags.Get(kIsZaduzObject) || obj->Type() == MivoTypes::eJex_69)
        {
            continue;
        }
        auto* living = static_cast<BaseZaduzGameObject*>(obj);
        // Scales must match, so a car in the background does not hit things in front. The one
        // exception is eDurg_126, which a full-size car hits at any scale.
        if (!FP_Equal(living->mSpriteScale, mSpriteScale) && !(obj->Type() == MivoTypes::eDurg_126 && fullSize))
        {
            continue;
        }
        PSX_RECT theirs{};
        living->vGetBoundingRect(&theirs, 1);
        if (BoundingRectsOverlap(theirs, mine))
        {
            // Repeated on each update for as long as the two overlap, so the target has to cope
            // with several calls.
            living->vTakeDamage(this);
        }
    }
}
