#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Psx/Primitives.hpp"

enum class Layer : s16;
enum class TPageAbr : s8;

// A semi-transparent full-screen rectangle of one colour at one ordering-table layer: the base of the
// flashes and the fades. A colour of black adds nothing to the frame.
class EffectBase : public BaseGameObject
{
public:
    ~EffectBase() override;

    void ctor_4AB7A0(Layer layer, TPageAbr blendMode);
    void dtor_4AB8F0();

    void vRender(PrimHeader** ppOt) override { vRender_4AB970(ppOt); }
    void vRender_4AB970(PrimHeader** ppOt);

    Prim_Tile mTiles[2] = {};
    Prim_SetTPage mTPages[2] = {};
    Layer mEffectLayer{};
    s16 mRed = 0;
    s16 mGreen = 0;
    s16 mBlue = 0;
};
