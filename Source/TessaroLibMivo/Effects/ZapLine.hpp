#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"

enum class Layer : s16;

enum class ZapLineType : s16
{
    // Lives the constructor's number of frames.
    eThick_0 = 0,
    // Lives until its owner kills it or the level or path changes; its ends may move every frame.
    eThin_1 = 1,
};

// An electric bolt between two points: a chain of small sprites laid along a jittering curve
// through a row of segment points. The work is split over alternating frames: one frame moves the
// segment points, the next lays the sprites along them.
class ZapLine : public BaseAnimatedWithPhysicsGameObject
{
public:
    static constexpr s32 kResourceId = 355;
    static constexpr s32 kThinAnimId = 887;
    static constexpr s32 kThickAnimId = 888;
    // "Spln": the block holding the sprite primitives.
    static constexpr u32 kSpritesResourceType = 0x6E6C7053;

    ~ZapLine() override;

    // The points are world coordinates. The bolt's art ("Anim" 355) must be loaded already; without
    // it, or without room for its sprites, the bolt is dead at once.
    void ctor_4CC690(FixedPoint xPosSource, FixedPoint yPosSource, FixedPoint xPosDest, FixedPoint yPosDest,
                     s16 aliveTime, ZapLineType type, Layer layer);
    // World coordinates, turned into screen pixels at once.
    void CalculateSourceAndDestinationPositions_4CCAD0(FixedPoint xPosSource, FixedPoint yPosSource,
                                                       FixedPoint xPosDest, FixedPoint yPosDest);

    void vUpdate() override { vUpdate_4CD790(); }
    void vRender(PrimHeader** ppOt) override { vRender_4CD8C0(ppOt); }
    void vScreenChanged() override { vScreenChanged_4CDBE0(); }
    void vUpdate_4CD790();
    void vRender_4CD8C0(PrimHeader** ppOt);
    void vScreenChanged_4CDBE0();

    // 0 new, 1 segment points made, 2 sprite positions made, 3 and 4 running (drawn).
    s16 mState = 0;
    // Locked, owned; two primitives (one per display buffer) for every sprite.
    u8** mSprtResource = nullptr;
    Prim_SetTPage mTPage[2] = {};
    // The ends in screen pixels (640 across), with the frame offset added.
    s16 mXPosSrc = 0;
    s16 mYPosSrc = 0;
    s16 mXPosDst = 0;
    s16 mYPosDst = 0;
    TPageMode mTPageMode = TPageMode::e4Bit_0;
    // Updates so far.
    s16 mTimer = 0;
    s16 mAliveTime = 0;
    ZapLineType mType = ZapLineType::eThick_0;
    TPageAbr mTPageAbr = TPageAbr::eBlend_0;
    s16 mNumberOfSegments = 0;
    s16 mNumberOfSpritesPerSegment = 0;
    s16 mNumberOfSprites = 0;
    // Inside mSprtResource: [sprite][buffer].
    Prim_Sprt (*mSprts)[2] = nullptr;
    // Owned: one per sprite, segment by segment.
    PSX_Point* mSpritePositions = nullptr;
    // Owned: w0, w1, w2 for each sprite of a segment.
    FixedPoint (*mSplineWeights)[3] = nullptr;
    // Owned: one per segment, in screen pixels.
    FP_Point* mSegmentPoints = nullptr;
    // Corners (left, top, right, bottom) of what the last render covered, per display buffer.
    PSX_RECT mPsxDisplayRects[2] = {};

private:
    // The source and the step from one segment's point to the next along the straight line.
    struct SegmentSteps
    {
        FixedPoint srcX;
        FixedPoint srcY;
        FixedPoint stepX;
        FixedPoint stepY;
    };
    // The first and last points at the line's ends, and the steps between them.
    SegmentSteps PinEndPoints();

    void CalculateZapPoints_4CD340();
    void CalculateThickSpriteSegmentPositions_4CCD50();
    void CalculateThinSpriteSegmentPositions_4CD110();
    void CalculateSegmentPoints();
    void CalculateSpritePositionsOuter_4CD5D0();
    void CalculateSpritePositionsInner_4CD400(s32 idx1, s32 idx2, s32 idx3, s16 segment);
    void UpdateSpriteVertexPositions_4CD650();
};
