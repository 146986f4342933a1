#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

struct PathLine;

// Shells that exist, counted by construction and destruction; at most ten fly at once.
extern s16 sShellCount_BAF7E0;

// A spent case thrown out sideways from a gun: it flies up and away, falls, and bounces on the
// floor three times with a fainter tinkle each time before it vanishes.
class BulletShell : public BaseAnimatedWithPhysicsGameObject
{
public:
    static constexpr s32 kAnimId = 672;
    static constexpr s16 kMaxShells = 10;
    static constexpr s32 kTinkleEffect = 6;

    ~BulletShell() override { dtor_4AD520(); }

    // direction non-zero: to the left, mirrored.
    void ctor_4AD340(FixedPoint xpos, FixedPoint ypos, s16 direction, FixedPoint scale);
    void dtor_4AD520();

    void vUpdate() override { vUpdate_4AD550(); }
    void vUpdate_4AD550();

    // Not owned: a line of the path's collision set, found by the last ray cast.
    PathLine* mLastLine = nullptr;
    s16 mBounces = 0;
    FixedPoint mGravity;
};
