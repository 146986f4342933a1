#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

#include <cstddef>

struct Path_TLV;

enum class GreeterStates : s16
{
    Patrol_0 = 0,
    Turn_1 = 1,
    Speak_2 = 2,
    PrepareToChase_3 = 3,
    Chase_4 = 4,
    Knockback_5 = 5,
    TurnToChase_6 = 6,
    Fall_7 = 7,
};

// What the greeter says; 1000 picks one of the first four by the frame number.
enum class GreeterSpeak : s16
{
    eNoticed_0 = 0,
    eAfterZap_3 = 3,
    eAfterKnockback_9 = 9,
    eGreeting_1000 = 1000,
};

// Offsets of the greeter's path record.
namespace GreeterRecord {
inline constexpr s32 kScale = 16;
inline constexpr s32 kValue = 18;
inline constexpr s32 kStartDirection = 20;
inline constexpr s32 kSize = 22;
} // namespace GreeterRecord

// The save record, little-endian as the save image holds it.
struct Greeter_State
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
    s16 mReserved1;
    u32 mTlvInfo;
    s32 mSpeechEndFrame;
    s32 mTurnFrame;
    s32 mNextSpeechFrame;
    s16 mHits;
    s16 mIntact;
    s16 mChasing;
    s16 mReserved2;
    FixedPoint mRecordValue;
    GreeterStates mState;
    s16 mMotionLeft;
    s16 mMotionRight;
    s16 mReserved3;
    FixedPoint mLaserX;
};
static_assert(sizeof(Greeter_State) == 80);
static_assert(offsetof(Greeter_State, mCurrentFrame) == 32);
static_assert(offsetof(Greeter_State, mTlvInfo) == 40);
static_assert(offsetof(Greeter_State, mHits) == 56);
static_assert(offsetof(Greeter_State, mRecordValue) == 64);
static_assert(offsetof(Greeter_State, mState) == 68);
static_assert(offsetof(Greeter_State, mLaserX) == 76);

// The rolling robot that patrols its line, greets now and then, and zaps the hero (or else a
// worker) that its own motion detector saw move. Ten bullets knock it back; the eleventh, and most
// other damage, blows it up.
class Greeter : public BaseZaduzGameObject
{
public:
    static constexpr s32 kSaveStateSize = 80;
    static constexpr s16 kBulletsSurvived = 10;

    ~Greeter() override;

    void ctor_4465B0(Path_TLV* pTlv, s32 tlvInfo);

    // A greeter rebuilt from a save record (bytesLeft: what remains of the save image from it).
    // Nothing is built when its record is not in the current path; a record that is short, or whose
    // frame, sprite scale, state or record reference the greeter cannot have, is fatal.
    static s32 CreateFromSaveState_446040(const u8* pBuffer, std::size_t bytesLeft);

    void vUpdate() override { vUpdate_4469B0(); }
    void vScreenChanged() override { vScreenChanged_447DD0(); }
    s32 vGetSaveState(u8* pBuffer) override { return vGetSaveState_446400(pBuffer); }
    void vOnThrowableHit(BaseGameObject* pFrom) override { vOnThrowableHit_447DB0(pFrom); }
    s16 vTakeDamage(BaseGameObject* pFrom) override { return vTakeDamage_447C20(pFrom); }

    void vUpdate_4469B0();
    void vScreenChanged_447DD0();
    // Writes the Greeter_State record (the buffer need not be aligned); 0 while electrocuted.
    s32 vGetSaveState_446400(u8* pBuffer);
    void vOnThrowableHit_447DB0(BaseGameObject* pFrom);
    s16 vTakeDamage_447C20(BaseGameObject* pFrom);

    void BlowUp_447E50();
    void ChangeDirection_447BD0();
    void BounceBackFromShot_447B10();
    void HandleRollingAlong_447860();
    void ZapTarget_447320(FixedPoint xpos, FixedPoint ypos, BaseAnimatedWithPhysicsGameObject* pTarget);
    void RandomishSpeak_447A70(GreeterSpeak speak);
    // True when a wall lies between the two: the zap is blocked.
    s16 ZapIsNotBlocked_447240(BaseAnimatedWithPhysicsGameObject* pFrom, BaseAnimatedWithPhysicsGameObject* pTo);
    BaseAnimatedWithPhysicsGameObject* GetMudToZap_447690();

    bool FacingRight() const;
    // The laser's x, read through the detector; 0 without one.
    FixedPoint LaserX() const;

    s32 mRecord = 0;
    s32 mDetectorId = -1;
    s32 mSpeechEndFrame = 0;
    s32 mTurnFrame = 0;
    s32 mNextSpeechFrame = 0;
    s16 mHits = 0;
    s16 mIntact = 0;
    s16 mChasing = 0;
    FixedPoint mRecordValue;
    Path_TLV* mCurrentRecord = nullptr;
    GreeterStates mBrainState = GreeterStates::Patrol_0;
    // Written by the motion detector: it saw motion with its laser at or left of the greeter's x,
    // or right of it.
    s16 mMotionLeft = 0;
    s16 mMotionRight = 0;

private:
    void SetAnim(s32 animId);
    void FaceRight(bool right);
    bool LastFrame() const;
    CameraPos Direction();
    void Zap();
    void LandOrFall();
};
