#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"

enum class Layer : s16;

// A digit, or the infinity sign for more than nine, drawn with lines in the world: the hero's count
// of throwables, and the numbers of the bird portal and the fart. A hovering one circles its origin
// with a pulsing brightness until something ends it; a rising one fades in as it drifts up, fades
// out and ends itself.
class ThrowableTotalIndicator : public BaseGameObject
{
public:
    enum States : s16
    {
        eHovering_0 = 0,
        eRisingFadingIn_1 = 1,
        eFadingOut_2 = 2,
    };

    static constexpr s16 kInfinityGlyph = 10;
    static constexpr s32 kGlyphCount = 11;
    static constexpr s32 kMostStrokes = 6;

    // A stroke from (x1, y1) to (x2, y2) around the drawn position, y downwards.
    struct Stroke
    {
        s16 x1;
        s16 y1;
        s16 x2;
        s16 y2;
    };
    struct Glyph
    {
        s16 strokeCount;
        Stroke strokes[kMostStrokes];
    };
    static const Glyph kGlyphs[kGlyphCount];

    ~ThrowableTotalIndicator() override { dtor_431E10(); }

    // The scale is not used: the strokes are always drawn at full size.
    void ctor_431CB0(FixedPoint xpos, FixedPoint ypos, Layer layer, FixedPoint scale, s16 count, s16 bRising);
    void dtor_431E10();

    void vUpdate() override { vUpdate_431EA0(); }
    void vRender(PrimHeader** ppOt) override { vRender_432070(ppOt); }
    void vScreenChanged() override { vScreenChanged_4323E0(); }

    void vUpdate_431EA0();
    void vRender_432070(PrimHeader** ppOt);
    void vScreenChanged_4323E0();

    FixedPoint mOriginX;
    FixedPoint mOriginY;
    FixedPoint mXPos;
    FixedPoint mYPos;
    FixedPoint mXSpeed;
    FixedPoint mYSpeed;
    FixedPoint mSize;
    FixedPoint mSizeSpeed;
    Layer mLayer{};
    s16 mRed = 0;
    s16 mGreen = 0;
    s16 mBlue = 0;
    s16 mGlyph = 0;
    Line_G2 mLines[2][kMostStrokes] = {};
    Prim_SetTPage mTPages[2] = {};
    s16 mState = eHovering_0;
    s16 mRising = 0;
};

// The number of rising indicators that exist: the hero shows no new count while one does.
extern s16 bThrowableIndicatorExists_5C112C;
