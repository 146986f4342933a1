#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

enum class Layer : s16;
enum class TPageAbr : s8;

// A full-screen coloured rectangle with a semi-transparency mode, for the given number of frames.
// Its lifetime is built; its drawing is not yet: it draws nothing.
class Flash : public BaseGameObject
{
public:
    void ctor_428570(Layer layer, u8 r, u8 g, u8 b, s32 unused, TPageAbr abr, s32 frames);

    void vUpdate() override;

    Layer mLayer{};
    u8 mRed = 0;
    u8 mGreen = 0;
    u8 mBlue = 0;
    TPageAbr mAbr{};
    // The flash ends once the frame counter reaches this frame.
    u32 mEndFrame = 0;
};
