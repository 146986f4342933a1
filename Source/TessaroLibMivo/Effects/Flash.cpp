#include "Effects/Flash.hpp"

#include "Game/GameLoop.hpp"
#include "Logging/Logging.hpp"

void Flash::ctor_428570(Layer layer, u8 r, u8 g, u8 b, s32 /*unused*/, TPageAbr abr, s32 frames)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    SetType(MivoTypes::eFlash_117);
    // Not drawn yet, so not in the drawable list.
    NOT_IMPLEMENTED();
    mLayer = layer;
    mRed = r;
    mGreen = g;
    mBlue = b;
    mAbr = abr;
    mEndFrame = sGnFrame_5C1B84 + static_cast<u32>(frames);
}

void Flash::vUpdate()
{
    if (sGnFrame_5C1B84 >= mEndFrame)
    {
        mFlags.Set(kDead);
    }
}
