#pragma once

#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

// What both games' shadow zones share: a rectangle that adds a colour to the objects drawn inside
// it, at full strength in its core and fading out sideways over the last 75 units, and the planes
// it tints. Each game reads its own record into it and keeps its own list of zones.
class ShadowZoneTint
{
public:
    enum ScaleKind : s16
    {
        kAllScales = 0,
        kHalfScaleOnly = 1,
        kFullScaleOnly = 2,
    };

    // The zone fades over this many units inside its left and right edges.
    static constexpr s16 kFadeWidth = 75;

    // Centre, half sizes and core from the rectangle, in whole units with truncating divisions.
    void SetArea(s16 x1, s16 y1, s16 x2, s16 y2);

    // Scale 1 is the full-size plane, 0 the half-size one.
    bool AppliesToScale(s16 scale) const;
    // 0 outside the rectangle (its edges are inside), 1.0 in the core, and in between a fade that
    // depends on x alone.
    FixedPoint ColourAmount(s16 x, s16 y) const;
    // The zone's colour at the point added to each component, red, then blue, then green, each
    // sum's whole part kept.
    void AddColourAt(s16 x, s16 y, s16* r, s16* g, s16* b) const;

    // Adds every zone that applies to the scale, in list order up to the first empty entry, then
    // clamps each component to 0..255. zoneAt(i) gives entry i of the game's list, or null.
    template <class ZoneAt>
    static void AddZonesAndClamp(s32 count, ZoneAt zoneAt, s16 x, s16 y, s16 scale, s16* r, s16* g, s16* b)
    {
        for (s32 i = 0; i < count; i++)
        {
            const ShadowZoneTint* zone = zoneAt(i);
            if (!zone)
            {
                break;
            }
            if (zone->AppliesToScale(scale))
            {
                zone->AddColourAt(x, y, r, g, b);
            }
        }
        ClampColour(r, g, b);
    }

    static void ClampColour(s16* r, s16* g, s16* b);

    s16 mCentreX = 0;
    s16 mCentreY = 0;
    s16 mCoreHalfWidth = 0;
    s16 mCoreHalfHeight = 0;
    s16 mHalfWidth = 0;
    s16 mHalfHeight = 0;
    s16 mScaleKind = kAllScales;
    FixedPoint mRed;
    FixedPoint mGreen;
    FixedPoint mBlue;
};
