#pragma once

#include "Animation/AnimationUnknown.hpp"
#include "Effects/SegmentColumn.hpp"
#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"

// A rope hanging at x between its top and bottom lines, drawn as a column of short segments that
// slide with its y, so that it seems to run over a pulley. Its owner (a lift, a pull ring) moves
// its y, top and bottom every frame, finds it by id and decides when it goes.
class Rope : public BaseAnimatedWithPhysicsGameObject
{
public:
    static constexpr s16 kFullScaleSegment = 15;
    static constexpr s16 kHalfScaleSegment = 7;
    static constexpr u32 kSegmentsResourceType = 0x65706F52; // "Rope"

    ~Rope() override { dtor_4A0DB0(); }

    void ctor_4A0A70(u16 xpos, s16 top, u16 bottom, FixedPoint scale);
    void dtor_4A0DB0();

    void vUpdate() override {}
    void vRender(PrimHeader** ppOt) override { vRender_4A0E30(ppOt); }
    // The owner decides when it goes, camera changes or not.
    void vScreenChanged() override {}

    void vRender_4A0E30(PrimHeader** ppOt);

    // 240 / segment length + 1.
    s16 mSegmentCount = 0;
    // The length of one drawn segment: 15 at full scale, 7 otherwise.
    s16 mRopeSegmentLength = 0;
    // Locked, owned; null when it could not be had: the rope then draws nothing.
    u8** mSegmentsRes = nullptr;
    // Inside mSegmentsRes.
    AnimationUnknown* mSegments = nullptr;
    s16 mLeft = 0;
    s16 mTop = 0;
    s16 mRight = 0;
    s16 mBottom = 0;
};
