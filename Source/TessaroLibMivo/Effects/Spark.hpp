#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"

// What a spark burst shows at its centre.
enum class SparkType : s16
{
    eFlash_0 = 0,
    eChantSparkle_1 = 1,
};

// One streak of a burst, relative to the burst's centre before scaling: its inner and outer ends,
// its direction (256 steps a turn; x takes the sine, y the cosine, so 0 points right and the turn
// goes upwards: 64 up, 128 left, 192 down) and how far out it has flown.
struct SparkRecord
{
    FixedPoint mX0;
    FixedPoint mY0;
    FixedPoint mX1;
    FixedPoint mY1;
    u8 mAngle = 0;
    FixedPoint mRadius;
    FixedPoint mLength;
    // One per display buffer.
    Line_G2 mLines[2];
};

// A short burst of bright streaks flying out from a point, with a flash (or a chant sparkle) at the
// centre. It lives three frames; on its last one a third of its streaks are left.
class Spark : public BaseGameObject
{
public:
    static constexpr u32 kSparksResourceType = 0x78727053; // "Sprx"
    static constexpr s32 kFlashAnimId = 889;
    static constexpr s32 kLifeFrames = 3;

    ~Spark() override { vdtor_4CBE30(); }

    // Directions are drawn from minAngle to maxAngle (256 steps a turn). When the streaks find no
    // room in the heap the burst is dead at once, with no flash or sparkle.
    void ctor_4CBBB0(FixedPoint xpos, FixedPoint ypos, FixedPoint scale, u8 count, s16 minAngle, s16 maxAngle,
                     SparkType type);
    void vdtor_4CBE30();

    void vUpdate() override { vUpdate_4CBEF0(); }
    void vRender(PrimHeader** ppOt) override { vRender_4CC050(ppOt); }
    void vScreenChanged() override { vScreenChange_4CC4A0(); }

    void vUpdate_4CBEF0();
    void vRender_4CC050(PrimHeader** ppOt);
    // Any screen change ends it.
    void vScreenChange_4CC4A0();

    Prim_SetTPage mTPages[2] = {};
    FixedPoint mXPos;
    FixedPoint mYPos;
    FixedPoint mSpriteScale;
    s16 mRed = 0;
    s16 mGreen = 0;
    s16 mBlue = 0;
    s16 mLayer = 0;
    // Locked, owned; null when the allocation failed.
    u8** mSparksResource = nullptr;
    // Inside mSparksResource.
    SparkRecord* mSparks = nullptr;
    // Streaks moved and drawn; cut to a third on the last frame.
    s16 mCount = 0;
    s32 mEndFrame = 0;
    SparkType mSparkType = SparkType::eFlash_0;
    // The range the directions were drawn from, as the caller gave it.
    s16 mMinAngle = 0;
    s16 mMaxAngle = 0;
};
