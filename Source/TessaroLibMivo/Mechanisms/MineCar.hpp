#pragma once

#include "Animation/Animation.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"
#include "Input/InputCommands.hpp"
#include "Math/FixedPoint.hpp"

#include <cstddef>

struct Path_TLV;
struct PathLine;
struct PrimHeader;

enum class MineCarStates : s16
{
    eParkedWithoutJex_0 = 0,
    eParkedWithJex_1 = 1, // ridden and standing
    eMoving_2 = 2,
    eFalling_3 = 3,
};

// The surface the car rides.
enum class MineCarDirs : s16
{
    eCeiling_0 = 0,
    eWallLeft_1 = 1,
    eWallRight_2 = 2,
    eFloor_3 = 3,
};

// Offsets of the car's path record (kind 93, 20 bytes).
namespace MineCarRecord {
inline constexpr s32 kScale = 16; // non-zero: half size
inline constexpr s32 kValue18 = 18;
inline constexpr s32 kSize = 20;
} // namespace MineCarRecord

// Offsets of the save record (104 bytes). Bytes 2-3, 49 and 72-75 are not used.
namespace MineCarSave {
inline constexpr s32 kType = 0;
inline constexpr s32 kPosX = 4;
inline constexpr s32 kPosY = 8;
inline constexpr s32 kVelocityX = 12;
inline constexpr s32 kVelocityY = 16;
inline constexpr s32 kSpriteScale = 20;
inline constexpr s32 kPathId = 24;
inline constexpr s32 kLevelId = 26;
inline constexpr s32 kRed = 28;
inline constexpr s32 kGreen = 30;
inline constexpr s32 kBlue = 32;
inline constexpr s32 kBodyFlipped = 34;
inline constexpr s32 kBodyAnimCode = 36;
inline constexpr s32 kCurrentMotion = 40;
inline constexpr s32 kBodyFrame = 42;
inline constexpr s32 kBodyFrameChangeCounter = 44;
inline constexpr s32 kBodyDrawn = 46;
inline constexpr s32 kDrawable = 47;
inline constexpr s32 kWheelDrawn = 48;
inline constexpr s32 kWheelFlipped = 50;
inline constexpr s32 kWheelFrame = 52;
inline constexpr s32 kWheelFrameChangeCounter = 54;
inline constexpr s32 kWheelAnimCode = 56;
inline constexpr s32 kHealth = 60;
inline constexpr s32 kCurrentMotion2 = 64;
inline constexpr s32 kNextMotion = 66;
inline constexpr s32 kLastLineY = 68;
inline constexpr s32 kLineType = 70;
inline constexpr s32 kTlvInfo = 76;
inline constexpr s32 kState = 80;
inline constexpr s32 kDirection = 82;
inline constexpr s32 kSpare1 = 84;
inline constexpr s32 kSpare2 = 86;
inline constexpr s32 kFallCounter = 88;
inline constexpr s32 kControlled = 90;
inline constexpr s32 kFramePhase = 92;
inline constexpr s32 kPathAtRest = 96;
inline constexpr s32 kCameraAtRest = 98;
inline constexpr s32 kHeldCommand = 100;
inline constexpr s32 kTurnCommand = 102;
} // namespace MineCarSave

// The cart that the hero rides along track laid on floors, walls and ceilings. Parked, it waits on
// its floor until the hero sits in it; then it is the controlled character and rolls where the pad
// and the track let it, keeps a held command going round the track's corners, brakes onto a grid
// column when the command is let go, falls and bounces where its track gives out, and runs over
// what lies under it. It cannot be hurt.
class MineCar : public BaseZaduzGameObject
{
public:
    static constexpr s32 kSaveStateSize = 104;
    static constexpr s32 kAnimResourceId = 6013;
    // The throw command, which no direction uses: no direction.
    static constexpr s16 kNoCommand = 128;

    // The three trailing values are passed by the factory and never read.
    void ctor_46BC80(Path_TLV* pTlv, s32 tlvInfo, s32 notRead1, s32 notRead2, s32 notRead3);
    ~MineCar() override { dtor_46F2A0(); }
    void dtor_46F2A0();

    // A car rebuilt from its save record (bytesLeft: what remains of the save image from it);
    // always 104. Nothing is built when its record is not in the current path; a short record, a
    // state or direction outside 0..3, a frame outside its animation or a reference to a record of
    // another kind is fatal.
    static s32 CreateFromSaveState_467740(const u8* pBuffer, std::size_t bytesLeft);

    void vUpdate() override { vUpdate_46C010(); }
    void vRender(PrimHeader** ppOt) override { vRender_46E760(ppOt); }
    void vScreenChanged() override { vScreenChanged_46F800(); }
    void vStopAudio() override { vStopAudio_46F9C0(); }
    s32 vGetSaveState(u8* pBuffer) override { return vGetSaveState_467E10(pBuffer); }
    s16 vTakeDamage(BaseGameObject* pFrom) override { return vTakeDamage_46F7D0(pFrom); }

    void vUpdate_46C010();
    void vRender_46E760(PrimHeader** ppOt);
    void vScreenChanged_46F800();
    void vStopAudio_46F9C0();
    // Writes the record; the bytes it has no field for are 0.
    s32 vGetSaveState_467E10(u8* pBuffer);
    // 1 while the car is not marked dead; the car itself is never hurt.
    s16 vTakeDamage_46F7D0(BaseGameObject* pFrom);

    // Sets up the wheels; on failure the object carries the failure mark.
    void LoadAnimation_46BF80(Animation* pAnim);

    // Standing, ridden: the rolling sound stops and x goes to the nearest grid column.
    void Stop_46E570();
    void Move_46E640(u16 frameTableOffset, FixedPoint velX, FixedPoint velY, InputCommands::Enum command,
                     MineCarDirs direction, s8 backwards);
    // Non-zero when the car must stop where its track turns or ends; the turn command then says
    // which way the track goes on.
    s16 FollowDirection_46EA00();
    // Non-zero when a floor (direction 3) or a ceiling (direction 0) holds the car; always for the
    // walls.
    s16 IsBlocked_46F4A0(MineCarDirs direction, s32 notRead);
    // An ordinary ceiling on the segment from (x + dx, y) to (x + dx, y + dy).
    s32 CheckRoofCollision_46F6B0(FixedPoint dx, FixedPoint dy);
    // An ordinary floor on the segment from (x + dx, y - 4) to (x + dx, y + dy); a floor found above
    // the car lifts it there.
    s32 CheckFloorCollision_46F730(FixedPoint dx, FixedPoint dy);
    // Damages every living object but the hero that lies under the car on its plane, and the guard
    // dogs under a full-size car.
    void RunThingsOver_46F380();

    enum class Probe
    {
        eFloor,
        eCeiling,
        eWall,
    };
    // One move attempt: a track on the segment, then the probe's line at (a, b) or (c, b) (the floor
    // and ceiling probes take (dx, dy), the wall probe (height, dx)), then, when asked, the track's
    // hit on the given side of x. True when the move started.
    bool TryMove(Probe probe, FixedPoint a, FixedPoint b, FixedPoint c, s32 animId, MineCarDirs direction,
                 bool backwards, FixedPoint x1, FixedPoint y1, FixedPoint x2, FixedPoint y2, u32 fullScaleMask,
                 u32 halfScaleMask, FixedPoint velX, FixedPoint velY, InputCommands::Enum command, bool hitXTest,
                 bool hitXGreater);
    // The up and down attempts of the standing car.
    void TryVerticalMove();

    void State_Parked();
    void State_Ridden();
    void State_Moving();
    void State_Falling();

    MineCarStates mState = MineCarStates::eParkedWithoutJex_0;
    s16 mRecordScale = 0;
    s16 mRecordValue18 = 0;
    Animation mWheelAnimation;
    // Set by the first move: a new car has direction 0.
    MineCarDirs mDirection = MineCarDirs::eCeiling_0;
    s16 mSpare1 = 0;
    s16 mSpare2 = 0;
    s16 mFallCounter = 0;
    // 0: not braking; else the index of the next braking speed.
    s16 mBrakeStep = 0;
    s32 mFramePhase = 0;
    s16 mPathAtRest = 0;
    s16 mCameraAtRest = 0;
    u32 mRollingSound = 0;
    s16 mHeldCommand = kNoCommand;
    s16 mTurnCommand = kNoCommand;

private:
    // Sizes of the car's scale: height 60 s, width 12 s plus a grid block, the grid block.
    FixedPoint Height() const;
    FixedPoint Width() const;
    FixedPoint Grid() const;
    bool Full() const { return mScale == 1; }
    u32 MaskOfScale(u32 fullScaleMask, u32 halfScaleMask) const { return Full() ? fullScaleMask : halfScaleMask; }
    // A line of the mask on the segment.
    bool LineOn(FixedPoint x1, FixedPoint y1, FixedPoint x2, FixedPoint y2, u32 mask, FixedPoint* hitX = nullptr) const;
    bool WallTrackAcross(FixedPoint y) const;
    bool Held(u32 command) const;
    void SetLayers(s16 fullScale, s16 halfScale);
    void StopRollingSound();
    void StartRollingSound();
    void SetBody(s32 animId);
    void SetWheels(s32 animId);
    // The direction attempt right (or left) of the standing car; true when a move started.
    bool TryHorizontalMove(bool right);
    void RestoreLine();

    // The wheels could not be set up and this car set the failure mark.
    bool mWheelsFailed = false;
};
