#pragma once

#include "Animation/Animation.hpp"
#include "Animation/AnimationUnknown.hpp"
#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

struct Path_TLV;

// Record 99's payload.
namespace SpindrelWebLineRecord {
// s16: 0 full size, anything else half size.
inline constexpr s32 kScale = 16;
inline constexpr s32 kLength = 18;
} // namespace SpindrelWebLineRecord

// The climbable web a level hangs on a web line (collision type 8): a column of short strand
// segments from the line's top to its bottom within the camera it was built in, each tinted by the
// shadow zones where it hangs, with a shine running down it now and then. A web-spinner that
// touches it makes it wobble. It dies on every camera change and is built again from its record.
class SpindrelWebLine : public BaseAnimatedWithPhysicsGameObject
{
public:
    static constexpr s16 kFullScaleSegment = 15;
    static constexpr s16 kHalfScaleSegment = 7;
    // Frames a touch keeps it wobbling.
    static constexpr s16 kWobbleFrames = 7;

    ~SpindrelWebLine() override { dtor_4E2490(); }

    void ctor_4E1FC0(Path_TLV* pTlv, s32 tlvInfo);
    void dtor_4E2490();

    void vUpdate() override { vUpdate_4E2A50(); }
    void vRender(PrimHeader** ppOt) override { vRender_4E2530(ppOt); }
    void vScreenChanged() override { vScreenChanged_4E2BC0(); }
    PSX_RECT* vGetBoundingRect(PSX_RECT* pRect, s32 pointIdx) override
    {
        return vGetBoundingRect_4E2B40(pRect, pointIdx);
    }

    void vUpdate_4E2A50();
    void vRender_4E2530(PrimHeader** ppOt);
    void vScreenChanged_4E2BC0();
    // A thin box around the line from top to bottom, which finding a line by a point tests.
    PSX_RECT* vGetBoundingRect_4E2B40(PSX_RECT* pRect, s32 pointIdx);

    // Starts a wobble around y, kept within the line.
    void Wobble_4E29D0(s16 y);

    // (segment height + bottom - top) / segment height, or 0 for a line with nothing in the camera.
    s16 mSegmentCount = 0;
    s16 mSegmentHeight = 0;
    s16 mTop = 0;
    s16 mBottom = 0;
    // Owned; null when there was no memory or nothing to draw.
    AnimationUnknown* mSegments = nullptr;
    s32 mTlvInfo = 0;
    s16 mWobbleTimer = 0;
    s16 mWobblePoint = 0;
    Animation mShine;
    s16 mShineY = 0;
    s16 mShineStep = 0;
    s16 mShineDelay = 0;

private:
    // The line's x at world y while it wobbles.
    FixedPoint WobbledX(s32 y) const;

    bool mShineReady = false;
};
