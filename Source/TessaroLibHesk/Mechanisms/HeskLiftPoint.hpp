#pragma once

#include "Animation/HeskAnimation.hpp"
#include "Core/Types.hpp"
#include "Map/HeskPathTlv.hpp"
#include "Math/FixedPoint.hpp"
#include "Mechanisms/HeskPlatformBase.hpp"

namespace Hesk {

class Map;
class Rope;

// A stop of a lift shaft (type 8): its rectangle gives the platform's extent and floor height. The
// lift writes its state byte (3 where the lift stands, 1 where it passed) and its lift id.
struct Path_LiftPoint : Path_TLV
{
    s16 mLiftId;
    s16 mIsStartPoint; // 1: the lift is made here the first time
    s16 mUnused28;
    s16 mLiftPointStopType; // 0 top, 1 bottom, 2 middle
    s16 mScale;             // 1: half scale
};
// The fields follow the head without padding: lift id at 24, start point 26, stop type 30, scale 32.
static_assert(sizeof(Path_LiftPoint) == 34);

// The stop record through its full layout; a shorter record is fatal, naming it.
Path_LiftPoint* LiftPointRecord(Path_TLV* tlv);

// A platform on two ropes with a wheel under it and, where the level has one, a pulley above. It
// moves only when its riders or a lift mover call Move_435740, stops at the stop records of its
// shaft and marks them, so that it is made again where it stood.
class LiftPoint : public PlatformBase
{
public:
    enum StopType : s16
    {
        kStopTop = 0,
        kStopBottom = 1,
        kStopMiddle = 2,
        kStopNone = 4,
    };

    enum StopFlags : u16
    {
        kAtTop = 0x2,
        kAtMiddle = 0x4,
        kAtBottom = 0x8,
        kHasPulley = 0x10,
        kSettling = 0x20,
        kStopIsStartPoint = 0x40,
        kStopAtNextMiddle = 0x80,
    };

    static constexpr u16 kMovingBit = 0x1;
    static constexpr u8 kStateStandsHere = 3;
    static constexpr u8 kStatePassed = 1;
    static constexpr u8 kSoundStop = 35;
    static constexpr u8 kSoundWheel = 36;
    static constexpr s32 kHeldResourceId = 53;
    static constexpr s16 kRecordHalfScale = 1;

    // The level's animations and rope adjustments.
    struct LevelLook
    {
        s32 platformAnim;
        s32 wheelAnim;
        s32 pulleyAnim;
        s16 leftRopeAdjust;
        s16 rightRopeAdjust;
    };
    static const LevelLook& LookForLevel(s16 level);

    ~LiftPoint() override { dtor_4355E0(); }

    void ctor_434710(Path_LiftPoint* tlv, Map* map, s32 tlvInfo);
    // Lets the ropes go, gives the record back and frees what the set-up took; nothing of that when
    // the wheel could not be set up. A second run does nothing.
    void dtor_4355E0();

    void VUpdate() override { VUpdate_434D10(); }
    void VRender(PrimHeader** ppOt) override { VRender_435780(ppOt); }
    void VScreenChanged() override { VScreenChanged_435CC0(); }

    // Stores the speeds; a whole-pixel speed on either axis starts the lift (y positive is down).
    void Move_435740(FixedPoint xSpeed, FixedPoint ySpeed, s32 unused);

    // Stopped means not settling.
    bool IsStoppedAtTop() const;
    bool IsStoppedAtBottom() const;
    bool IsStoppedAtMiddle() const;
    bool IsStoppedAtAnyFloor() const;
    // A middle stop counts only when the stop record is not a start point.
    bool IsStoppedAtLiftMoverFloor() const;

    // The first pulley record of the camera at the offset whose x lies over the platform's line.
    void CreatePulleyIfExists_435AE0(s16 cameraXOffset, s16 cameraYOffset);

    void VUpdate_434D10();
    void VRender_435780(PrimHeader** ppOt);
    void VScreenChanged_435CC0();

    u16 mMovingWord = 0;
    s16 mStopType = kStopNone;
    // One reference held on each; null when it could not be made.
    Rope* mLeftRope = nullptr;
    Rope* mRightRope = nullptr;
    Animation mWheel;
    Animation mPulley;
    s16 mPulleyX = 0;
    s16 mPulleyY = 0;
    FixedPoint mTargetY;
    u8** mHeldResource = nullptr;
    s16 mLiftId = 0;
    u16 mStopFlags = 0;
    // The wheel was set up: the ropes, the held resource and the record are the lift's to give back.
    // A lift without it is dead from its construction on and does nothing.
    bool mBuilt = false;

private:
    // Whole pixels; where the line would be when the platform has none.
    s32 LineY1() const;
    s32 LineX1() const;
    s32 LineX2() const;
    // The rope's, or the one its scale gives when the rope could not be made.
    s16 SegmentHeightOf(const Rope* rope) const;
    FixedPoint RopeOffset() const;
    void Settle();
    void SearchStops();
    void ArriveAt(Path_LiftPoint* stop, bool alreadyThere);
    void PlayStopSound();
    void UpdateRopes();
    void UpdateWheelAndPulley();
    void SetRopeTops(s32 top);
};

} // namespace Hesk
