#pragma once

#include "Core/Types.hpp"
#include "Hazards/BaseThrowable.hpp"
#include "Math/FixedPoint.hpp"

#include <cstddef>

class BaseGameObject;

enum class RockStates : s16
{
    eNone_0 = 0,
    eFallingOutOfRockSack_1 = 1,
    eRolling_2 = 2,
    eOnGround_3 = 3,
    eBouncing_4 = 4,
    eFallingOutOfWorld_5 = 5,
};

// Offsets in the rock's save record, after the throwables' common head.
namespace RockSave {
constexpr std::size_t kState = 44;
constexpr std::size_t kBounceCount = 46;
constexpr std::size_t kPrevX = 48;
constexpr std::size_t kPrevY = 52;
} // namespace RockSave

// The throwable of rock paths. A rock out of a sack lands, rolls to a grid column and glints until
// the hero takes it; a rock the hero throws bounces off floors, ceilings, walls and objects, making
// noise that creatures hear, and once it settles it drops through the floor and is gone.
class Rock : public BaseThrowable
{
public:
    static constexpr s32 kSaveStateSize = 56;

    ~Rock() override;

    void ctor_49E150(FixedPoint xpos, FixedPoint ypos, s16 count);

    void vUpdate() override { vUpdate_49E9F0(); }
    void vScreenChanged() override { vScreenChanged_49F030(); }
    s32 vGetSaveState(u8* pBuffer) override { return vGetSaveState_49F9A0(pBuffer); }

    void vThrow(FixedPoint xVelocity, FixedPoint yVelocity) override { vThrow_49E460(xVelocity, yVelocity); }
    bool vCanThrow() override { return vCanThrow_49E350(); }
    bool vIsFalling() override { return vIsFalling_49E330(); }
    // A rock has no fuse.
    void vTimeToExplodeRandom() override {}

    void vUpdate_49E9F0();
    void vScreenChanged_49F030();
    s32 vGetSaveState_49F9A0(u8* pBuffer);
    // A pick-up (count above 0) flies out of its sack; a rock of count 0 is the hero's throw.
    void vThrow_49E460(FixedPoint xVelocity, FixedPoint yVelocity);
    bool vCanThrow_49E350();
    bool vIsFalling_49E330();

    // A rock of the record; the record's size. A state, sprite scale or line type that the game
    // never writes, or a record cut short, is fatal, naming the record.
    static s32 CreateFromSaveState(const u8* pBuffer, std::size_t bytesLeft);

    // One frame of flight: gravity, then the floors and ceilings, then the walls.
    void InTheAir_49E4B0();
    void BounceOffWall(FixedPoint hitX, FixedPoint hitY);
    s16 OnCollision_49EF10(BaseGameObject* pObj);

    RockStates mState = RockStates::eNone_0;
    // Floor bounces so far; the bounces grow quieter with it.
    s16 mBounceCount = 0;
    // After this frame the resting rock glints again.
    s32 mNextSparkleFrame = 0;

private:
    void LoadPalette();
    void Roll();
    void DropOutOfTheWorld();
    void PlayBounce(s16 volume);
};
