#pragma once

#include "Effects/EffectBase.hpp"

// Set by every fade sent on its way, cleared by the first render that finds a fade at its end.
extern s32 sIsFadingOut_5BC204;

// A full-screen grey level ramped towards 255 (direction set) or 0; with the subtractive blend mode
// the screen darkens. It survives screen changes and, unless made to destroy itself when done, stays
// at its end level until its owner sends it the other way.
class DeathFadeOut : public EffectBase
{
public:
    void ctor_427030(Layer layer, s16 direction, s16 destroyWhenDone, s16 speed, TPageAbr blendMode);
    void Init_427140(Layer layer, s16 direction, s16 destroyWhenDone, s16 speed);

    void vUpdate() override { Update_4271C0(); }
    void vRender(PrimHeader** ppOt) override { vRender_427210(ppOt); }
    void vScreenChanged() override {}

    void Update_4271C0();
    void vRender_427210(PrimHeader** ppOt);

    s16 mFadeLevel = 0;
    s16 mStep = 0;
    s16 mDirection = 0;
    s16 mDone = 0;
    s16 mDestroyWhenDone = 0;
    s16 mFrozen = 0;
};
