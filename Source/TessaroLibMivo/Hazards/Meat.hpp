#pragma once

#include "Core/Types.hpp"
#include "Hazards/BaseThrowable.hpp"
#include "Math/FixedPoint.hpp"

#include <cstddef>

class BaseGameObject;
struct PathLine;

enum class MeatStates : s16
{
    eWaitToBeThrown_0 = 0,
    eOutOfSack_1 = 1,
    eThrown_2 = 2,
    eSliding_3 = 3,
    eWaitForPickUp_4 = 4,
    eFalling_5 = 5,
};

// Offsets in the meat's save record, after the throwables' common head.
namespace MeatSave {
constexpr std::size_t kState = 44;
constexpr std::size_t kPrevX = 48;
constexpr std::size_t kPrevY = 52;
constexpr std::size_t kExpiryFrame = 56;
} // namespace MeatSave

// The throwable of meat paths. Meat does not bounce: it stops on the grid column where it lands,
// rests there to be picked up or eaten, and a piece left out of view for a while rots away. It
// passes through mines and bombs, and stands still while the camera swaps.
class Meat : public BaseThrowable
{
public:
    static constexpr s32 kSaveStateSize = 60;
    // Frames a resting piece lasts after it was last in view.
    static constexpr s32 kLifeOutOfView = 600;

    ~Meat() override;

    void ctor_4694A0(FixedPoint xpos, FixedPoint ypos, s16 count);

    void vUpdate() override { vUpdate_469BA0(); }
    void vScreenChanged() override { vScreenChanged_46A130(); }
    s32 vGetSaveState(u8* pBuffer) override { return vGetSaveState_46AC40(pBuffer); }
    void vOnTrapDoorOpen() override { vOnTrapDoorOpen_46A2E0(); }

    void vThrow(FixedPoint xVelocity, FixedPoint yVelocity) override { vThrow_469790(xVelocity, yVelocity); }
    bool vCanThrow() override { return vCanThrow_469680(); }
    bool vIsFalling() override { return vIsFalling_469660(); }
    // Meat has no fuse.
    void vTimeToExplodeRandom() override {}
    s16 vGetCount() override { return vGetCount_46A350(); }
    // Whether a creature may eat the piece.
    virtual bool vCanEatMe() { return vCanEatMe_4696A0(); }

    void vUpdate_469BA0();
    void vScreenChanged_46A130();
    s32 vGetSaveState_46AC40(u8* pBuffer);
    void vOnTrapDoorOpen_46A2E0();
    void vThrow_469790(FixedPoint xVelocity, FixedPoint yVelocity);
    bool vCanThrow_469680();
    bool vIsFalling_469660();
    bool vCanEatMe_4696A0();
    // A thrown piece that came to rest counts as one.
    s16 vGetCount_46A350();

    // A piece of the record; the record's size. A state, sprite scale or line type that the game
    // never writes, or a record cut short, is fatal, naming the record.
    static s32 CreateFromSaveState_46A9E0(const u8* pBuffer, std::size_t bytesLeft);

    // One frame of flight.
    void InTheAir_4697E0();
    s16 OnCollision_469FF0(BaseGameObject* pObj);
    // Rides a lift under it; meat never rides a trap door.
    void AddToPlatform_46A170();

    MeatStates mState = MeatStates::eWaitToBeThrown_0;
    s32 mNextSparkleFrame = 0;
    s32 mExpiryFrame = 0;
    // The meat's own line; the living object's collision line stays unused.
    PathLine* mLine = nullptr;

private:
    void PlayLandingSound();
    void Slide();
};
