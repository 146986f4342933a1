/*
 * Sets up a coloured full-screen effect and marks it dead at the first update where the global
 * frame counter reaches mEndFrame.
 */
#include "Effects/Flash.hpp"

#include "Core/MivoTypes.hpp"
#include "Game/GameLoop.hpp"

void Flash::ctor_428570(Layer layer, u8 r, u8 g, u8 b, s32 /*unused*/, TPageAbr abr, s32 frames)
{
    ctor_4AB7A0(layer, abr);
    SetType(MivoTypes::eFlash_117);
    mRed = r;
    mGreen = g;
    mBlue = b;
    mEndFrame = sGnFrame_5C1B84 + static_cast<u32>(frames);
}

void Flash::vUpdate_428640()
{
    if (sGnFrame_5C1B84 >= mEndFrame)
    {
        mFlags.Set(kDead);
    }
}
