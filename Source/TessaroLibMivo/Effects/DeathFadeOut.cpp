/*
 * Ramps a level by mStep per update, and each render copies it into the colour that the base class
 * draws. Reaching the end is noticed in the render, after the final level has been drawn, and
 * clears the shared sIsFadingOut_5BC204.
 */
#include "Effects/DeathFadeOut.hpp"

#include "Core/MivoTypes.hpp"

s32 sIsFadingOut_5BC204 = 0;

void DeathFadeOut::ctor_427030(Layer layer, s16 direction, s16 destroyWhenDone, s16 speed, TPageAbr blendMode)
{
    ctor_4AB7A0(layer, blendMode);
    SetType(MivoTypes::eDeathFadeOut_116);
    mFadeLevel = direction ? 0 : 255;
    Init_427140(layer, direction, destroyWhenDone, speed);
    mRed = mFadeLevel;
    mGreen = mFadeLevel;
    mBlue = mFadeLevel;
}

// Leaves mFadeLevel alone, so a fade can be turned round midway. A speed of 0 or less freezes it
// at its present level.
void DeathFadeOut::Init_427140(Layer layer, s16 direction, s16 destroyWhenDone, s16 speed)
{
    mEffectLayer = layer;
    mDirection = direction;
    mDone = 0;
    mFrozen = speed <= 0 ? 1 : 0;
    mDestroyWhenDone = destroyWhenDone;
    mStep = direction ? speed : static_cast<s16>(-speed);
    sIsFadingOut_5BC204 = 1;
}

void DeathFadeOut::Update_4271C0()
{
    if (mDone || mFrozen)
    {
        return;
    }
    s32 level = mFadeLevel + mStep;
    if (mDirection)
    {
        level = level >= 256 ? 255 : level;
    }
    else
    {
        level = level < 0 ? 0 : level;
    }
    mFadeLevel = static_cast<s16>(level);
}

void DeathFadeOut::vRender_427210(PrimHeader** ppOt)
{
    mRed = mFadeLevel;
    mGreen = mFadeLevel;
    mBlue = mFadeLevel;
    vRender_4AB970(ppOt);

    if ((mFadeLevel == 255 && mDirection) || (mFadeLevel == 0 && !mDirection))
    {
        mDone = 1;
        // The render that clears the flag does not destroy the fade; a self-destroying one dies on
        // a later render that finds the flag already clear.
        if (sIsFadingOut_5BC204)
        {
            sIsFadingOut_5BC204 = 0;
        }
        else if (mDestroyWhenDone)
        {
            mFlags.Set(kDead);
        }
    }
}
