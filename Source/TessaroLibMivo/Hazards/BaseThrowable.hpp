#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/MivoTypes.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

#include <cstddef>

class ByteReader;
struct PathLine;

// The head that the save records of the four throwables share, little-endian as the save image
// holds it; each class's own fields follow from offset 44.
struct ThrowableSaveStateHead
{
    s16 mType;
    s16 mUnused1;
    s32 mSecondId;
    FixedPoint mPosX;
    FixedPoint mPosY;
    FixedPoint mVelocityX;
    FixedPoint mVelocityY;
    FixedPoint mSpriteScale;
    s16 mPathId;
    s16 mLevelId;
    // Flags below; the classes use the bits above them.
    u16 mFlags;
    s16 mUnused2;
    // Written for the record's reader to ignore: a restored item attaches afresh.
    s32 mPlatformId;
    // Of the collision line, -1 without one.
    s16 mLineType;
    s16 mCount;

    enum Flags : u16
    {
        kAnimRender = 0x1,
        kDrawable = 0x2,
        kAnimLoop = 0x4,
        kInteractive = 0x8,
    };
};
static_assert(sizeof(ThrowableSaveStateHead) == 44);
static_assert(offsetof(ThrowableSaveStateHead, mSecondId) == 4);
static_assert(offsetof(ThrowableSaveStateHead, mPathId) == 28);
static_assert(offsetof(ThrowableSaveStateHead, mFlags) == 32);
static_assert(offsetof(ThrowableSaveStateHead, mPlatformId) == 36);
static_assert(offsetof(ThrowableSaveStateHead, mLineType) == 40);
static_assert(offsetof(ThrowableSaveStateHead, mCount) == 42);

// A thing the hero carries and throws: bone, grenade, meat or rock. A pick-up stands for the count
// a sack or machine gave out; a thrown item has count 0. Every item in the world is counted in the
// inventory, and leaves it when destroyed unless the hero took it.
class BaseThrowable : public BaseZaduzGameObject
{
public:
    static constexpr s32 kSaveStateHeadSize = 44;

    // Slots after the living object's, in this order.
    virtual void vThrow(FixedPoint xVelocity, FixedPoint yVelocity) = 0;
    virtual bool vCanThrow() = 0;
    virtual bool vIsFalling() = 0;
    virtual void vTimeToExplodeRandom() = 0;
    // What the hero gains when he picks the item up.
    virtual s16 vGetCount() { return vGetCount_448080(); }
    // Taken by the hero: gone, and already accounted for.
    virtual void vToDead() { vToDead_4114B0(); }

    void vOnPickUpOrSlapped() override { vOnPickUpOrSlapped_4114D0(); }

    s16 vGetCount_448080();
    void vToDead_4114B0();
    void vOnPickUpOrSlapped_4114D0();

    // Which platform types an item may ride.
    using PlatformTypeTest = bool (*)(MivoTypes type);
    static bool RidesLiftsOnly(MivoTypes type);
    static bool RidesLiftsAndTrapDoors(MivoTypes type);
    // Rides the first accepted platform of the platform list whose rectangle holds the item
    // strictly, when a platform's line lies within 20 above or below it.
    void AttachToPlatform(PlatformTypeTest accepts);
    // The common part of the platform giving way: true when the platform still existed and the
    // item has left it (the class then puts the item back to falling); false changes nothing.
    bool LeavePlatformOnTrapDoorOpen();

    // Coming to rest: the pick-up rectangle, and the hero may take the item.
    void BecomeCollectable();

    // For an item rebuilt from a save record, on its first update: the line of the saved type
    // within 10 above or below it, the item moved onto it; none for a saved type of -1.
    void RestoreCollisionLineAfterLoad();

    // A resting item glints now and then, unless it rides a platform that still exists.
    void SparkleWhileResting(s32* pNextSparkleFrame);

    // Rolling friction: vx moves towards 0 by the friction (added at vx <= 0, taken off above).
    void SlowDownRolling(FixedPoint friction);
    // Landing to roll: it rolls on at 1 a frame at least, the way it was going.
    void RollAtLeastAtACrawl();
    // Moves the item along its line by vx; false when it had none or ran off its end, its
    // animation then looping again for the fall.
    bool RollAlongLine(PathLine*& line);
    // Within 1 of the grid column under it, the item stops there and may be taken: true.
    bool StopAtGridColumn();
    // Hands the objects whose rectangles meet the item's own, moved down by drop, to the callback
    // in list order until it answers stop.
    void CollideWithObjects(s16 drop, TCollisionCallBack callback);
    // Off the target: sent back sideways, at half the speed, when it came from beside it (prevX
    // outside the target's rectangle), else up or down.
    void BounceBackFrom(BaseAnimatedWithPhysicsGameObject& target, FixedPoint prevX);

    // Lines by type: the floors of both planes and the platforms', the ceilings, the walls.
    static bool IsFloorLine(u8 type);
    static bool IsCeilingLine(u8 type);
    static bool IsWallLine(u8 type);
    // A wall faced while moving towards it: a left wall going left or a right wall going right.
    bool MovesIntoWall(u8 type) const;

    // What the creatures hear of a landing or a knock.
    void BroadcastNoise();

    // A thrown item falling below the bottom of the map is gone.
    void DieBelowTheMap();
    // Falling out of play: gravity of 1 a frame, gone once out of the camera.
    void FallUntilOutOfView();
    // At rest: lifeOutOfView frames after it was last in view it is gone; it glints meanwhile.
    void RestUntilLongOutOfView(s32* pExpiryFrame, s32 lifeOutOfView, s32* pNextSparkleFrame);
    // What the hero gains from a pick-up: its count, or 1 for a thrown one that came to rest.
    s16 CountOfPickUp(bool atRest) const;

    // The head of the class's record; the bytes the head leaves unwritten keep what the buffer
    // held, and the buffer need not be aligned. line is the item's collision line.
    void WriteSaveStateHead(u8* pBuffer, const PathLine* line, u16 classFlags) const;
    // The head from the start of a record of recordSize bytes, of which bytesLeft remain in the
    // save image. A record cut short, or a head the game never writes (a sprite scale other than
    // half or full, a line type that no line has), is fatal, naming the record.
    static ThrowableSaveStateHead ReadSaveStateHead(ByteReader& in, std::size_t recordSize, const char* recordName);
    // What the head restores into an item constructed from the record's x, y and count. The item
    // is not on a platform, and finds its line again on its first update; its plane follows its
    // size, so that a background item meets background lines.
    void RestoreFromSaveStateHead(const ThrowableSaveStateHead& head);
    // A saved state past 0 to lastState is fatal, naming the record and the offset.
    static void CheckSavedState(s16 state, s16 lastState, std::size_t offset, const char* recordName);
    // The class's own fields, little-endian at their offsets; the buffer need not be aligned.
    static void PutSaveS16(u8* pBuffer, std::size_t offset, s16 value);
    static void PutSaveS32(u8* pBuffer, std::size_t offset, s32 value);

    s16 mCount = 0;
    // Set when the hero took the item: its destruction then leaves the inventory alone.
    s16 mAccounted = 0;
    // Where the item stood the frame before: the rays of a step run from there.
    FixedPoint mPrevX;
    FixedPoint mPrevY;

protected:
    // For an item the game makes, not a path record: the second id is the object's own, as the
    // base gives it, and the inventory has yet to account for it.
    void ConstructWithoutRecord();
    // Still at the point, where it stood the frame before too.
    void PlaceStill(FixedPoint xpos, FixedPoint ypos);
    // One frame of flight from where it was: gravity first, then the move by the velocity.
    void StepFlight(FixedPoint gravity);
    // Off a wall it met at the hit point: sent back at half the speed.
    void ReflectOffWall(FixedPoint hitX, FixedPoint hitY);
    // What a throwable can hit: an object with a rectangle that throwables meet; null otherwise.
    static BaseAnimatedWithPhysicsGameObject* TargetOfThrowable(BaseGameObject* pObj);

    // The flight animation of the row, from the resource; the path's throwables' files are loaded
    // first when the resource is not in memory.
    void InitFlightAnimation(s32 animId, s32 resourceId);

    // The destructors' accounting: the item's count (at least 1) leaves the inventory, unless it
    // was accounted for or, when the class heeds it, the infinite-throwables cheat is on.
    void RemoveFromInventoryOnDestroy(bool heedInfiniteCheat);
};

// A new throwable of the current path's kind at the point; null when the path has none.
BaseThrowable* Make_Throwable_49AF30(FixedPoint xpos, FixedPoint ypos, s16 count);

// Test seam: while a maker is set, Make_Throwable_49AF30 returns what it makes, so that a test can
// see how the hero handles what he throws. Null (the engine's state) removes it.
using ThrowableMaker = BaseThrowable* (*)(FixedPoint xpos, FixedPoint ypos, s16 count);
void Make_Throwable_SetMakerForTests(ThrowableMaker maker);
