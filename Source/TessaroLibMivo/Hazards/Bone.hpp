#pragma once

#include "Core/Types.hpp"
#include "Hazards/BaseThrowable.hpp"
#include "Math/FixedPoint.hpp"

#include <cstddef>

class BaseGameObject;

enum class BoneStates : s16
{
    eWaitToBeThrown_0 = 0,
    eOutOfBag_1 = 1,
    eRolling_2 = 2,
    eWaitForPickUp_3 = 3,
    eThrown_4 = 4,
    eFalling_5 = 5,
};

// Offsets in the bone's save record, after the throwables' common head.
namespace BoneSave {
constexpr std::size_t kState = 44;
constexpr std::size_t kBounceCount = 46;
constexpr std::size_t kPrevX = 48;
constexpr std::size_t kPrevY = 52;
constexpr std::size_t kExpiryFrame = 56;

// The class's bit of the head's flags word.
constexpr u16 kHitObject = 0x10;
} // namespace BoneSave

// The throwable of bone paths. A bone bounces off floors, ceilings and walls, rolls along the
// floor to a grid column and rests there; a bone left out of view for a while disappears. Once it
// has struck a creature it flies past others, but a mine or a bomb it strikes still goes off and
// takes the bone with it.
class Bone : public BaseThrowable
{
public:
    static constexpr s32 kSaveStateSize = 60;
    // Frames a resting bone lasts after it was last in view.
    static constexpr s32 kLifeOutOfView = 300;

    ~Bone() override;

    void ctor_4112C0(FixedPoint xpos, FixedPoint ypos, s16 count);

    void vUpdate() override { vUpdate_411BC0(); }
    void vScreenChanged() override { vScreenChanged_4122D0(); }
    s32 vGetSaveState(u8* pBuffer) override { return vGetSaveState_412ED0(pBuffer); }
    void vOnTrapDoorOpen() override { vOnTrapDoorOpen_412490(); }

    void vThrow(FixedPoint xVelocity, FixedPoint yVelocity) override { vThrow_411670(xVelocity, yVelocity); }
    bool vCanThrow() override { return vCanThrow_411530(); }
    bool vIsFalling() override { return vIsFalling_411510(); }
    // A bone has no fuse.
    void vTimeToExplodeRandom() override {}
    s16 vGetCount() override { return vGetCount_412500(); }
    // Whether a creature may eat the bone: only while it flies.
    virtual bool vCanBeEaten() { return vCanBeEaten_411560(); }

    void vUpdate_411BC0();
    void vScreenChanged_4122D0();
    s32 vGetSaveState_412ED0(u8* pBuffer);
    void vOnTrapDoorOpen_412490();
    void vThrow_411670(FixedPoint xVelocity, FixedPoint yVelocity);
    bool vCanThrow_411530();
    bool vIsFalling_411510();
    bool vCanBeEaten_411560();
    // A thrown bone that came to rest counts as one.
    s16 vGetCount_412500();

    // A bone of the record; the record's size. A state, sprite scale or line type that the game
    // never writes, or a record cut short, is fatal, naming the record.
    static s32 CreateFromSaveState_412C10(const u8* pBuffer, std::size_t bytesLeft);

    // One frame of flight.
    void InTheAir_4116C0();
    s16 OnCollision_412140(BaseGameObject* pObj);
    // Rides a lift or trap door under it.
    void AddToPlatform_412310();

    BoneStates mState = BoneStates::eWaitToBeThrown_0;
    s16 mBounceCount = 0;
    s32 mNextSparkleFrame = 0;
    s32 mExpiryFrame = 0;
    // kHitObject: the bone has struck an object.
    s16 mHitFlags = 0;

    static constexpr s16 kHitObject = 0x1;

private:
    void Roll();
    void TestObjectCollisions();
    void PlayBounce();
};
