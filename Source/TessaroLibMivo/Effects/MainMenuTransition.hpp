#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Psx/Primitives.hpp"

enum class Layer : s16;
enum class TPageAbr : s8;

// The iris between main-menu screens: eight semi-transparent gouraud triangles forming a slowly
// turning eight-pointed star around the centre of the screen. Closing (direction set), the star
// grows until it covers the screen and brightens to full colour; opening, it shrinks back to
// nothing. Callers read mDone to know when a half has finished.
class MainMenuTransition : public BaseGameObject
{
public:
    static constexpr s32 kPointCount = 8;

    // A corner of a shape: its direction from the centre and how far it reaches when closed.
    struct ShapePoint
    {
        s16 mX;
        s16 mY;
        s16 mReach;
        // Always 1; nothing reads it.
        s16 mUnused;
    };

    ~MainMenuTransition() override { dtor_4642F0(); }

    void ctor_464110(Layer layer, s16 direction, s16 destroyWhenDone, s16 speed, TPageAbr blendMode);
    void dtor_4642F0();

    // Restarts the iris in a direction from the level it stands at.
    void StartTrans_464370(Layer layer, s16 direction, s16 destroyWhenDone, s16 speed);

    void vUpdate() override { Update_464400(); }
    void vRender(PrimHeader** ppOt) override { Render_464470(ppOt); }
    void vScreenChanged() override { vScreenChanged_4648D0(); }

    void Update_464400();
    void Render_464470(PrimHeader** ppOt);
    void vScreenChanged_4648D0();

    // 0 open (nothing drawn) to 255 closed.
    s16 mLevel = 0;
    // Positive while closing, negative while opening.
    s16 mSpeed = 0;
    // 1 closing, 0 opening.
    s16 mDirection = 0;
    s16 mDone = 0;
    s16 mDestroyWhenDone = 0;
    // Started with speed 0: the level does not move.
    s16 mFrozen = 0;
    Poly_G3 mTriangles[2][kPointCount] = {};
    Prim_SetTPage mTPages[2] = {};
    Layer mLayer{};
    s16 mCentreX = 0;
    s16 mCentreY = 0;
    // Row of sMainMenuTransitionShapes.
    s16 mShape = 0;
    // 256 to the turn; falls by 1 every update while the iris moves.
    u8 mAngle = 0;
};

// Only the star is ever drawn.
inline constexpr s32 kMainMenuTransitionShapeCount = 1;
extern const MainMenuTransition::ShapePoint
    sMainMenuTransitionShapes[kMainMenuTransitionShapeCount][MainMenuTransition::kPointCount];
