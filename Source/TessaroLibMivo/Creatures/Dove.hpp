#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/DynamicArray.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

// A dove: one of a flock pecking on the ground, which scatters at a word or a close noise and flies
// off the screen, or a detached dove made at a point that its maker (a bird portal, a rising death
// bird) steers. While any dove lives the doves' looping ambient sequence plays.
class Dove : public BaseAnimatedWithPhysicsGameObject
{
public:
    enum State : s16
    {
        eOnGround_0 = 0,
        eFlyingAway_1 = 1,
        eJoining_2 = 2,
        eCircling_3 = 3,
        eAlmostCircling_4 = 4,
    };

    static constexpr s32 kPeckingAnimId = 753;
    static constexpr s32 kFlyingAnimId = 754;
    static constexpr u16 kAmbientSequence = 17;

    // A flock dove on the ground, listed in the flock; the caller places it.
    void ctor_41F430(s32 frameTableOffset, s32 maxW, u16 maxH, s32 resourceId, s32 tlvInfo, FixedPoint scale);
    // A detached dove flying away from the point; not in the flock.
    void ctor_41F660(s32 frameTableOffset, s32 maxW, s16 maxH, s32 resourceId, FixedPoint xpos, FixedPoint ypos,
                     FixedPoint scale);
    ~Dove() override { dtor_41F870(); }
    void dtor_41F870();

    // The steering calls take effect at the next update and do not look at the current state.
    // Flies an eighth of the way to the point each frame and is gone 48 frames after the call.
    void AsJoin_41F940(FixedPoint xpos, FixedPoint ypos);
    // Circles the centre from the angle (256 steps a turn), 30 across and 35 up and down.
    void AsACircle_41F980(FixedPoint xpos, FixedPoint ypos, u8 angle);
    // As the circle, with the width breathing between 0 and 30, the same for all doves.
    void AsAlmostACircle_41FA20(FixedPoint xpos, FixedPoint ypos, u8 angle);
    // Takes off after 1 frame when quickly is non-zero, else after 10 to 19; a dove already flying
    // away keeps its course.
    void FlyAway_420020(s32 bQuickly);
    // Scatters the flock (never the detached doves) and stops the ambient sequence.
    static void All_FlyAway(s32 bQuickly);

    void vUpdate() override { vUpdate_41FAE0(); }
    void vUpdate_41FAE0();

    // Negative while waiting to take off, 0 at take-off, then frames of flight since the last turn.
    s16 mFlyAwayCounter = 0;
    // 1 for a dove made at a point.
    s16 mDetached = 0;
    s16 mState = eOnGround_0;
    // The centre of the circle, or the point to join.
    FixedPoint mTargetX;
    FixedPoint mTargetY;
    // The frame after which a joining dove is gone.
    s32 mJoinEndTime = 0;
    u8 mAngle = 0;

private:
    void InitAnimation(s32 frameTableOffset, s32 maxW, u16 maxH, s32 resourceId, FixedPoint scale);
    // The velocities and facing of a new dove, then its first frame from the mask.
    void DrawVelocities();
    void UpdateFlyingAway();
    void Circle(s16 horizontalRadius);
};

// The flock doves, in the order they were made (removal moves the last into the gap).
extern DynamicArrayT<Dove> gDovesArray_5BC100;
// 1 while the ambient sequence was started by the doves.
extern s16 bTheOneControllingTheMusic_5BC112;
// 0, or the take-off sound once a dove of the scatter has played it.
extern s32 bExtraSeqStarted_5BC10C;
// The almost circle's shared width, stepped once a frame.
extern s32 sAlmostCircleFrame;
extern s16 sAlmostCircleStep;
extern s16 sAlmostCircleRadius;

// Makes the flock list and has it freed at exit.
void Dove_static_ctor_41F3A0();
void Dove_static_ctor_41F3C0();
// Frees the list's storage; only the first call does anything.
void Dove_static_dtor_41F400();
void Dove_SelfTest();
