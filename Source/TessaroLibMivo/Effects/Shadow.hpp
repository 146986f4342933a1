#pragma once

#include "Animation/Animation.hpp"
#include "Core/Types.hpp"
#include "Map/Collisions.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"

// The dark patch an animated object casts on the floor line below it, shrinking with the height
// above the floor and cut to the floor's ends. Owned by its object, which places and draws it right
// after its own sprite. Allocated with mivo_new, constructed with ctor_4AC990, and given back with
// dtor_4ACA30 followed by mivo_delete_free_495540.
class Shadow
{
public:
    enum Flags : u16
    {
        // Search for the floor from the bottom of the owner's frame instead of its position.
        kFromFrameBottom = 0x1,
        kEnabled = 0x2,
    };

    // Takes a reference to the shadow's loaded animation resource; without it the shadow draws
    // nothing.
    void ctor_4AC990();
    // Gives back the animation's list entry, video memory and palette, and the resource reference.
    void dtor_4ACA30();

    // Finds the floor under x (a ray 240 units down from y, or from the frame's bottom) and sizes the
    // shadow to the part of the frame over that floor. frameRect is the owner's drawn frame (left and
    // right in 640-wide screen units); scale is the owner's plane.
    void Calculate_Position_4ACA50(FixedPoint xpos, FixedPoint ypos, const PSX_RECT* pFrameRect, FixedPoint spriteScale,
                                   s16 scale);
    void Render_4ACE60(PrimHeader** ppOt);

    // Camera-relative rectangle, 368-wide units.
    s16 mLeft = 0;
    s16 mTop = 0;
    s16 mRight = 0;
    s16 mBottom = 0;
    // World point on the floor.
    FixedPoint mX;
    FixedPoint mY;
    FixedPoint mShadowScale;
    u16 mFlags = 0;
    Animation mAnimation;

    // The answers of the shadow's last rays (the one down to the floor and those past its ends),
    // good while the lines keep the generation they had: an object that stands still casts the
    // same rays frame after frame.
    struct RayAnswer
    {
        FixedPoint x1;
        FixedPoint y1;
        FixedPoint x2;
        FixedPoint y2;
        u32 mask = 0;
        bool known = false;
        bool hit = false;
        PathLine* line = nullptr;
        FixedPoint hitX;
        FixedPoint hitY;
    };
    struct RayAnswers
    {
        static constexpr s32 kDown = 0;
        static constexpr s32 kPastLeft = 1;
        static constexpr s32 kPastRight = 2;
        RayAnswer rays[3];
        const Collisions* lines = nullptr;
        u32 generation = 0;
        // The lines gathered around the shadow, with room to move in, for the rays it casts anew:
        // good while the lines keep the same generation.
        Collisions::RayRegion region;
        bool regionKept = false;

        // The last placement that found a floor, and everything it was worked out from: given
        // again while all of that is the same, since the hit lines cannot have changed without a
        // new generation.
        struct PlacementInputs
        {
            FixedPoint xpos;
            FixedPoint ypos;
            FixedPoint spriteScale;
            FixedPoint cameraX;
            FixedPoint cameraY;
            const Collisions* lines = nullptr;
            u32 generation = 0;
            s16 frameX = 0;
            s16 frameW = 0;
            s16 frameH = 0;
            s16 scale = 0;
            u16 flags = 0;
            bool operator==(const PlacementInputs&) const = default;
        };
        struct Placement
        {
            PlacementInputs inputs;
            FixedPoint x;
            FixedPoint y;
            FixedPoint shadowScale;
            s16 left = 0;
            s16 top = 0;
            s16 right = 0;
            s16 bottom = 0;
        };
        Placement placement;
        bool placementKept = false;
    };
    RayAnswers mRayAnswers;
};
