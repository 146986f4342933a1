#pragma once

#include "Animation/AnimationUnknown.hpp"
#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

// The single strand a web-spinner drops on from the ceiling. While the spinner hangs, its brain
// moves the lower end (mBottom and mPosY) with it every frame; once it sets mReleased the strand
// draws itself up 8 units a frame and goes when nothing is left. It writes no save record: a
// spinner restored while hanging builds a new one.
class SpindrelWeb : public BaseAnimatedWithPhysicsGameObject
{
public:
    static constexpr u32 kSegmentsResourceType = 0x20626557; // "Web "
    static constexpr s16 kFullScaleSegment = 15;
    static constexpr s16 kHalfScaleSegment = 7;
    // How far the released strand draws itself up each frame.
    static constexpr s16 kReleaseStep = 8;

    ~SpindrelWeb() override { dtor_4E1B20(); }

    // x as the spinner's, top and bottom as world y; a scale of 1.0 is full size, anything else half.
    void ctor_4E1840(FixedPoint xpos, s16 top, s16 bottom, FixedPoint scale);
    void dtor_4E1B20();

    void vUpdate() override { vUpdate_4E1F40(); }
    void vRender(PrimHeader** ppOt) override { vRender_4E1BA0(ppOt); }
    void vScreenChanged() override { vScreenChanged_4E1F80(); }

    void vUpdate_4E1F40();
    void vRender_4E1BA0(PrimHeader** ppOt);
    void vScreenChanged_4E1F80();

    // 240 / segment height.
    s16 mSegmentCount = 0;
    s16 mSegmentHeight = 0;
    // World y of the upper end; fixed.
    s16 mTop = 0;
    // World y of the lower end; the spinner's brain moves it.
    s16 mBottom = 0;
    // Locked, owned.
    u8** mSegmentsRes = nullptr;
    // Inside mSegmentsRes.
    AnimationUnknown* mSegments = nullptr;
    // 0 while the spinner hangs on it, 1 once let go.
    s16 mReleased = 0;
};
