#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

enum class Layer : s16;

// The deadly gas that floods the screen when a gas countdown runs out. Only its life is built: the
// gas level rises to full, and the picture of the gas is not drawn yet.
class DeathGas : public BaseGameObject
{
public:
    ~DeathGas() override;

    void ctor_43C030(Layer layer, s16 riseSpeed);
    void vUpdate() override { vUpdate_43C300(); }
    void vScreenChanged() override { vScreenChanged_43CA50(); }

    void vUpdate_43C300();
    void vScreenChanged_43CA50();

    Layer mLayer{};
    s16 mLevel = 0;
    s16 mRiseSpeed = 0;
    s16 mDone = 0;
};

// Number of gas objects.
extern s32 gDeathGasCount_5BD24C;
