#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

#include <cstddef>

enum class FartStates : s16
{
    Free_0 = 0,
    Steered_1 = 1,
    Detonating_2 = 2,
};

// The save record, little-endian as the save image holds it.
struct EvilFart_State
{
    s16 mType;
    s16 mRed;
    s16 mGreen;
    s16 mBlue;
    s16 mPathId;
    s16 mLevelId;
    FixedPoint mPosX;
    FixedPoint mPosY;
    FixedPoint mVelocityX;
    FixedPoint mVelocityY;
    FixedPoint mSpriteScale;
    s16 mCurrentFrame;
    s16 mFrameChangeCounter;
    u8 mAnimRender;
    u8 mDrawable;
    s16 mPossessedLevel;
    s16 mPossessedPath;
    s16 mPossessedCamera;
    u16 mFlags;
    s16 mCountdown;
    FartStates mState;
    s16 mReserved;
    s32 mDetonationFrame;
    s32 mHandBackFrame;

    enum Flags : u16
    {
        kControlled = 0x1,
        kExploded = 0x2,
    };
};
static_assert(sizeof(EvilFart_State) == 60);
static_assert(offsetof(EvilFart_State, mSpriteScale) == 28);
static_assert(offsetof(EvilFart_State, mCurrentFrame) == 32);
static_assert(offsetof(EvilFart_State, mPossessedLevel) == 38);
static_assert(offsetof(EvilFart_State, mFlags) == 44);
static_assert(offsetof(EvilFart_State, mDetonationFrame) == 52);

// The gas cloud the hero lets out after a brew machine has served him. It floats behind him and
// counts down to its explosion; the chant possesses it, and then the player steers it, and a still
// cloud under a held chant goes off early. Some frames after a possessed cloud explodes, control
// and the camera go back to where it was possessed.
class EvilFart : public BaseZaduzGameObject
{
public:
    static constexpr s32 kSaveStateSize = 60;
    static constexpr s16 kFreeCountdown = 220;
    static constexpr s16 kPossessedCountdown = 900;

    ~EvilFart() override;

    // Everything is taken from the active hero.
    void ctor_422E30();

    // A fart rebuilt from a save record (bytesLeft: what remains of the save image from it). A
    // record that is short, or whose frame, sprite scale or state the fart cannot have, is fatal.
    static s32 CreateFromSaveState_4281C0(const u8* pBuffer, std::size_t bytesLeft);

    void vUpdate() override { vUpdate_423100(); }
    s32 vGetSaveState(u8* pBuffer) override { return vGetSaveState_4283F0(pBuffer); }
    void vPossessed() override { vOnPossesed_423DA0(); }
    s16 vTakeDamage(BaseGameObject* pFrom) override { return VTakeDamage_423B70(pFrom); }

    void vUpdate_423100();
    // Writes the EvilFart_State record; the buffer need not be aligned.
    s32 vGetSaveState_4283F0(u8* pBuffer);
    void vOnPossesed_423DA0();
    s16 VTakeDamage_423B70(BaseGameObject* pFrom);

    // The direction buttons of the active controller accelerate the cloud; released, it slows.
    void InputControlFart_423BB0();
    void UpdateFartColour();
    // The large explosion above the cloud.
    void BlowUp();

    // 1 once the possessed cloud has exploded and waits to hand control back.
    s16 mExploded = 0;
    // 1 from possession until the chant is first seen released: a chant held over from the
    // possession does not set the cloud off.
    s16 mChantLatch = 0;
    s16 mCountdown = 0;
    s16 mPossessedPath = 0;
    s16 mPossessedLevel = 0;
    s16 mPossessedCamera = 0;
    FartStates mState = FartStates::Free_0;
    s32 mDetonationFrame = 0;
    s32 mHandBackFrame = 0;

private:
    void UpdateSteered();
    void UpdateDetonating();
    // The countdown number and its beep every 50 frames of the last 250.
    void ShowCountdown();
};
